#pragma once
// Where the software effects take their random numbers from. The effects
// reseed the source before every step; tests hand in a source of their own so
// that an effect's frames can be predicted.

#include <random>

class RandomSource
{
public:
    virtual ~RandomSource();
    // Called once before each effect step.
    virtual void reseed() = 0;
    // A uniformly distributed non-negative number.
    virtual int draw() = 0;
};

// A Lehmer generator reseeded with the time of day (UTC) in milliseconds.
// Reseeding is a single store, so the effect pass can reseed per step.
class ClockRandomSource : public RandomSource
{
public:
    void reseed() override;
    int draw() override;

private:
    std::minstd_rand m_generator;
};
