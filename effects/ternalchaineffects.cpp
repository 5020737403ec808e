/*
 * Runs four light modes, each as a reset that prepares a fan's state and a step that draws one
 * frame. A step returns without drawing when pacedBySpeed() is false, so the state moves on paced
 * ticks only. Firefly keeps two parallel lists, Stack a list whose length is the height of the
 * pile, and Roundabout a fixed path with three indices into it. Swirl has no list: its state is
 * the output colours themselves, which it shifts along the chain.
 */
#include "ternalchaineffects.h"

#include "randomsource.h"
#include "ternalboxeffect.h"

#include "settings/logcategories.h"
#include "settings/types.h"

#include <algorithm>

namespace {

using Fan = TernalFanEffect;
constexpr int L = Fan::RingLeds;
constexpr int ChainEnd = 29;           // the chain effects draw positions 0..29
constexpr int SunnyPathLength = 60;

// Blackens every position 0..last whose ring's effective mode is `mode`.
void blackenModeRings(Fan& f, int last, int mode)
{
    for (int p = 0; p <= last; ++p)
        if (f.isMode(Fan::ringOf(p), mode))
            f.setColour(p, 0, 0, 0);
}

bool listed(const std::vector<int>& list, int pos)
{
    return std::find(list.begin(), list.end(), pos) != list.end();
}

// Draws `draws` positions of `ring` and adds each new one as a firefly at phase 0.
void spawnFireflies(Fan& f, int ring, int draws, RandomSource& random)
{
    // `draws` can be zero or negative, in which case nothing is added. A position already listed
    // uses up its draw, so fewer fireflies than `draws` may appear.
    for (int i = 0; i < draws; ++i) {
        const int pos = random.draw() % L + ring * L;
        if (listed(f.fireflyLedList, pos))
            continue;
        ++f.fireflyCount[ring];
        f.fireflyLedList.push_back(pos);
        f.fireflyPhaseList.push_back(0.0f);
    }
}

} // namespace

// --- Firefly ------------------------------------------------------------------

void TernalChainEffects::resetFirefly(TernalBoxEffect& box, int fan, RandomSource& random)
{
    Fan& f = box.fans[fan];
    f.fireflyLedList.clear();
    f.fireflyPhaseList.clear();
    blackenModeRings(f, Fan::RingPositions - 1, LM_Firefly);
    random.reseed();
    for (int r = 0; r < Fan::Rings; ++r) {
        if (!f.isMode(r, LM_Firefly))
            continue;
        // Ring 2 gets 1 to 3 draws, the other rings 1 to 6.
        const int count = random.draw() % (r == 2 ? 3 : 6) + 1;
        f.fireflyCount[r] = count;
        for (int i = 0; i < count; ++i) {
            const int pos = random.draw() % L + r * L;
            if (!listed(f.fireflyLedList, pos))
                f.fireflyLedList.push_back(pos);
        }
    }
    // Set only once the position list is complete, so that both lists have the same length; entry
    // k of one belongs to entry k of the other.
    f.fireflyPhaseList.assign(f.fireflyLedList.size(), 0.0f);
}

void TernalChainEffects::softwareFirefly(TernalBoxEffect& box, int fan, RandomSource& random)
{
    Fan& f = box.fans[fan];
    if (!f.pacedBySpeed(0))
        return;
    random.reseed();
    blackenModeRings(f, ChainEnd, LM_Firefly);
    std::size_t k = 0;
    while (k < f.fireflyLedList.size() && k < f.fireflyPhaseList.size()) {
        const int pos = f.fireflyLedList[k];
        const float phase = f.fireflyPhaseList[k];
        // The level rises to 1 at phase 1 and falls again: phases 0.3 and 1.7 both give about 0.3.
        const float level = phase <= 1.0f ? phase : 2.0f - phase;
        const int ring = Fan::ringOf(pos);
        f.paintStatic(pos, ring, level);

        // Each paced step adds 0.1, so a firefly lives for a little over twenty steps.
        const float next = float(double(phase) + 0.1);
        if (next <= 2.1f) {
            f.fireflyPhaseList[k] = next;
            ++k;
            continue;
        }
        // The firefly ends; new ones of its ring take its place.
        f.fireflyCount[ring] = std::max(f.fireflyCount[ring] - 1, 0);
        // The fewer fireflies a ring has left, the more are drawn: with none left 2 to 7 draws,
        // with three left -1 to 4.
        const int draws = random.draw() % 6 - f.fireflyCount[ring] + 2;
        // Spawning comes before the erase, so the position that is ending is still listed and
        // cannot be picked again at once. New entries go to the end, which leaves index k valid.
        // After the erase k already names the next entry, so it is not advanced.
        spawnFireflies(f, ring, draws, random);
        f.fireflyLedList.erase(f.fireflyLedList.begin() + std::ptrdiff_t(k));
        f.fireflyPhaseList.erase(f.fireflyPhaseList.begin() + std::ptrdiff_t(k));
    }
}

