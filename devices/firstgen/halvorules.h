#pragma once
// Small rules of the first-generation service: the speed mode of a level, the smoothing of a sound level and
// the light-mode number the companion application shows.

namespace HalvoRules {

// 1 (Silent) for level 0, 2 (Performance) for level 5, else 0 (custom).
int speedModeForLevel(int level);
// One smoothing step of `smoothed` toward `target`: half the distance,
// truncated; a smoothed value of 0 or less jumps to the target.
int smoothLevel(int smoothed, int target);
// "LightMode" of the status message: 1 static, 2 colour cycle, 4 blink, 0 others.
int statusLightMode(int lightMode);

} // namespace HalvoRules
