/*
 * Gives a port its start colours and fills the outputs of its next frame. The output methods
 * overwrite outR, outG and outB, while the stored colours and brightness are only read.
 */
#include "halvodezufan.h"

#include "halvodezuhid.h"

HalvoDezuFan::HalvoDezuFan()
{
    for (int k = 0; k < DezuLedCount; ++k) {
        rColor[k] = outR[k] = ColorWheel::red[k];
        gColor[k] = outG[k] = ColorWheel::green[k];
        bColor[k] = outB[k] = ColorWheel::blue[k];
    }
    // The single-colour slot starts as red, like singleR, singleG and singleB.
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

void HalvoDezuFan::outputLitColors(bool sixLedTwice)
{
    const auto light = [this](int out, int led) {
        outR[out] = scaledColour(rColor[led], bright[led]);
        outG[out] = scaledColour(gColor[led], bright[led]);
        outB[out] = scaledColour(bColor[led], bright[led]);
    };
    if (fanType != DFT_FrennelHalvoRGB) {
        for (int k = 0; k < DezuLedCount; ++k)
            light(k, k);
        return;
    }
    constexpr int half = DezuLedCount / 2;
    for (int m = 0; m < half; ++m) {
        // Output 0 takes LED 1 and output 5 takes LED 11. When the six are repeated, outputs 6 and
        // 11 take those same two LEDs.
        light(m, 2 * m + 1);
        if (sixLedTwice)
            light(m + half, 2 * m + 1);
    }
}
