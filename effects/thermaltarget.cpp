/*
 * Maps a temperature to a colour on ramps where one channel changes at a time, and moves a shown
 * colour one unit per channel toward it. The caller holds that colour between calls.
 */
#include "thermaltarget.h"

namespace {
constexpr int Full = 255;
// The five colour values between 0 and 255 of each ramp of the path.
constexpr int Ramp[5] = {42, 85, 127, 170, 212};
} // namespace

RgbColor thermalTargetColor(int t)
{
    if (t <= 41)
        return {0, 0, Full};
    if (t <= 46)
        return {0, Ramp[t - 42], Full};
    if (t == 47)
        return {0, Full, Full};
    // Blue falls here, so Ramp is read backwards: 48 gives 212 and 52 gives 42.
    if (t <= 52)
        return {0, Full, Ramp[4 - (t - 48)]};
    if (t == 53)
        return {0, Full, 0};
    if (t <= 58)
        return {Ramp[t - 54], Full, 0};
    if (t == 59)
        return {Full, Full, 0};
    if (t <= 64)
        return {Full, Ramp[4 - (t - 60)], 0};
    return {Full, 0, 0};
}

void stepTowardThermalTarget(int& r, int& g, int& b, int temperature)
{
    const RgbColor target = thermalTargetColor(temperature);
    const auto toward = [](int& v, int goal) { v += v < goal ? 1 : v > goal ? -1 : 0; };
    toward(r, target.r);
    toward(g, target.g);
    toward(b, target.b);
}
