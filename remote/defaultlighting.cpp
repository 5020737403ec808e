/*
 * Turns the ColorWheel tables into lists of decimal text, built afresh on each call, and hands
 * them to the service; apply() sends the colours before it switches the light mode.
 */
#include "defaultlighting.h"

#include "remoteservices.h"

#include "settings/logcategories.h"
#include "settings/types.h"

namespace {

// The single colour of a default port: red.
constexpr int Single[3] = {255, 0, 0};

// Taking the array by reference fixes its length: a table without exactly DezuLedCount entries
// does not compile.
QStringList wheel(const int (&leds)[DezuLedCount], int single)
{
    QStringList list;
    for (int v : leds)
        list << QString::number(v);
    list << QString::number(single);
    return list;
}

} // namespace

namespace DefaultLighting {

QStringList red()
{
    return wheel(ColorWheel::red, Single[0]);
}

QStringList green()
{
    return wheel(ColorWheel::green, Single[1]);
}

QStringList blue()
{
    return wheel(ColorWheel::blue, Single[2]);
}

QStringList brightness()
{
    QStringList list;
    // The bound is inclusive to leave a place for the single colour: twelve LEDs give thirteen
    // entries.
    for (int i = 0; i <= DezuLedCount; ++i)
        list << QStringLiteral("1");
    return list;
}

int colorModeFor(int lightMode)
{
    switch (lightMode) {
    case LM_Flow:
    case LM_RGBSpectrum:
        return CM_Off;
    case LM_Ripple:
        return CM_Single;
    default:
        return CM_RGB;
    }
}

void apply(RemoteServices& services, int box, int port, int lightMode)
{
    qCDebug(lcApp) << "setDefault::" << box << port << lightMode;
    services.rgbData(box, red(), green(), blue(), brightness(), port, QString(DezuLedCount, QLatin1Char('0')));
    services.changeLight(box, port, lightMode, colorModeFor(lightMode), LightSpeed, false);
}

} // namespace DefaultLighting
