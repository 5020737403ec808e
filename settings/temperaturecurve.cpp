/*
 * Computes fan duties in percent from plain arguments, keeping no state.
 */
#include "temperaturecurve.h"

#include <algorithm>

namespace TemperatureCurve {

int duty(int t)
{
    if (t < 42)
        return 30;
    if (t >= 60)
        return 100;
    // Integer division makes the steps: 47 gives 5 / 3 = 1, so 50; 59 gives 90.
    return 40 + (t - 42) / 3 * 10;
}

int levelCap(int speedLevel)
{
    return 10 * (std::clamp(speedLevel, 0, 5) + 5);
}

int cappedDuty(int celsius, int speedLevel)
{
    return std::min(duty(celsius), levelCap(speedLevel));
}

int speedNumberDuty(int number)
{
    return int(double(std::clamp(number, 0, 10)) * 10 * 0.7 + 30);
}

} // namespace TemperatureCurve
