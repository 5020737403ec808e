/*
 * Works out which light mode each ring of a fan really shows and dispatches resets and steps by
 * the fan's mode flags. setLightModeFlag() raises a flag, resetEffect() prepares the state of the
 * flagged effects, and tick() then steps them fan by fan. Resets and steps both resolve the copy
 * modes first, since effects go by the effective mode. The Aurora wheel belongs to the box, so it
 * moves once per tick, after the fans.
 */
#include "ternaleffectengine.h"

#include "ternalboxeffect.h"
#include "ternalchaineffects.h"
#include "ternalringeffects.h"

#include "settings/logcategories.h"
#include "settings/types.h"

using Fan = TernalFanEffect;
using Ring = TernalRingEffects;
using Chain = TernalChainEffects;

// The result indexes the fan's flags. The two modes that have no flag of their own give -1, just
// like values out of range.
int TernalEffectEngine::flagOf(int lightMode)
{
    if (lightMode < 0 || lightMode >= Fan::ModeCount || lightMode == LM_CopyColor || lightMode == LM_Q5RGBSync)
        return -1;
    return lightMode;
}

TernalEffectEngine::MusicRequest TernalEffectEngine::musicRequestOf(int lightMode)
{
    // The range tests rely on the three modes of each group having consecutive values.
    if (lightMode >= LM_SoundControl_1 && lightMode <= LM_SoundControl_3)
        return MusicRequest::SoundAndMusic;
    if (lightMode >= LM_Mobile_1 && lightMode <= LM_Mobile_3)
        return MusicRequest::MusicOnly;
    return MusicRequest::None;
}

// Only raises a flag; those raised earlier stay set, so several effects can be active on one fan.
TernalEffectEngine::MusicRequest TernalEffectEngine::setLightModeFlag(Fan& fan, int lightMode)
{
    const int flag = flagOf(lightMode);
    if (flag < 0)
        return MusicRequest::None;
    fan.flags[flag] = true;
    return musicRequestOf(lightMode);
}

// A fan whose ring 0 copies follows fan 0 ring by ring; otherwise a copying ring follows ring 0 of
// its own fan. If fan 0 has Wave, CopyColor and Pulse on rings 0 to 2, a copying fan gets Wave,
// Wave and Pulse. Colour mode and speed are overwritten along with it, but lightMode is not, so
// the next call resolves afresh. If ring 0 of fan 0 is itself CopyColor, the result stays
// CopyColor.
int TernalEffectEngine::resolveCopyMode(TernalBoxEffect& box, int fan, int ring)
{
    Fan& f = box.fans[fan];
    const Fan& first = box.fans[0];
    if (f.lightMode[0] == LM_CopyColor) {
        const int source = first.lightMode[ring] == LM_CopyColor ? 0 : ring;
        f.colorMode[ring] = first.colorMode[source];
        f.lightSpeed[ring] = first.lightSpeed[source];
        return first.lightMode[source];
    }
    if (f.lightMode[ring] == LM_CopyColor) {
        f.colorMode[ring] = f.colorMode[0];
        f.lightSpeed[ring] = f.lightSpeed[0];
        return f.lightMode[0];
    }
    return f.lightMode[ring];
}

void TernalEffectEngine::resolveModes(TernalBoxEffect& box, int fan)
{
    for (int r = 0; r < Fan::Rings; ++r)
        box.fans[fan].effectiveMode[r] = resolveCopyMode(box, fan, r);
}

