/*
 * Draws the ring modes in two halves: a reset sets a mode's counters, ring list and first frame,
 * and later software calls move it on. Flow, RGB Spectrum, Ripple and Wave keep their running
 * colours in the frame itself and read them back, so the frame must survive from one step to the
 * next. Blink, Pulse, Cross and Heartbeat repaint from the fan's settings, guided by a counter or
 * a switch. Thermal and Aurora take their colours from the box, which its fans share. Full
 * Lighted, Shooting Star, Black Hole and Twinkle get just a first frame here.
 */
#include "ternalringeffects.h"

#include "colorwheel.h"
#include "ternalboxeffect.h"
#include "thermaltarget.h"

#include "settings/logcategories.h"
#include "settings/types.h"

#include <cmath>
#include <vector>

namespace {

using Fan = TernalFanEffect;
constexpr int L = Fan::RingLeds;
constexpr int FlowStep = 25;

// The running colour of a chain moves from `from` to `to`, one wheel step on.
void passColour(Fan& f, int from, int to, int step)
{
    // The source position keeps its colour, so the moving head leaves a trail that the next lap
    // overwrites.
    int r = f.outR[from], g = f.outG[from], b = f.outB[from];
    colorWheelStep(r, g, b, step);
    f.setColour(to, r, g, b);
}

// The rings of a ring fan whose effective mode is `mode`, below the ring count.
std::vector<int>& listRings(Fan& f, std::vector<int>& list, int mode)
{
    // Rebuilt from empty, so a repeated reset lists no ring twice. The mode's flag is set here but
    // not cleared.
    list.clear();
    for (int r = 0; r < f.ringCount(); ++r) {
        if (f.isMode(r, mode)) {
            f.flags[mode] = true;
            list.push_back(r);
        }
    }
    return list;
}

// Ripple and Wave: the whole fan, each listed ring, or all 180 LEDs move one
// position forward, each at its pace.
void rotateListed(Fan& f, const std::vector<int>& list)
{
    if (list.empty())
        return;
    // For a long chain the entries do not matter: a list that is not empty is enough, and ring 0's
    // speed sets the pace.
    if (f.isLong()) {
        if (f.pacedBySpeed(0))
            f.rotate(0, Fan::Slots - 1);
        return;
    }
    // With every ring listed the fan turns as one chain, so colours pass from ring to ring; 30
    // LEDs rotate over 0..29.
    if (int(list.size()) >= f.ringCount()) {
        if (f.pacedBySpeed(0))
            f.rotate(0, f.chainLength() - 1);
        return;
    }
    for (int g : list) {
        if (g < 0 || g >= Fan::Rings || !f.pacedBySpeed(g))
            continue;
        // A six-LED ring turns over its own six positions, ring 2 over 24..29, so no colour
        // wanders into the positions behind them that have no LED.
        f.rotate(g * L, g * L + f.ringLength(g) - 1);
    }
}

// Ripple's head colour of a ring: the single colour times its brightness.
struct Head {
    float r, g, b;
    Head(const Fan& f, int ring)
        : r(float(f.singleRValue[ring]) * f.singleBrValue[ring]),
          g(float(f.singleGValue[ring]) * f.singleBrValue[ring]),
          b(float(f.singleBValue[ring]) * f.singleBrValue[ring])
    {
    }
};

// The head at `head`, then `tail` positions going back from `tailStart`,
// each the truncated head times (parts - k) / parts.
void drawComet(Fan& f, int ring, int head, int tailStart, int tail, int parts)
{
    const Head c(f, ring);
    // The head is truncated before the tail is derived from it. A head of 255 in six parts gives a
    // tail of 212, 170, 127, 85 and 42.
    const int r = int(c.r), g = int(c.g), b = int(c.b);
    f.setColour(head, r, g, b);
    for (int k = 1; k <= tail; ++k) {
        const int n = parts - k;
        f.setColour(tailStart - (k - 1), r * n / parts, g * n / parts, b * n / parts);
    }
}

// The brightness factor of a counter over a period of 2T + 1 ticks.
float levelOf(int period, int counter)
{
    // Falls from 1 to 0 and rises again: period 10 gives 1.0 at counter 0, 0.5 at 5, 0 at 10 and
    // 1.0 at 20. The period must not be 0; the callers pass 10 to 40.
    return std::fabs(float(period - counter)) / float(period);
}

void countUp(int& counter, int period)
{
    // Both ends are included, so period 10 takes 21 ticks. The last count and the first both give
    // full level.
    if (++counter > 2 * period)
        counter = 0;
}

// Lights position `pos` by its ring's colour mode for Cross; a ring set to
// Copy Color lights in ring 0's colours.
void crossLight(Fan& f, int pos, bool mirror)
{
    const int ring = Fan::ringOf(pos);
    if (f.lightMode[ring] == LM_CopyColor) {
        if (f.colorMode[ring] == CM_RGB) {
            const int from = mirror ? pos : pos % L;
            f.paintOwnColour(pos, from);
            return;
        }
        if (f.colorMode[ring] == CM_Single) {
            const float br = f.singleBrValue[0];
            f.setColour(pos, int(float(f.singleRValue[0]) * br), int(float(f.singleGValue[0]) * br),
                        int(float(f.singleBValue[0]) * br));
        }
        // With the colour mode OFF nothing is drawn, and the position stays black as softwareCross
        // left it.
        return;
    }
    f.paintStatic(pos, ring);
}

// The rings whose effective mode is `mode` in their static colour, or black.
void fillModeRings(Fan& f, int mode)
{
    // A ring whose colour mode is OFF keeps what the frame held before.
    for (int r = 0; r < Fan::Rings; ++r)
        if (f.isMode(r, mode))
            f.fillRingStatic(r);
}

void blackenModeRings(Fan& f, int mode)
{
    for (int r = 0; r < Fan::Rings; ++r)
        if (f.isMode(r, mode))
            f.blackenRing(r);
}

} // namespace

