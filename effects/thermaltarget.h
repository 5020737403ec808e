#pragma once
// The target colour of the Thermal light mode: each CPU temperature has a
// colour on the path blue, cyan, green, yellow, red.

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

// One step of the shown colour toward the target of `temperature`: each
// channel moves by one.
void stepTowardThermalTarget(int& r, int& g, int& b, int temperature);
