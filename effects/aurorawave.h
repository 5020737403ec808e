#pragma once
// Start colours of the 35-step colour wave that the Aurora modes of the
// Zora and Ternal families walk: red, yellow, green, cyan, blue, white,
// magenta and back to red.

namespace AuroraWave {

constexpr int Steps = 35;
constexpr int startRed[Steps] = {
    255, 255, 255, 255, 255, 213, 170, 128, 85,  43,  0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   43,  85,  128, 170, 213, 255, 255, 255, 255, 255, 255, 255};
constexpr int startGreen[Steps] = {
    85,  128, 170, 213, 255, 213, 170, 128, 85,  43,  0,   43,  85,  128, 170, 213, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 213, 170, 128, 85,  43,  0};
constexpr int startBlue[Steps] = {
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 213,
    170, 128, 85,  43,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};

} // namespace AuroraWave
