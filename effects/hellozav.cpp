/*
 * Draws red comets, pairs, pulses and flashes in its constructor, all on one work frame and one
 * set of comet positions.
 */
#include "hellozav.h"

HelloZAV::HelloZAV(QObject* parent) : DemoSequence(parent)
{
    for (int step = 0; step < 24; ++step)
        cometFrame(3, Red, 100, {Black, Black, Black});
    for (int k = 0; k < DezuLedCount; ++k)
        pairFrame(k, Black, 100, Red, Red, Red);

    for (int round = 0; round < 2; ++round) {
        for (int r = 0; r <= 228; r += 19) {
            fill({r, 0, 0});
            append();
        }
        // The fall starts at 156, well below the 228 the rise ended on, so the pulse drops sharply
        // before it fades to 12.
        for (int r = 156; r >= 12; r -= 12) {
            fill({r, 0, 0});
            append();
        }
    }

    for (int frame = 0; frame < 8; ++frame) {
        if (frame % 4 < 2)
            fillDark();
        else
            fill(Red);
        append();
    }

    // The head goes on from where the first comet stopped.
    for (int step = 0; step < 24; ++step)
        fadingCometFrame(Black, 0, Red);
}