// --- Flow -------------------------------------------------------------------

void TernalRingEffects::resetFlow(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    std::fill(f.flowIndex, f.flowIndex + Fan::Rings, 0);
    if (f.isLong()) {
        box.ringZeroDecides(fan, LM_Flow);
        if (f.ledCount == Fan::Slots)
            f.blacken(0, Fan::Slots - 1);
        return;
    }
    for (int r = 0; r < Fan::Rings; ++r) {
        if (!f.isMode(r, LM_Flow))
            continue;
        f.flags[LM_Flow] = true;
        f.blackenRing(r);
        // Red is the seed: softwareFlow reads the colour at index 0 back from the frame and steps
        // it on.
        f.setColour(r * L, 255, 0, 0);
    }
    // Three rings flowing as one chain have a single head, at position 0, so the seeds of the
    // other two rings are taken out again.
    if (f.allRings(LM_Flow)) {
        f.setColour(L, 0, 0, 0);
        f.setColour(2 * L, 0, 0, 0);
    }
}

void TernalRingEffects::softwareFlow(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    if (f.isLong()) {
        // A chain over the positions of `flowOrder`; with no order there is
        // nothing to follow.
        const int n = int(f.flowOrder.size());
        // An empty order must also stop here because the modulo below would divide by zero.
        if (n == 0 || !f.pacedBySpeed(0))
            return;
        // Brings an index from an earlier, longer order or a negative one into 0..n-1: with n =
        // 30, 31 becomes 1 and -1 becomes 29.
        const int at = ((f.flowIndex[0] % n) + n) % n;
        const int next = (at + 1) % n;
        const int from = f.flowOrder[std::size_t(at)], to = f.flowOrder[std::size_t(next)];
        // An entry outside the frame is not drawn, but the index still moves on, so the chain
        // cannot get stuck on it.
        if (from >= 0 && from < Fan::Slots && to >= 0 && to < Fan::Slots)
            passColour(f, from, to, FlowStep);
        f.flowIndex[0] = next;
        return;
    }
    bool whole = true;
    // Tested up to the ring count, so a two-ring fan counts as whole whatever the third entry
    // holds.
    for (int r = 0; r < f.ringCount(); ++r)
        whole = whole && f.isMode(r, LM_Flow);
    if (whole) {
        if (!f.pacedBySpeed(0))
            return;
        const int n = f.chainLength();
        const int at = ((f.flowIndex[0] % n) + n) % n;
        const int next = (at + 1) % n;
        passColour(f, at, next, FlowStep);
        f.flowIndex[0] = next;
        return;
    }
    for (int r = 0; r < f.ringCount(); ++r) {
        if (!f.isMode(r, LM_Flow) || !f.pacedBySpeed(r))
            continue;
        // The index wraps inside the ring: ring 2 of a type 0 fan goes from position 29 back to
        // 24.
        const int n = f.ringLength(r);
        const int at = ((f.flowIndex[r] % n) + n) % n;
        const int next = (at + 1) % n;
        passColour(f, r * L + at, r * L + next, FlowStep);
        f.flowIndex[r] = next;
    }
}

