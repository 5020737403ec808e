/*
 * Talks to the Ternal controllers through hidapi, with one static table holding the colours, fan
 * speed and firmware of each box. The link starts with openDevice and then greet, which sets the
 * connected flag that LED pages, speed commands and speed queries depend on. A frame is stored in
 * the table first, cut into pages by pageLeds and written page by page. After each such write one
 * reply is read, and a speed or firmware reply goes back into the table, where fanRpm and
 * firmwareVersionText find it without touching the device.
 */
#include "halvoxhid.h"

#include "settings/config.h"
#include "settings/hidapilock.h"
#include "settings/logcategories.h"

#include <hidapi.h>

#include <algorithm>
#include <cstring>

namespace {

// Shared by the static functions here, so two callers using the same box index work on the same
// entry.
ControllerLinkTable<HalvoXHid::ControllerState, HalvoXHid::PortCount> table;

// The eleven LEDs of the second page of a 36-LED frame, in wire order.
constexpr int ringPageOrder[] = {19, 20, 21, 22, 23, 27, 28, 29, 24, 25, 26};
// Pages 0 to 8 carry 19 LEDs each, 9 * 19 = 171 in all, so the last page starts at LED 171 and
// holds the remaining nine.
constexpr int LastPageFirstLed = 171;

bool validPort(int p)
{
    return table.validPort(p);
}

// Puts the colours back to red and the speed to 1, so a stopped-fan check does not see 0 before
// the first reply. The handle, the connected flag and the firmware stay as they are.
void resetPorts(HalvoXHid::ControllerState& c)
{
    for (HalvoXHid::PortState& port : c.ports) {
        for (int k = 0; k < HalvoXHid::MaxLeds; ++k) {
            port.red[k] = 255;
            port.green[k] = 0;
            port.blue[k] = 0;
        }
        port.rpm = 1;
    }
}

// The entry of box n when it is connected and p is a port, else null.
HalvoXHid::ControllerState* connectedEntry(int n, int p)
{
    // Null covers two cases: a bad index is logged, while a box that is merely not connected is
    // passed over silently.
    HalvoXHid::ControllerState* c = HalvoXHid::controller(n);
    if (!c || !validPort(p)) {
        qCWarning(lcTernal) << "Ternal link: no controller entry for box" << n << "port" << p;
        return nullptr;
    }
    return c->connected ? c : nullptr;
}

// A colour as it goes out: whatever a frame holds, 0..255.
unsigned char colourByte(int value)
{
    return static_cast<unsigned char>(std::clamp(value, 0, 255));
}

// A null handle returns -1, the same value hid_write gives on failure, so callers need only one
// test.
int writeReport(hid_device* handle, const unsigned char* report)
{
    return handle ? hid_write(handle, report, HalvoXHid::ReportSize) : -1;
}

void storeFirmware(HalvoXHid::ControllerState& c, const unsigned char* reply, int got)
{
    // A short reply leaves the version already stored untouched.
    if (got < 5) {
        qCWarning(lcTernal) << "Ternal link: short firmware reply ignored";
        return;
    }
    c.storeFirmware(reply);
}

// Writes a report and takes a speed or firmware reply if the controller
// sends one; anything else is ignored. No read after a failed write.
void writeAndTakeReply(hid_device* handle, HalvoXHid::ControllerState& c, int n, const unsigned char* report,
                       int replySize)
{
    if (writeReport(handle, report) <= 0)
        return;
    unsigned char reply[HalvoXHid::PageReplySize] = {};
    const int got = hid_read_timeout(handle, reply, size_t(replySize), HalvoXHid::ReplyTimeoutMs);
    // This covers an error (-1), a time-out (0) and a single byte, since both of the first two
    // bytes are needed to tell the replies apart.
    if (got <= 1 || reply[0] != 0x33)
        return;
    if (reply[1] == 0x51)
        HalvoXHid::parseSpeedReply(reply, got, n);
    else if (reply[1] == 0x50)
        storeFirmware(c, reply, got);
}

} // namespace

HalvoXHid::PortState::PortState()
{
    for (int k = 0; k < MaxLeds; ++k) {
        red[k] = 255;
        green[k] = 0;
        blue[k] = 0;
    }
}

HalvoXHid::HalvoXHid()
{
    for (int n = 0; n < BoxCount; ++n)
        resetPorts(*table.at(n));
}

HalvoXHid::ControllerState* HalvoXHid::controller(int n)
{
    return table.at(n);
}

void HalvoXHid::resetTable()
{
    for (int n = 0; n < BoxCount; ++n) {
        close(n);
        ControllerState& c = *table.at(n);
        resetPorts(c);
        c.firmwareMajor = c.firmwareMinor = c.firmwarePatch = 0;
    }
}

void HalvoXHid::close(int n)
{
    table.close(n);
}

bool HalvoXHid::open(int n)
{
    if (!controller(n)) {
        qCWarning(lcTernal) << "Ternal link: box index out of range:" << n;
        return false;
    }
    return greet(n, openDevice(n));
}

