#pragma once
// The effect state of one Ternal box: the effect state of its five fans, the
// box's Aurora colour wheel (seven entries per fan) and the colour shown in
// Thermal mode, which all Thermal fans of the box share.

#include "ternalfaneffect.h"

class TernalBoxEffect
{
public:
    static constexpr int FanCount = 5;
    static constexpr int WheelSize = 35;
    static constexpr int WheelStep = 20;
    static constexpr int WheelPerFan = 7;

    TernalBoxEffect();

    TernalFanEffect fans[FanCount];
    int spectrumR[WheelSize];
    int spectrumG[WheelSize];
    int spectrumB[WheelSize];
    bool spectrumPending = false;    // the wheel steps on the next tick
    int temperature = 0;             // CPU temperature, degrees Celsius
    int thermalR = 0;
    int thermalG = 0;
    int thermalB = 255;

    // One colour-wheel step of every wheel entry.
    void stepWheel();
    // On the 180-LED type a reset keeps only its own effect when ring 0's
    // mode is its own (clearing every other flag and the pending wheel step)
    // and drops its own flag otherwise. True when ring 0's mode is `mode`.
    bool ringZeroDecides(int fan, int mode);
};
