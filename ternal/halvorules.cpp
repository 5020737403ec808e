#include "halvorules.h"

#include "settings/types.h"

#include <algorithm>

namespace HalvoRules {

int temperatureCurve(int celsius)
{
    if (celsius < 42)
        return 30;
    if (celsius >= 60)
        return 100;
    return 40 + (celsius - 42) / 3 * 10;
}

int temperatureDuty(int celsius, int speedLevel)
{
    return std::min(10 * (speedLevel + 5), temperatureCurve(celsius));
}

int speedModeForLevel(int level)
{
    if (level == 0)
        return SM_Silent;
    if (level == 5)
        return SM_Performance;
    return SM_Custom;
}

int smoothLevel(int smoothed, int target)
{
    // Computed in floating point and truncated as a whole, so a fall of an
    // odd distance rounds down: 25 toward 0 gives 12.
    if (smoothed > 0 && smoothed < target)
        return static_cast<int>(smoothed + (target - smoothed) * 0.5);
    if (target < smoothed && smoothed <= 100)
        return static_cast<int>(smoothed - (smoothed - target) * 0.5);
    return target;
}

int statusLightMode(int lightMode)
{
    switch (lightMode) {
    case HLM_Static:
        return 1;
    case HLM_ColorCycle:
        return 2;
    case HLM_Blink:
        return 4;
    default:
        return 0;
    }
}

} // namespace HalvoRules
