// The hidapi functions, served from the simulated devices of simusb.h.

#include "simusb.h"

#include <hidapi.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>
#include <atomic>
#include <mutex>
#include <set>

// One open handle, with its fields used under World::mutex. It outlives its device: unplug() and
// reset() drop only `device`, and the object stays until hid_close(), so the caller's pointer
// remains usable after the device is gone.
struct hid_device_ {
    int id = 0;
    std::shared_ptr<simusb::HidDevice> device;  // null once unplugged or reset
    std::deque<simusb::Bytes> input;
    bool nonblocking = false;
    std::wstring lastError;
};

namespace {

using namespace simusb;

// The state shared by the hidapi functions and the test controls, guarded by `mutex`. `handles`
// decides which pointers may be dereferenced, and `opens` counts successful opens per path without
// dropping on close.
struct World {
    std::mutex mutex;
    std::condition_variable inputArrived;
    std::vector<std::shared_ptr<HidDevice>> devices;
    std::set<hid_device*> handles;
    std::vector<WriteRecord> log;
    std::vector<ReadRecord> reads;
    std::map<std::string, int> opens;
    int nextHandleId = 1;
    int initCalls = 0;
    // Stands in for an endless wait: a read with a negative timeout and no input returns 0 after
    // this long instead of hanging.
    int blockingReadLimitMs = 2000;
};

World& world()
{
    static World w;
    return w;
}

// The library's process-wide calls (init, enumerate, open) rewrite shared
// state in the real hidapi: callers must not make them from two threads at
// once. Overlapping calls are counted; a delay makes an overlap likely.
std::atomic<int> globalCallsInFlight{0};
std::atomic<int> globalCallOverlaps{0};
std::atomic<int> globalCallDelayMs{0};

// Marks one process-wide call while it lives. It must be declared before World::mutex is locked,
// or callers would queue on the mutex first and no overlap would be counted. Built first, it is
// destroyed last, after the mutex is released.
struct GlobalCall {
    GlobalCall()
    {
        // fetch_add gives the count before this call, so three calls at once count two overlaps.
        if (globalCallsInFlight.fetch_add(1) > 0)
            globalCallOverlaps++;
        if (const int ms = globalCallDelayMs.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    ~GlobalCall() { globalCallsInFlight--; }
};

wchar_t* wideCopy(const std::wstring& s)
{
    // The extra zeroed character ends the string, and calloc pairs with the std::free in
    // hid_free_enumeration().
    auto* p = static_cast<wchar_t*>(std::calloc(s.size() + 1, sizeof(wchar_t)));
    std::wmemcpy(p, s.data(), s.size());
    return p;
}

// Needs World::mutex held. Membership in `handles` is tested before `dev` is dereferenced, so a
// null or closed pointer gives false untouched; an unplugged handle fails on its null device.
bool live(hid_device* dev)
{
    return dev && world().handles.count(dev) && dev->device;
}

// Needs World::mutex held, since it changes `handles` and `opens`. The caller owns the handle
// until hid_close().
hid_device* openDevice(const std::shared_ptr<HidDevice>& device)
{
    auto* h = new hid_device_;
    h->id = world().nextHandleId++;
    h->device = device;
    world().handles.insert(h);
    world().opens[device->path]++;
    return h;
}

// The records of one of the world's logs that name `path`.
template <class Record>
std::vector<Record> ofPath(std::vector<Record> World::*log, const std::string& path)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    std::vector<Record> out;
    for (const Record& r : world().*log)
        if (r.path == path)
            out.push_back(r);
    return out;
}

void setError(hid_device* dev, const wchar_t* text)
{
    if (dev)
        dev->lastError = text;
}

} // namespace

namespace simusb {

HidDevice::HidDevice(std::uint16_t vid, std::uint16_t pid, int iface, std::string p)
    : vendorId(vid), productId(pid), interfaceNumber(iface), path(std::move(p))
{
}

HidDevice::~HidDevice() = default;

// The end is one fixed moment shared by the held writes, not a separate wait for each. A new hold
// forgets that an earlier one ran out.
void HidDevice::hold(int limitMs)
{
    std::lock_guard<std::mutex> lock(m_holdMutex);
    m_held = true;
    m_holdRanOut = false;
    m_holdEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
}

// Gives false when a held write reached the limit and went on by itself, and true otherwise, even
// if no write came.
bool HidDevice::release()
{
    std::lock_guard<std::mutex> lock(m_holdMutex);
    const bool inTime = !m_holdRanOut;
    m_held = false;
    m_holdRanOut = false;
    m_holdChanged.notify_all();
    return inTime;
}

int HidDevice::heldWrites() const
{
    std::lock_guard<std::mutex> lock(m_holdMutex);
    return m_heldWrites;
}

void HidDevice::waitWhileHeld()
{
    std::unique_lock<std::mutex> lock(m_holdMutex);
    if (!m_held)
        return;
    ++m_heldWrites;
    // A false result means the end passed with the hold still on. The first write to notice lifts
    // the hold, so the others held with it go on too, and the flag tells release() about it.
    if (!m_holdChanged.wait_until(lock, m_holdEnd, [this] { return !m_held; })) {
        m_held = false;
        m_holdRanOut = true;
        m_holdChanged.notify_all();
    }
    --m_heldWrites;
}

std::vector<Bytes> HidDevice::onWrite(const Bytes& data)
{
    return responder ? responder(data) : std::vector<Bytes>{};
}

bool HidDevice::onSendFeature(const Bytes&)
{
    return true;
}

// Failing by default makes hid_get_feature_report() return -1 for a device that does not override
// this.
bool HidDevice::onGetFeature(Bytes&)
{
    return false;
}

// Paths are not checked for duplicates: lookups stop at the first match, while unplug() removes
// every match.
void addDevice(std::shared_ptr<HidDevice> device)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    world().devices.push_back(std::move(device));
}

void unplug(const std::string& path)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    auto& devs = world().devices;
    devs.erase(std::remove_if(devs.begin(), devs.end(), [&](const auto& d) { return d->path == path; }),
               devs.end());
    // The handles stay registered without a device. A blocked read wakes, finds its handle no
    // longer live and returns -1, and input still queued on it is not delivered.
    for (hid_device* h : world().handles)
        if (h->device && h->device->path == path)
            h->device.reset();
    world().inputArrived.notify_all();
}

