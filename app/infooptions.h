#pragma once
// The command-line options that only ask for a text: --help (-h) and
// --version. They are read from argv before the application object exists,
// so the program prints the text and ends without a window, a display or a
// file written.

#include <QString>

namespace InfoOptions {

// The text the arguments ask for, or empty when they ask for none; --help
// wins over --version. argv[0] is the program itself and is not read.
QString text(int argc, char* argv[]);

// The help text of the program.
QString helpText();
// "prismora " and the program version.
QString versionText();

} // namespace InfoOptions
