#include "ternalsoundeffects.h"

#include "ternalboxeffect.h"
#include "ternaleffectengine.h"

#include "settings/logcategories.h"
#include "settings/types.h"

#include <algorithm>

namespace TernalSoundEffects {

namespace {

using Fan = TernalFanEffect;
constexpr int RingLeds = Fan::RingLeds;

// How a colour component is drawn: times the level (a percentage), or times
// `factor` on the single-precision product.
struct Paint {
    bool byLevel = true;
    int level = 100;
    double factor = 1.0;

    int operator()(int c, float br) const
    {
        const float product = float(c) * br;
        return byLevel ? int(double(product * float(level)) / 100.0) : int(double(product) * factor);
    }
};

Paint atLevel(int level)
{
    return {true, level, 1.0};
}

Paint times(double factor)
{
    return {false, 100, factor};
}

// Position `pos` in the static colour of ring `ring` (RGB: the colour of
// position `from`, Single: the ring's single colour), painted by `paint`.
// False for a ring whose colour mode is OFF.
bool paint(Fan& f, int pos, int ring, const Paint& paint, int from = -1)
{
    if (pos < 0 || pos >= Fan::Slots)
        return false;
    if (from < 0 || from >= Fan::Slots)
        from = pos;
    switch (f.colorMode[ring]) {
    case CM_RGB:
        f.setColour(pos, paint(f.RColor[from], f.Bright[from]), paint(f.GColor[from], f.Bright[from]),
                    paint(f.BColor[from], f.Bright[from]));
        return true;
    case CM_Single: {
        const float br = f.singleBrValue[ring];
        f.setColour(pos, paint(f.singleRValue[ring], br), paint(f.singleGValue[ring], br),
                    paint(f.singleBValue[ring], br));
        return true;
    }
    default:
        return false;
    }
}

// The ring a position of a ring fan belongs to, held to the three rings.
int ringAt(int pos)
{
    return std::min(pos / RingLeds, Fan::Rings - 1);
}

// Whether the fan as a whole shows the mode: all three rings, or both rings
// of the 18-LED type.
bool wholeFan(const Fan& f, int mode)
{
    return f.fanType == 1 ? f.isMode(0, mode) && f.isMode(1, mode) : f.allRings(mode);
}

Fan& prepare(TernalBoxEffect& box, int fan, int& count, int& level)
{
    TernalEffectEngine::resolveModes(box, fan);
    count = std::clamp(count, 0, Fan::Slots);
    level = std::clamp(level, 0, 100);
    return box.fans[fan];
}

bool validFan(int fan)
{
    return fan >= 0 && fan < TernalBoxEffect::FanCount;
}

} // namespace

void softwareMusic_1(TernalBoxEffect& box, int fan, int count, int level)
{
    if (!validFan(fan))
        return;
    Fan& f = prepare(box, fan, count, level);
    const Paint p = atLevel(level);
    if (f.isLong()) {
        for (int pos = 0; pos < count; ++pos)
            paint(f, pos, 0, p);
        return;
    }
    for (int r = 0; r < f.ringCount(); ++r)
        if (f.isMode(r, LM_SoundControl_1))
            for (int k = 0; k < RingLeds; ++k)
                paint(f, r * RingLeds + k, r, p);
}

void softwareMusic_2(TernalBoxEffect& box, int fan, int count, int level)
{
    if (!validFan(fan))
        return;
    Fan& f = prepare(box, fan, count, level);
    const Paint p = atLevel(level);
    if (f.isLong()) {
        qCDebug(lcEffects) << "softwareMusic_2------------180";
        f.blacken(0, count - 1);
        const int last = std::min(2 * level - 1, Fan::Slots - 1);
        for (int pos = 0; pos <= last; ++pos)
            paint(f, pos, 0, p);
        return;
    }
    if (wholeFan(f, LM_SoundControl_2)) {
        f.blacken(0, 29);
        const int n = level / std::max(1, 100 / std::max(1, f.ledCount));
        if (n >= 1)
            for (int pos = 0; pos <= std::min(n, Fan::Slots - 1); ++pos)
                paint(f, pos, ringAt(pos), p);
        return;
    }
    for (int r = 0; r < f.ringCount(); ++r) {
        if (!f.isMode(r, LM_SoundControl_2))
            continue;
        f.blackenRing(r);
        const int n = level / (f.isSixRing(r) ? 16 : 8);
        const int first = r * RingLeds;
        const int last = std::min(2 * n - 1, RingLeds - 1);
        for (int q = 0; q <= last; ++q) {
            // The bar's last LED repeats the colour of the one before it.
            const bool repeat = 2 * n <= RingLeds && q == 2 * n - 1;
            paint(f, first + q, r, p, repeat ? first + q - 1 : first + q);
        }
    }
}

void softwareMusic_3(TernalBoxEffect& box, int fan, int count, int level)
{
    if (!validFan(fan))
        return;
    Fan& f = prepare(box, fan, count, level);
    const Paint dim = times(0.1);
    const Paint full = times(1.0);
    if (f.isLong()) {
        qCDebug(lcEffects) << "softwareMusic_3------------180";
        for (int pos = 0; pos < count; ++pos)
            if (!paint(f, pos, 0, dim))
                return;
        const int opposite = level + 90;
        paint(f, level, 0, full);
        paint(f, opposite >= Fan::Slots ? opposite - Fan::Slots : opposite, 0, full);
        return;
    }
    if (wholeFan(f, LM_SoundControl_3)) {
        const int n = std::clamp(f.ledCount, 1, Fan::Slots);
        const int m = level / std::max(1, 100 / n);
        int p = n / 2 + m;
        if (p >= n)
            p -= n;
        for (int r = 0; r < Fan::Rings; ++r)
            for (int k = 0; k < RingLeds; ++k)
                paint(f, r * RingLeds + k, r, dim);
        paint(f, m, ringAt(m), full);
        paint(f, p, ringAt(p), full);
        return;
    }
    for (int r = 0; r < f.ringCount(); ++r) {
        if (!f.isMode(r, LM_SoundControl_3) || f.colorMode[r] == CM_Off)
            continue;
        const int n = f.isSixRing(r) ? Fan::SixRingLeds : RingLeds;
        // Not wrapped: from level 96 on the light sits just past the ring.
        const int m = level / (100 / n);
        int p = n / 2 + m;
        if (p >= n)
            p -= n;
        const int first = r * RingLeds;
        for (int k = 0; k < RingLeds; ++k)
            paint(f, first + k, r, dim);
        paint(f, first + m, r, full);
        paint(f, first + p, r, full);
    }
}

} // namespace TernalSoundEffects
