#include "hellovaziroz.h"

HelloVAZIROZ::HelloVAZIROZ(QObject* parent) : DemoSequence(parent)
{
    for (int step = 0; step < 24; ++step)
        fadingCometFrame(White, 100, Red);
    for (int step = 0; step < 24; ++step)
        cometFrame(3, Red, 100, {Black, Black, Black});

    // A red LED blinks its way round a white ring, forward then back.
    for (int k = 0; k < DezuLedCount; ++k)
        blinkFrames(k, Red, White, 100);
    for (int k = DezuLedCount - 1; k >= 0; --k)
        blinkFrames(k, Red, White, 100);
}
