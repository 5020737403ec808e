#pragma once
// Whether the meteor tick still has work: a port of a present Zora box, or
// of a Vyk box, shows Shooting Star, Black Hole or Twinkle (a port in Copy
// Color counts with port 0's mode).

#include "devices/zora/halvodezubox.h"

namespace MeteorRule {

bool isChaseMode(int lightMode);
bool anyChasePort(const HalvoDezuBox (&boxes)[BoxCount]);

} // namespace MeteorRule
