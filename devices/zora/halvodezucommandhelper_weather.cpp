// The weather type that the voice commands hand to the service, and the
// start frames it gives the ports of the connected boxes.

#include "halvodezucommandhelper.h"

#include "zoraports.h"

#include "effects/weathereffect.h"
#include "settings/logcategories.h"

void HalvoDezuCommandHelper::setupWeatherType(int type)
{
    weatherType = type;
    qCDebug(lcPlus) << "setupEffectMode---" << type;
    // Rain, clear and snow start from their own frame; the others keep theirs.
    ZoraPorts::forEachConnectedPort(boxArray, [this, type](int box, int port) {
        HalvoDezuFan& f = boxArray[box].rainbowFan[port];
        WeatherEffect::startFrame(type, f.outR, f.outG, f.outB);
    });
}
