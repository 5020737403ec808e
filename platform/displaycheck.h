#pragma once
// Whether the graphical session the program needs can be reached. Without
// one the program prints one clear line and ends with a non-zero code in
// place of the platform layer's abort.

#include <QString>

namespace DisplayCheck {

constexpr int NoDisplayExitCode = 3;

// Empty when a display may be reachable; otherwise the line to print. Reads
// the environment only.
QString missingDisplay();

// Call around the construction of the application object: while active, a
// fatal failure of the platform layer prints the line, with what the layer
// said of the cause, and ends the process with NoDisplayExitCode; other
// messages are held back and passed on when the guard ends.
void beginGuard();
void endGuard();

} // namespace DisplayCheck
