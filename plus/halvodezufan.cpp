/*
 * Holds the colours of one port in two sets: stored ones and output ones. Both start as the colour
 * wheel, and the output can then be filled with one colour or reset from the stored set.
 */
#include "halvodezufan.h"

HalvoDezuFan::HalvoDezuFan()
{
    for (int k = 0; k < DezuLedCount; ++k) {
        rColor[k] = outR[k] = ColorWheel::red[k];
        gColor[k] = outG[k] = ColorWheel::green[k];
        bColor[k] = outB[k] = ColorWheel::blue[k];
    }
    // The stored arrays have one entry beyond the LEDs, which starts red.
    rColor[DezuLedCount] = 255;
    gColor[DezuLedCount] = 0;
    bColor[DezuLedCount] = 0;
    for (float& b : bright)
        b = 1.0f;
}

void HalvoDezuFan::fillOutput(int red, int green, int blue)
{
    for (int k = 0; k < DezuLedCount; ++k) {
        outR[k] = red;
        outG[k] = green;
        outB[k] = blue;
    }
}

void HalvoDezuFan::outputStoredColors()
{
    for (int k = 0; k < DezuLedCount; ++k) {
        outR[k] = rColor[k];
        outG[k] = gColor[k];
        outB[k] = bColor[k];
    }
}
