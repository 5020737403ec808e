#include "hellodedaridu.h"

HelloDedaridu::HelloDedaridu(QObject* parent) : DemoSequence(parent)
{
    const Color amber{255, 97, 0};
    for (int step = 0; step < 24; ++step)
        fadingCometFrame(Black, 100, amber);
    for (int k = 0; k < DezuLedCount; ++k)
        pairFrame(k, Black, 100, amber, Blue, {127, 48, 127});

    // Two black frames, then two frames of orange and blue LEDs, three times.
    for (int frame = 0; frame < 12; ++frame) {
        if (frame % 4 < 2) {
            fill(Black);
        } else {
            for (int led = 0; led < DezuLedCount; ++led)
                setLed(led, led % 2 ? Blue : Orange);
        }
        append();
    }
}
