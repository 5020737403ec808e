#pragma once
// A simulated USB world for tests. The library exports the hidapi functions the
// program calls; test executables link it in place of the system hidapi, so
// production code runs unchanged while the test registers devices, scripts
// their replies, injects failures and inspects every byte written.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace simusb {

using Bytes = std::vector<std::uint8_t>;

// One transfer the program made towards a device.
struct WriteRecord {
    int handle = 0;          // handle id, counted from 1 in open order
    std::string path;        // device path
    Bytes data;              // bytes as handed to hidapi (report id first)
    std::thread::id thread;  // thread that wrote
    bool feature = false;    // a feature report rather than an output report
};

// One read the program made from a device.
struct ReadRecord {
    int handle = 0;
    std::string path;
    int timeoutMs = 0;       // the wait asked for: -1 blocks
    std::thread::id thread;  // thread that read
};

// A simulated HID interface. Subclass it to model a controller, or set
// `responder` for a one-off script.
class HidDevice
{
public:
    HidDevice(std::uint16_t vendorId, std::uint16_t productId, int interfaceNumber, std::string path);
    virtual ~HidDevice();

    const std::uint16_t vendorId;
    const std::uint16_t productId;
    const int interfaceNumber;
    const std::string path;
    std::wstring serial = L"SIM0001";
    std::wstring manufacturer = L"Simulated";
    std::wstring product = L"Simulated HID device";
    // The interface's HID report descriptor, as the system would show it; set
    // it before the device is opened.
    Bytes reportDescriptor;

    // Replies to an output report; each reply is queued to the handle that wrote.
    std::function<std::vector<Bytes>(const Bytes&)> responder;
    virtual std::vector<Bytes> onWrite(const Bytes& data);

    // Feature reports. Return false to make the transfer fail.
    virtual bool onSendFeature(const Bytes& data);
    // `report` arrives as the caller's buffer (report id first, full length);
    // fill it in (it may be resized). Default: fails.
    virtual bool onGetFeature(Bytes& report);

    // Failure injection.
    std::atomic<bool> failOpen{false};   // hid_open / hid_open_path give NULL
    // The node is there but refuses this user: opens give NULL, and
    // refusedForRights says so.
    std::atomic<bool> refusesUser{false};
    std::atomic<bool> failWrite{false};  // writes return -1
    std::atomic<bool> silent{false};     // writes succeed but nothing ever answers
    std::atomic<int> writeDelayMs{0};    // each write takes this long (a slow controller)

    // Holds every output report inside hid_write, as a controller whose
    // transfers never complete, until release(). A test that asks whether a
    // call waits for the device makes the call while a write is held. The
    // hold runs out `limitMs` after it began and lets every write go, so a
    // program that does wait ends its test with a failure, not a hang.
    void hold(int limitMs = 30000);
    // Ends the hold; false when it had run out before.
    bool release();
    // Writes held inside hid_write now; none once the hold has run out.
    int heldWrites() const;
    // hid_write's part: returns when the device is not held.
    void waitWhileHeld();

private:
    mutable std::mutex m_holdMutex;
    std::condition_variable m_holdChanged;
    bool m_held = false;
    bool m_holdRanOut = false;
    int m_heldWrites = 0;
    std::chrono::steady_clock::time_point m_holdEnd;
};

// Registers a device; it is found by hid_enumerate and hid_open from now on.
void addDevice(std::shared_ptr<HidDevice> device);
template <class T, class... Args>
std::shared_ptr<T> add(Args&&... args)
{
    auto d = std::make_shared<T>(std::forward<Args>(args)...);
    addDevice(d);
    return d;
}
// Unplugs a device: it leaves the enumeration and its open handles fail.
void unplug(const std::string& path);
// Forgets every device and handle and clears the log; call between tests.
void reset();

// Whether the registered device at `path` refuses this user; the program's
// device-access check (DeviceAccess::setCheck) in a test.
bool refusedForRights(const char* path);

// The report descriptor of the registered device at `path`; false when there is none.
bool reportDescriptor(const std::string& path, Bytes& descriptor);

// Queues an input report to every open handle of the device.
void pushInput(const std::string& path, const Bytes& report);

std::vector<WriteRecord> writes();
std::vector<WriteRecord> writesTo(const std::string& path);
void clearWrites();
// The reads from `path` since the last reset() or clearReads(), in order.
std::vector<ReadRecord> readsFrom(const std::string& path);
void clearReads();
// Whether the library and the simulated controllers keep a record of what
// they are sent and asked (they do, for the tests). A program that runs for
// hours on them, such as the simulator, turns it off: it would grow without end.
void setRecording(bool on);
bool recording();
// Waits until at least `count` writes went to `path`, up to `timeoutMs`.
bool waitForWrites(const std::string& path, std::size_t count, int timeoutMs);

int openHandleCount(const std::string& path);
int totalOpens(const std::string& path);   // hid_open/hid_open_path successes so far
int initCalls();
// Calls of hid_init, hid_enumerate, hid_open and hid_open_path that ran while
// another of them was running in another thread; cleared by reset(). The
// real library keeps process-wide state in them that such overlaps corrupt.
int globalCallOverlapCount();
// Lets each of those calls take this long, so that an overlap shows.
void setGlobalCallDelay(int ms);

// A blocking read (milliseconds -1) gives up after this many milliseconds and
// returns 0, so a test cannot hang on a device that never answers.
void setBlockingReadLimit(int ms);

// A report of `size` bytes: the given leading bytes, the rest zero.
Bytes report(std::initializer_list<int> head, std::size_t size = 65);

} // namespace simusb
