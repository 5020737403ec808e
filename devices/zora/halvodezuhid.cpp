/*
 * Talks to the controllers through hidapi: it builds 65-byte reports, writes them and files the
 * replies in one table that all the static methods share. A successful open() comes first, because
 * LED frames, duties and queries pass through connectedEntry and do nothing for a box not marked
 * connected. Each of those sends writes one report and reads at most one reply; a speed reply goes
 * through parseSpeedReply into the table, where fanRpm finds it. The free functions at the end
 * convert colours and hexadecimal text.
 */
#include "halvodezuhid.h"

#include "dutypolicy.h"

#include "settings/config.h"
#include "settings/hidapilock.h"
#include "settings/logcategories.h"

#include <hidapi.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

ControllerLinkTable<HalvoDezuHid::ControllerState, DezuPortCount> table;

bool validPort(int p)
{
    return table.validPort(p);
}

// The entry of box n when it is connected and p is a port, else null.
HalvoDezuHid::ControllerState* connectedEntry(int n, int p = 0)
{
    HalvoDezuHid::ControllerState* c = HalvoDezuHid::controller(n);
    if (!c || !validPort(p)) {
        qCWarning(lcPlus) << "Zora link: no controller entry for box" << n << "port" << p;
        return nullptr;
    }
    // Only a bad index is logged above; a box that is not connected gives null silently.
    return c->connected ? c : nullptr;
}

int writeReport(hid_device* handle, const unsigned char* report)
{
    // A null handle gives -1, the same as a failed hid_write, so callers need only one test.
    return handle ? hid_write(handle, report, HalvoDezuHid::ReportSize) : -1;
}

// Reads one reply into `reply` (bounded wait); the number of bytes, 0 on a
// time-out, negative on an error.
int readReply(hid_device* handle, unsigned char* reply, int size)
{
    return hid_read_timeout(handle, reply, size, HalvoDezuHid::ReplyTimeoutMs);
}

bool isSpeedReply(const unsigned char* reply, int length)
{
    // The length is tested first, so a short reply is not read past its end. Replies have no
    // leading report id: the code stands at index 0 here but at index 1 in a report.
    return length >= 2 && reply[0] == 0x33 && reply[1] == 0x51;
}

// Writes a report and takes a speed reply if the controller sends one.
void writeAndTakeSpeedReply(HalvoDezuHid::ControllerState& c, int n, const unsigned char* report, int replySize)
{
    if (writeReport(c.handle, report) <= 0)
        return;
    // The buffer limits replySize to SpeedReplySize.
    unsigned char reply[HalvoDezuHid::SpeedReplySize] = {};
    const int got = readReply(c.handle, reply, replySize);
    // A reply of another kind has been taken off the queue by now and is dropped.
    if (got > 0 && isSpeedReply(reply, got))
        HalvoDezuHid::parseSpeedReply(reply, got, n);
}

// Accepts both cases: 'b' and 'B' give 11, while 'G' gives -1.
int hexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

HalvoDezuHid::ControllerState* HalvoDezuHid::controller(int n)
{
    return table.at(n);
}

int HalvoDezuHid::writeAndWait(hid_device* handle, const unsigned char* report)
{
    const int written = writeReport(handle, report);
    if (written < 0)
        return written;
    unsigned char reply[ReplySize];
    readReply(handle, reply, ReplySize);
    return written;
}

bool HalvoDezuHid::handshake(hid_device* handle)
{
    const unsigned char report[ReportSize] = {0x00, 0xFE, 0x33};
    if (writeReport(handle, report) < 0)
        return false;
    unsigned char reply[ReplySize];
    hid_read_timeout(handle, reply, ReplySize, 0);
    return true;
}

