#pragma once
// Light modes that run one effect across the Zora ports and the peripherals
// together: Shooting Star (a bright streak of three LEDs travels LED by LED
// through every port in the mode and on into the peripherals), Black Hole (a
// dark streak travels the same way through lit LEDs) and Twinkle (whole
// ports and peripherals light and darken one after the other); and the
// Aurora frame of a port.
//
// ZoraChase keeps the two ordered device lists and walks them one entry per
// meteor tick. It reads and writes the ports and sends the frames through a
// ZoraChaseDevices that its owner provides. A step allocates nothing; a
// rebuild reuses the lists' storage.

#include "settings/types.h"

#include <vector>

// Who a list entry is: a Zora port or a peripheral.
enum ChaseDevice {
    CD_ZoraPort = 0,
    CD_PowerSupply = 1,
    CD_Keyboard = 2,
    CD_Headset = 3,
    CD_EbonetMouse = 4,
    CD_MordalMouse = 5,
    CD_MousePad = 6,
};

// One entry of the chase and twinkle lists.
struct EffectDeviceEntry {
    int deviceType = CD_ZoraPort;
    int boxIndex = -1;                  // the box of a Zora port, -1 for a peripheral
    int fanIndex = -1;                  // the port of a Zora port, -1 for a peripheral
    int ledIndex = -1;                  // chase: the LED (-1 the headset); twinkle: 1 light, 0 dark

    bool operator==(const EffectDeviceEntry& o) const
    {
        return deviceType == o.deviceType && boxIndex == o.boxIndex && fanIndex == o.fanIndex
               && ledIndex == o.ledIndex;
    }
};

// What the chase reads of one Zora port, and where it writes the port's
// twelve output colours. The pointers are valid during the call only.
struct ChasePort {
    bool connected = false;             // the port's box is connected
    int lightMode = 0;                  // Copy Color resolved to port 0's mode
    int fanType = DFT_HalvoZora;
    int colorMode = CM_RGB;
    const int* rColor = nullptr;        // the twelve stored colours
    const int* gColor = nullptr;
    const int* bColor = nullptr;
    int singleR = 0;
    int singleG = 0;
    int singleB = 0;
    int* outR = nullptr;                // the twelve output colours; null: no such port
    int* outG = nullptr;
    int* outB = nullptr;
};

// The ports and peripheral links a chase step works on.
class ZoraChaseDevices
{
public:
    virtual ~ZoraChaseDevices() = default;
    // Any box and port; outR is null for indexes outside the records.
    virtual ChasePort port(int box, int port) = 0;
    // The port's output colours to its controller.
    virtual void sendPort(int box, int port) = 0;
    // An all-dark frame to the port.
    virtual void turnOffPort(int box, int port) = 0;
    // Power supply LED frame (mode 0), keyboard gradient, headset colour.
    virtual void sendPowerSupply(const int* red, const int* green, const int* blue, const float* brightness) = 0;
    virtual void sendKeyboard(const int* red, const int* green, const int* blue) = 0;
    virtual void sendHeadset(int red, int green, int blue) = 0;
};

class ZoraChase
{
public:
    static constexpr int WindowSize = 4;

    // The peripherals that take part: connected (the power supply: its sync
    // setting alone) and switched to follow the lighting.
    struct Peripherals {
        bool powerSupply = false;
        bool keyboard = false;
        bool headset = false;
        bool ebonetMouse = false;
        bool mordalMouse = false;
        bool mousePad = false;
    };

    // LEDs of a peripheral in the lists.
    static int ledCount(int device);

    // Rebuilds both lists from the ports of boxes 0..15 and the peripherals;
    // the peripherals join by the light mode of port 0 of `selectedBox`.
    // Restarts both walks and the window. Logs every entry.
    void rebuild(ZoraChaseDevices& devices, int selectedBox, const Peripherals& peripherals);

    // One meteor tick: a chase step when the chase list has more than four
    // entries, a twinkle step when the twinkle list has any.
    void tick(ZoraChaseDevices& devices, int selectedBox);
    void chaseStep(ZoraChaseDevices& devices, int selectedBox);
    void twinkleStep(ZoraChaseDevices& devices, int selectedBox);

    const std::vector<EffectDeviceEntry>& chaseList() const { return m_chase; }
    const std::vector<EffectDeviceEntry>& twinkleList() const { return m_twinkle; }
    const EffectDeviceEntry* window() const { return m_window; }
    int chaseIndex() const { return m_chaseIndex; }
    int twinkleIndex() const { return m_twinkleIndex; }

private:
    // Peripheral colour buffers of one step, black at its start.
    struct Buffers {
        int psuR[DezuLedCount], psuG[DezuLedCount], psuB[DezuLedCount];
        float psuBright[DezuLedCount];
        int keyR[DezuLedCount], keyG[DezuLedCount], keyB[DezuLedCount];
        int headR, headG, headB;
        int miceR[10], miceG[10], miceB[10];
        int padR[9], padG[9], padB[9];
        void clear();
        // The colour arrays of a peripheral; false for a Zora port.
        bool of(int device, int*& red, int*& green, int*& blue);
    };

    void sendEntry(ZoraChaseDevices& devices, const EffectDeviceEntry& e);

    std::vector<EffectDeviceEntry> m_chase;
    std::vector<EffectDeviceEntry> m_twinkle;
    EffectDeviceEntry m_window[WindowSize];
    int m_chaseIndex = 0;
    int m_twinkleIndex = 0;
    Buffers m_buffers{};
};

// Aurora (light mode 19): the twelve output colours of port `port` (0..4)
// from its seven-entry slice 7 * port .. 7 * port + 6 of the three 35-entry
// colour tables. Red comes from the second table, green from the first and
// blue from the third.
void zoraAuroraFrame(int port, const int* first, const int* second, const int* third, int* outR, int* outG,
                     int* outB);
