// The light output of a fan and the music and random modes that the service
// animates on the main window's timer ticks.

#include "halvocommandhelper.h"

#include "halvohid.h"
#include "halvorules.h"

#include "effects/randomsource.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

void HalvoCommandHelper::refreshHalvoFan(int box, int fan)
{
    if (!validFan("refreshHalvoFan", box, fan))
        return;
    closeMusicTimerIfUnused();
    const HalvoBox& b = boxes[box];
    const HalvoFan& f = b.fans[fan];
    if (f.isTurnOffLed) {
        HalvoHid::sendLedStatic(liveHandle(box), box, fan, 0, 0, 0, 0.0f);
    } else {
        switch (f.lightMode) {
        case HLM_ColorCycle:
            HalvoHid::sendLedCycle(liveHandle(box), box, fan);
            break;
        case HLM_Blink:
            HalvoHid::sendLedBlink(liveHandle(box), box, fan, f.rColor, f.gColor, f.bColor, f.brightness);
            break;
        case HLM_Random:
            emit sendStartRandomModeTimer();
            break;
        case HLM_Music:
            emit sendStartMusicModeTimer();
            HalvoHid::sendLedStatic(liveHandle(box), box, fan, f.rColor, f.gColor, f.bColor, f.brightness);
            break;
        default:
            HalvoHid::sendLedStatic(liveHandle(box), box, fan, f.rColor, f.gColor, f.bColor, f.brightness);
            break;
        }
    }
    sendStatus(2);
}

void HalvoCommandHelper::closeMusicTimerIfUnused()
{
    for (const HalvoBox& b : boxes) {
        if (!b.connected)
            continue;
        for (const HalvoFan& f : b.fans)
            if (f.lightMode == HLM_Music && f.monitor)
                return;
    }
    computerVolumeValue = 0;
    preComputerVolumeValue = 0;
    qCDebug(lcFirstGen) << "關掉音樂TIMER";
    emit sendCloseMusicModeTimer();
}

void HalvoCommandHelper::runMusicModeTimer()
{
    coalesce(m_musicStepPending, [this] { musicStep(); }, StepPriority::Background);
}

void HalvoCommandHelper::receiveRandomMode()
{
    coalesce(m_randomStepPending, [this] { randomStep(); }, StepPriority::Background);
}

void HalvoCommandHelper::musicStep()
{
    preComputerVolumeValue = HalvoRules::smoothLevel(preComputerVolumeValue, computerVolumeValue);
    qCDebug(lcFirstGen) << "mobile volume" << int(mobileVolumeValue);
    preMobileVolumeValue = HalvoRules::smoothLevel(preMobileVolumeValue, mobileVolumeValue);
    const float level = float(preMobileVolumeValue) / 100.0f;
    bool anyMusicFan = false;
    for (int n = 0; n < BoxCount && !m_stopping; ++n) {
        for (int fan = 0; fan < HalvoBox::FanCount; ++fan) {
            const HalvoFan& f = boxes[n].fans[fan];
            // A fan whose LEDs are switched off stays dark.
            if (f.lightMode != HLM_Music || f.isTurnOffLed)
                continue;
            anyMusicFan = true;
            HalvoHid::sendLedStatic(liveHandle(n), n, fan, f.rColor, f.gColor, f.bColor, level);
        }
    }
    if (!anyMusicFan)
        emit sendCloseMusicModeTimer();
}

void HalvoCommandHelper::randomStep()
{
    m_random->reseed();
    bool anyRandomFan = false;
    for (int n = 0; n < BoxCount && !m_stopping; ++n) {
        if (!boxes[n].connected)
            continue;
        for (int fan = 0; fan < HalvoBox::FanCount; ++fan) {
            const HalvoFan& f = boxes[n].fans[fan];
            if (f.lightMode != HLM_Random || f.isTurnOffLed)
                continue;
            anyRandomFan = true;
            const int red = m_random->draw() % 255;
            const int green = m_random->draw() % 255;
            const int blue = m_random->draw() % 255;
            const int k = m_random->draw() % 100;
            HalvoHid::sendLedStatic(liveHandle(n), n, fan, red, green, blue, float(k) / 100.0f);
        }
    }
    if (!anyRandomFan)
        emit sendCloseRandomModeTimer();
}
