#pragma once
// The colour of the Thermal light mode. Each CPU temperature has a target
// colour on the path blue, cyan, green, yellow, red; the shown colour walks
// along that path toward it, a little per tick.

#include "effects/thermaltarget.h"

// One tick of the walk after the temperature went from `previous` to
// `temperature`: the first path segment that holds the colour moves by five
// times 0.9 x the change (truncated), stopping at the target on the way to it.
// An unchanged temperature leaves the colour as it is.
void stepThermalColor(RgbColor& shown, int temperature, int previous);
