#pragma once
// The headset's lighting: one colour, set by two output reports 0xFF of 16 bytes.
// Every call writes to the device: call it from the link's own thread.

#include "reportlink.h"

class TalvinHeadsetUsb : public ReportLink
{
public:
    TalvinHeadsetUsb();
    // Sets the headset's one colour (clamped to 0..255).
    void setColor(int red, int green, int blue);
};
