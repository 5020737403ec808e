/*
 * Turns fan and light requests into fixed-size reports, sends each through exchange and decodes
 * what comes back. Speed levels pass through levelDuty to setFanDuty, and the light modes share
 * sendLed, which scales the colours with colourByte. A request carries the report id at index 0
 * and its command from index 1, while an answer has its command from index 0. The decoders check
 * those bytes and the length first, because the shared buffer may still hold the request.
 */
#include "halvohid.h"

#include "settings/config.h"
#include "settings/hidapilock.h"
#include "settings/logcategories.h"
#include "settings/types.h"

#include <hidapi.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Checks only the fan; the box number just serves the log line.
bool validFan(int box, int fan)
{
    if (fan >= 0 && fan < HalvoHid::FanCount)
        return true;
    qCWarning(lcFirstGen) << "first-generation link: no fan" << fan << "on box" << box;
    return false;
}

// Ports count from 1 on the wire, so fan 0 is port 1; parseSpeedReply reverses this.
unsigned char portByte(int fan)
{
    return static_cast<unsigned char>(fan + 1);
}

} // namespace

hid_device* HalvoHid::open(int box)
{
    if (box < 0 || box >= BoxCount)
        return nullptr;
    // The service's own thread may open beside the graphical thread.
    std::lock_guard<std::mutex> lock(hidApiLock());
    // Stays under the lock with hid_open, since two threads must not initialise hidapi at once.
    // Repeating it after a success does no harm.
    hid_init();
    return hid_open(Config::makerVendorId, static_cast<unsigned short>(Config::halvoProductBase + box), nullptr);
}

int HalvoHid::exchange(hid_device* handle, unsigned char* buffer)
{
    if (!handle)
        return -1;
    if (hid_write(handle, buffer, ReportSize) < 0)
        return -1;
    // ReplySize is one byte less than the buffer, so the read cannot overrun it.
    return hid_read_timeout(handle, buffer, ReplySize, ReplyTimeoutMs);
}

bool HalvoHid::handshake(hid_device* handle)
{
    unsigned char buffer[ReportSize] = {0x00, 0xFE, 0x33};
    if (!handle || hid_write(handle, buffer, ReportSize) < 0)
        return false;
    // The answer is fetched only to take it out of the input queue, where the next exchange would
    // otherwise read it as its own. A silent controller still counts as a success.
    hid_read_timeout(handle, buffer, ReplySize, ReplyTimeoutMs);
    return true;
}

// Level 3 gives 60, level 7 gives 100 and level -1 gives 0.
int HalvoHid::levelDuty(int level)
{
    // A level above the range counts as the top one: never a stop.
    return std::clamp(level, 0, 5) * 20;
}

unsigned char HalvoHid::colourByte(int colour, float brightness)
{
    // Written as a negation so that NaN ends here too; std::min would let it through, and
    // converting it to int is undefined.
    if (!(brightness > 0.0f))
        return 0;
    brightness = std::min(brightness, 1.0f);
    const int c = std::clamp(colour, 0, 255);
    return static_cast<unsigned char>(static_cast<int>(static_cast<float>(c) * brightness));
}

void HalvoHid::setFanDuty(hid_device* handle, int box, int fan, int duty)
{
    if (!handle || !validFan(box, fan))
        return;
    // Without the clamp the cast to a byte would wrap: 300 would go out as 44.
    const int d = std::clamp(duty, 0, 100);
    unsigned char buffer[ReportSize] = {0x00, 0x32, 0x51, portByte(fan), 0x03, static_cast<unsigned char>(d)};
    exchange(handle, buffer);
    qCDebug(lcFirstGen) << "first-generation box" << box << "fan" << fan << "duty" << d;
}

void HalvoHid::setFanLevel(hid_device* handle, int box, int fan, int level)
{
    setFanDuty(handle, box, fan, levelDuty(level));
}

// The report has no brightness field, so the brightness is already multiplied into the three
// colour bytes.
void HalvoHid::sendLed(hid_device* handle, int box, int fan, LedMode mode, int red, int green, int blue,
                       float brightness)
{
    if (!handle || !validFan(box, fan))
        return;
    unsigned char buffer[ReportSize] = {0x00,
                                        0x32,
                                        0x52,
                                        portByte(fan),
                                        static_cast<unsigned char>(mode),
                                        colourByte(red, brightness),
                                        colourByte(green, brightness),
                                        colourByte(blue, brightness)};
    exchange(handle, buffer);
}

void HalvoHid::sendLedStatic(hid_device* handle, int box, int fan, int red, int green, int blue, float brightness)
{
    sendLed(handle, box, fan, LedStatic, red, green, blue, brightness);
}

void HalvoHid::sendLedCycle(hid_device* handle, int box, int fan)
{
    sendLed(handle, box, fan, LedCycle, 0, 0, 0, 0.0f);
}

void HalvoHid::sendLedBlink(hid_device* handle, int box, int fan, int red, int green, int blue, float brightness)
{
    sendLed(handle, box, fan, LedBlink, red, green, blue, brightness);
}

void HalvoHid::saveToDevice(hid_device* handle, int box)
{
    if (!handle)
        return;
    unsigned char buffer[ReportSize] = {0x00, 0x32, 0x53};
    exchange(handle, buffer);
    qCDebug(lcFirstGen) << "first-generation box" << box << "saved to the controller";
}

QString HalvoHid::readFirmwareVersion(hid_device* handle, int box)
{
    unsigned char buffer[ReportSize] = {0x00, 0x33, 0x50};
    const int got = exchange(handle, buffer);
    // The length is tested as well as the command, since a shorter answer would leave request
    // bytes in the version. 33 50 01 02 03 reads as "1.2.3".
    if (got < FirmwareReplySize || buffer[0] != 0x33 || buffer[1] != 0x50) {
        if (handle)
            qCWarning(lcFirstGen) << "first-generation box" << box << "gave no firmware answer (" << got << "bytes)";
        return QStringLiteral("0");
    }
    return QStringLiteral("%1.%2.%3").arg(buffer[2]).arg(buffer[3]).arg(buffer[4]);
}

int HalvoHid::querySpeed(hid_device* handle, int fan, unsigned char* answer)
{
    // The caller's buffer must hold ReportSize bytes. Clearing it keeps an earlier answer out of
    // the new request.
    std::memset(answer, 0, ReportSize);
    answer[1] = 0x33;
    answer[2] = 0x51;
    answer[3] = portByte(fan);
    return exchange(handle, answer);
}

// Writes fan and rpm only when it returns true. An answer to another command is rejected silently;
// only a truncated speed answer is logged.
bool HalvoHid::parseSpeedReply(const unsigned char* answer, int length, int* fan, int* rpm)
{
    if (length < 2 || answer[0] != 0x33 || answer[1] != 0x51)
        return false;
    if (length < SpeedReplySize) {
        qCWarning(lcFirstGen) << "first-generation speed answer of" << length << "bytes ignored";
        return false;
    }
    // The port is checked before it becomes an index, so a caller never gets a fan outside the
    // array. In the speed, a low byte of 176 and a high byte of 4 make 4 * 256 + 176 = 1200 rpm.
    const int port = answer[2];
    if (port < 1 || port > FanCount)
        return false;
    *fan = port - 1;
    *rpm = answer[6] * 256 + answer[5];
    return true;
}
