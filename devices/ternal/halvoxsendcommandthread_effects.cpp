// The software effects of the Ternal fans: the flag setter, the effect reset
// and the per-pass step, driven by the effect engine of effects/, and the
// three sound-control steps.
//
// The engine works on a plain copy of the box's effect state that one owner
// at a time holds (m_effectMutex): a reset in the graphical thread, a step in
// the effect pass, or the output pass taking a copy of a frame. The fan
// record's settings are copied in before each reset or step and the frame is
// copied back after it, so no frame is sent half drawn and no effect list is
// changed while a step walks it.

#include "halvoxsendcommandthread.h"

#include "effects/ternaleffectengine.h"
#include "effects/ternalsoundeffects.h"
#include "settings/logcategories.h"

#include <QMutexLocker>

namespace {

using Engine = TernalEffectEngine;

// The light modes that have a step on the effect pass.
constexpr int steppedModes[] = {LM_Flow,    LM_RGBSpectrum, LM_Ripple, LM_Blink,      LM_Pulse,
                                LM_Wave,    LM_Cross,       LM_Firefly, LM_Heartbeat, LM_Stack,
                                LM_Roundabout, LM_Swirl,    LM_Thermal, LM_Aurora};

bool hasStep(const HalvoXFan& fan)
{
    for (int mode : steppedModes)
        if (fan.effectFlags[mode])
            return true;
    return false;
}

// The frame positions the effects of a fan type work on.
int framePositions(int fanType)
{
    return fanType == XFT_Long ? HalvoXFan::LedSlots : TernalFanEffect::RingPositions;
}

// The frame goes back into the record with plain (relaxed) stores: the
// output pass reads it only under the effect lock.
void storeFrame(std::atomic<int>* dst, const int* src, int count)
{
    for (int k = 0; k < count; ++k)
        dst[k].store(src[k], std::memory_order_relaxed);
}

void loadRingSettings(TernalFanEffect& dst, const HalvoXFan& src)
{
    loadValues(dst.colorMode, src.colorMode, HalvoXFan::RingCount);
    loadValues(dst.lightMode, src.lightMode, HalvoXFan::RingCount);
    loadValues(dst.lightSpeed, src.lightSpeed, HalvoXFan::RingCount);
}

} // namespace

void HalvoXSendCommandThread::setLightModeFlag(int fan, int lightMode)
{
    if (!validFan("Effect flag", fan))
        return;
    const int flag = Engine::flagOf(lightMode);
    if (flag < 0)
        return;
    boxArray.halvoDezuXFan[fan].effectFlags[flag] = true;
    switch (Engine::musicRequestOf(lightMode)) {
    case Engine::MusicRequest::SoundAndMusic:
        emit sendStartComputerMusicTimer();
        emit sendStartMusicModeTimer();
        break;
    case Engine::MusicRequest::MusicOnly:
        emit sendStartMusicModeTimer();
        break;
    case Engine::MusicRequest::None:
        break;
    }
}

void HalvoXSendCommandThread::loadEffectState(int fan)
{
    const HalvoXFan& src = boxArray.halvoDezuXFan[fan];
    TernalFanEffect& dst = m_effects->fans[fan];
    dst.fanType = src.fanType;
    dst.ledCount = src.ledCount;
    loadRingSettings(dst, src);
    const int n = framePositions(dst.fanType);
    loadValues(dst.RColor, src.red, n);
    loadValues(dst.GColor, src.green, n);
    loadValues(dst.BColor, src.blue, n);
    loadValues(dst.Bright, src.brightness, n);
    loadValues(dst.singleRValue, src.singleRed, HalvoXFan::RingCount);
    loadValues(dst.singleGValue, src.singleGreen, HalvoXFan::RingCount);
    loadValues(dst.singleBValue, src.singleBlue, HalvoXFan::RingCount);
    loadValues(dst.singleBrValue, src.singleBrightness, HalvoXFan::RingCount);
    dst.isTurnOffLed = src.isTurnOffLed;
    loadValues(dst.flags, src.effectFlags, TernalFanEffect::ModeCount);
    dst.effectTick = src.effectTick;
    loadValues(dst.outR, src.outRed, n);
    loadValues(dst.outG, src.outGreen, n);
    loadValues(dst.outB, src.outBlue, n);
    // A fan copying colours follows fan 0's rings.
    if (fan != 0)
        loadRingSettings(m_effects->fans[0], boxArray.halvoDezuXFan[0]);

    m_effects->temperature = m_temperature;
    m_effects->spectrumPending = m_spectrumActive;
    loadValues(m_effects->spectrumR, spectrumRed, SpectrumSize);
    loadValues(m_effects->spectrumG, spectrumGreen, SpectrumSize);
    loadValues(m_effects->spectrumB, spectrumBlue, SpectrumSize);
}