// --- Stack --------------------------------------------------------------------

void TernalChainEffects::resetStack(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    // The flag is worked out again from the effective modes, so the step stops running once no
    // ring shows Stack.
    f.flags[LM_Stack] = f.anyRing(LM_Stack);
    f.stackList.clear();
    for (int r = 0; r < Fan::Rings; ++r)
        if (f.isMode(r, LM_Stack))
            f.blackenRing(r);
}

void TernalChainEffects::softwareStack(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    qCDebug(lcEffects) << "HalvoXSendCommandThread::softwareStack = " << fan << f.stackList.size();
    if (!f.pacedBySpeed(0))
        return;
    // An empty pile gives 29; after one block of three it is 26.
    const int top = ChainEnd - int(f.stackList.size());   // the free position nearest the stack
    if (top < 2) {
        f.stackList.clear();
        f.stackPosition = 0;
        return;
    }
    // Stops short of `top`, so the settled LEDs above it keep their colours.
    f.blacken(0, top - 1);
    // A block of three moves up with its head at stackPosition; parts still below position 0 are
    // skipped. Each LED is given top - k, the position it lands on, as its second argument.
    for (int k = 0; k < 3; ++k) {
        const int at = f.stackPosition - k;
        if (at >= 0 && at <= ChainEnd)
            f.paintOwnColour(at, top - k);
    }
    if (++f.stackPosition > top || f.stackPosition < 0) {
        // The list grows with each push, so an empty pile receives 29, 28 and 27. The tenth block
        // brings it to 30 entries, which clears it for a new round.
        for (int k = 0; k < 3; ++k)
            f.stackList.push_back(ChainEnd - int(f.stackList.size()));
        if (f.stackList.size() > std::size_t(ChainEnd))
            f.stackList.clear();
        f.stackPosition = 0;
    }
}

// --- Roundabout ---------------------------------------------------------------

void TernalChainEffects::resetSunny(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    qCDebug(lcEffects) << "HalvoXSendCommandThread::resetSunny";
    f.flags[LM_Roundabout] = f.anyRing(LM_Roundabout);
    if (f.flags[LM_Roundabout])
        f.blacken(0, Fan::RingPositions - 1);
    // The path runs 0 to 29 and back to 0, 60 entries in all; both ends come twice in a row, 29 at
    // indices 29 and 30.
    f.sunnyPath.clear();
    for (int p = 0; p <= ChainEnd; ++p)
        f.sunnyPath.push_back(p);
    for (int p = ChainEnd; p >= 0; --p)
        f.sunnyPath.push_back(p);
    f.sunnyPosition[0] = 0;
    // The negative starts stagger the three lights. They are clamped to index 0 when drawn, so all
    // three begin on position 0 and then spread out: indices 1, 0, -1 on the second step and 2, 1,
    // 0 on the third.
    f.sunnyPosition[1] = -1;
    f.sunnyPosition[2] = -2;
}

void TernalChainEffects::softwareSunny(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    // The size test also keeps the step from indexing a path that resetSunny() has not built yet.
    if (!f.pacedBySpeed(0) || f.sunnyPath.size() != std::size_t(SunnyPathLength))
        return;
    f.blacken(0, ChainEnd);
    for (int& at : f.sunnyPosition) {
        const int pos = f.sunnyPath[std::size_t(std::clamp(at, 0, SunnyPathLength - 1))];
        f.paintStatic(pos, Fan::ringOf(pos));
        if (++at > SunnyPathLength - 1)
            at = 0;
    }
}

// --- Swirl --------------------------------------------------------------------

void TernalChainEffects::resetSwirl(TernalBoxEffect& box, int fan)
{
    Fan& f = box.fans[fan];
    f.flags[LM_Swirl] = f.anyRing(LM_Swirl);
    if (f.flags[LM_Swirl])
        f.blacken(0, Fan::RingPositions - 1);
}

void TernalChainEffects::softwareSwirl(TernalBoxEffect& box, int fan, RandomSource& random)
{
    Fan& f = box.fans[fan];
    if (!f.pacedBySpeed(0))
        return;
    random.reseed();
    // About one paced step in five feeds a new light into position 0; the others feed black, which
    // makes the gaps.
    if (random.draw() % 5 == 0) {
        if (f.colorMode[0] == CM_RGB) {
            const int from = random.draw() % (ChainEnd + 1);
            f.paintOwnColour(0, from);
        } else {
            f.paintStatic(0, 0);
        }
    } else {
        f.setColour(0, 0, 0, 0);
    }
    f.rotate(0, ChainEnd);
    // Position 0 takes the colour now at position 1, replacing whatever the rotation left there.
    f.setColour(0, f.outR[1], f.outG[1], f.outB[1]);
}
