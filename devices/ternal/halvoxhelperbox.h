#pragma once
// The Ternal service's own box records. They repeat the head of the box
// workers' records; only the effect hand-over slot writes them.

#include "halvoxfan.h"

#include "settings/types.h"

struct HalvoXHelperFan {
    int fanType = XFT_Ternal;
    int speedLevel = 5;
    int speedNumber = 10;
    int speedMode = SM_Performance;
    bool monitor = true;
    bool pwm = true;
    int colorMode[HalvoXFan::RingCount] = {CM_RGB, CM_RGB, CM_RGB};
    int lightMode[HalvoXFan::RingCount] = {LM_FullLighted, LM_Flow, LM_Flow};
    int lightSpeed[HalvoXFan::RingCount] = {LS_Normal, LS_Extreme, LS_Extreme};
    // The second colour set: the rainbow once (LEDs 0..35), then 0.
    int secondRed[HalvoXFan::LedSlots] = {};
    int secondGreen[HalvoXFan::LedSlots] = {};
    int secondBlue[HalvoXFan::LedSlots] = {};
    int effectValue = 0;       // the one effect-state int the hand-over writes

    HalvoXHelperFan()
    {
        for (int k = 0; k < HalvoXFan::RainbowLength; ++k) {
            secondRed[k] = HalvoXFan::rainbowRed(k);
            secondGreen[k] = HalvoXFan::rainbowGreen(k);
            secondBlue[k] = HalvoXFan::rainbowBlue(k);
        }
    }
};

struct HalvoXHelperBox {
    bool opened = false;
    int profile = 1;
    int profileIndex = 1;
    HalvoXHelperFan fans[5];
};
