#pragma once
// Checks of the values that reach the Zora service's slots from outside: the
// pages, the mobile application and voice commands. A box or port out of
// range drops the call, a fan-speed value out of range is clamped, a profile
// number out of range is refused; each with a log line naming the slot.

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

} // namespace SlotInput
