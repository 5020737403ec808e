/*
 * Scans the command line for requests for a text and for words the program does not know. text
 * compares raw argv entries, while unknownArgument walks a list and carries one flag from word to
 * word, so there the order of the arguments matters.
 */
#include "infooptions.h"

#include "settings/globals.h"

#include <cstring>
#include <initializer_list>

namespace InfoOptions {

namespace {

bool has(int argc, char* argv[], std::initializer_list<const char*> names)
{
    // Starts at 1 to pass over the program's own name; strcmp needs a real string, so a null entry
    // is skipped.
    for (int i = 1; i < argc; ++i)
        for (const char* name : names)
            if (argv[i] && std::strcmp(argv[i], name) == 0)
                return true;
    return false;
}

} // namespace

QString unknownArgument(const QStringList& arguments, bool qtHasTaken)
{
    static const QStringList known = {QStringLiteral("--verbose"), QStringLiteral("--autostart"),
                                      QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("--version")};
    bool mayBeQtValue = false;
    for (const QString& argument : arguments.mid(1)) {
        // A word passes as Qt's when it starts with a single dash, or has no dash and directly
        // follows such a word. With "-style fusion extra", -style passes and sets mayBeQtValue,
        // fusion passes and clears it, and extra is returned.
        const bool qtWord = !qtHasTaken && !known.contains(argument)
                            && ((argument.startsWith(QLatin1Char('-')) && !argument.startsWith(QLatin1String("--")))
                                || (mayBeQtValue && !argument.startsWith(QLatin1Char('-'))));
        if (!qtWord && !known.contains(argument))
            return argument;
        // A known option such as --verbose clears the flag too, so a bare word after it is not
        // taken for a value.
        mayBeQtValue = qtWord && argument.startsWith(QLatin1Char('-'));
    }
    return QString();
}

QString helpText()
{
    return QStringLiteral(
        "Usage: prismora [--verbose] [--autostart]\n"
        "Controls the fans and RGB lighting of USB fan-controller boxes.\n"
        "\n"
        "  --verbose    also print the program's debug lines\n"
        "  --autostart  keep the main view hidden until it is opened from the tray;\n"
        "               with no tray it shows (the autostart entry passes it)\n"
        "  -h, --help   print this text and end\n"
        "  --version    print the version and end\n"
        "\n"
        "Settings and profiles: ~/.config/Qv/HalvoPrismora/. A controller that is\n"
        "found but cannot be opened needs the device-access rules (README,\n"
        "\"Device access\").\n");
}

QString versionText()
{
    return QStringLiteral("prismora ") + programVersion + QLatin1Char('\n');
}

QString text(int argc, char* argv[])
{
    if (has(argc, argv, {"--help", "-h"}))
        return helpText();
    if (has(argc, argv, {"--version"}))
        return versionText();
    return QString();
}

} // namespace InfoOptions
