/*
 * Turns a sound level into the twelve output colours of a port, as an even brightness, a bar or a
 * needle. Each generator takes the base colour by colour mode, scales it by the level or a fixed
 * factor and stores it clamped to 0..255. The bar and the needle find their LED through levelStep.
 * The colours are computed afresh from the settings on each call, so no earlier output is needed.
 */
#include "zorasoundeffects.h"

#include "zoraeffects.h"

#include <algorithm>
#include <iterator>

namespace ZoraSoundEffects {

namespace {

constexpr int Full = 255;
constexpr int Thresholds[DezuLedCount] = {0, 8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91};

int stored(double v)
{
    // NaN and negative products become 0, and the upper end is tested before the cast, which would
    // be undefined for a value too large for int.
    if (!(v > 0.0))
        return 0;
    return v >= double(Full) ? Full : int(v);
}

// The colour of LED i by colour mode (its own, or the single colour), as a
// single-precision product with its brightness.
void baseColour(const ZoraEffectSettings& s, int i, float& r, float& g, float& b)
{
    // Anything but Single uses the LED's own colour, so the generators test for CM_Off before they
    // come here.
    if (s.colorMode == CM_Single) {
        r = float(s.singleR) * s.singleBright;
        g = float(s.singleG) * s.singleBright;
        b = float(s.singleB) * s.singleBright;
    } else {
        r = float(s.rColor[i]) * s.bright[i];
        g = float(s.gColor[i]) * s.bright[i];
        b = float(s.bColor[i]) * s.bright[i];
    }
}

void setLevel(const ZoraEffectSettings& s, ZoraEffectState& e, int i, int level)
{
    float r, g, b;
    baseColour(s, i, r, g, b);
    const float l = float(level);
    e.outR[i] = stored(r * l / 100.0f);
    e.outG[i] = stored(g * l / 100.0f);
    e.outB[i] = stored(b * l / 100.0f);
}

void setScaled(const ZoraEffectSettings& s, ZoraEffectState& e, int i, double f)
{
    float r, g, b;
    baseColour(s, i, r, g, b);
    e.outR[i] = stored(double(r) * f);
    e.outG[i] = stored(double(g) * f);
    e.outB[i] = stored(double(b) * f);
}

} // namespace

int levelStep(int level)
{
    // upper_bound finds the first threshold above the level, and the one before it is the step: 8
    // gives 1, 7 gives 0. A level below 0 finds nothing before it and is held at 0.
    const int* end = std::upper_bound(std::begin(Thresholds), std::end(Thresholds), level);
    return std::max(0, int(end - std::begin(Thresholds)) - 1);
}

void levelBrightness(const ZoraEffectSettings& s, ZoraEffectState& e, int level)
{
    if (s.colorMode == CM_Off)
        return;
    for (int i = 0; i < DezuLedCount; ++i)
        setLevel(s, e, i, std::max(level, 0));
}

void levelBar(const ZoraEffectSettings& s, ZoraEffectState& e, int level)
{
    if (s.colorMode == CM_Off)
        return;
    // Cleared before the range test, so a level outside 0..99 leaves the bar dark rather than
    // frozen.
    std::fill_n(e.outR, DezuLedCount, 0);
    std::fill_n(e.outG, DezuLedCount, 0);
    std::fill_n(e.outB, DezuLedCount, 0);
    if (level < 0 || level > 99)
        return;
    // LEDs 0 and 1 always, LED 2 from the second threshold on, and so on.
    const int last = std::min(DezuLedCount - 1, levelStep(level) + 1);
    // At level 30 the step is 3, so LEDs 0 to 4 light, each at 30 percent of its colour.
    for (int i = 0; i <= last; ++i)
        setLevel(s, e, i, level);
}

void levelNeedle(const ZoraEffectSettings& s, ZoraEffectState& e, int level)
{
    if (s.colorMode != CM_Off) {
        // The background goes first because the two needle LEDs are written over it.
        for (int i = 0; i < DezuLedCount; ++i)
            setScaled(s, e, i, 0.1);
        if (level >= 0 && level <= 100) {
            // Both halves of the scale share six LED pairs: level 10 has step 1 and level 60 has
            // step 7, and both light LEDs 1 and 7.
            const int k = levelStep(level) % 6;
            setScaled(s, e, k, 1.0);
            setScaled(s, e, k + 6, 1.0);
        }
    }
    // Outside the colour mode test, so the counter runs on in OFF as well.
    if (++e.frameCounter > ZoraEffects::FrameCounterLast || e.frameCounter < 0)
        e.frameCounter = 0;
}

} // namespace ZoraSoundEffects
