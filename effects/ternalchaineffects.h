#pragma once
// The Ternal light modes that treat a fan as one chain of positions 0..29:
// Firefly, Stack, Roundabout and Swirl. Firefly and Swirl draw their random
// numbers from the source given, reseeding it before every step.

class RandomSource;
class TernalBoxEffect;

class TernalChainEffects
{
public:
    static void resetFirefly(TernalBoxEffect& box, int fan, RandomSource& random);
    static void softwareFirefly(TernalBoxEffect& box, int fan, RandomSource& random);
    static void resetStack(TernalBoxEffect& box, int fan);
    static void softwareStack(TernalBoxEffect& box, int fan);
    static void resetSunny(TernalBoxEffect& box, int fan);
    static void softwareSunny(TernalBoxEffect& box, int fan);
    static void resetSwirl(TernalBoxEffect& box, int fan);
    static void softwareSwirl(TernalBoxEffect& box, int fan, RandomSource& random);
};
