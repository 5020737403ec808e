#pragma once
// The Ternal light modes that work ring by ring: Flow, RGB Spectrum, Ripple,
// Blink, Pulse, Wave, Full Lighted, Thermal, Cross, Aurora, Heartbeat, and
// the static frames of Shooting Star, Black Hole and Twinkle. Each routine
// works on one fan of the box; the fan's effective ring modes must be filled
// (TernalEffectEngine does that before calling them).

class TernalBoxEffect;

class TernalRingEffects
{
public:
    static void resetFlow(TernalBoxEffect& box, int fan);
    static void softwareFlow(TernalBoxEffect& box, int fan);
    static void resetRGBSpectrum(TernalBoxEffect& box, int fan);
    static void softwareRGBSpectrum(TernalBoxEffect& box, int fan);
    static void resetRipple(TernalBoxEffect& box, int fan);
    static void softwareRipple(TernalBoxEffect& box, int fan);
    static void resetBlink(TernalBoxEffect& box, int fan);
    static void softwareBlink(TernalBoxEffect& box, int fan);
    static void resetPulse(TernalBoxEffect& box, int fan);
    static void softwarePulse(TernalBoxEffect& box, int fan);
    static void resetWave(TernalBoxEffect& box, int fan);
    static void softwareWave(TernalBoxEffect& box, int fan);
    static void resetFullLight(TernalBoxEffect& box, int fan);
    static void softwareTemperature(TernalBoxEffect& box, int fan);
    static void resetCross(TernalBoxEffect& box, int fan);
    static void softwareCross(TernalBoxEffect& box, int fan);
    static void resetShootingStar(TernalBoxEffect& box, int fan);
    static void resetBlackHole(TernalBoxEffect& box, int fan);
    static void resetTwinkle(TernalBoxEffect& box, int fan);
    static void softwareAurora(TernalBoxEffect& box, int fan);
    static void resetHeartbeat(TernalBoxEffect& box, int fan);
    static void softwareHeartbeat(TernalBoxEffect& box, int fan);
};