bool TernalEffectEngine::resetEffect(TernalBoxEffect& box, int fan, RandomSource& random)
{
    Fan& f = box.fans[fan];
    resolveModes(box, fan);
    f.effectTick = 0;

    struct Reset {
        int mode;
        void (*run)(TernalBoxEffect&, int);
        const char* name;
    };
    static constexpr Reset ringResets[] = {
        {LM_Flow, Ring::resetFlow, "resetFlow"},
        {LM_RGBSpectrum, Ring::resetRGBSpectrum, "resetRGBSpectrum"},
        {LM_Ripple, Ring::resetRipple, "resetRipple"},
        {LM_Blink, Ring::resetBlink, "resetBlink"},
        {LM_Pulse, Ring::resetPulse, "resetPulse"},
        {LM_Wave, Ring::resetWave, "resetWave"},
        {LM_FullLighted, Ring::resetFullLight, "resetFullLight"},
        {LM_Cross, Ring::resetCross, "resetCross"},
    };
    // Each flag is tested just before its own reset, so a reset that changes flags affects the
    // entries after it. Keep the table order for that reason.
    for (const Reset& r : ringResets) {
        if (f.flags[r.mode]) {
            r.run(box, fan);
            qCDebug(lcEffects) << r.name;
        }
    }

    // Read after the ring resets, so it reflects the flags as they left them. True when no
    // sound-control flag is set.
    const bool noMusic = !f.flags[LM_SoundControl_1] && !f.flags[LM_SoundControl_2] && !f.flags[LM_SoundControl_3];
    if (noMusic)
        qCDebug(lcEffects) << "sendCloseMusicModeTimer";

    // Called outside the tables because it also needs the random source, which their function type
    // does not take.
    if (f.flags[LM_Firefly]) {
        Chain::resetFirefly(box, fan, random);
        qCDebug(lcEffects) << "resetFirefly";
    }
    static constexpr Reset laterResets[] = {
        {LM_Heartbeat, Ring::resetHeartbeat, "resetHeartbeat"},
        {LM_Stack, Chain::resetStack, "resetStack"},
        {LM_Roundabout, Chain::resetSunny, "resetSunny"},
        {LM_Swirl, Chain::resetSwirl, "resetSwirl"},
        {LM_ShootingStar, Ring::resetShootingStar, nullptr},
        {LM_BlackHole, Ring::resetBlackHole, nullptr},
        {LM_Twinkle, Ring::resetTwinkle, nullptr},
    };
    for (const Reset& r : laterResets) {
        if (f.flags[r.mode]) {
            r.run(box, fan);
            // A null name means the reset runs without a log line.
            if (r.name)
                qCDebug(lcEffects) << r.name;
        }
    }
    // Only arms the wheel; it moves at the end of the next tick, after the fans have been stepped.
    if (f.flags[LM_Aurora])
        box.spectrumPending = true;
    return noMusic;
}

// Runs the step of every flagged effect in a fixed order, so where two effects draw the same LED
// the later one wins. Returns whether the Weather flag is set, but false for a fan with its LEDs
// turned off.
bool TernalEffectEngine::runSoftwareEffect(TernalBoxEffect& box, int fan, RandomSource& random)
{
    Fan& f = box.fans[fan];
    if (f.isTurnOffLed)
        return false;
    resolveModes(box, fan);

    struct Step {
        int mode;
        void (*run)(TernalBoxEffect&, int);
    };
    static constexpr Step ringSteps[] = {
        {LM_Flow, Ring::softwareFlow},   {LM_RGBSpectrum, Ring::softwareRGBSpectrum},
        {LM_Ripple, Ring::softwareRipple}, {LM_Blink, Ring::softwareBlink},
        {LM_Pulse, Ring::softwarePulse},  {LM_Wave, Ring::softwareWave},
        {LM_Cross, Ring::softwareCross},
    };
    for (const Step& s : ringSteps)
        if (f.flags[s.mode])
            s.run(box, fan);
    if (f.flags[LM_Firefly])
        Chain::softwareFirefly(box, fan, random);
    if (f.flags[LM_Heartbeat])
        Ring::softwareHeartbeat(box, fan);
    if (f.flags[LM_Stack])
        Chain::softwareStack(box, fan);
    if (f.flags[LM_Roundabout])
        Chain::softwareSunny(box, fan);
    if (f.flags[LM_Swirl])
        Chain::softwareSwirl(box, fan, random);
    if (f.flags[LM_Thermal])
        Ring::softwareTemperature(box, fan);
    if (f.flags[LM_Aurora])
        Ring::softwareAurora(box, fan);
    return f.flags[LM_Weather];
}

void TernalEffectEngine::advanceTick(Fan& fan)
{
    // MaxTick itself is still reached; the count after it is 0.
    if (++fan.effectTick > Fan::MaxTick || fan.effectTick < 0)
        fan.effectTick = 0;
}

void TernalEffectEngine::stepAuroraWheel(TernalBoxEffect& box)
{
    // Steps first and arms afterwards, so the wheel moves at most once per tick however many fans
    // show Aurora. A step armed before the last Aurora flag went is still carried out.
    if (box.spectrumPending) {
        box.stepWheel();
        box.spectrumPending = false;
    }
    for (const Fan& f : box.fans)
        if (f.flags[LM_Aurora])
            box.spectrumPending = true;
}

void TernalEffectEngine::tick(TernalBoxEffect& box, RandomSource& random)
{
    for (int fan = 0; fan < TernalBoxEffect::FanCount; ++fan) {
        runSoftwareEffect(box, fan, random);
        // The counter also advances for a fan that is turned off, as runSoftwareEffect() returns
        // early without touching it.
        advanceTick(box.fans[fan]);
    }
    stepAuroraWheel(box);
}
