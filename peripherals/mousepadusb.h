#pragma once
// The mouse pad's lighting: nine zones, one 8-byte feature report each, with a
// pause of 3 ms after each that the pad needs between reports.
// Every call writes to the device: call it from the link's own thread.

#include "reportlink.h"

class MousePadUsb : public ReportLink
{
public:
    MousePadUsb();
    // LEDs 0..8, one zone each. Colours clamped to 0..255.
    void setColors(const int* red, const int* green, const int* blue);
};
