#include "qvnumberone.h"

QVNumberOne::QVNumberOne(QObject* parent) : DemoSequence(parent)
{
    // Two opposite LEDs at full colour, the rest of the wheel at a tenth.
    for (int k = 0; k < DezuLedCount; ++k) {
        const int opposite = (k + 6) % DezuLedCount;
        for (int led = 0; led < DezuLedCount; ++led) {
            const Color full = wheel(led);
            if (led == k || led == opposite)
                setLed(led, full);
            else
                setLed(led, {int(full.red * 0.1f), int(full.green * 0.1f), int(full.blue * 0.1f)});
        }
        append();
    }

    for (int m = 0; m < DezuLedCount; ++m) {
        fillDark();
        setLed(m, wheel(m));
        setLed(DezuLedCount - 1 - m, wheel(DezuLedCount - 1 - m));
        append();
    }

    // LEDs fall from the top one after another and pile up from LED 0.
    fillDark();
    for (int k = 0; k < DezuLedCount; ++k) {
        for (int j = DezuLedCount - 1; j >= k; --j) {
            setLed(j, wheel(j));
            setDark(j + 1);
            append();
        }
    }
}
