/*
 * Keeps readings in a fixed table by box and fan; both methods test the indexes first, so the
 * array is not overrun.
 */
#include "fanspeedmemory.h"

namespace {

bool inTable(int box, int fan)
{
    return box >= 0 && box < BoxCount && fan >= 0 && fan < FanSpeedMemory::FanCount;
}

} // namespace

void FanSpeedMemory::remember(int box, int fan, int rpm)
{
    if (inTable(box, fan))
        m_readings[box][fan] = {true, rpm};
}

FanSpeedMemory::Reading FanSpeedMemory::last(int box, int fan) const
{
    return inTable(box, fan) ? m_readings[box][fan] : Reading();
}
