#pragma once
// What the hot keys of a maker keyboard change on a Zora port.

class HalvoDezuFan;

namespace ZoraHotKey {

// The boxes a hot-key command acts on.
enum class Boxes {
    None,           // a command it does not know
    PresentZora,    // Zora controllers on USB HID that are present
    Driven,         // connected Zora boxes on USB HID and every Vyk box
};

Boxes boxesOf(int command);

// Commands 0 to 6 on one port: brightness up and down, light speed up and
// down, colour mode and LEDs on/off, and the two light-mode sets. A value a
// command does not know changes nothing. Command 7 (profile) is the service's.
void apply(HalvoDezuFan& port, int command, int value);

} // namespace ZoraHotKey
