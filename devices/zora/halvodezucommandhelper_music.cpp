// The Zora sound modes: each tick of the main window's music timer smooths
// the computer and phone levels, draws every port in a sound mode, hands the
// selected box's colours to the peripherals and stops the timers once no
// port needs them.

#include "halvodezucommandhelper.h"

#include "halvodezueffectpass.h"
#include "zoraports.h"

#include "effects/zorasoundeffects.h"
#include "inputs/soundlevel.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

namespace {

bool isSoundMode(int lightMode)
{
    return lightMode >= LM_SoundControl_1 && lightMode <= LM_Mobile_3;
}

bool isComputerSoundMode(int lightMode)
{
    return lightMode >= LM_SoundControl_1 && lightMode <= LM_SoundControl_3;
}

// The level a sound mode follows: the phone's Mobile_1 takes the latest
// value as it is, every other mode the smoothed one.
int levelOf(int lightMode)
{
    switch (lightMode) {
    case LM_Mobile_1: return mobileVolumeValue;
    case LM_Mobile_2:
    case LM_Mobile_3: return preMobileVolumeValue;
    default: return preComputerVolumeValue;
    }
}

void drawSoundMode(int lightMode, HalvoDezuFan& f)
{
    const ZoraEffectSettings s = HalvoDezuEffectPass::settingsOf(f);
    ZoraEffectState e = HalvoDezuEffectPass::stateOf(f);
    const int level = levelOf(lightMode);
    switch (lightMode) {
    case LM_SoundControl_1:
    case LM_Mobile_1: ZoraSoundEffects::levelBrightness(s, e, level); break;
    case LM_SoundControl_2:
    case LM_Mobile_2: ZoraSoundEffects::levelBar(s, e, level); break;
    default: ZoraSoundEffects::levelNeedle(s, e, level); break;
    }
    HalvoDezuEffectPass::storeState(e, f);
}

} // namespace

void HalvoDezuCommandHelper::runMusicModeTimer()
{
    qCDebug(lcPlus) << "HalvoDezuCommandHelper--runMusicModeTimer---volume:" << computerVolumeValue.load();
    preComputerVolumeValue = SoundLevel::smooth(preComputerVolumeValue, computerVolumeValue);
    preMobileVolumeValue = SoundLevel::smooth(preMobileVolumeValue, mobileVolumeValue);

    bool found = false;
    const auto openZora = [this](int box) { return ZoraPorts::isOpenZora(boxArray[box]); };
    ZoraPorts::forEachPort(openZora, [&](int box, int port) {
        const int mode = effectiveLightMode(box, port);
        if (!isSoundMode(mode))
            return;
        found = true;
        HalvoDezuFan& f = boxArray[box].rainbowFan[port];
        if (f.isTurnOffLed)
            return;
        drawSoundMode(mode, f);
        sendPortOutput(box, port);
    });

    const int selected = SelectBoxIndex;
    if (validBox(selected)) {
        HalvoDezuFan* ports = boxArray[selected].rainbowFan;
        if (isSoundMode(ports[0].lightMode))
            emit sendSyncRGB(ports[0].lightMode, ports[0].outR, ports[0].outG, ports[0].outB);
        const auto warn = [&] {
            for (int port = 0; port < DezuPortCount; ++port)
                if (isComputerSoundMode(ports[port].lightMode))
                    emit sendVolWarning(selected, port);
        };
        if (computerVolumeValue < 0)
            warn();
        if (volumeArr[0] < 0)
            warn();
    }

    if (!found) {
        computerVolumeValue = 0;
        preComputerVolumeValue = 0;
        emit sendCloseMusicModeTimer();
        emit sendCloseComputerMusicTimer();
    }
}
