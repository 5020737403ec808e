#include "hellozuz.h"

HelloZUZ::HelloZUZ(QObject* parent) : DemoSequence(parent)
{
    fillDark();
    append();

    // Orange checkers that swap every second frame.
    for (int p = 0; p < 24; ++p) {
        for (int led = 0; led < DezuLedCount; ++led) {
            if ((led + p) % 2 == 0)
                setLed(led, Orange);
            else
                setDark(led);
        }
        append();
        append();
    }

    // A green, then an orange comet, each step flashing over a dark frame.
    for (Color head : {Green, Orange}) {
        for (int step = 0; step < 12; ++step) {
            fadingCometFrame(Black, 0, head);
            fillDark();
            append();
        }
    }

    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < DezuLedCount; ++k)
            pairFrame(k, Black, 0, Orange, Green, {127, 175, 0});

    // Pulse: odd LEDs green-gold, even LEDs green.
    auto pulseFrame = [this](int v, int g) {
        for (int led = 0; led < DezuLedCount; ++led)
            setLed(led, led % 2 ? Color{v, g, 0} : Color{0, v, 0});
        append();
    };
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 13; ++i)
            pulseFrame(19 * i, 7 * i);
        for (int i = 0; i < 13; ++i)
            pulseFrame(156 - 12 * i, 52 - 4 * i);
    }
}
