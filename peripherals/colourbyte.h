#pragma once
// A colour value as the byte of a peripheral's report: clamped to 0..255
// whatever its source, so a stray 256 never turns an LED dark.

#include <algorithm>
#include <cmath>
#include <cstdint>

inline std::uint8_t colourByte(int colour)
{
    return std::uint8_t(std::clamp(colour, 0, 255));
}

// Colour x brightness, truncated toward zero, then clamped; NaN gives 0.
inline std::uint8_t scaledColourByte(int colour, float brightness)
{
    const double v = double(colour) * double(brightness);
    return v > 0 ? std::uint8_t(std::min(std::trunc(v), 255.0)) : 0;
}
