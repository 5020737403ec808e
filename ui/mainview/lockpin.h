#pragma once
// The four-digit lock PIN as the main view shows and edits it.

#include <QChar>
#include <QString>

namespace LockPin {

constexpr int Length = 4;

// The stored PIN when it is exactly four digits, otherwise the default PIN
// of the settings. A malformed PIN is logged without its value; none stored
// (an empty text) is not logged.
QString sanitized(const QString& stored);

// Character i of a PIN, or a blank when the PIN has no such character.
QChar digit(const QString& pin, int i);

} // namespace LockPin
