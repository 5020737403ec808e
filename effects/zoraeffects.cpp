/*
 * Computes the next twelve output colours of a port for a software light mode. startFrame sets up
 * the state and first output when a mode is applied; step then runs that mode's generator once per
 * pass. Spectrum, Blink and Pulse work on every pass, while the other generators first ask
 * dividerActs and leave the colours alone on the passes it skips. Flow, Spectrum, Wave and Swirl
 * build on the colours already in outR, outG and outB, so the output is also their memory between
 * steps. The modes share effectStep and frameCounter.
 */
#include "zoraeffects.h"

#include "colorwheel.h"

#include "randomsource.h"

#include <algorithm>
#include <cmath>

namespace ZoraEffects {

namespace {

constexpr int Full = 255;
// Flow, RGB Spectrum and Cross run their step 0..71, Blink 0..95: multiples
// of every ring size and blink period, so a wrap never breaks a pattern.
constexpr int RingStepLast = 71;
constexpr int BlinkStepLast = 95;
constexpr int FlowWheelStep = 25;
constexpr int FireflyChance = 30;
constexpr int FireflyPeak = 10;
constexpr int FireflyEnd = 20;
constexpr int HeartbeatPhases = 11;
constexpr double HeartbeatBase = 1.4;
constexpr float HeartbeatTop = 20.0f;
constexpr float HeartbeatTurn = 9.0f;
constexpr int RoundaboutTurn = 8;
constexpr int RoundaboutLast = 16;
constexpr int RoundaboutWidth = 4;
constexpr int SwirlDarkChance = 3;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A product stored as a colour component: truncated toward zero and kept
// within 0..255 whatever the settings held.
int stored(float v)
{
    // The negated test also sends NaN to 0. Both ends are tested before the cast because
    // converting a float outside the range of int is undefined.
    if (!(v > 0.0f))
        return 0;
    return v >= float(Full) ? Full : int(v);
}

int speedOf(const ZoraEffectSettings& s)
{
    // The blink period and the pulse length are built from this value; an unclamped -1 would make
    // both 0 and end in a division by zero.
    return std::clamp(s.lightSpeed, int(LS_Extreme), int(LS_Slow));
}

int wrapIndex(int value, int n)
{
    // The % operator keeps the sign of the dividend: -4 with n = 12 gives -4, which is moved up to
    // 8. n must be positive.
    const int m = value % n;
    return m < 0 ? m + n : m;
}

void bump(int& value, int last)
{
    // Counts 0..last inclusive, so a cycle has last + 1 values. A count left beyond last by
    // another mode or speed returns to 0 here.
    if (++value > last || value < 0)
        value = 0;
}

Rgb ledColour(const ZoraEffectSettings& s, int i, float f = 1.0f)
{
    // Callers keep i within 0..11. f is a fade on top of the LED's own brightness: 200 at
    // brightness 0.5 and f = 0.5 is stored as 50.
    const float br = s.bright[i];
    return {stored(float(s.rColor[i]) * br * f), stored(float(s.gColor[i]) * br * f),
            stored(float(s.bColor[i]) * br * f)};
}

Rgb singleColour(const ZoraEffectSettings& s, float f = 1.0f)
{
    const float br = s.singleBright;
    return {stored(float(s.singleR) * br * f), stored(float(s.singleG) * br * f),
            stored(float(s.singleB) * br * f)};
}

// Colour by mode: the single colour in Single, LED i's colour otherwise.
Rgb modeColour(const ZoraEffectSettings& s, int i, float f = 1.0f)
{
    return s.colorMode == CM_Single ? singleColour(s, f) : ledColour(s, i, f);
}

void set(ZoraEffectState& e, int i, Rgb c)
{
    e.outR[i] = c.r;
    e.outG[i] = c.g;
    e.outB[i] = c.b;
}

Rgb get(const ZoraEffectState& e, int i)
{
    return {e.outR[i], e.outG[i], e.outB[i]};
}

void fill(ZoraEffectState& e, Rgb c, int count = DezuLedCount)
{
    for (int i = 0; i < count; ++i)
        set(e, i, c);
}

// Writes LED i in colour by mode, or leaves it when the colour mode is OFF.
void setByMode(const ZoraEffectSettings& s, ZoraEffectState& e, int i, int colourLed, float f = 1.0f)
{
    if (s.colorMode != CM_Off)
        set(e, i, modeColour(s, colourLed, f));
}

} // namespace

int ringSize(int fanType)
{
    // Each size must divide RingStepLast + 1 = 72, or the pattern jumps at the wrap. The Ripple
    // tail length is also chosen by size, in startFrame and in rippleStep, so a new size needs a
    // case in both.
    if (fanType == DFT_FrennelHalvoRGB)
        return 6;
    if (fanType == DFT_SornZora)
        return 9;
    return DezuLedCount;
}

bool dividerActs(int lightSpeed, ZoraEffectState& e)
{
    const int speed = std::clamp(lightSpeed, int(LS_Extreme), int(LS_Slow));
    // Tested before counting, so a counter reset to 0 acts on the very next pass. At speed 2 it
    // acts at counts 0, 3, 6 and so on to 45; the 48 counts divide evenly by 1 to 4, so the wrap
    // keeps the spacing.
    const bool acts = wrapIndex(e.frameCounter, speed + 1) == 0;
    bump(e.frameCounter, FrameCounterLast);
    return acts;
}

void startFrame(int lightMode, const ZoraEffectSettings& s, ZoraEffectState& e)
{
    const Rgb black;
    switch (lightMode) {
    case LM_Flow:
        // flowStep first reads the LED at effectStep, so step 0 and the red seed in LED 0 belong
        // together.
        e.effectStep = 0;
        fill(e, black);
        set(e, 0, {Full, 0, 0});
        break;
    case LM_RGBSpectrum:
        // spectrumStep takes LED 0 as its current colour, so this red is where the wheel starts.
        fill(e, {Full, 0, 0});
        break;
    case LM_Ripple: {
        e.frameCounter = 0;
        e.effectStep = 0;
        fill(e, black);
        // A ramp of the single colour up to the head, brightness not applied.
        const int n = ringSize(s.fanType);
        const int steps = n == 6 ? 3 : n == 9 ? 4 : 5;
        // Multiplying before dividing keeps the ramp exact enough in integers: 255 over five steps
        // gives 51, 102, 153, 204 and 255 on LEDs 0 to 4.
        for (int k = 1; k <= steps; ++k)
            set(e, k - 1, {s.singleR * k / steps, s.singleG * k / steps, s.singleB * k / steps});
        break;
    }
    case LM_Blink:
        e.frameCounter = 0;
        e.effectStep = 0;
        // The old colours stay until the first blinkStep, which finds step 0 and writes black; the
        // colours follow one period later.
        e.blinkOn = false;
        break;
    case LM_Pulse:
        e.frameCounter = 0;
        e.effectStep = 0;
        break;
    case LM_Wave:
        e.frameCounter = 0;
        e.effectStep = 0;
        // The fans show what the page shows: colour by mode, at its brightness.
        for (int i = 0; i < DezuLedCount; ++i)
            set(e, i, modeColour(s, i));
        break;
    case LM_FullLighted:
        for (int i = 0; i < DezuLedCount; ++i)
            set(e, i, modeColour(s, i));
        break;
    case LM_BlackHole:
        for (int i = 0; i < DezuLedCount; ++i)
            set(e, i, ledColour(s, i));
        break;
    case LM_Weather:
        e.effectStep = 0;
        e.frameCounter = 0;
        fill(e, black);
        break;
    case LM_Stack:
        e.stackPosition = 0;
        e.stackTop = DezuLedCount - 1;
        e.frameCounter = 0;
        fill(e, black);
        break;
    case LM_Firefly:
    case LM_Heartbeat:
    case LM_Roundabout:
    case LM_Swirl:
        // fireflyPhase, heartbeatPhase and roundaboutPosition are not reset, so these effects go
        // on from the phase they last reached.
        e.frameCounter = 0;
        fill(e, black);
        break;
    default:
        break;
    }
}

bool step(int lightMode, const ZoraEffectSettings& s, ZoraEffectState& e, RandomSource& random)
{
    // The result is true even on a pass the divider skips, when the colours stay as they were. A
    // mode without a case leaves the state untouched.
    switch (lightMode) {
    case LM_Flow: flowStep(s, e); return true;
    case LM_RGBSpectrum: spectrumStep(s, e); return true;
    case LM_Ripple: rippleStep(s, e); return true;
    case LM_Blink: blinkStep(s, e); return true;
    case LM_Pulse: pulseStep(s, e); return true;
    case LM_Wave: waveStep(s, e); return true;
    case LM_Cross: crossStep(s, e); return true;
    case LM_Firefly: fireflyStep(s, e, random); return true;
    case LM_Heartbeat: heartbeatStep(s, e); return true;
    case LM_Stack: stackStep(s, e); return true;
    case LM_Roundabout: roundaboutStep(s, e); return true;
    case LM_Swirl: swirlStep(s, e, random); return true;
    default: return false;
    }
}

void flowStep(const ZoraEffectSettings& s, ZoraEffectState& e)
{
    if (!dividerActs(s.lightSpeed, e))
        return;
    // One colour travels round the ring: it is read from the current LED, turned on the wheel and
    // written to the next LED, where the next acting pass picks it up.
    const int n = ringSize(s.fanType);
    const int i = wrapIndex(e.effectStep, n);
    Rgb c = get(e, i);
    colorWheelStep(c.r, c.g, c.b, FlowWheelStep);
    set(e, i + 1 == n ? 0 : i + 1, c);
    bump(e.effectStep, RingStepLast);
}

void spectrumStep(const ZoraEffectSettings& s, ZoraEffectState& e)
{
    // There is no divider here; speed sets the size of the wheel step instead, from 12 at speed 0
    // down to 3 at speed 3.
    const int d = (4 - speedOf(s)) * 3;
    Rgb c = get(e, 0);
    colorWheelStep(c.r, c.g, c.b, d);
    fill(e, c);
    bump(e.effectStep, RingStepLast);
    bump(e.frameCounter, FrameCounterLast);
}

void rippleStep(const ZoraEffectSettings& s, ZoraEffectState& e)
{
    if (!dividerActs(s.lightSpeed, e))
        return;
    const int n = ringSize(s.fanType);
    const int head = wrapIndex(e.effectStep, n);
    const int tail = n == 6 ? 3 : n == 9 ? 4 : 5;
    // Clears the ring alone; LEDs from n on keep their colours.
    fill(e, Rgb(), n);
    const float br = s.singleBright;
    // k = tail is the head at full strength and lower k trail behind it. With twelve LEDs and head
    // 0, k = 1 falls on 0 - 5 + 1 = -4, wrapped to LED 8, at a fifth of the colour.
    for (int k = tail; k >= 1; --k) {
        const auto part = [&](int c) { return stored(float(c) * br * float(k) / float(tail)); };
        set(e, wrapIndex(head - tail + k, n), {part(s.singleR), part(s.singleG), part(s.singleB)});
    }
    // The head keeps running round; wrapped at a multiple of every ring size
    // so the count cannot overflow.
    bump(e.effectStep, RingStepLast);
}

void blinkStep(const ZoraEffectSettings& s, ZoraEffectState& e)
{
    // From 4 passes at speed 0 to 16 at speed 3. blinkOn says what the next switch will show, so
    // it is flipped after the colours are written.
    const int period = speedOf(s) * 4 + 4;
    if (wrapIndex(e.effectStep, period) == 0) {
        for (int i = 0; i < DezuLedCount; ++i)
            set(e, i, e.blinkOn ? modeColour(s, i) : Rgb());
        e.blinkOn = !e.blinkOn;
    }
    bump(e.effectStep, BlinkStepLast);
}

void pulseStep(const ZoraEffectSettings& s, ZoraEffectState& e)
{
    const int half = (speedOf(s) + 1) * 10;
    // The fade is V-shaped. At speed 0, half is 10 and f is 1.0 at step 0, 0.0 at step 10 and 1.0
    // again at step 20, after which the step wraps to 0.
    const float f = std::fabs(float(half - e.effectStep) / float(half));
    for (int i = 0; i < DezuLedCount; ++i)
        set(e, i, modeColour(s, i, f));
    bump(e.effectStep, 2 * half);
}

void waveStep(const ZoraEffectSettings& s, ZoraEffectState& e)
{
    if (!dividerActs(s.lightSpeed, e))
        return;
    const int n = ringSize(s.fanType);
    const Rgb last = get(e, n - 1);
    // Runs downwards so that each colour is read before it is overwritten; upwards, LED 0 would
    // spread over the whole ring. The last colour is saved first because the loop replaces it at
    // once.
    for (int i = n - 1; i > 0; --i)
        set(e, i, get(e, i - 1));
    set(e, 0, last);
}

void crossStep(const ZoraEffectSettings& s, ZoraEffectState& e)
{
    if (!dividerActs(s.lightSpeed, e))
        return;
    fill(e, Rgb());
    const int n = ringSize(s.fanType);
    const int lit = wrapIndex(e.effectStep, n);
    set(e, lit, modeColour(s, lit));
    // The partner lies opposite across LED 0: of twelve LEDs, 3 pairs with 9. LED 0 gives 12,
    // which is off the ring, and LED 6 gives itself, so those steps light one LED.
    const int mirror = n - lit;
    if (mirror < n && mirror != lit)
        set(e, mirror, modeColour(s, mirror));
    bump(e.effectStep, RingStepLast);
}

void fireflyStep(const ZoraEffectSettings& s, ZoraEffectState& e, RandomSource& random)
{
    if (!dividerActs(s.lightSpeed, e))
        return;
    random.reseed();
    // Only dark LEDs draw, each with one chance in 30 to start; a glowing LED just moves its phase
    // on.
    for (int i = 0; i < DezuLedCount; ++i) {
        int& phase = e.fireflyPhase[i];
        if (phase < 1) {
            if (random.draw() % FireflyChance == 0)
                phase = 1;
        } else {
            ++phase;
        }
        const int v = phase;
        // Phases 1 to 9 rise from 0.1 to 0.9, phase 10 is full, 11 to 19 fall back to 0.1, and 20
        // ends the glow in black.
        float f = v <= FireflyPeak - 1 ? float(v) / 10.0f : float(FireflyEnd - v) / 10.0f;
        if (v >= FireflyEnd) {
            phase = 0;
            f = 0.0f;
        }
        setByMode(s, e, i, i, f);
    }
}

void heartbeatStep(const ZoraEffectSettings& s, ZoraEffectState& e)
{
    if (!dividerActs(s.lightSpeed, e))
        return;
    const int k = e.heartbeatPhase;
    // The beat swells as 1.4 to the power k, then drops. k = 6 gives x = 7.5 and level 0.75; k = 7
    // gives 10.5, past the turn, and level 0.95; k = 8 gives 14.8 and 0.52. k = 9 gives 20.7,
    // above HeartbeatTop, so the beat ends in black and restarts.
    float x = float(std::pow(HeartbeatBase, double(std::clamp(k, 0, HeartbeatPhases))));
    e.heartbeatPhase = k + 1 >= HeartbeatPhases || k < 0 ? 0 : k + 1;
    if (x > HeartbeatTop) {
        e.heartbeatPhase = 0;
        x = 0.0f;
    }
    const float g = x > HeartbeatTurn ? (HeartbeatTop - x) / 10.0f : x / 10.0f;
    for (int i = 0; i < DezuLedCount; ++i)
        setByMode(s, e, i, i, g);
}

void stackStep(const ZoraEffectSettings& s, ZoraEffectState& e)
{
    if (!dividerActs(s.lightSpeed, e))
        return;
    const int top = std::clamp(e.stackTop, 0, DezuLedCount - 1);
    const int pos = e.stackPosition;
    for (int i = 0; i < DezuLedCount; ++i) {
        if (i == pos)
            setByMode(s, e, i, top);       // the travelling LED in the colour of LED top
        else if (i <= top)
            set(e, i, Rgb());
        else
            setByMode(s, e, i, i);         // already stacked
    }
    // With top 11 the LED travels over 0..10; the next acting pass has top 10 and so draws LED 11
    // as stacked. After top 1 the stack is full and top returns to 11, which empties it.
    if (++e.stackPosition >= top || e.stackPosition < 0) {
        e.stackPosition = 0;
        e.stackTop = top - 1 < 1 ? DezuLedCount - 1 : top - 1;
    }
}

void roundaboutStep(const ZoraEffectSettings& s, ZoraEffectState& e)
{
    if (!dividerActs(s.lightSpeed, e))
        return;
    // Positions 0..16 fold into a way out and back: 8 lights LEDs 8 to 11, 9 folds to 7, and 16
    // folds to 0. The clamp keeps the four-LED window inside the arrays.
    int p = e.roundaboutPosition;
    if (p > RoundaboutTurn)
        p = RoundaboutLast - p;
    p = std::clamp(p, 0, DezuLedCount - RoundaboutWidth);
    fill(e, Rgb());
    for (int i = p; i < p + RoundaboutWidth; ++i)
        setByMode(s, e, i, i);
    bump(e.roundaboutPosition, RoundaboutLast);
}

void swirlStep(const ZoraEffectSettings& s, ZoraEffectState& e, RandomSource& random)
{
    if (!dividerActs(s.lightSpeed, e))
        return;
    random.reseed();
    // Two draws in three feed black into LED 0. Otherwise it gets a colour, and the second draw,
    // which picks the LED whose colour is used, happens only with per-LED colours.
    if (random.draw() % SwirlDarkChance != 0)
        set(e, 0, Rgb());
    else if (s.colorMode == CM_Single)
        set(e, 0, singleColour(s));
    else if (s.colorMode != CM_Off)
        set(e, 0, ledColour(s, wrapIndex(random.draw(), DezuLedCount)));
    // Moves all twelve LEDs up by one whatever the ring size. LED 0 is not cleared, so it and LED
    // 1 both show the new colour until the next acting pass.
    for (int i = DezuLedCount - 1; i > 0; --i)
        set(e, i, get(e, i - 1));
}

} // namespace ZoraEffects

bool operator==(const ZoraEffectState& a, const ZoraEffectState& b)
{
    // Compares field by field, so a field added to ZoraEffectState must be added here too, or a
    // change in it goes unnoticed.
    return a.effectStep == b.effectStep && a.frameCounter == b.frameCounter
           && std::equal(std::begin(a.fireflyPhase), std::end(a.fireflyPhase), std::begin(b.fireflyPhase))
           && a.heartbeatPhase == b.heartbeatPhase && a.stackPosition == b.stackPosition
           && a.stackTop == b.stackTop && a.roundaboutPosition == b.roundaboutPosition && a.blinkOn == b.blinkOn
           && std::equal(std::begin(a.outR), std::end(a.outR), std::begin(b.outR))
           && std::equal(std::begin(a.outG), std::end(a.outG), std::begin(b.outG))
           && std::equal(std::begin(a.outB), std::end(a.outB), std::begin(b.outB));
}
