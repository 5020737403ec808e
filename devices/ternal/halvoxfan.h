#pragma once
// One fan of a Ternal box: what the user chose for it and the output colours
// its next frame sends. A fan has three rings of 12 LEDs; the arrays hold 180
// LEDs for the long fan type. Every field is read and written from more than
// one thread (commands in the graphical thread, effect passes, the worker's
// output pass), so each value is atomic on its own; a frame may combine
// elements of two passes.

#include "settings/types.h"

#include <QString>

#include <atomic>

// Fan types of a Ternal port.
enum HalvoXFanType { XFT_Ternal = 0, XFT_Pelk = 1, XFT_Long = 2 };

class HalvoXFan
{
public:
    static constexpr int LedSlots = 180;
    static constexpr int RingCount = 3;
    static constexpr int RingLeds = 12;
    static constexpr int RainbowLength = 36;     // the default rainbow repeats every 36 LEDs
    static constexpr int LightModeCount = 29;

    HalvoXFan();
    HalvoXFan(const HalvoXFan&) = delete;
    HalvoXFan& operator=(const HalvoXFan&) = delete;

    // LEDs of a fan type: 30, 18 or 180; -1 for another type.
    static int ledCountOf(int fanType);
    // Red, green, blue of LED k of the default rainbow.
    static int rainbowRed(int k);
    static int rainbowGreen(int k);
    static int rainbowBlue(int k);

    std::atomic<int> fanType{XFT_Ternal};
    bool reservedA = false;
    std::atomic<int> fanSpeed_Per{5};           // fan-speed level 0..5
    std::atomic<int> fanSpeed_Num{10};          // fan-speed number 0..10
    std::atomic<int> speedMode{SM_Performance};
    std::atomic<bool> monitor{true};            // watched for a stopped fan; default frame at exit
    bool reservedB = false;
    std::atomic<bool> warned{false};            // stopped-fan report given, no turning speed since
    std::atomic<bool> isOpenPWM{false};         // the duty follows the CPU temperature
    std::atomic<int> colorMode[RingCount];
    std::atomic<int> lightMode[RingCount];
    std::atomic<int> lightSpeed[RingCount];
    std::atomic<int> red[LedSlots];
    std::atomic<int> green[LedSlots];
    std::atomic<int> blue[LedSlots];
    std::atomic<float> brightness[LedSlots];
    std::atomic<int> singleRed[RingCount];
    std::atomic<int> singleGreen[RingCount];
    std::atomic<int> singleBlue[RingCount];
    std::atomic<float> singleBrightness[RingCount];
    std::atomic<int> ledCount{30};
    std::atomic<bool> readSpeedPending{false};  // the next output pass queries the speed
    std::atomic<bool> speedAsked{false};        // a speed query went out since the box was opened
    std::atomic<bool> speedDirty{false};        // the next output pass sends the duty
    std::atomic<int> fanSpeedPercent{0};        // duty of a temperature-controlled fan
    std::atomic<bool> isTurnOffLed{false};
    std::atomic<bool> turnOffPending{false};    // the next output pass sends one black frame
    QString fanName;                            // graphical thread only
    std::atomic<int> weatherValue{0};
    std::atomic<int> outRed[LedSlots];
    std::atomic<int> outGreen[LedSlots];
    std::atomic<int> outBlue[LedSlots];
    std::atomic<int> effectTick{0};             // 0..95, advanced by each effect pass

    // Effect state: one flag per software effect, indexed by light mode.
    std::atomic<bool> effectFlags[LightModeCount];

    // Copies of a fan's arrays, for receivers that take plain pointers.
    void copyOutput(int* r, int* g, int* b, int count = LedSlots) const;
};

// Copies `count` values into an atomic array.
template <class T, class U>
void storeValues(std::atomic<T>* dst, const U* src, int count)
{
    for (int k = 0; k < count; ++k)
        dst[k] = T(src[k]);
}

template <class T, class U>
void loadValues(U* dst, const std::atomic<T>* src, int count)
{
    for (int k = 0; k < count; ++k)
        dst[k] = U(src[k].load(std::memory_order_relaxed));
}
