#pragma once
// Rules for the fan values read back from a settings or profile file. A fan
// controller never stops fans because of a file: a speed above its range
// counts as the top of the range, and a negative, missing or unreadable
// value takes the caller's default, as does a flag that is not a number. A
// brightness is a finite fraction 0..max, so that no stored text can reach a
// float-to-int conversion out of range.

#include <QString>

namespace StoredValue {

// A speed level or number 0..max; `fallback` for a negative or unreadable text.
int speed(const QString& text, int fallback, int max);
// "0" is off and any other number on; `fallback` for an unreadable text.
bool flag(const QString& text, bool fallback);
// A brightness 0..max; `fallback` for a negative, unreadable or not finite text.
float brightness(const QString& text, float fallback, float max = 1.0f);
// The same rule for a value already in memory.
float brightness(float value, float fallback, float max = 1.0f);

} // namespace StoredValue
