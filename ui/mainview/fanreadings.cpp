/*
 * Keeps the last speed report and duty per box and fan in fixed tables, with inTable guarding each
 * access by box and fan.
 */
#include "fanreadings.h"

#include <algorithm>
#include <iterator>

namespace {

bool inTable(int box, int fan)
{
    return box >= 0 && box < BoxCount && fan >= 0 && fan < FanReadings::FanCount;
}

} // namespace

FanReadings::FanReadings()
{
    for (auto& box : m_duties)
        std::fill(std::begin(box), std::end(box), -1);
}

void FanReadings::record(int box, int fan, int rpm, bool stopped)
{
    if (inTable(box, fan))
        m_readings[box][fan] = Reading{rpm, stopped};
}

std::optional<FanReadings::Reading> FanReadings::last(int box, int fan) const
{
    if (!inTable(box, fan))
        return std::nullopt;
    return m_readings[box][fan];
}

void FanReadings::recordDuty(int box, int fan, int duty)
{
    // A duty outside 0 to 100 is stored as -1, so 120 erases an earlier 60 and reads as unknown.
    if (inTable(box, fan))
        m_duties[box][fan] = duty >= 0 && duty <= 100 ? duty : -1;
}

int FanReadings::duty(int box, int fan) const
{
    return inTable(box, fan) ? m_duties[box][fan] : -1;
}
