#pragma once
// The last speed reported for every fan of every box. The services report a
// stopped fan once, and the main view shows reports of the selected box
// only, so a page shared between boxes is given the selected box's last
// reading from here when it turns to that box.

#include "settings/types.h"

class FanSpeedMemory
{
public:
    static constexpr int FanCount = DezuPortCount;

    struct Reading {
        bool known = false;   // a report came since the start
        int rpm = 0;          // 0 or less: stopped
    };

    // Ignored for a box or fan outside the table.
    void remember(int box, int fan, int rpm);
    // An empty reading for a box or fan outside the table.
    Reading last(int box, int fan) const;

private:
    Reading m_readings[BoxCount][FanCount];
};
