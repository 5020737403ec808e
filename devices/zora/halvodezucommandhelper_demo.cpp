// The demonstration sequences on the Zora ports: the set-up that the voice
// and mobile commands ask for. The main window's 70 ms demonstration tick
// then plays the frames (receiveEffect).

#include "halvodezucommandhelper.h"

#include "zoraports.h"

#include "effects/demoeffects.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

void HalvoDezuCommandHelper::setupEffectMode(int effect)
{
    qCDebug(lcPlus) << "setupEffectMode---" << effect;
    demoPlayIndex = 0;
    ZoraPorts::forEachConnectedPort(boxArray,
                                    [this](int box, int port) { boxArray[box].rainbowFan[port].lightMode = LM_QV; });
    if (effect >= DE_HelloQV && effect <= DE_QVNumberOne)
        demoFrameList = demoEffectFrames(effect);
    qCDebug(lcPlus) << "bbbbbb";
    // Ports that left a chase mode leave the chase lists too.
    resetShootingStart();
    const int selected = SelectBoxIndex;
    if (ZoraPorts::validBox(selected))
        emitResetMainViewPorts(selected, DezuPortCount);
}