// Open handles stay registered so their owners can still close them, and nextHandleId runs on so
// ids do not repeat. The recording switch and the blocking read limit keep their values.
void reset()
{
    std::lock_guard<std::mutex> lock(world().mutex);
    world().devices.clear();
    for (hid_device* h : world().handles)
        h->device.reset();
    world().log.clear();
    world().reads.clear();
    world().opens.clear();
    world().initCalls = 0;
    world().inputArrived.notify_all();
    globalCallOverlaps = 0;
    globalCallDelayMs = 0;
}

int globalCallOverlapCount()
{
    return globalCallOverlaps.load();
}

void setGlobalCallDelay(int ms)
{
    globalCallDelayMs = ms;
}

// An unknown path leaves `descriptor` as it was; a device without a descriptor empties it. Both
// give false.
bool reportDescriptor(const std::string& path, Bytes& descriptor)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    for (const auto& d : world().devices) {
        if (d->path == path) {
            descriptor = d->reportDescriptor;
            return !descriptor.empty();
        }
    }
    return false;
}

bool refusedForRights(const char* path)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    for (const auto& d : world().devices)
        if (path && d->path == path)
            return d->refusesUser;
    return false;
}

// Each open handle on the path gets its own copy, unlike a reply in hid_write(), which goes to the
// writing handle alone. With no handle open the report is dropped.
void pushInput(const std::string& path, const Bytes& report)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    for (hid_device* h : world().handles)
        if (h->device && h->device->path == path)
            h->input.push_back(report);
    world().inputArrived.notify_all();
}

std::vector<WriteRecord> writes()
{
    std::lock_guard<std::mutex> lock(world().mutex);
    return world().log;
}

std::vector<WriteRecord> writesTo(const std::string& path)
{
    return ofPath(&World::log, path);
}

void clearWrites()
{
    std::lock_guard<std::mutex> lock(world().mutex);
    world().log.clear();
}

void clearReads()
{
    std::lock_guard<std::mutex> lock(world().mutex);
    world().reads.clear();
}

namespace {
// An atomic outside World, so it can be read while World::mutex is held without locking again.
// Switching it off keeps the records already made.
std::atomic<bool> keepRecords{true};
} // namespace

void setRecording(bool on)
{
    keepRecords = on;
}

bool recording()
{
    return keepRecords;
}

std::vector<ReadRecord> readsFrom(const std::string& path)
{
    return ofPath(&World::reads, path);
}

// Counts the writes logged since the last clear, not since this call, so clear first to wait for
// new ones. With recording off the count does not grow.
bool waitForWrites(const std::string& path, std::size_t count, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (writesTo(path).size() >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Catches a write that arrived during the last sleep; with a timeout of 0 this is the only
    // look.
    return writesTo(path).size() >= count;
}

// An unplugged handle has no device, so it is not counted even though it is still to be closed.
int openHandleCount(const std::string& path)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    return int(std::count_if(world().handles.begin(), world().handles.end(),
                             [&](hid_device* h) { return h->device && h->device->path == path; }));
}