// --- RGB Spectrum -------------------------------------------------------------

void TernalRingEffects::resetRGBSpectrum(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    f.spectrumRingList.clear();
    if (f.isLong()) {
        box.ringZeroDecides(fan, LM_RGBSpectrum);
        // The chain is treated as fifteen groups of twelve. Seeding the first position of a group
        // is enough, since the first step reads it and paints the whole group.
        for (int k = 0; k < Fan::Slots / L; ++k) {
            f.spectrumRingList.push_back(k);
            f.setColour(k * L, 255, 0, 0);
        }
        return;
    }
    for (int r = 0; r < Fan::Rings; ++r) {
        if (!f.isMode(r, LM_RGBSpectrum))
            continue;
        f.flags[LM_RGBSpectrum] = true;
        f.spectrumRingList.push_back(r);
        f.setColour(r * L, 255, 0, 0);
    }
}

void TernalRingEffects::softwareRGBSpectrum(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    const bool together = f.lightMode[0] == LM_RGBSpectrum && f.isMode(1, LM_RGBSpectrum)
                          && f.isMode(2, LM_RGBSpectrum);
    for (int g : f.spectrumRingList) {
        if (g < 0 || g >= Fan::Slots / L)
            continue;
        // Groups past the third have no speed entry of their own and take ring 0's. Rings that run
        // together take it too, so equal seeds stay equal.
        const int ring = together || f.isLong() || g >= Fan::Rings ? 0 : g;
        int r = f.outR[g * L], gr = f.outG[g * L], b = f.outB[g * L];
        // This mode is not paced by the tick. Speed sets the size of the colour step instead, from
        // 12 at speed 0 down to 3 at speed 3.
        colorWheelStep(r, gr, b, 3 * (4 - f.speed(ring)));
        for (int k = 0; k < L; ++k)
            f.setColour(g * L + k, r, gr, b);
    }
}

// --- Ripple -------------------------------------------------------------------

