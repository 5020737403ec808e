/*
 * Builds each 65-byte report, writes it and reads one answer with a time limit. open() greets the
 * device, reads its model name and compares it with the configured codes. The sends ask only
 * whether the link is open, so a caller that cares about the model has to look at isSupported()
 * itself. sendLedFrame() uses the colours passed to it, while sendEffectFrame() uses the set
 * stored by setLightData(), which is all zero until that has been called.
 */
#include "vendrapsuhid.h"

#include "colourbyte.h"
#include "settings/config.h"
#include "settings/logcategories.h"

#include <QDebug>

namespace {
constexpr std::uint8_t FrameCode = 0x18;   // a plain LED frame (Full Lighted)
}

bool VendraPsuHid::open()
{
    // Reset first, so that a failed reopening does not leave the result of an earlier one
    // standing.
    m_supported = false;
    if (!m_link.open(Config::peripheralVendorId, Config::vendraPsuProductId))
        return false;
    Report handshake{};
    handshake[1] = 0xFE;
    handshake[2] = 0x31;
    // Written directly because transfer() does not report a failed write, and here that has to
    // close the link again.
    if (m_link.write(HidLink::Bytes(handshake.begin(), handshake.end())) < 0) {
        qCWarning(lcPeripherals) << "power supply: the greeting could not be written";
        m_link.close();
        return false;
    }
    std::uint8_t answer[AnswerSize];
    // The answer to the greeting is taken and dropped, so that the read in readModelName() does
    // not get it in place of the name.
    m_link.read(answer, AnswerSize, Config::peripheralReadTimeoutMs);
    const QString model = readModelName();
    m_supported = isSupportedModel(model);
    // Only a model the program cannot light is worth the user's notice.
    if (m_supported)
        qCDebug(lcPeripherals) << "power supply model" << model << "supported";
    else
        qCInfo(lcPeripherals) << "power supply model" << model << "not supported";
    return m_supported;
}

QString VendraPsuHid::readModelName()
{
    Report query{};
    query[1] = 0x31;
    query[2] = 0x3D;
    std::uint8_t answer[AnswerSize] = {};
    const int got = transfer(query, answer);
    return modelNameFromAnswer(answer, got);
}

QString VendraPsuHid::modelNameFromAnswer(const std::uint8_t* answer, int length)
{
    QString name;
    if (!answer)
        return name;
    // The name starts at byte 2 and ends at a zero, at the count read or at 64 bytes. Dashes are
    // dropped, so AB-12 comes out as AB12; a failed read gives an empty name.
    for (int i = 2; i < length && i < AnswerSize; ++i) {
        if (answer[i] == 0)
            break;
        if (answer[i] != '-')
            name.append(QChar::fromLatin1(char(answer[i])));
    }
    return name;
}

bool VendraPsuHid::isSupportedModel(const QString& name)
{
    for (const char* code : Config::vendraPsuModelCodes)
        if (name == QLatin1String(code))
            return true;
    return false;
}

void VendraPsuHid::setLightData(const int* red, const int* green, const int* blue, const float* brightness)
{
    if (!red || !green || !blue || !brightness)
        return;
    // The bound is inclusive: i = 12 copies the single colour, so each source needs thirteen
    // elements.
    for (int i = 0; i <= LedCount; ++i) {
        m_light.red[i] = red[i];
        m_light.green[i] = green[i];
        m_light.blue[i] = blue[i];
        m_light.brightness[i] = brightness[i];
    }
}

std::uint8_t VendraPsuHid::effectCode(int lightMode, int lightSpeed)
{
    // Modes 0 to 5 have four codes each, one per speed 0 to 3: mode 2 at speed 3 gives 11. From
    // mode 6 on the speed is ignored: mode 6 gives 24, mode 7 gives 25.
    return std::uint8_t(lightMode < 6 ? lightMode * 4 + lightSpeed : lightMode + 18);
}

std::uint8_t VendraPsuHid::scaled(int colour, float brightness)
{
    return scaledColourByte(colour, brightness);
}

VendraPsuHid::Report VendraPsuHid::frameReport(std::uint8_t code, const int* red, const int* green, const int* blue,
                                               const float* brightness, bool single)
{
    Report r{};
    r[1] = 0x30;
    r[2] = 0x42;
    r[3] = code;
    for (int i = 0; i < LedCount; ++i) {
        // For a single colour each LED reads element 12.
        const int k = single ? LedCount : i;
        // The byte order is green, red, blue: LED 0 fills bytes 4 to 6 and LED 11 bytes 37 to 39.
        r[4 + 3 * i] = scaled(green[k], brightness[k]);
        r[5 + 3 * i] = scaled(red[k], brightness[k]);
        r[6 + 3 * i] = scaled(blue[k], brightness[k]);
    }
    return r;
}

int VendraPsuHid::transfer(const Report& report, std::uint8_t* answer)
{
    if (!m_link.isOpen())
        return 0;
    m_link.write(HidLink::Bytes(report.begin(), report.end()));
    std::uint8_t scratch[AnswerSize];
    // The answer is read even when the caller passes no buffer, so it is not left for the next
    // exchange.
    const int got = m_link.read(answer ? answer : scratch, AnswerSize, Config::peripheralReadTimeoutMs);
    return got > 0 ? got : 0;
}

int VendraPsuHid::sendLedFrame(int layout, const int* red, const int* green, const int* blue, const float* brightness)
{
    Q_UNUSED(layout)   // every caller sends the ring in LED order
    if (!m_link.isOpen() || !red || !green || !blue || !brightness)
        return 0;
    return transfer(frameReport(FrameCode, red, green, blue, brightness, false));
}

int VendraPsuHid::sendEffectFrame(int lightMode, int colourMode, int lightSpeed)
{
    if (!m_link.isOpen())
        return 0;
    return transfer(frameReport(effectCode(lightMode, lightSpeed), m_light.red.data(), m_light.green.data(),
                                m_light.blue.data(), m_light.brightness.data(), colourMode == 1));
}

void VendraPsuHid::turnOff()
{
    Report r{};
    r[1] = 0x30;
    r[2] = 0x42;
    r[3] = FrameCode;
    transfer(r);
}