int totalOpens(const std::string& path)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    auto it = world().opens.find(path);
    return it == world().opens.end() ? 0 : it->second;
}

int initCalls()
{
    std::lock_guard<std::mutex> lock(world().mutex);
    return world().initCalls;
}

void setBlockingReadLimit(int ms)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    world().blockingReadLimitMs = ms;
}

// `size` only pads with zeros and never cuts `head`, and each value keeps its low byte.
// report({0x33, 0x50, 1, 2, 3}, 64) gives those five bytes and 59 zeros.
Bytes report(std::initializer_list<int> head, std::size_t size)
{
    Bytes r(std::max(size, head.size()), 0);
    std::size_t i = 0;
    for (int v : head)
        r[i++] = std::uint8_t(v);
    return r;
}

} // namespace simusb

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void)
{
    GlobalCall global;
    std::lock_guard<std::mutex> lock(world().mutex);
    world().initCalls++;
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_exit(void)
{
    return 0;
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    GlobalCall global;
    std::lock_guard<std::mutex> lock(world().mutex);
    hid_device_info* head = nullptr;
    // `tail` points at the link to fill next, which keeps the list in registration order. Zeroed
    // nodes end the list, and no match leaves it null.
    hid_device_info** tail = &head;
    for (const auto& d : world().devices) {
        // An id of 0 matches any device. Devices that refuse to open are still listed.
        if ((vendor_id && d->vendorId != vendor_id) || (product_id && d->productId != product_id))
            continue;
        auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
        info->path = strdup(d->path.c_str());
        info->vendor_id = d->vendorId;
        info->product_id = d->productId;
        info->serial_number = wideCopy(d->serial);
        info->manufacturer_string = wideCopy(d->manufacturer);
        info->product_string = wideCopy(d->product);
        info->interface_number = d->interfaceNumber;
        info->bus_type = HID_API_BUS_USB;
        *tail = info;
        tail = &info->next;
    }
    return head;
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs)
{
    while (devs) {
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendor_id, unsigned short product_id,
                                                 const wchar_t* serial_number)
{
    GlobalCall global;
    std::lock_guard<std::mutex> lock(world().mutex);
    for (const auto& d : world().devices) {
        if (d->vendorId != vendor_id || d->productId != product_id)
            continue;
        if (serial_number && d->serial != serial_number)
            continue;
        // The first match decides: if it refuses, no later device with the same ids is tried.
        if (d->failOpen || d->refusesUser)
            return nullptr;
        return openDevice(d);
    }
    return nullptr;
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path)
{
    if (!path)
        return nullptr;
    GlobalCall global;
    std::lock_guard<std::mutex> lock(world().mutex);
    for (const auto& d : world().devices) {
        if (d->path != path)
            continue;
        if (d->failOpen || d->refusesUser)
            return nullptr;
        return openDevice(d);
    }
    return nullptr;
}

// Runs in three stages: check and log under the lock, hold, delay and compute the answer without
// it, then queue the replies under it again.
int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data, size_t length)
{
    std::shared_ptr<HidDevice> device;
    simusb::Bytes bytes(data, data + length);
    {
        std::lock_guard<std::mutex> lock(world().mutex);
        if (!live(dev) || !data) {
            // A handle missing from `handles` may already be freed, so the text is stored only on
            // a registered one.
            setError(world().handles.count(dev) ? dev : nullptr, L"device not connected");
            return -1;
        }
        device = dev->device;
        if (device->failWrite) {
            dev->lastError = L"write failed";
            return -1;
        }
        // Logged before the hold and the delay, so a test can see a write in the log while it is
        // still held back.
        if (simusb::recording())
            world().log.push_back({dev->id, device->path, bytes, std::this_thread::get_id(), false});
    }
    // World::mutex is free here because a responder may call pushInput() or unplug(), which lock
    // it themselves. The local shared_ptr keeps the device alive if it is unplugged meanwhile.
    device->waitWhileHeld();
    if (const int ms = device->writeDelayMs.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    std::vector<simusb::Bytes> replies = device->onWrite(bytes);
    std::lock_guard<std::mutex> lock(world().mutex);
    // The handle may have been closed or unplugged while the lock was free. The replies are then
    // dropped, yet the write still returns its full length.
    if (live(dev) && !device->silent) {
        for (auto& r : replies)
            dev->input.push_back(std::move(r));
        world().inputArrived.notify_all();
    }
    return int(length);
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int milliseconds)
{
    std::unique_lock<std::mutex> lock(world().mutex);
    if (!live(dev) || !data)
        return -1;
    // Recorded before a negative value is replaced below, so the record shows the timeout the
    // caller asked for.
    if (simusb::recording())
        world().reads.push_back({dev->id, dev->device->path, milliseconds, std::this_thread::get_id()});
    if (milliseconds < 0)
        milliseconds = world().blockingReadLimitMs;
    // Losing the device counts as ready, so unplug() ends the wait at once instead of at the
    // timeout.
    const auto ready = [&] { return !live(dev) || !dev->input.empty(); };
    if (!ready() && milliseconds > 0)
        world().inputArrived.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
    if (!live(dev)) {
        if (world().handles.count(dev))
            dev->lastError = L"device disconnected";
        return -1;
    }
    if (dev->input.empty())
        return 0;
    // One call consumes one report whatever the buffer size: a 64-byte report read into 8 bytes
    // returns 8, and the other 56 are lost.
    simusb::Bytes r = std::move(dev->input.front());
    dev->input.pop_front();
    const std::size_t n = std::min(length, r.size());
    if (n)   // an empty reply has no bytes to copy from
        std::memcpy(data, r.data(), n);
    return int(n);
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length)
{
    // Read in its own scope because hid_read_timeout() locks the same non-recursive mutex.
    bool nonblocking = false;
    {
        std::lock_guard<std::mutex> lock(world().mutex);
        nonblocking = world().handles.count(dev) && dev->nonblocking;
    }
    return hid_read_timeout(dev, data, length, nonblocking ? 0 : -1);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    if (!world().handles.count(dev))
        return -1;
    dev->nonblocking = nonblock != 0;
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_send_feature_report(hid_device* dev, const unsigned char* data, size_t length)
{
    std::shared_ptr<HidDevice> device;
    simusb::Bytes bytes(data, data + length);
    {
        std::lock_guard<std::mutex> lock(world().mutex);
        if (!live(dev) || !data)
            return -1;
        device = dev->device;
        if (device->failWrite) {
            dev->lastError = L"feature report failed";
            return -1;
        }
        if (simusb::recording())
            world().log.push_back({dev->id, device->path, bytes, std::this_thread::get_id(), true});
    }
    // Called without World::mutex, like onWrite(). HidDevice::hold() and writeDelayMs play no part
    // here, and a refusal by the device becomes -1.
    return device->onSendFeature(bytes) ? int(length) : -1;
}

int HID_API_EXPORT HID_API_CALL hid_get_feature_report(hid_device* dev, unsigned char* data, size_t length)
{
    std::shared_ptr<HidDevice> device;
    {
        std::lock_guard<std::mutex> lock(world().mutex);
        if (!live(dev) || !data || length == 0)
            return -1;
        device = dev->device;
    }
    // Starts as a copy of the caller's buffer, so onGetFeature() sees the report id in the first
    // byte. It may resize the report; at most `length` bytes are copied back.
    simusb::Bytes report(data, data + length);
    if (device->silent || !device->onGetFeature(report))
        return -1;
    const std::size_t n = std::min(length, report.size());
    if (n)   // an empty report has no bytes to copy from
        std::memcpy(data, report.data(), n);
    return int(n);
}

void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    // erase gives 0 for a null or already closed handle, so a second close deletes nothing.
    if (world().handles.erase(dev))
        delete dev;
}

namespace {
// `field` selects which string of the device to copy. Long text is cut to leave room for the
// terminator: "Simulated" with maxlen 4 gives "Sim".
int copyString(hid_device* dev, wchar_t* string, size_t maxlen, std::wstring HidDevice::*field)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    if (!live(dev) || !string || maxlen == 0)
        return -1;
    const std::wstring& s = (*dev->device).*field;
    std::wcsncpy(string, s.c_str(), maxlen - 1);
    string[maxlen - 1] = 0;
    return 0;
}
} // namespace

int HID_API_EXPORT_CALL hid_get_manufacturer_string(hid_device* dev, wchar_t* string, size_t maxlen)
{
    return copyString(dev, string, maxlen, &HidDevice::manufacturer);
}

int HID_API_EXPORT_CALL hid_get_product_string(hid_device* dev, wchar_t* string, size_t maxlen)
{
    return copyString(dev, string, maxlen, &HidDevice::product);
}

int HID_API_EXPORT_CALL hid_get_serial_number_string(hid_device* dev, wchar_t* string, size_t maxlen)
{
    return copyString(dev, string, maxlen, &HidDevice::serial);
}

HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev)
{
    std::lock_guard<std::mutex> lock(world().mutex);
    // Successful calls do not clear the text, so an old error stays readable. The pointer refers
    // into the handle and is good until the next error stored there or hid_close().
    if (dev && world().handles.count(dev) && !dev->lastError.empty())
        return dev->lastError.c_str();
    return L"Success";
}

} // extern "C"
