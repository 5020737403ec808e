// The light output of a fan and the music and random modes that the service
// animates on the main window's timer ticks.

#include "halvocommandhelper.h"

#include "halvohid.h"
#include "halvorules.h"

#include "effects/randomsource.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

#include <algorithm>

namespace {

// Index box * FanCount + fan of the first fan from `from` on that `pick`
// takes; -1 when there is none.
template <class Pick>
int nextFan(int from, Pick pick)
{
    // The clamp lets a caller pass on a -1 left from an earlier search. With three fans a box,
    // index 4 is box 1, fan 1.
    for (int i = std::max(from, 0); i < BoxCount * HalvoBox::FanCount; ++i)
        if (pick(i / HalvoBox::FanCount, i % HalvoBox::FanCount))
            return i;
    return -1;
}

} // namespace

// Sends the fan's stored lighting as one frame, or hands it to a timer. Switched-off LEDs win over
// any light mode and get a black static frame. Random mode sends nothing here, because its frames
// come from randomStep.
void HalvoCommandHelper::refreshHalvoFan(int box, int fan)
{
    if (!validFan("refreshHalvoFan", box, fan))
        return;
    // Runs before the switch, so that the start signal of a music fan follows a close signal and
    // is not undone by it.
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
            // The fan shows its stored colour and brightness until musicStep sends the first frame
            // at the volume's level.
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

// One monitored music fan on a connected box is enough to keep the timer; a box that is not
// connected does not count.
void HalvoCommandHelper::closeMusicTimerIfUnused()
{
    for (const HalvoBox& b : boxes) {
        if (!b.connected)
            continue;
        for (const HalvoFan& f : b.fans)
            if (f.lightMode == HLM_Music && f.monitor)
                return;
    }
    // Zeroing both computer values makes the next smoothing start from silence; the mobile pair
    // that sets the LED level is left as it is.
    computerVolumeValue = 0;
    preComputerVolumeValue = 0;
    qCDebug(lcFirstGen) << "關掉音樂TIMER";
    emit sendCloseMusicModeTimer();
}

void HalvoCommandHelper::runMusicModeTimer()
{
    post(requestKey(MusicTick), [this] {
        // The captures are the memory of one pass: musicStep changes them by reference, so each
        // run of the lambda goes on where the last one stopped, and a new tick starts with fresh
        // ones.
        queueBackground(stepKey(MusicStep), [this, started = false, level = 0.0f, next = 0]() mutable {
            return musicStep(started, level, next);
        });
    });
}

void HalvoCommandHelper::receiveRandomMode()
{
    post(requestKey(RandomTick), [this] {
        queueBackground(stepKey(RandomStep),
                        [this, started = false, next = 0]() mutable { return randomStep(started, next); });
    });
}

// Returns true after sending a frame and false once the pass has nothing left to send.
bool HalvoCommandHelper::musicStep(bool& started, float& level, int& next)
{
    // A fan whose LEDs are switched off stays dark.
    const auto musicFan = [this](int n, int fan) {
        const HalvoFan& f = boxes[n].fans[fan];
        return f.lightMode == HLM_Music && !f.isTurnOffLed;
    };
    // The volumes are smoothed once per pass, so all fans of a pass get the same level. A smoothed
    // 50 gives 0.5, which turns a colour value of 255 into 127.
    if (!started) {
        started = true;
        preComputerVolumeValue = HalvoRules::smoothLevel(preComputerVolumeValue, computerVolumeValue);
        qCDebug(lcFirstGen) << "mobile volume" << int(mobileVolumeValue);
        preMobileVolumeValue = HalvoRules::smoothLevel(preMobileVolumeValue, mobileVolumeValue);
        level = float(preMobileVolumeValue) / 100.0f;
        if (nextFan(0, musicFan) < 0) {
            emit sendCloseMusicModeTimer();
            return false;
        }
    }
    // One frame per step; boxes that cannot be written are passed over.
    next = nextFan(next, [&](int n, int fan) { return musicFan(n, fan) && liveHandle(n); });
    if (next < 0)
        return false;
    // The box must be worked out before next moves on: index 2 is box 0, fan 2, but after the
    // increment the division would give box 1.
    const int n = next / HalvoBox::FanCount;
    const int fan = next++ % HalvoBox::FanCount;
    const HalvoFan& f = boxes[n].fans[fan];
    HalvoHid::sendLedStatic(liveHandle(n), n, fan, f.rColor, f.gColor, f.bColor, level);
    return true;
}

bool HalvoCommandHelper::randomStep(bool& started, int& next)
{
    const auto randomFan = [this](int n, int fan) {
        const HalvoFan& f = boxes[n].fans[fan];
        return boxes[n].connected && f.lightMode == HLM_Random && !f.isTurnOffLed;
    };
    if (!started) {
        started = true;
        m_random->reseed();
        if (nextFan(0, randomFan) < 0) {
            emit sendCloseRandomModeTimer();
            return false;
        }
    }
    // A stop ends the pass before its next frame, even when fans remain.
    next = m_stopping ? -1 : nextFan(next, randomFan);
    if (next < 0)
        return false;
    const int n = next / HalvoBox::FanCount;
    const int fan = next++ % HalvoBox::FanCount;
    // The remainders limit a colour to 254 and the brightness to 0.99. A red of 200 with k at 50
    // is sent as 100.
    const int red = m_random->draw() % 255;
    const int green = m_random->draw() % 255;
    const int blue = m_random->draw() % 255;
    const int k = m_random->draw() % 100;
    HalvoHid::sendLedStatic(liveHandle(n), n, fan, red, green, blue, float(k) / 100.0f);
    return true;
}
