#pragma once
// Shared set-up of the first-generation service tests: a clean simulated USB
// world, presence maps, process-wide values and data folder.

#include "ternal/halvocommandhelper.h"

#include "reportbytes.h"
#include "simfirstgen.h"

#include "effects/randomsource.h"
#include "settings/globals.h"
#include "settings/inihelper.h"

#include <QDir>
#include <QLoggingCategory>

#include <deque>

using simusb::SimFirstGen;
using Led = SimFirstGen::Led;

inline void resetFirstGenWorld()
{
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    simusb::reset();
    simusb::setBlockingReadLimit(2000);
    checkHalvo.reset();
    checkControllerStr.reset();
    SelectBoxIndex = 0;
    MainSettings::resetToDefaults();
    powerType = 0;
    computerVolumeValue = preComputerVolumeValue = 100;
    mobileVolumeValue = preMobileVolumeValue = 100;
    QDir(IniHelper::dataFolder()).removeRecursively();
}

// A fan lit in one colour at full brightness, its duty by level.
inline void setLit(HalvoFan& f, int lightMode, int red, int green, int blue)
{
    f.lightMode = lightMode;
    f.isTurnOffLed = false;
    f.rColor = red;
    f.gColor = green;
    f.bColor = blue;
    f.brightness = 1.0f;
}

// Hands out the listed numbers in turn.
class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(std::deque<int> numbers) : m_numbers(std::move(numbers)) {}
    void reseed() override { ++reseeds; }
    int draw() override
    {
        if (m_numbers.empty())
            return 0;
        const int n = m_numbers.front();
        m_numbers.pop_front();
        return n;
    }
    int reseeds = 0;

private:
    std::deque<int> m_numbers;
};
