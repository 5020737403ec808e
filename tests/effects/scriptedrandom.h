#pragma once
// A random source for tests: hands out the scripted draws, then a filler of 1
// (odd, and no multiple of the chances the effects test for), and counts the
// reseeds.

#include "effects/randomsource.h"

#include <deque>

class ScriptedRandom : public RandomSource
{
public:
    void reseed() override { ++reseeds; }
    int draw() override
    {
        if (script.empty())
            return 1;
        const int value = script.front();
        script.pop_front();
        return value;
    }

    std::deque<int> script;
    int reseeds = 0;
};
