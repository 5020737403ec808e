/*
 * Computes fan duties and alarm state from plain values, with the shared TemperatureCurve
 * supplying the lookups. Temperature duties of Zora ports get a floor that those of Vyk ports
 * don't.
 */
#include "dutypolicy.h"

#include "settings/temperaturecurve.h"

#include <algorithm>

namespace DutyPolicy {

int clampDuty(int duty)
{
    return std::clamp(duty, 0, MaximumDuty);
}

int clampSpeedNumber(int number)
{
    return std::clamp(number, 0, MaxSpeedNumber);
}

int clampSpeedLevel(int level)
{
    return std::clamp(level, 0, MaxSpeedLevel);
}

int dutyOfSpeedNumber(int number)
{
    return TemperatureCurve::speedNumberDuty(clampSpeedNumber(number));
}

int dutyOfSpeedLevel(int level)
{
    return TemperatureCurve::levelCap(clampSpeedLevel(level));
}

int zoraTemperatureDuty(int temperature, int level)
{
    // The floor is applied after the cap, so the result is at least 30 even where the curve asks
    // for less.
    return std::max(TemperatureCurve::cappedDuty(temperature, level), MinimumDuty);
}

int vykTemperatureDuty(int temperature, int level)
{
    return TemperatureCurve::cappedDuty(temperature, level);
}

int vykDutyOfSpeedNumber(int number)
{
    return clampSpeedNumber(number) * 10;
}

int fixedSpeedOfNumber(int number)
{
    // A number outside 0..10 is not clamped but gives 0; 3 gives 700.
    return number >= 0 && number <= MaxSpeedNumber ? 400 + 100 * number : 0;
}

int speedModeOf(int value, int max)
{
    return value == 0 ? SM_Silent : value == max ? SM_Performance : SM_Custom;
}

bool isFanPort(const HalvoDezuFan& f)
{
    return f.fanType == DFT_HalvoZora || f.fanType == DFT_SornZora;
}

bool boxInAlarm(const HalvoDezuBox& b)
{
    const HalvoDezuFan* f = b.rainbowFan;
    // Only a port that is both warned and monitored counts as stopped.
    const auto stopped = [&](int p) { return f[p].warned && f[p].monitor; };
    const bool port0IsFan = isFanPort(f[0]);
    if (b.boxType == BoxTypeDezu && stopped(0) && f[0].fanType == DFT_HalvoZora)
        return true;
    for (int p = 1; p < DezuPortCount; ++p)
        if (stopped(p) && f[p].fanType == DFT_HalvoZora)
            return true;
    if (b.boxType == BoxTypeVyk && stopped(0) && port0IsFan)
        return true;
    // Port 0's type also decides for ports 1 and 2: with a fan there, either of them stopping
    // raises the alarm whatever its own type.
    return port0IsFan && (stopped(1) || stopped(2));
}

} // namespace DutyPolicy
