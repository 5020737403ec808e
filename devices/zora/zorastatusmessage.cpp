/*
 * Builds the JSON data of one status command from a port's record and hands it, with the command
 * number as text, to packAppStatusFrame. pack picks the fields by command; the helpers turn
 * colours, brightness and light mode into the values shown. The port is only read, so a message
 * reflects the record at the time of the call.
 */
#include "zorastatusmessage.h"

#include "halvodezufan.h"
#include "halvodezuhid.h"

#include "core/appstatusframe.h"

#include <QJsonObject>
#include <QStringList>

namespace ZoraStatusMessage {

namespace {

QString text(int value)
{
    return QString::number(value);
}

// Brightness 0.0..1.0 as a whole percentage, truncated.
int percent(float brightness)
{
    return scaledColour(100, brightness);
}

// Thermal shows as Full Lighted to the companion application.
QString lightModeText(int lightMode)
{
    return text(lightMode == LM_Thermal ? LM_FullLighted : lightMode);
}

struct Chosen {
    int r, g, b, brightness;
};

// Colour and brightness the companion application shows: the first marked
// LED in RGB mode (white at full brightness when none is marked), the single
// colour otherwise.
Chosen chosenColour(const HalvoDezuFan& f)
{
    if (f.colorMode != CM_RGB)
        return {f.singleR, f.singleG, f.singleB, percent(f.singleBright)};
    // left() keeps the search within the LED arrays, as a longer mask could mark an index past
    // their end; a mask starting with 0001 gives LED 3.
    const int led = f.selectLED.left(DezuLedCount).indexOf(QLatin1Char('1'));
    if (led < 0)
        return {255, 255, 255, 100};
    return {f.rColor[led], f.gColor[led], f.bColor[led], percent(f.bright[led])};
}

QString joined(const int* values)
{
    QStringList out;
    for (int i = 0; i < HalvoDezuFan::ColorSlots; ++i)
        out << text(values[i]);
    return out.join(QLatin1Char(','));
}

QString joinedPercents(const float* values)
{
    QStringList out;
    // Unlike percent(), this keeps fractions: a brightness of 0.333 becomes 33.3 here and 33
    // there.
    for (int i = 0; i < HalvoDezuFan::ColorSlots; ++i)
        out << QString::number(double(values[i] * 100.0f), 'g', 6);
    return out.join(QLatin1Char(','));
}

} // namespace

QString pack(int command, const HalvoDezuFan& f, int computerVolume)
{
    QJsonObject data;
    const auto put = [&data](const char* key, const QJsonValue& value) { data.insert(QLatin1String(key), value); };
    switch (command) {
    case 0:
        put("get", QStringLiteral("0"));
        break;
    case 1:
        put("LightMode", lightModeText(f.lightMode));
        put("ColorMode", text(f.colorMode));
        put("Speed", text(f.lightSpeed));
        break;
    case 2:
        put("LightOn", QStringLiteral("00"));
        break;
    case 3:
        put("setDefault", QStringLiteral("00"));
        break;
    case 4: {
        const Chosen c = chosenColour(f);
        put("rColor", text(c.r));
        put("gColor", text(c.g));
        put("bColor", text(c.b));
        put("Brightness", text(c.brightness));
        put("music_model", QStringLiteral("0"));
        put("LED", f.selectLED);
        break;
    }
    case 5:
        put("Brightness", text(chosenColour(f).brightness));
        put("LED", f.selectLED);
        put("music_model", QStringLiteral("0"));
        break;
    case 7:
        put("Vol", text(computerVolume));
        // Sends the mode as its distance from LM_CopyColor, so the mode two places after it gives
        // 2.
        put("music_model", text(f.lightMode - LM_CopyColor));
        break;
    case 8:
        // This command mixes types: LightMode is text, ColorMode and Speed are JSON numbers,
        // LightOn is a boolean. Command 1 sends the first three as text, so the two forms are not
        // interchangeable.
        put("LightMode", lightModeText(f.lightMode));
        put("ColorMode", f.colorMode);
        put("Speed", f.lightSpeed);
        put("rColor", joined(f.rColor));
        put("gColor", joined(f.gColor));
        put("bColor", joined(f.bColor));
        put("Brightness", joinedPercents(f.bright));
        put("LightOn", !f.isTurnOffLed);
        put("LED", f.selectLED);
        break;
    default:
        // Returns before the numbered frame below, with data still empty and no command text.
        return packAppStatusFrame(QString(), data);
    }
    return packAppStatusFrame(text(command), data);
}

} // namespace ZoraStatusMessage
