#pragma once
// The keyboard's lighting: host-controlled key colours sent as 64-byte
// packets to the lighting interface (interface 1). Keys are addressed by the
// program's own key index 0..109, which keyLedCode turns into the keyboard's
// LED code. Every call writes to the device: call it from the link's own
// thread.

#include "hidlink.h"

#include <array>
#include <cstdint>

class Q5KeyboardUsb
{
public:
    static constexpr int PacketSize = 64;
    static constexpr int KeysPerPacket = 15;
    static constexpr int GradientInputs = 12;
    static constexpr int GradientColumns = 21;
    static constexpr int BandCount = 11;

    struct Colour {
        int red, green, blue;
    };

    // The packet being filled: C0 01 count 00, then up to fifteen entries of
    // LED code, red, green, blue.
    struct KeyPacket {
        std::array<std::uint8_t, PacketSize> bytes{};
        int count = 0;
    };

    // Opens the lighting interface; 1 when open, else 0.
    int open();
    bool isOpen() const { return m_link.isOpen(); }
    // Switches the keyboard to host-controlled lighting.
    void start();

    // Adds one key to the packet (colours clamped to 0..255); a full packet (fifteen keys) goes out at once.
    void putKey(int ledCode, int red, int green, int blue);
    // Twelve colours per channel spread over 22 values; the caller releases
    // the result (delete[]).
    static int* interpolateColours(const int* in);
    // Colours the keyboard's 21 columns from the first eleven of twelve colours.
    void sendGradient(const int* red, const int* green, const int* blue);
    // Stores the bar drawing mode (0, 1 or 2; others draw nothing).
    void setBarMode(int mode);
    int barMode() const { return m_barMode; }
    // Draws eleven band levels 0..100 as bars; nothing for a null pointer.
    void sendVolumeBars(const int* levels);
    static int keyLedCode(int keyIndex);

private:
    void sendPacket(const std::array<std::uint8_t, PacketSize>& packet);
    // Sends the packet with its count, whatever it holds, and clears it.
    void flush();
    void putBarKey(int key, bool lit, const Colour& colour);
    void drawEqualiser(const int* levels);
    void drawRows(const int* levels);
    void drawMirrored(const int* levels);

    HidLink m_link;
    KeyPacket m_packet;
    int m_barMode = 0;
    // Top bar to bottom bar: magenta, blue, cyan, green, yellow, red.
    static constexpr std::array<Colour, 6> DefaultBarColours = {
        {{255, 0, 255}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}}};
    std::array<Colour, 6> m_barColours = DefaultBarColours;
};
