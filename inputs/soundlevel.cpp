#include "soundlevel.h"

namespace SoundLevel {

int smooth(int smoothed, int target)
{
    // Computed in floating point and truncated as a whole, so a fall of an
    // odd distance rounds down: 25 toward 0 gives 12.
    if (smoothed > 0 && smoothed < target)
        return static_cast<int>(smoothed + (target - smoothed) * 0.5);
    if (target < smoothed && smoothed <= 100)
        return static_cast<int>(smoothed - (smoothed - target) * 0.5);
    return target;
}

} // namespace SoundLevel
