#pragma once
// How much the program writes to its console.

#include <QStringList>

namespace LogOptions {

// The program's debug lines are off unless the command line holds
// "--verbose". Warnings always show. QT_LOGGING_RULES, read by Qt itself,
// overrides either choice, e.g. QT_LOGGING_RULES="prismora.plus.debug=true".
// Returns whether the debug lines are on.
bool apply(const QStringList& arguments);

} // namespace LogOptions
