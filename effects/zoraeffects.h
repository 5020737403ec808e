#pragma once
// The animated light modes of the Zora ports, computed on the computer one
// step per effect pass. Each generator advances one port's effect state and
// writes its next twelve output colours; none keeps anything of its own.

#include "zoraeffectport.h"

class RandomSource;

namespace ZoraEffects {

// Passes a speed-divided generator waits for: every pass at speed 0, every
// fourth at speed 3. The frame counter runs 0..47.
constexpr int FrameCounterLast = 47;

// Number of LEDs the ring generators use: 6 for a six-LED fan, 9 for a
// nine-LED device, 12 otherwise.
int ringSize(int fanType);

// The speed divider: whether a divided generator acts on this pass. Counts
// the frame counter on, acting or not.
bool dividerActs(int lightSpeed, ZoraEffectState& e);

// Prepares the effect state and first output of a light mode being applied.
// Modes whose first frame needs more than the port (Thermal) or that have no
// first frame leave the state as it is.
void startFrame(int lightMode, const ZoraEffectSettings& s, ZoraEffectState& e);

// One step of the generator of `lightMode`; false for a mode without one.
bool step(int lightMode, const ZoraEffectSettings& s, ZoraEffectState& e, RandomSource& random);

void flowStep(const ZoraEffectSettings& s, ZoraEffectState& e);
void spectrumStep(const ZoraEffectSettings& s, ZoraEffectState& e);
void rippleStep(const ZoraEffectSettings& s, ZoraEffectState& e);
void blinkStep(const ZoraEffectSettings& s, ZoraEffectState& e);
void pulseStep(const ZoraEffectSettings& s, ZoraEffectState& e);
void waveStep(const ZoraEffectSettings& s, ZoraEffectState& e);
void crossStep(const ZoraEffectSettings& s, ZoraEffectState& e);
void fireflyStep(const ZoraEffectSettings& s, ZoraEffectState& e, RandomSource& random);
void heartbeatStep(const ZoraEffectSettings& s, ZoraEffectState& e);
void stackStep(const ZoraEffectSettings& s, ZoraEffectState& e);
void roundaboutStep(const ZoraEffectSettings& s, ZoraEffectState& e);
void swirlStep(const ZoraEffectSettings& s, ZoraEffectState& e, RandomSource& random);

} // namespace ZoraEffects
