/*
 * Builds command frames as byte arrays and reads values out of reply data, without keeping state
 * or sending anything. The builders end in command, which writes the header and appends the
 * parameters; the two LED builders reach it through stillLeds.
 */
#include "vyksenders.h"

#include "vykframe.h"

#include "settings/types.h"

#include <algorithm>

namespace VykSenders {

namespace {
constexpr int SpeedDividend = 1200000;
constexpr int FullBrightness = 100;

QByteArray stillLeds(int box, int port, int red, int green, int blue, int brightness)
{
    QByteArray leds;
    for (int i = 0; i < DezuLedCount; ++i)
        leds.append(char(red & 0xFF)).append(char(green & 0xFF)).append(char(blue & 0xFF)).append(char(brightness));
    // The mode byte comes first, then four bytes per LED: red, green, blue, brightness. The port
    // is part of the command byte here, not a parameter.
    return command(box, VykFrame::Led12Command | VykFrame::portMask(port), char(VykFrame::StillMode) + leds);
}
} // namespace

QByteArray command(int box, int commandByte, const QByteArray& parameters)
{
    QByteArray frame(5, '\0');
    VykFrame::writeHeader(reinterpret_cast<std::uint8_t*>(frame.data()), box, commandByte);
    return frame + parameters;
}

QByteArray readSpeeds(int box)
{
    return command(box, ReadSpeeds);
}

QByteArray setDuty(int box, int port, int duty, int fanType)
{
    duty = std::clamp(duty, 0, 100);
    // Raised after the clamp, so a duty of 0 or 10 becomes 23 for this type and stays as it is for
    // others.
    if (fanType == DFT_HalvoZora)
        duty = std::max(duty, MinimumFanDuty);
    const int mask = VykFrame::portMask(port);
    QByteArray parameters;
    parameters.append(char(mask ? mask : 0x01)).append(char(duty));
    return command(box, SetDuty, parameters);
}

QByteArray save(int box)
{
    return command(box, Save);
}

QByteArray readFirmware(int box)
{
    return command(box, ReadFirmware);
}

QByteArray turnOn(int box, int port)
{
    return command(box, TurnOn, QByteArray(1, char(VykFrame::portMask(port))));
}

QByteArray turnOff(int box, int port)
{
    return stillLeds(box, port, 0, 0, 0, 0);
}

QByteArray temperature(int box, int port, int red, int green, int blue)
{
    return stillLeds(box, port, red, green, blue, FullBrightness);
}

int speedOfPort(const QByteArray& replyData, int port)
{
    // Two bytes per port: port 2 needs a reply of at least six.
    if (port < 0 || replyData.size() < 2 * port + 2)
        return 0;
    // The casts keep bytes above 0x7F from turning negative. Bytes 03 E8 give a period of 1000,
    // hence 1200 rpm.
    const int period = (std::uint8_t(replyData[2 * port]) << 8) | std::uint8_t(replyData[2 * port + 1]);
    return period ? SpeedDividend / period : 0;
}

QString firmwareText(const QByteArray& replyData)
{
    if (replyData.size() < 2)
        return QStringLiteral("0");
    const int first = std::uint8_t(replyData[0]);
    const int second = std::uint8_t(replyData[1]);
    // The high half of the first byte is ignored: 12 34 in hex reads as 2.3.4.
    return QStringLiteral("%1.%2.%3").arg(first & 0x0F).arg(second >> 4).arg(second & 0x0F);
}

} // namespace VykSenders