void TernalRingEffects::resetRipple(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    std::vector<int>& list = f.rippleCountList;
    if (f.isLong()) {
        qCDebug(lcEffects) << "Ripple 180";
        list.clear();
        // When this is false the list stays empty, and softwareRipple then leaves the frame alone.
        if (box.ringZeroDecides(fan, LM_Ripple)) {
            list.push_back(0);
            f.blacken(0, Fan::Slots - 1);
            const Head c(f, 0);
            f.setColour(0, int(c.r), int(c.g), int(c.b));
            // The tail fills 179..175, which lies right behind the head at 0 once the chain wraps.
            // The head is scaled before truncation here, so 127.5 gives 106 for the first tail
            // LED, where drawComet would give 105.
            for (int k = 1; k <= 5; ++k) {
                const float n = float(6 - k);
                f.setColour(Fan::Slots - k, int(c.r * n / 6.0f), int(c.g * n / 6.0f), int(c.b * n / 6.0f));
            }
        }
    } else {
        listRings(f, list, LM_Ripple);
        if (list.size() == 3) {
            // Head at 0, tail at 29..25: the forward rotation over 0..29 brings the tail round
            // after the head.
            f.blacken(0, 29);
            drawComet(f, 0, 0, 29, 5, 6);
        } else if (f.fanType == 1 && list.size() == 2) {
            f.blacken(0, 17);
            drawComet(f, 0, 0, 17, 5, 6);
        } else {
            for (int r : list) {
                f.blackenRing(r);
                // Six LEDs take a shorter comet. Ring 2 has its head at 27 and its tail at 26 and
                // 25, with two thirds and one third of the head's colour.
                if (f.isSixRing(r))
                    drawComet(f, r, r * L + 3, r * L + 2, 2, 3);
                else if (r == 0)
                    drawComet(f, 0, 0, 11, 5, 6);
                else
                    drawComet(f, 1, 23, 22, 5, 6);
            }
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        qCDebug(lcEffects) << "rippleCountList" << i << list[i];
}

void TernalRingEffects::softwareRipple(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    rotateListed(f, f.rippleCountList);
}

// --- Blink --------------------------------------------------------------------

void TernalRingEffects::resetBlink(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    if (f.isLong()) {
        box.ringZeroDecides(fan, LM_Blink);
        // The reset frame is lit, so the first step has to go dark. The switch tells what the next
        // step draws, not what shows now.
        f.blinkOn[0] = false;
        for (int p = 0; p < Fan::Slots; ++p)
            f.paintStatic(p, 0);
        return;
    }
    std::fill(f.blinkOn, f.blinkOn + Fan::Rings, false);
    for (int r = 0; r < Fan::Rings; ++r) {
        if (!f.isMode(r, LM_Blink))
            continue;
        f.flags[LM_Blink] = true;
        f.fillRingStatic(r);
    }
}

void TernalRingEffects::softwareBlink(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    if (f.isLong()) {
        // A long chain switches every 1 to 4 ticks, four times as often as a ring at the same
        // speed.
        if (!f.pacedBySpeed(0))
            return;
        for (int p = 0; p < Fan::Slots; ++p) {
            if (f.blinkOn[0])
                f.paintStatic(p, 0);
            else
                f.setColour(p, 0, 0, 0);
        }
        f.blinkOn[0] = !f.blinkOn[0];
        return;
    }
    const bool together = f.allRings(LM_Blink);
    for (int r = 0; r < Fan::Rings; ++r) {
        // Rings switch every 4, 8, 12 or 16 ticks. These all divide 96, the length of the tick
        // count, so the rhythm stays even when the tick returns to 0.
        if (!f.isMode(r, LM_Blink) || !f.paced(4 * (f.speed(together ? 0 : r) + 1)))
            continue;
        if (f.blinkOn[r])
            f.fillRingStatic(r);
        else
            f.blackenRing(r);
        f.blinkOn[r] = !f.blinkOn[r];
    }
}

// --- Pulse --------------------------------------------------------------------

void TernalRingEffects::resetPulse(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    f.pulseCounter[0] = 0;
    if (f.isLong()) {
        box.ringZeroDecides(fan, LM_Pulse);
        for (int p = 0; p < Fan::Slots; ++p)
            f.paintStatic(p, 0);
        return;
    }
    f.pulseCounter[1] = f.pulseCounter[2] = 0;
    for (int r = 0; r < Fan::Rings; ++r) {
        if (!f.isMode(r, LM_Pulse))
            continue;
        f.flags[LM_Pulse] = true;
        f.fillRingStatic(r);
    }
}

void TernalRingEffects::softwarePulse(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    int period[Fan::Rings];
    float level[Fan::Rings];
    for (int r = 0; r < Fan::Rings; ++r) {
        // Speed stretches the cycle rather than skipping ticks: speed 2 gives period 30, a cycle
        // of 61 ticks.
        period[r] = 10 * (f.speed(r) + 1);
        level[r] = levelOf(period[r], f.pulseCounter[r]);
    }
    if (f.isLong()) {
        for (int p = 0; p < Fan::Slots; ++p)
            f.paintStatic(p, 0, level[0]);
    } else {
        // When all rings pulse, sharing ring 0's level keeps them in step even if their own speeds
        // differ.
        const bool together = f.allRings(LM_Pulse);
        for (int r = 0; r < Fan::Rings; ++r)
            if (f.isMode(r, LM_Pulse))
                f.fillRingStatic(r, together ? level[0] : level[r]);
    }
    // Counting comes after drawing, so the first step after a reset shows full level. Rings in
    // other modes are counted too.
    for (int r = 0; r < Fan::Rings; ++r)
        countUp(f.pulseCounter[r], period[r]);
}

// --- Wave ---------------------------------------------------------------------

void TernalRingEffects::resetWave(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    if (f.isLong()) {
        box.ringZeroDecides(fan, LM_Wave);
        f.waveRingList.clear();
        // rotateListed moves the chain only if this list has entries; it does not read them for a
        // long fan.
        for (int k = 0; k < Fan::Slots / L; ++k)
            f.waveRingList.push_back(k);
        for (int p = 0; p < Fan::Slots; ++p)
            f.paintOwnColour(p, p);
        return;
    }
    listRings(f, f.waveRingList, LM_Wave);
    // The limit of 36 keeps p / L within the three entries of the mode array, even if the LED
    // count is larger.
    const int n = std::min(f.chainLength(), Fan::RingPositions);
    for (int p = 0; p < n; ++p)
        if (f.isMode(p / L, LM_Wave))
            f.paintOwnColour(p, p);
}

void TernalRingEffects::softwareWave(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    rotateListed(f, f.waveRingList);
}

// --- Full Lighted, Shooting Star, Black Hole, Twinkle ---------------------------

void TernalRingEffects::resetFullLight(TernalBoxEffect& box, int fan)
{
    fillModeRings(box.fans[fan], LM_FullLighted);
}

void TernalRingEffects::resetShootingStar(TernalBoxEffect& box, int fan)
{
    blackenModeRings(box.fans[fan], LM_ShootingStar);
}

void TernalRingEffects::resetBlackHole(TernalBoxEffect& box, int fan)
{
    fillModeRings(box.fans[fan], LM_BlackHole);
}

void TernalRingEffects::resetTwinkle(TernalBoxEffect& box, int fan)
{
    blackenModeRings(box.fans[fan], LM_Twinkle);
}

// --- Thermal ------------------------------------------------------------------

void TernalRingEffects::softwareTemperature(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    // The colour belongs to the box, so this step goes on from where the last call left it,
    // whichever fan that was for.
    stepTowardThermalTarget(box.thermalR, box.thermalG, box.thermalB, box.temperature);
    if (f.isLong()) {
        for (int p = 0; p < Fan::Slots; ++p)
            f.setColour(p, box.thermalR, box.thermalG, box.thermalB);
        return;
    }
    for (int r = 0; r < Fan::Rings; ++r)
        if (f.isMode(r, LM_Thermal))
            for (int k = 0; k < L; ++k)
                f.setColour(r * L + k, box.thermalR, box.thermalG, box.thermalB);
}

// --- Cross --------------------------------------------------------------------

void TernalRingEffects::resetCross(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    std::fill(f.crossPosition, f.crossPosition + Fan::Rings, 0);
    if (f.isLong()) {
        box.ringZeroDecides(fan, LM_Cross);
        return;
    }
    for (int r = 0; r < Fan::Rings; ++r) {
        if (!f.isMode(r, LM_Cross))
            continue;
        f.flags[LM_Cross] = true;
        f.blackenRing(r);
    }
}

void TernalRingEffects::softwareCross(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    if (!f.isLong()) {
        // Type 1 has two rings, so its third entry is not asked.
        const bool whole = f.fanType == 1 ? f.isMode(0, LM_Cross) && f.isMode(1, LM_Cross)
                                          : f.allRings(LM_Cross);
        if (whole) {
            if (f.pacedBySpeed(0)) {
                const int n = f.chainLength();
                // The lights of the last step are still in the frame and must go before the new
                // pair is drawn.
                f.blacken(0, n - 1);
                // The pair closes in from both ends of the chain: with 30 LEDs, p = 1 lights 1 and
                // 29, and at p = 15 both fall on the same LED.
                const int p = f.crossPosition[0] % n;
                crossLight(f, p, false);
                // The mirror of position 0 lies past the fan's last LED.
                if (n - p < n)
                    crossLight(f, n - p, true);
                if (++f.crossPosition[0] > 30)
                    f.crossPosition[0] = 0;
            }
        } else {
            for (int r = 0; r < f.ringCount(); ++r) {
                if (!f.isMode(r, LM_Cross) || !f.pacedBySpeed(r))
                    continue;
                f.blackenRing(r);
                const int n = f.ringLength(r);
                const int p = f.crossPosition[r] % n;
                // Inside a ring the partner counts back from the last LED. With twelve LEDs p = 2
                // lights 2 and 9; after 5 and 6 the two have passed each other.
                f.paintStatic(r * L + p, r);
                f.paintStatic(r * L + n - 1 - p, r);
                ++f.crossPosition[r];
            }
        }
    }
    // Counters of single rings run 0..35. As 36 is a multiple of both 12 and 6, the return to 0
    // falls at the end of a lap and the lights do not jump.
    for (int& p : f.crossPosition)
        if (p > 35 || p < 0)
            p = 0;
}

// --- Aurora -------------------------------------------------------------------

void TernalRingEffects::softwareAurora(TernalBoxEffect& box, int fan)
{
    // The offsets are mirrored around the ring: positions 1 and 3 share entry 5, while position 2
    // has the highest, 6, and position 8 the lowest, 0. Both halves of a ring thus show the same
    // colours.
    static constexpr int wheelOffset[L] = {4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3};
    Fan& f = box.fans[fan];
    for (int r = 0; r < Fan::Rings; ++r) {
        if (!f.isMode(r, LM_Aurora))
            continue;
        for (int k = 0; k < L; ++k) {
            // Each fan starts WheelPerFan entries after the one before it. The wheel is just read
            // here; the engine steps it once the fans are drawn.
            const int e = TernalBoxEffect::WheelPerFan * fan + wheelOffset[k];
            f.setColour(r * L + k, box.spectrumG[e], box.spectrumR[e], box.spectrumB[e]);
        }
    }
}

// --- Heartbeat ----------------------------------------------------------------

void TernalRingEffects::resetHeartbeat(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    // Uneven starts put the rings out of step. At speed 0 the period is 10, so the first step
    // draws them at levels 0.6, 0.8 and 1.0.
    f.heartbeatCounter[0] = 16;
    f.heartbeatCounter[1] = 18;
    f.heartbeatCounter[2] = 0;
    // Assigned outright, so the flag is also cleared when no ring has the mode.
    f.flags[LM_Heartbeat] = f.anyRing(LM_Heartbeat);
    fillModeRings(f, LM_Heartbeat);
}

void TernalRingEffects::softwareHeartbeat(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    // Ring 0's speed gives all three counters the same period; they wrap at the same count and so
    // keep their distance from each other.
    const int period = 10 * (f.speed(0) + 1);
    for (int r = 0; r < Fan::Rings; ++r) {
        f.fillRingStatic(r, levelOf(period, f.heartbeatCounter[r]));
        countUp(f.heartbeatCounter[r], period);
    }
}
