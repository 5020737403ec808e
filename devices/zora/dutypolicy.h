#pragma once
// The fan-duty rules of the Zora family, free of devices and records' owners:
// the duty of a speed number, of a speed level and of a CPU temperature, the
// fixed-speed target, and which ports raise the stopped-fan alarm. Every
// function clamps its input first, so a stored or remote value of any size
// gives a duty inside 0..100 without signed overflow.

#include "halvodezubox.h"
#include "slotinput.h"

namespace DutyPolicy {

constexpr int MinimumDuty = 30;   // lowest duty a Zora fan is driven at
constexpr int MaximumDuty = 100;
constexpr int MaxSpeedNumber = SlotInput::MaxSpeedNumber;
constexpr int MaxSpeedLevel = SlotInput::MaxSpeedLevel;

// Any value into the duty range 0..100 of a report.
int clampDuty(int duty);
int clampSpeedNumber(int number);
int clampSpeedLevel(int level);

// Duty of a fan-speed number 0..10: 30, 37, ..., 100.
int dutyOfSpeedNumber(int number);
// Duty of a fan-speed level 0..5: 50, 60, ..., 100; also the highest duty
// the temperature may ask of a port at that level.
int dutyOfSpeedLevel(int level);
// Temperature duty of a Zora port at a speed level: the shared temperature
// curve capped by the level, and at least the minimum duty.
int zoraTemperatureDuty(int temperature, int level);
// Temperature duty of a Vyk port: the curve capped by the level.
int vykTemperatureDuty(int temperature, int level);
// Duty value a Vyk box takes for a fan-speed number: number x 10.
int vykDutyOfSpeedNumber(int number);
// Target of the fixed-speed report: 400 + 100 x number for 0..10, else 0.
int fixedSpeedOfNumber(int number);
// Speed mode of a number or level: Silent at 0, Performance at the top.
int speedModeOf(int value, int max);

// The ports whose stopped fan raises a warning: Halvo Zora and Sorn Zora.
bool isFanPort(const HalvoDezuFan& fan);
// Whether a box is in alarm: a watched fan port that stopped, under the
// rules of its box type.
bool boxInAlarm(const HalvoDezuBox& box);

} // namespace DutyPolicy
