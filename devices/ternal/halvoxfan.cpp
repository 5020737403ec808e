#include "halvoxfan.h"

namespace {

// One sixth of the rainbow: the rising (or falling) part between two corners.
constexpr int ramp[5] = {42, 84, 127, 169, 213};

// Red, green, blue of LED k (0..35) of the default rainbow.
void rainbow(int k, int& r, int& g, int& b)
{
    k %= HalvoXFan::RainbowLength;
    if (k < 0)
        k += HalvoXFan::RainbowLength;
    const int segment = k / 6;
    const int step = k % 6;   // 0 is the corner, 1..5 the ramp
    const int up = step == 0 ? 0 : ramp[step - 1];
    const int down = step == 0 ? 255 : ramp[5 - step];
    switch (segment) {
    case 0: r = 255; g = 0; b = up; break;             // red to magenta
    case 1: r = step == 0 ? 255 : down; g = 0; b = 255; break;   // magenta to blue
    case 2: r = 0; g = up; b = 255; break;             // blue to cyan
    case 3: r = 0; g = 255; b = step == 0 ? 255 : down; break;   // cyan to green
    case 4: r = up; g = 255; b = 0; break;             // green to yellow
    default: r = 255; g = step == 0 ? 255 : down; b = 0; break;  // yellow to red
    }
}

} // namespace

int HalvoXFan::rainbowRed(int k)
{
    int r, g, b;
    rainbow(k, r, g, b);
    return r;
}

int HalvoXFan::rainbowGreen(int k)
{
    int r, g, b;
    rainbow(k, r, g, b);
    return g;
}

int HalvoXFan::rainbowBlue(int k)
{
    int r, g, b;
    rainbow(k, r, g, b);
    return b;
}

int HalvoXFan::ledCountOf(int type)
{
    switch (type) {
    case XFT_Ternal: return 30;
    case XFT_Pelk: return 18;
    case XFT_Long: return LedSlots;
    default: return -1;
    }
}

HalvoXFan::HalvoXFan()
{
    const int startSpeed[RingCount] = {LS_Normal, LS_Extreme, LS_Extreme};
    for (int r = 0; r < RingCount; ++r) {
        colorMode[r] = CM_RGB;
        lightMode[r] = LM_Flow;
        lightSpeed[r] = startSpeed[r];
        singleRed[r] = 255;
        singleGreen[r] = 0;
        singleBlue[r] = 0;
        singleBrightness[r] = 1.0f;
    }
    for (int k = 0; k < LedSlots; ++k) {
        int r, g, b;
        rainbow(k, r, g, b);
        red[k] = outRed[k] = r;
        green[k] = outGreen[k] = g;
        blue[k] = outBlue[k] = b;
        brightness[k] = 1.0f;
    }
    for (auto& f : effectFlags)
        f = false;
}

void HalvoXFan::copyOutput(int* r, int* g, int* b, int count) const
{
    loadValues(r, outRed, count);
    loadValues(g, outGreen, count);
    loadValues(b, outBlue, count);
}