bool HalvoDezuHid::open(int n, bool readFirmware)
{
    ControllerState* c = controller(n);
    if (!c) {
        qCWarning(lcPlus) << "Zora link: box index out of range:" << n;
        return false;
    }
    // The box index selects the product id, so box 3 is looked for at the base plus 3.
    hid_device* handle = table.reopen(*c, Config::makerVendorId, std::uint16_t(Config::zoraProductBase + n));
    if (!handle || !handshake(handle)) {
        // The flag may still be set from an earlier open; clearing it makes later sends stop in
        // connectedEntry.
        c->connected = false;
        return false;
    }
    // Must precede the firmware read, which returns at once for a box not marked connected. A
    // failed firmware read does not fail the open.
    c->connected = true;
    if (readFirmware)
        readFirmwareVersion(n);
    return true;
}

void HalvoDezuHid::close(int n)
{
    table.close(n);
}

void HalvoDezuHid::resetState(int n)
{
    ControllerState* c = controller(n);
    if (!c)
        return;
    close(n);
    // The value is 1 rather than 0 because an rpm of zero or less counts as a stopped fan.
    for (PortState& p : c->ports)
        p.rpm = 1;
    c->firmwareMajor = c->firmwareMinor = c->firmwarePatch = 0;
}

void HalvoDezuHid::readFirmwareVersion(int n)
{
    ControllerState* c = connectedEntry(n);
    if (!c)
        return;
    unsigned char report[ReportSize] = {0x00, 0x33, 0x50};
    if (writeReport(c->handle, report) < 0)
        return;
    unsigned char reply[ReplySize] = {};
    int got = 0;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // All reads share one time budget: if a speed reply arrives after 30 ms, the next read
        // waits at most 70 ms. A stream of other replies therefore cannot hold the loop beyond the
        // limit.
        const int left = ReplyTimeoutMs - int(clock.elapsed());
        got = left > 0 ? hid_read_timeout(c->handle, reply, ReplySize, left) : 0;
        if (got <= 0 || (got >= 2 && reply[0] == 0x33 && reply[1] == 0x50))
            break;
    }
    // A matching reply needs at least five bytes; a shorter one is logged and the stored version
    // stays.
    if (got >= 5 && reply[0] == 0x33 && reply[1] == 0x50)
        c->storeFirmware(reply);
    else if (got > 0 && got < 5 && reply[0] == 0x33 && reply[1] == 0x50)
        qCWarning(lcPlus) << "Zora link: short firmware reply from box" << n << "ignored";
}

void HalvoDezuHid::buildLedFrame(unsigned char* report, int p, const int* red, const int* green, const int* blue,
                                 const float* brightness)
{
    std::memset(report, 0, ReportSize);
    report[1] = 0x32;
    report[2] = 0x52;
    report[3] = static_cast<unsigned char>(p + 1);
    report[4] = 0x18;
    for (int k = 0; k < DezuLedCount; ++k) {
        // LED 0 fills bytes 5 to 7 and LED 11 bytes 38 to 40, green first. Red 200 at brightness
        // 0.5 goes out as 100 in the middle byte.
        unsigned char* led = report + FrameHeaderSize + 3 * k;
        led[0] = colourByte(scaledColour(green[k], brightness[k]));
        led[1] = colourByte(scaledColour(red[k], brightness[k]));
        led[2] = colourByte(scaledColour(blue[k], brightness[k]));
    }
}

void HalvoDezuHid::buildFixedSpeed(unsigned char* report, int p, int speed)
{
    // A speed of 1500 is 0x05DC, so byte 6 gets DC and byte 7 gets 05. The clamp keeps the value
    // within these two bytes.
    const int value = std::clamp(speed, 0, 0xFFFF);
    std::memset(report, 0, ReportSize);
    report[1] = 0x32;
    report[2] = 0x51;
    report[3] = static_cast<unsigned char>(p + 1);
    report[4] = 0x02;
    report[6] = static_cast<unsigned char>(value & 0xFF);
    report[7] = static_cast<unsigned char>(value >> 8);
}

void HalvoDezuHid::sendLedFrame(int n, int p, const int* red, const int* green, const int* blue,
                                const float* brightness)
{
    ControllerState* c = connectedEntry(n, p);
    if (!c)
        return;
    unsigned char report[ReportSize];
    buildLedFrame(report, p, red, green, blue, brightness);
    writeAndTakeSpeedReply(*c, n, report, ReplySize);
}

