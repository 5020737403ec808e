/*
 * Starts a fan with black own colours at full brightness, then turns its settings into colours and
 * moves them about in the frame. staticColour picks a colour, paintStatic and fillRingStatic write
 * it through setColour, and blacken and rotate work on the frame directly. Positions and rings
 * index the arrays unchecked, so callers must keep them in range.
 */
#include "ternalfaneffect.h"

#include <algorithm>

TernalFanEffect::TernalFanEffect()
{
    std::fill(RColor, RColor + Slots, 0);
    std::fill(GColor, GColor + Slots, 0);
    std::fill(BColor, BColor + Slots, 0);
    std::fill(Bright, Bright + Slots, 1.0f);
}

int TernalFanEffect::chainLength() const
{
    // At least 1, because callers take positions modulo this length; at most 180, so the last
    // position is still inside the frame.
    return std::clamp(ledCount, 1, Slots);
}

int TernalFanEffect::speed(int ring) const
{
    return std::clamp(lightSpeed[ring], 0, 3);
}

bool TernalFanEffect::anyRing(int mode) const
{
    return effectiveMode[0] == mode || effectiveMode[1] == mode || effectiveMode[2] == mode;
}

bool TernalFanEffect::allRings(int mode) const
{
    return effectiveMode[0] == mode && effectiveMode[1] == mode && effectiveMode[2] == mode;
}

bool TernalFanEffect::staticColour(int pos, int ring, float level, int& r, int& g, int& b) const
{
    // Products are truncated: 255 at brightness 0.5 and level 0.5 gives 63.
    switch (colorMode[ring]) {
    case 0: {
        const float br = Bright[pos];
        r = int(float(RColor[pos]) * br * level);
        g = int(float(GColor[pos]) * br * level);
        b = int(float(BColor[pos]) * br * level);
        return true;
    }
    case 1: {
        const float br = singleBrValue[ring];
        r = int(float(singleRValue[ring]) * br * level);
        g = int(float(singleGValue[ring]) * br * level);
        b = int(float(singleBValue[ring]) * br * level);
        return true;
    }
    // r, g and b stay unset here, so the caller must test the result first.
    default:
        return false;
    }
}

bool TernalFanEffect::paintStatic(int pos, int ring, float level)
{
    int r, g, b;
    if (!staticColour(pos, ring, level, r, g, b))
        return false;
    setColour(pos, r, g, b);
    return true;
}

void TernalFanEffect::paintOwnColour(int pos, int from)
{
    const float br = Bright[from];
    setColour(pos, int(float(RColor[from]) * br), int(float(GColor[from]) * br), int(float(BColor[from]) * br));
}

void TernalFanEffect::fillRingStatic(int ring, float level)
{
    for (int k = 0; k < RingLeds; ++k)
        paintStatic(ring * RingLeds + k, ring, level);
}

void TernalFanEffect::setColour(int pos, int r, int g, int b)
{
    outR[pos] = r;
    outG[pos] = g;
    outB[pos] = b;
}

void TernalFanEffect::blacken(int first, int last)
{
    for (int p = first; p <= last; ++p)
        setColour(p, 0, 0, 0);
}

void TernalFanEffect::rotate(int first, int last)
{
    // The last colour is saved first, and the loop runs downward so that each source is read
    // before it is overwritten.
    const int r = outR[last], g = outG[last], b = outB[last];
    for (int p = last; p > first; --p)
        setColour(p, outR[p - 1], outG[p - 1], outB[p - 1]);
    setColour(first, r, g, b);
}
