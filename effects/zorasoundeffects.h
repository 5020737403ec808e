#pragma once
// The sound modes of a Zora port: the port's twelve colours follow a sound
// level 0..100 as a brightness, a bar or a needle. Each generator writes the
// port's output only; colour mode OFF leaves it unchanged.

#include "zoraeffectport.h"

namespace ZoraSoundEffects {

// Every LED in its colour times level / 100; a level below 0 is black.
void levelBrightness(const ZoraEffectSettings& s, ZoraEffectState& e, int level);
// LEDs 0 and 1, and LED k from its threshold on, in their colour times
// level / 100; a level of 100 or more, or below 0, leaves all twelve dark.
void levelBar(const ZoraEffectSettings& s, ZoraEffectState& e, int level);
// A dim background (a tenth of each colour) with two opposite LEDs in full
// colour marking the level; a level outside 0..100 shows only the background.
// Counts the frame counter on.
void levelNeedle(const ZoraEffectSettings& s, ZoraEffectState& e, int level);

// The LED that leads the bar and the needle at `level` (0..11), from the
// thresholds 0, 8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91.
int levelStep(int level);

} // namespace ZoraSoundEffects
