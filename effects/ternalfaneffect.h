#pragma once
// The effect state of one Ternal fan as the effect engine sees it: a copy of
// the fan's light settings, the effect flags and counters, and the frame the
// effects draw. The engine works on plain values; whoever owns the fan
// record copies the settings in before a reset or a step and the frame out
// afterwards, so one owner works on the state at a time.
//
// Geometry: fan types 0 (30 LEDs) and 1 (18 LEDs) are three rings of twelve
// frame positions, ring r at 12r..12r+11; ring 2 of type 0 and ring 1 of
// type 1 have only six LEDs. Type 2 is one chain of 180 LEDs.

#include <vector>

class TernalFanEffect
{
public:
    static constexpr int Slots = 180;
    static constexpr int Rings = 3;
    static constexpr int RingLeds = 12;
    static constexpr int RingPositions = 36;   // frame positions of a ring fan
    static constexpr int SixRingLeds = 6;
    static constexpr int ModeCount = 29;       // light modes 0..28
    static constexpr int MaxTick = 95;
    static constexpr int LongType = 2;

    TernalFanEffect();

    // Light settings (copied from the fan record).
    int fanType = 0;
    int ledCount = 30;
    int colorMode[Rings] = {0, 0, 0};
    int lightMode[Rings] = {0, 0, 0};
    int lightSpeed[Rings] = {2, 0, 0};
    int RColor[Slots];
    int GColor[Slots];
    int BColor[Slots];
    float Bright[Slots];
    int singleRValue[Rings] = {255, 255, 255};
    int singleGValue[Rings] = {0, 0, 0};
    int singleBValue[Rings] = {0, 0, 0};
    float singleBrValue[Rings] = {1.0f, 1.0f, 1.0f};
    bool isTurnOffLed = false;

    // The light mode in effect for each ring after Copy Color; the engine
    // fills it before every reset and step.
    int effectiveMode[Rings] = {0, 0, 0};

    // Effect flags, indexed by light mode (8..10 the Sound Control flags,
    // 11..13 the Mobile flags; 7 and 20 are never set).
    bool flags[ModeCount] = {};
    int effectTick = 0;

    int flowIndex[Rings] = {0, 0, 0};
    std::vector<int> flowOrder;
    std::vector<int> spectrumRingList;
    std::vector<int> rippleCountList;
    bool blinkOn[Rings] = {false, false, false};
    int pulseCounter[Rings] = {0, 0, 0};
    std::vector<int> waveRingList;
    int crossPosition[Rings] = {0, 0, 0};
    std::vector<int> fireflyLedList;
    std::vector<float> fireflyPhaseList;
    int fireflyCount[Rings] = {0, 0, 0};
    int heartbeatCounter[Rings] = {0, 0, 0};
    int stackPosition = 0;
    std::vector<int> stackList;
    std::vector<int> sunnyPath;
    int sunnyPosition[Rings] = {0, 0, 0};

    // The frame that is sent.
    int outR[Slots] = {};
    int outG[Slots] = {};
    int outB[Slots] = {};

    // Geometry.
    bool isLong() const { return fanType == LongType; }
    int ringCount() const { return fanType == 1 ? 2 : 3; }
    // Ring 2 of type 0, ring 1 of type 1.
    bool isSixRing(int ring) const { return ring == (fanType == 1 ? 1 : 2); }
    int ringLength(int ring) const { return isSixRing(ring) ? SixRingLeds : RingLeds; }
    // `ledCount` held inside the frame, never 0.
    int chainLength() const;
    // The ring of a position 0..35: 0 below 12, 2 from 24, 1 between.
    static int ringOf(int pos) { return pos < RingLeds ? 0 : pos >= 2 * RingLeds ? 2 : 1; }

    // Pace: a ring's speed held to 0..3, and whether this tick runs a step
    // paced every `period` ticks.
    int speed(int ring) const;
    bool paced(int period) const { return effectTick % period == 0; }
    bool pacedBySpeed(int ring) const { return paced(speed(ring) + 1); }

    bool isMode(int ring, int mode) const { return effectiveMode[ring] == mode; }
    bool anyRing(int mode) const;
    bool allRings(int mode) const;

    // The static colour of position `pos` in ring `ring` times `level`:
    // RGB the position's colour times its brightness, Single the ring's
    // single colour times its brightness. False for OFF.
    bool staticColour(int pos, int ring, float level, int& r, int& g, int& b) const;
    // Lights `pos` in its static colour (OFF leaves it); true when drawn.
    bool paintStatic(int pos, int ring, float level = 1.0f);
    // The position's own colour times its brightness, whatever the colour mode.
    void paintOwnColour(int pos, int from);
    void fillRingStatic(int ring, float level = 1.0f);
    void setColour(int pos, int r, int g, int b);
    void blacken(int first, int last);
    void blackenRing(int ring) { blacken(ring * RingLeds, ring * RingLeds + RingLeds - 1); }
    // Every position moves one forward within first..last; the last wraps to first.
    void rotate(int first, int last);
};
