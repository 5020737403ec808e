#pragma once
// One fan port of a first-generation box: one colour, a speed level and the
// watch and warning flags.

#include "settings/types.h"

#include <QString>

struct HalvoFan {
    int speedLevel = 5;                 // 0..5, 20 % a step
    int speedMode = SM_Performance;
    bool monitor = true;                // speed polled, stop reported, temperature drives it
    bool warningShown = false;          // the stop of this fan has been reported
    bool pwm = true;                    // the duty follows the CPU temperature
    int lightMode = HLM_Static;         // a HalvoLightMode
    int rColor = 255;
    int gColor = 0;
    int bColor = 0;
    float brightness = 1.0f;
    bool isTurnOffLed = true;           // the LEDs are switched off
    QString name;
};