void HalvoXSendCommandThread::storeEffectFrame(int fan)
{
    HalvoXFan& dst = boxArray.halvoDezuXFan[fan];
    const TernalFanEffect& src = m_effects->fans[fan];
    const int n = framePositions(src.fanType);
    storeFrame(dst.outRed, src.outR, n);
    storeFrame(dst.outGreen, src.outG, n);
    storeFrame(dst.outBlue, src.outB, n);
}

void HalvoXSendCommandThread::resetEffect(int, int fan)
{
    if (!validFan("Effect reset", fan))
        return;
    bool closeMusic = false;
    {
        QMutexLocker lock(&m_effectMutex);
        loadEffectState(fan);
        closeMusic = Engine::resetEffect(*m_effects, fan, *m_random);
        // A reset may keep only ring 0's effect on a 180-LED fan.
        HalvoXFan& f = boxArray.halvoDezuXFan[fan];
        storeValues(f.effectFlags, m_effects->fans[fan].flags, TernalFanEffect::ModeCount);
        f.effectTick = m_effects->fans[fan].effectTick;
        m_spectrumActive = m_effects->spectrumPending;
        storeEffectFrame(fan);
    }
    if (closeMusic) {
        qCDebug(lcTernal) << "sendCloseMusicModeTimer";
        emit sendCloseMusicModeTimer();
    }
}

void HalvoXSendCommandThread::runSoftwareEffect(int, int fan)
{
    if (!validFan("Effect step", fan))
        return;
    HalvoXFan& f = boxArray.halvoDezuXFan[fan];
    if (f.isTurnOffLed)
        return;
    if (hasStep(f)) {
        QMutexLocker lock(&m_effectMutex);
        loadEffectState(fan);
        Engine::runSoftwareEffect(*m_effects, fan, *m_random);
        storeEffectFrame(fan);
    }
    if (f.effectFlags[LM_Weather]) {
        int r[HalvoXFan::LedSlots], g[HalvoXFan::LedSlots], b[HalvoXFan::LedSlots];
        copyFrame(fan, r, g, b);
        emit computeWeatherEffect(m_boxIndex, fan, f.fanType, r, g, b, m_weatherType, f.weatherValue);
    }
}

void HalvoXSendCommandThread::copyFrame(int fan, int* red, int* green, int* blue)
{
    if (!validFan("Frame copy", fan))
        return;
    QMutexLocker lock(&m_effectMutex);
    boxArray.halvoDezuXFan[fan].copyOutput(red, green, blue);
}

void HalvoXSendCommandThread::setRandomSource(std::unique_ptr<RandomSource> random)
{
    if (!random)
        return;
    QMutexLocker lock(&m_effectMutex);
    m_random = std::move(random);
}

void HalvoXSendCommandThread::runSoundStep(void (*step)(TernalBoxEffect&, int, int, int), int fan, int ledCount,
                                           int level)
{
    if (!validFan("Sound step", fan))
        return;
    QMutexLocker lock(&m_effectMutex);
    loadEffectState(fan);
    step(*m_effects, fan, ledCount, level);
    storeEffectFrame(fan);
}

void HalvoXSendCommandThread::softwareMusic_1(int fan, int ledCount, int level)
{
    runSoundStep(&TernalSoundEffects::softwareMusic_1, fan, ledCount, level);
}

void HalvoXSendCommandThread::softwareMusic_2(int fan, int ledCount, int level)
{
    runSoundStep(&TernalSoundEffects::softwareMusic_2, fan, ledCount, level);
}

void HalvoXSendCommandThread::softwareMusic_3(int fan, int ledCount, int level)
{
    runSoundStep(&TernalSoundEffects::softwareMusic_3, fan, ledCount, level);
}
