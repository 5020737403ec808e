#pragma once
// The Ebonet mouse's lighting: eight LEDs, set by ten 8-byte feature reports.
// Every call writes to the device: call it from the link's own thread.

#include "reportlink.h"

class EbonetMouseUsb : public ReportLink
{
public:
    EbonetMouseUsb();
    // LEDs 0..7: seven zone reports, then LED 0's colour as the three base
    // channels. Colours clamped to 0..255.
    void setColors(const int* red, const int* green, const int* blue);
};
