#pragma once
// The command-line options that only ask for a text: --help (-h) and
// --version. They are read from argv before the application object exists,
// so the program prints the text and ends without a window, a display or a
// file written.

#include <QString>
#include <QStringList>

namespace InfoOptions {

// The text the arguments ask for, or empty when they ask for none; --help
// wins over --version. argv[0] is the program itself and is not read.
QString text(int argc, char* argv[]);

// The exit code of a start with an argument the program does not know.
constexpr int UsageExitCode = 2;

// The first of `arguments` (argv[0] first) that is not one of the
// program's options; empty when there is none. Before the application object
// exists (`qtHasTaken` false) an argument with a single dash may still be one
// of Qt's own options, and the word after it its value (-style fusion): both
// are left for the check after Qt has taken its options
// (QCoreApplication::arguments(), `qtHasTaken` true). Anything else the
// program does not know is found before a display is needed.
QString unknownArgument(const QStringList& arguments, bool qtHasTaken);

// The help text of the program.
QString helpText();
// "prismora " and the program version.
QString versionText();

} // namespace InfoOptions
