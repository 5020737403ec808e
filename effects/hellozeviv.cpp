/*
 * Draws pairs with a black frame after each, then a blue swell, all in its constructor.
 */
#include "hellozeviv.h"

HelloZeviv::HelloZeviv(QObject* parent) : DemoSequence(parent)
{
    for (int k = 0; k < DezuLedCount; ++k) {
        pairFrame(k, Black, 100, Blue, White, {127, 127, 255});
        fill(Black);
        append();
    }

    // Blue swells up, falls back and stays.
    for (int b = 0; b <= 228; b += 12) {
        fill({0, 0, b});
        append();
    }
    for (int b = 240; b >= 12; b -= 12) {
        fill({0, 0, b});
        append();
    }
    // The fade ends at 12, then blue jumps to 255 and holds for six frames.
    fill(Blue);
    for (int frame = 0; frame < 6; ++frame)
        append();
}
