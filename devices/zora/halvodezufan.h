#pragma once
// One port of a Zora or Vyk box: what the user chose for it, and (from
// ZoraEffectState) the effect state and the output colours its next LED frame
// sends.

#include "effects/zoraeffectport.h"
#include "settings/types.h"

#include <QString>

class HalvoDezuFan : public ZoraEffectState
{
public:
    // Twelve LEDs and element 12, the single-colour slot.
    static constexpr int ColorSlots = DezuLedCount + 1;

    HalvoDezuFan();

    int fanType = DFT_HalvoZora;        // DezuFanType of the device on the port
    int Speed_Per = 5;                  // fan-speed level 0..5
    int Speed_Num = 10;                 // fan-speed number 0..10
    int SpeedMode = SM_Performance;
    bool monitor = true;                // watched for the stopped-fan warning
    bool warned = false;                // a stopped-fan warning is raised
    bool pwm = true;                    // the duty follows the CPU temperature
    int colorMode = CM_RGB;
    int lightMode = LM_Flow;
    int lightSpeed = LS_Extreme;
    int copiedLightMode = LM_Flow;      // Copy Color: port 0's mode as last copied

    int rColor[ColorSlots];
    int gColor[ColorSlots];
    int bColor[ColorSlots];
    float bright[ColorSlots];           // 0.0..1.0 per LED
    int singleR = 255;
    int singleG = 0;
    int singleB = 0;
    float singleBright = 1.0f;
    bool isTurnOffLed = true;
    QString selectLED = QStringLiteral("000000000000");
    QString fanName;

    // Sets all twelve output colours to one colour.
    void fillOutput(int red, int green, int blue);
    // Output = the stored colours, brightness not applied.
    void outputStoredColors();
    // Output = each stored colour times its brightness. A six-LED device
    // (Frennel Halvo RGB) takes the odd LEDs as outputs 0 to 5, and also as
    // outputs 6 to 11 when `sixLedTwice` is set; otherwise its outputs 6 to 11
    // keep their values.
    void outputLitColors(bool sixLedTwice);
};
