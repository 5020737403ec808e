// The software effects of the Ternal fans: the flag setter, the effect
// reset, the per-pass step dispatcher and the three sound-control steps.
// Only the parts the box worker relies on are here; the effect engine fills
// in the steps of each light mode.

#include "halvoxsendcommandthread.h"

#include "settings/logcategories.h"

// Records a light mode as active for one fan. This only ever sets a flag, so modes set one after
// another stay active together and runSoftwareEffect tests each on its own. A bad fan or a mode
// outside 0 to LightModeCount - 1 changes nothing.
void HalvoXSendCommandThread::setLightModeFlag(int fan, int lightMode)
{
    if (!validFan("Effect flag", fan) || lightMode < 0 || lightMode >= HalvoXFan::LightModeCount)
        return;
    // These two modes leave before the flag is written, so they never count as a running effect
    // here.
    if (lightMode == LM_CopyColor || lightMode == LM_Q5RGBSync)
        return;
    boxArray.halvoDezuXFan[fan].effectFlags[lightMode] = true;
    // Mode 9 emits both timer signals, mode 12 only the second, and mode 5 none.
    if (lightMode >= LM_SoundControl_1 && lightMode <= LM_SoundControl_3) {
        emit sendStartComputerMusicTimer();
        emit sendStartMusicModeTimer();
    } else if (lightMode >= LM_Mobile_1 && lightMode <= LM_Mobile_3) {
        emit sendStartMusicModeTimer();
    }
}

void HalvoXSendCommandThread::resetEffect(int, int fan)
{
    if (!validFan("Effect reset", fan))
        return;
    HalvoXFan& f = boxArray.halvoDezuXFan[fan];
    f.effectTick = 0;
    // The decision reads the flags as they stand now, so they must be up to date before this call.
    // One sound flag still set on this fan keeps the timer signal from going out.
    if (!f.effectFlags[LM_SoundControl_1] && !f.effectFlags[LM_SoundControl_2] && !f.effectFlags[LM_SoundControl_3])
        emit sendCloseMusicModeTimer();
}

void HalvoXSendCommandThread::runSoftwareEffect(int box, int fan)
{
    if (!validFan("Effect step", fan))
        return;
    HalvoXFan& f = boxArray.halvoDezuXFan[fan];
    if (f.isTurnOffLed)
        return;
    // The flags are tested separately, not as alternatives: with both set, the Aurora step runs
    // second.
    if (f.effectFlags[LM_Weather]) {
        int r[HalvoXFan::LedSlots], g[HalvoXFan::LedSlots], b[HalvoXFan::LedSlots];
        f.copyOutput(r, g, b);
        emit computeWeatherEffect(box, fan, f.fanType, r, g, b, m_weatherType, f.weatherValue);
    }
    if (f.effectFlags[LM_Aurora]) {
        for (int k = 0; k < HalvoXFan::LedSlots; ++k) {
            // Wraps the index so that a slot at or past SpectrumSize starts again at entry 0
            // instead of reading beyond the spectrum arrays.
            const int i = k % SpectrumSize;
            f.outRed[k] = spectrumRed[i].load();
            f.outGreen[k] = spectrumGreen[i].load();
            f.outBlue[k] = spectrumBlue[i].load();
        }
    }
}

void HalvoXSendCommandThread::softwareMusic_1(int fan, int ledCount, int level)
{
    Q_UNUSED(fan)
    Q_UNUSED(ledCount)
    Q_UNUSED(level)
}

void HalvoXSendCommandThread::softwareMusic_2(int fan, int ledCount, int level)
{
    Q_UNUSED(fan)
    Q_UNUSED(ledCount)
    Q_UNUSED(level)
}

void HalvoXSendCommandThread::softwareMusic_3(int fan, int ledCount, int level)
{
    Q_UNUSED(fan)
    Q_UNUSED(ledCount)
    Q_UNUSED(level)
}