hid_device* HalvoXHid::openDevice(int n)
{
    if (!controller(n))
        return nullptr;
    // The lock covers both calls, so initialising and opening do not overlap with other code that
    // holds the same lock.
    std::lock_guard<std::mutex> lock(hidApiLock());
    hid_init();
    // The box index selects the product id: box 0 has the base id and box 3 the base plus 3.
    return hid_open(Config::makerVendorId, std::uint16_t(Config::ternalProductBase + n), nullptr);
}

// Takes over the handle. For a bad index it is closed here; otherwise the table keeps it, even
// when the handshake fails, until a later greet or close replaces or releases it.
bool HalvoXHid::greet(int n, hid_device* handle)
{
    ControllerState* c = controller(n);
    if (!c) {
        if (handle)
            hid_close(handle);
        return false;
    }
    resetPorts(*c);
    // The comparison matters when the current handle is greeted again: closing it here would leave
    // the handshake writing to a closed device.
    if (c->handle && c->handle != handle)
        hid_close(c->handle);
    c->handle = handle;
    const unsigned char handshake[ReportSize] = {0x00, 0xFE, 0x33};
    // Whatever the controller answers to the handshake stays unread here; a
    // write result of 0 counts as written.
    if (!handle || hid_write(handle, handshake, ReportSize) < 0) {
        c->connected = false;
        return false;
    }
    // The firmware is read by the box's worker, never by the opener.
    c->connected = true;
    return true;
}

void HalvoXHid::readFirmwareVersion(int n)
{
    ControllerState* c = controller(n);
    if (c)
        readFirmwareVersionOn(c->handle, n);
}

void HalvoXHid::readFirmwareVersionOn(hid_device* handle, int n)
{
    ControllerState* c = controller(n);
    if (!c || !handle)
        return;
    const unsigned char query[ReportSize] = {0x00, 0x33, 0x50};
    writeReport(handle, query);
    unsigned char reply[ReplySize] = {};
    // There is one read and no retry. If a speed reply arrives in its place, it is dropped and the
    // stored version stays as it was.
    const int got = hid_read_timeout(handle, reply, ReplySize, ReplyTimeoutMs);
    if (got >= 2 && reply[0] == 0x33 && reply[1] == 0x50)
        storeFirmware(*c, reply, got);
}

// The array must have room for 19 indexes. An ordinary page is a plain run, so page 2 carries LEDs
// 38 to 56. The last page is tested first because a full run from 171 would pass the end of the
// 180 colours.
int HalvoXHid::pageLeds(int fans, int page, int* leds)
{
    int count = 0;
    if (page == PageCount - 1) {
        for (int k = LastPageFirstLed; k < MaxLeds; ++k)
            leds[count++] = k;
    } else if (fans == 3 && page == 1) {
        for (int k : ringPageOrder)
            leds[count++] = k;
    } else {
        for (int k = 0; k < LedsPerPage; ++k)
            leds[count++] = LedsPerPage * page + k;
    }
    return count;
}

bool HalvoXHid::buildLedPage(unsigned char* report, int n, int p, int fans, int page)
{
    ControllerState* c = controller(n);
    if (!c || !validPort(p) || page < 0 || page >= PageCount) {
        qCWarning(lcTernal) << "Ternal link: no LED page" << page << "for box" << n << "port" << p;
        return false;
    }
    // Clearing the report first keeps the unused LED slots of a shorter page at zero. A full page
    // fills it exactly: 8 header bytes plus 19 * 3 colour bytes make 65.
    std::memset(report, 0, ReportSize);
    const unsigned char header[PageHeaderSize] = {0x00, 0x32, 0x52, static_cast<unsigned char>(p + 1), 0x24,
                                                  static_cast<unsigned char>(fans & 0xFF),
                                                  static_cast<unsigned char>(page + 1), 0x00};
    std::memcpy(report, header, PageHeaderSize);
    int leds[LedsPerPage];
    const int count = pageLeds(fans, page, leds);
    const PortState& port = c->ports[p];
    for (int i = 0; i < count; ++i) {
        // Each LED takes three bytes in the order green, red, blue; the third LED of a page starts
        // at byte 8 + 3 * 2 = 14.
        unsigned char* led = report + PageHeaderSize + 3 * i;
        led[0] = colourByte(port.green[leds[i]]);
        led[1] = colourByte(port.red[leds[i]]);
        led[2] = colourByte(port.blue[leds[i]]);
    }
    return true;
}

