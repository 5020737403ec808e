#pragma once
// The Mordal mouse's lighting: ten LEDs, set by ten 8-byte feature reports.
// Every call writes to the device: call it from the link's own thread.

#include "reportlink.h"

class MordalMouseUsb : public ReportLink
{
public:
    MordalMouseUsb();
    // LEDs 0..9: eight zone reports, then the groups 8 (LED 5) and 9 (LED 0).
    // Colours clamped to 0..255.
    void setColors(const int* red, const int* green, const int* blue);
};
