/*
 * Draws its whole sequence in the constructor, section by section, through the shared work frame.
 * Each section repaints every LED before it appends, so sections do not bleed into each other.
 */
#include "helloqv.h"

HelloQV::HelloQV(QObject* parent) : DemoSequence(parent)
{
    auto grey = [this](int v) {
        fill({v, v, v});
        append();
    };
    // White breathing: slow, faster, fastest.
    for (int v = 0; v <= 228; v += 19)
        grey(v);
    // The fall starts one step above the last rise value, 228, so the peak of 247 appears once.
    // Rise and fall have 13 frames each.
    for (int v = 247; v >= 19; v -= 19)
        grey(v);
    for (int round = 0; round < 2; ++round) {
        // The larger step shortens a breath to 14 frames; the last rounds take 6.
        for (int v = 0; v <= 216; v += 36)
            grey(v);
        for (int v = 252; v >= 36; v -= 36)
            grey(v);
    }
    for (int round = 0; round < 3; ++round) {
        for (int v : {0, 85, 170, 255, 170, 85})
            grey(v);
    }

    // A red runner with a two-LED tail.
    for (int k = 0; k < DezuLedCount + 2; ++k)
        runnerFrame(k, Red, {76, 0, 0}, 100, {25, 0, 0}, 100);

    for (int k = 0; k < DezuLedCount; ++k)
        pairFrame(k, Black, 0, Red, White, {255, 127, 127});

    // Each wheel colour blinks on its own LED, forward then back.
    for (int k = 0; k < DezuLedCount; ++k)
        blinkFrames(k, wheel(k), Black, 0);
    for (int k = DezuLedCount - 1; k >= 0; --k)
        blinkFrames(k, wheel(k), Black, 0);

    // Three more dark frames make a pause; the frame is appended unchanged.
    fillDark();
    for (int frame = 0; frame < 3; ++frame)
        append();

    enum Look { WheelLook, DarkLook, RedLook, WhiteLook };
    // One entry is one frame, so repeating a look sets how long it stays: the wheel shows for two
    // frames, then dark for three.
    const Look looks[] = {WheelLook, WheelLook, DarkLook, DarkLook, DarkLook, WheelLook, WheelLook,
                          DarkLook,  DarkLook,  RedLook,  RedLook,  RedLook,  RedLook,   DarkLook,
                          DarkLook,  WhiteLook, WhiteLook, WhiteLook, WhiteLook};
    for (Look look : looks) {
        switch (look) {
        case WheelLook:
            for (int led = 0; led < DezuLedCount; ++led)
                setLed(led, wheel(led));
            break;
        case DarkLook:
            fillDark();
            break;
        case RedLook:
            fill(Red);
            break;
        case WhiteLook:
            fill(White);
            break;
        }
        append();
    }

    // Every other wheel colour, turning one LED each second frame.
    for (int r = 0; r < 24; ++r) {
        for (int led = 0; led < DezuLedCount; ++led) {
            // Entries with an even index are black. At r = 1, LED 0 shows entry 1 and LED 11 wraps
            // round to the black entry 0. The 24 turns make two full rounds.
            const int entry = (r + led) % DezuLedCount;
            setLed(led, entry % 2 ? wheel(entry) : Black);
        }
        append();
        append();
    }
}
