#pragma once
// The Sound Control modes of a Ternal fan, drawn on every music tick from
// the smoothed sound level 0..100: Sound Control_1 dims the whole colour with
// the level, _2 shows a bar whose length follows it, _3 two opposite lights
// on a dim background. Each routine writes only the fan's frame; `count` is
// the fan's LED count (30, 18 or 180). A level outside 0..100 is held to it.

class TernalBoxEffect;

namespace TernalSoundEffects {

void softwareMusic_1(TernalBoxEffect& box, int fan, int count, int level);
void softwareMusic_2(TernalBoxEffect& box, int fan, int count, int level);
void softwareMusic_3(TernalBoxEffect& box, int fan, int count, int level);

} // namespace TernalSoundEffects
