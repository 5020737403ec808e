// The weather type that the voice commands hand to the service, and the
// start frames it gives the ports of the connected boxes.

#include "halvodezucommandhelper.h"

#include "zoraports.h"

#include "settings/logcategories.h"

namespace {
constexpr int WeatherRain = 1;
constexpr int WeatherClear = 2;
constexpr int WeatherSnow = 6;
constexpr int SunLed = 2;
} // namespace

void HalvoDezuCommandHelper::setupWeatherType(int type)
{
    weatherType = type;
    qCDebug(lcPlus) << "setupEffectMode---" << type;
    if (type != WeatherClear && type != WeatherRain && type != WeatherSnow)
        return;
    ZoraPorts::forEachConnectedPort(boxArray, [this, type](int box, int port) {
        HalvoDezuFan& f = boxArray[box].rainbowFan[port];
        f.fillOutput(0, 0, 0);
        if (type == WeatherClear) {
            f.outR[SunLed] = 255;
            f.outG[SunLed] = 255;
        }
    });
}
