#include "randomsource.h"

#include <QDateTime>

RandomSource::~RandomSource() = default;

void ClockRandomSource::reseed()
{
    // The time of day in milliseconds, taken from the clock without the
    // time-zone lookup of a local time, which would cost more than the step.
    constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;
    m_generator.seed(std::uint32_t(QDateTime::currentMSecsSinceEpoch() % msecsPerDay));
}

int ClockRandomSource::draw()
{
    return int(m_generator() & 0x7fffffffu);
}