// Port 0 is sent as 1, and a duty of 150 as 100. The call can block for up to ReplyTimeoutMs while
// it waits for a reply.
void HalvoDezuHid::setFanSpeed(int n, int p, int duty)
{
    ControllerState* c = connectedEntry(n, p);
    if (!c)
        return;
    unsigned char report[ReportSize] = {0x00, 0x32, 0x51, static_cast<unsigned char>(p + 1), 0x01,
                                        static_cast<unsigned char>(DutyPolicy::clampDuty(duty))};
    writeAndTakeSpeedReply(*c, n, report, ReplySize);
}

// Returns no speed; the result reaches the table if a speed reply comes in time.
void HalvoDezuHid::queryFanSpeed(int n, int p)
{
    ControllerState* c = connectedEntry(n, p);
    if (!c)
        return;
    unsigned char report[ReportSize] = {0x00, 0x33, 0x51, static_cast<unsigned char>(p + 1)};
    writeAndTakeSpeedReply(*c, n, report, SpeedReplySize);
}

// Needs an open handle but not the connected flag, and reads no reply. The result is that of the
// write, or -1 when nothing was written.
int HalvoDezuHid::sendPresetWheel(int n, int p)
{
    ControllerState* c = controller(n);
    if (!c || !validPort(p) || !c->handle)
        return -1;
    unsigned char report[ReportSize];
    buildLedFrame(report, p, ColorWheel::red, ColorWheel::green, ColorWheel::blue, FullBrightness);
    // Must follow buildLedFrame, which clears the report and puts 0x18 in this byte.
    report[4] = 0x16;
    return writeReport(c->handle, report);
}

int HalvoDezuHid::fanRpm(int n, int p)
{
    return table.fanRpm(n, p);
}

QString HalvoDezuHid::firmwareVersionText(int n)
{
    return table.firmwareVersionText(n);
}

bool HalvoDezuHid::speedReply(const unsigned char* reply, int length, int* port, int* rpm)
{
    return table.speedReply(reply, length, port, rpm, lcPlus, "Zora");
}

void HalvoDezuHid::parseSpeedReply(const unsigned char* reply, int length, int n)
{
    table.parseSpeedReply(reply, length, n, lcPlus, "Zora");
}

int scaledColour(int colour, float brightness)
{
    const float v = float(colour) * brightness;
    // NaN fails both comparisons below, so it needs its own test before the conversion.
    if (std::isnan(v))
        return 0;
    // Converting a float outside the int range is undefined, so both limits are tested first. The
    // maximum rounds up to 2147483648 as a float, hence the test includes equality.
    if (v >= float(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= float(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

int hexTextToInt(const QString& text)
{
    double value = 0;
    for (int k = 0; k < 4; ++k) {
        const int i = k + 1;
        const QChar ch = i < text.size() ? text.at(i) : QChar();
        int digit = 0;
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'))
            digit = ch.unicode() - 'A' + 10;
        else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digit = ch.unicode() - '0';
        // A missing or unknown character counts as 0 but keeps its place: a separator followed by
        // a lone F gives 15 x 4096 = 61440.
        value = int(value + digit * std::pow(16.0, 3 - k));
    }
    return int(value);
}

// The buffer needs 2 x count + 1 characters. A count of zero or less writes only the terminator.
void bytesToHexText(char* out, const unsigned char* bytes, int count)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < count; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    out[count > 0 ? 2 * count : 0] = '\0';
}

int hexWordToInt(const QString& text)
{
    int value = 0;
    for (int i = 0; i < 4 && i < text.size(); ++i) {
        const int digit = hexDigitValue(text.at(i));
        // A skipped character takes no place, unlike in hexTextToInt: "1G2" gives 0x12, which is
        // 18. It still uses up one of the four positions, so "12 34" gives 0x123.
        if (digit >= 0)
            value = (value << 4) + digit;
    }
    return value;
}

unsigned char colourByte(int colour)
{
    // Clamped before the cast, which alone would turn 256 into 0.
    return static_cast<unsigned char>(std::clamp(colour, 0, 255));
}