void HalvoXHid::setPortLeds(hid_device* handle, int n, int p, int count, const int* red, const int* green,
                            const int* blue)
{
    ControllerState* c = controller(n);
    if (!c || !validPort(p)) {
        qCWarning(lcTernal) << "Ternal link: no LED frame for box" << n << "port" << p;
        return;
    }
    if (count > MaxLeds) {
        qCWarning(lcTernal) << "Ternal link: LED count" << count << "cut to" << MaxLeds;
        count = MaxLeds;
    }
    // With a count of zero or less, or a null array, the stored colours are kept and the first
    // page is sent with them.
    if (count > 0 && red && green && blue) {
        PortState& port = c->ports[p];
        for (int k = 0; k < count; ++k) {
            port.red[k] = red[k];
            port.green[k] = green[k];
            port.blue[k] = blue[k];
        }
    }
    const int fans = count / 12;
    // A count of 180 gives 180 / 19 + 1 = 10 pages and fans = 15; 36 gives 2 pages and fans = 3,
    // the value that selects the special second page.
    const int pages = count < 0 ? 1 : count / LedsPerPage + 1;
    for (int page = 0; page < pages && page < PageCount; ++page)
        sendLedPage(handle, n, p, fans, page);
}

void HalvoXHid::sendLedPage(hid_device* handle, int n, int p, int fans, int page)
{
    unsigned char report[ReportSize];
    if (!buildLedPage(report, n, p, fans, page))
        return;
    // No null check is needed, because buildLedPage has already refused a box index outside the
    // table.
    ControllerState* c = controller(n);
    if (c->connected)
        writeAndTakeReply(handle, *c, n, report, PageReplySize);
}

void HalvoXHid::setFanSpeed(hid_device* handle, int n, int p, int percent)
{
    ControllerState* c = connectedEntry(n, p);
    if (!c)
        return;
    const unsigned char report[ReportSize] = {0x00, 0x32, 0x51, static_cast<unsigned char>(p + 1), 0x01,
                                              static_cast<unsigned char>(percent & 0xFF)};
    writeAndTakeReply(handle, *c, n, report, ReplySize);
}

// Returns nothing itself: a reply that arrives in time is stored in the table, and fanRpm reads it
// from there.
void HalvoXHid::queryFanSpeed(hid_device* handle, int n, int p)
{
    ControllerState* c = connectedEntry(n, p);
    if (!c)
        return;
    const unsigned char report[ReportSize] = {0x00, 0x33, 0x51, static_cast<unsigned char>(p + 1)};
    writeAndTakeReply(handle, *c, n, report, PageReplySize);
}

int HalvoXHid::sendPortMode(hid_device* handle, int n, int p)
{
    Q_UNUSED(n)
    if (!validPort(p))
        return -1;
    // No reply is read after this write, so an answer would wait on the handle until a later read
    // or drainReplies takes it.
    const unsigned char report[ReportSize] = {0x00, 0x32, 0x52, static_cast<unsigned char>(p + 1), 0x4D, 0x03, 0x01};
    return writeReport(handle, report);
}

int HalvoXHid::fanRpm(int n, int p)
{
    return table.fanRpm(n, p);
}

QString HalvoXHid::firmwareVersionText(int n)
{
    return table.firmwareVersionText(n);
}

void HalvoXHid::parseSpeedReply(const unsigned char* reply, int length, int n)
{
    table.parseSpeedReply(reply, length, n, lcTernal, "Ternal");
}

// Uses the caller's colours instead of the table, so the stored frame does not change. The fan
// byte 0x0F is 15, matching 180 / 12, and a page outside 0 to 9 produces a header with no colours.
void HalvoXHid::buildRawPage(unsigned char* page64, int p, int page, const int* red, const int* green,
                             const int* blue)
{
    std::memset(page64, 0, RawPageSize);
    unsigned char report[ReportSize] = {};
    const unsigned char header[PageHeaderSize] = {0x00, 0x32, 0x52, static_cast<unsigned char>(p + 1), 0x24, 0x0F,
                                                  static_cast<unsigned char>(page + 1), 0x00};
    std::memcpy(report, header, PageHeaderSize);
    int leds[LedsPerPage];
    const int count = page >= 0 && page < PageCount ? pageLeds(15, page, leds) : 0;
    for (int i = 0; i < count; ++i) {
        unsigned char* led = report + PageHeaderSize + 3 * i;
        led[0] = colourByte(green[leds[i]]);
        led[1] = colourByte(red[leds[i]]);
        led[2] = colourByte(blue[leds[i]]);
    }
    // Byte 0, the report id, is left out here; rawInterruptWrite puts it back as zero.
    std::memcpy(page64, report + 1, RawPageSize);
}

int HalvoXHid::rawInterruptWrite(hid_device* handle, const unsigned char* page)
{
    if (!handle || !page)
        return -1;
    unsigned char report[ReportSize] = {};
    std::memcpy(report + 1, page, RawPageSize);
    return hid_write(handle, report, ReportSize);
}

void HalvoXHid::drainReplies(hid_device* handle, int n, int max)
{
    if (!handle)
        return;
    unsigned char reply[PageReplySize];
    // The replies run one behind: a speed reply among them belongs to the
    // port asked just before and is kept.
    for (int i = 0; i < max; ++i) {
        // A timeout of 0 returns at once, so the loop ends at the first empty read or error, and
        // max bounds it if answers keep coming.
        const int got = hid_read_timeout(handle, reply, PageReplySize, 0);
        if (got <= 0)
            break;
        parseSpeedReply(reply, got, n);
    }
}
