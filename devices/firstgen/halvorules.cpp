/*
 * Maps values by plain tests with a catch-all result, so a level such as -1 or 6 gives the custom
 * mode instead of an error; the smoothing step is handed on to SoundLevel::smooth.
 */
#include "halvorules.h"

#include "inputs/soundlevel.h"
#include "settings/types.h"

#include <algorithm>

namespace HalvoRules {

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
    return SoundLevel::smooth(smoothed, target);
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
