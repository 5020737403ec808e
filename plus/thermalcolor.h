#pragma once
// The colour of the Thermal light mode. Each CPU temperature has a target
// colour on the path blue, cyan, green, yellow, red; the shown colour walks
// along that path toward it, a little per tick.

struct RgbColor {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline bool operator==(const RgbColor& a, const RgbColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Target colour of a temperature in degrees Celsius: blue up to 41, red from 65.
RgbColor thermalTargetColor(int temperature);

// One tick of the walk after the temperature went from `previous` to
// `temperature`: the first path segment that holds the colour moves by five
// times 0.9 x the change (truncated), stopping at the target on the way to it.
// An unchanged temperature leaves the colour as it is.
void stepThermalColor(RgbColor& shown, int temperature, int previous);
