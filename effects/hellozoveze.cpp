#include "hellozoveze.h"

HelloZoveze::HelloZoveze(QObject* parent) : DemoSequence(parent)
{
    // A green LED blinks its way round, forward then back.
    for (int k = 0; k < DezuLedCount; ++k)
        blinkFrames(k, Green, Black, 0);
    for (int k = DezuLedCount - 1; k >= 0; --k)
        blinkFrames(k, Green, Black, 0);

    // A short green comet that dims its tail through the brightness.
    for (int k = 0; k < DezuLedCount + 2; ++k)
        runnerFrame(k, Green, {0, 76, 0}, 50, {0, 25, 0}, 25);

    for (int step = 0; step < 24; ++step)
        cometFrame(3, Green, 100, {Black, Black, Black});
}
