#pragma once
// The engine that runs the software effects of a Ternal box: the effect flag
// of each light mode, the reset after a fan's light settings change, one step
// of every active effect of a fan, and the box's tick.
//
// The engine works on a TernalBoxEffect that one owner at a time hands it; it
// emits nothing itself but tells the caller which requests to pass on.

class RandomSource;
class TernalBoxEffect;
class TernalFanEffect;

class TernalEffectEngine
{
public:
    // What a light mode asks of the sound timers when its flag is set.
    enum class MusicRequest { None, SoundAndMusic, MusicOnly };

    // The flag a light mode sets: the mode itself, or -1 for Copy Color,
    // Q5 RGB Sync and values outside 0..28.
    static int flagOf(int lightMode);
    static MusicRequest musicRequestOf(int lightMode);
    // Sets the flag of a light mode; never clears one.
    static MusicRequest setLightModeFlag(TernalFanEffect& fan, int lightMode);

    // The light mode in effect for ring `ring` of fan `fan` after Copy Color;
    // the ring's colour mode and speed take those of the ring it follows.
    static int resolveCopyMode(TernalBoxEffect& box, int fan, int ring);
    // Fills `effectiveMode` of every ring of the fan.
    static void resolveModes(TernalBoxEffect& box, int fan);

    // Prepares every flagged effect of the fan. True when the fan has no
    // Sound Control flag left, so the music tick may stop.
    static bool resetEffect(TernalBoxEffect& box, int fan, RandomSource& random);
    // One step of every flagged effect of the fan, unless its LEDs are off.
    // True when the fan is in Weather mode (the caller hands its frame on).
    static bool runSoftwareEffect(TernalBoxEffect& box, int fan, RandomSource& random);
    // Counts the fan's tick on: 0..95, then 0 again.
    static void advanceTick(TernalFanEffect& fan);
    // Steps the Aurora wheel when a step is pending, and asks for the next
    // one while any fan of the box is in Aurora mode.
    static void stepAuroraWheel(TernalBoxEffect& box);
    // One tick of the box: a step of each fan 0..4 with its tick counted on,
    // then the Aurora wheel.
    static void tick(TernalBoxEffect& box, RandomSource& random);
};
