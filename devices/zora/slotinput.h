#pragma once
// Checks of the values that reach the Zora service's slots from outside: the
// pages, the mobile application and voice commands. A box or port out of
// range drops the call, a fan-speed value out of range is clamped, a profile
// number out of range is refused; each with a log line naming the slot.

#include <QString>

namespace SlotInput {

constexpr int MaxSpeedNumber = 10;
constexpr int MaxSpeedLevel = 5;

// Box 0..15.
bool box(const char* slot, int box);
// Box 0..15 and port 0..4.
bool boxPort(const char* slot, int box, int port);
// Fan-speed number 0..10 and fan-speed level 0..5, clamped.
int speedNumber(const char* slot, int number);
int speedLevel(const char* slot, int level);
// Profile 1..5.
bool profile(const char* slot, int profile);

// Colour 0..255, brightness 0.0..1.0 and sound level 0..100, clamped.
int colour(const char* slot, int value);
float brightness(const char* slot, float value);
int volume(const char* slot, int value);
// Twelve characters "0" or "1": a missing character counts as "0", any
// character other than "1" as "0", and characters beyond the twelfth are cut.
QString ledMask(const char* slot, const QString& mask);

} // namespace SlotInput
