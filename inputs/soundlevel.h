#pragma once
// The sound level that the sound modes draw: each music tick moves the
// smoothed level halfway toward the latest one.

namespace SoundLevel {

// The next smoothed value of `smoothed` toward `target`: halfway, truncated,
// when rising from above 0 or falling from 100 or below; straight to the
// target otherwise. Rising from below, it stops one short (99 for 100).
int smooth(int smoothed, int target);

} // namespace SoundLevel
