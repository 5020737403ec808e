#include "welcometovov.h"

WelcomeToVOV::WelcomeToVOV(QObject* parent) : DemoSequence(parent)
{
    // A comet in the wheel colours of the LEDs it passes.
    for (int step = 0; step < 24; ++step) {
        moveComet(5);
        fill(Black);
        for (int k = 0; k < 6; ++k)
            setLed(cometPosition[k], tailShade(wheel(cometPosition[k]), k));
        append();
    }

    // Red, blue and white thirds, drawn LED by LED over the last comet frame.
    auto third = [](int entry) { return entry < 4 ? Red : entry < 8 ? Blue : White; };
    for (int k = 0; k < DezuLedCount; ++k) {
        setLed(k, third(k));
        append();
    }

    // The thirds turn.
    for (int r = 0; r < 24; ++r) {
        for (int led = 0; led < DezuLedCount; ++led)
            setLed(led, third(DezuLedCount - 1 - (r + led) % DezuLedCount));
        append();
    }
}
