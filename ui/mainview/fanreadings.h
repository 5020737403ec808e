#pragma once
// The last speed report of every fan of every box, whether it showed a
// stopped fan, and the duty the fan was last given. The services report a stop once and the main view shows the
// reports of the selected box only; a page set shared by all boxes of a
// family takes the selected box's last readings from here when it shows
// that box. Any family's pages can use it: the keys are box and fan index.

#include "settings/types.h"

#include <optional>

class FanReadings
{
public:
    FanReadings();

    static constexpr int FanCount = DezuPortCount;

    struct Reading {
        int rpm = 0;
        bool stopped = false;   // the report raised the stopped-fan look
    };

    // Keeps a report; box or fan outside the table is ignored.
    void record(int box, int fan, int rpm, bool stopped);
    // The last report of the fan, none when it never reported.
    std::optional<Reading> last(int box, int fan) const;

    // The duty in percent the fan was last given; -1 when none is known.
    void recordDuty(int box, int fan, int duty);
    int duty(int box, int fan) const;

private:
    std::optional<Reading> m_readings[BoxCount][FanCount];
    int m_duties[BoxCount][FanCount];
};
