/*
 * Turns the simulator's command line into a SimOptions value in one pass from left to right.
 * Parsing ends at the first help flag or the first mistake, and what was read until then stays in
 * the result, so a caller has to look at help and error before using the rest. isStopped then
 * answers from the fans collected on the way.
 */
#include "simoptions.h"

namespace {

// One above the highest box index; the error and help texts spell out 0..15 themselves and must
// change with it.
constexpr int BoxLimit = 16;

// Appends to the list, so "--zora 0 --zora 1" gives the same as "--zora 0,1". When a part is
// refused, the numbers before it stay in the list.
bool parseBoxes(const QString& text, std::vector<int>& boxes)
{
    // Empty parts are dropped: "0,,1" gives 0 and 1.
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int box = part.trimmed().toInt(&ok);
        if (!ok || box < 0 || box >= BoxLimit)
            return false;
        boxes.push_back(box);
    }
    return !boxes.empty();
}

} // namespace

SimOptions SimOptions::parse(const QStringList& arguments)
{
    SimOptions o;
    // Argument 0 is the program's own name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            // Mistakes after the help flag go unreported, while one before it ends the parse
            // first.
            o.help = true;
            return o;
        }
        // Looked up before it is known whether the option takes a value. Branches that use it step
        // over it with ++i; the plain flags leave it to be read as the next option.
        const bool hasValue = i + 1 < arguments.size();
        const QString value = hasValue ? arguments.at(i + 1) : QString();
        std::vector<int>* list = nullptr;
        if (a == QLatin1String("--zora"))
            list = &o.zora;
        else if (a == QLatin1String("--ternal"))
            list = &o.ternal;
        else if (a == QLatin1String("--first-gen"))
            list = &o.firstGen;
        else if (a == QLatin1String("--vyk"))
            list = &o.vyk;
        // The box options share this check; a null list means the argument is something else.
        if (list) {
            if (!hasValue || !parseBoxes(value, *list)) {
                o.error = a + QStringLiteral(" needs box indexes 0..15 separated by commas");
                return o;
            }
            ++i;
        } else if (a == QLatin1String("--report-log")) {
            if (!hasValue) {
                o.error = QStringLiteral("--report-log needs a file");
                return o;
            }
            o.reportLog = value;
            ++i;
        } else if (a == QLatin1String("--verbose")) {
            // the program's debug lines, as for the program itself
        } else if (a == QLatin1String("--log-input")) {
            o.logInput = true;
        } else if (a == QLatin1String("--widget-map")) {
            if (!hasValue) {
                o.error = QStringLiteral("--widget-map needs a file");
                return o;
            }
            o.widgetMap = value;
            ++i;
        } else if (a == QLatin1String("--trust-ca")) {
            if (!hasValue) {
                o.error = QStringLiteral("--trust-ca needs a certificate file");
                return o;
            }
            o.trustCa = value;
            ++i;
        } else if (a == QLatin1String("--stopped-fan")) {
            // A missing value is an empty string here, which splits into one part; value(1) then
            // gives an empty string and toInt fails, so nothing is read out of range. "0:2" gives
            // box 0, port 2.
            const QStringList parts = value.split(QLatin1Char(':'));
            bool okBox = false, okPort = false;
            const int box = parts.value(0).toInt(&okBox);
            const int port = parts.value(1).toInt(&okPort);
            if (!hasValue || parts.size() != 2 || !okBox || !okPort || box < 0 || box >= BoxLimit || port < 0
                || port > 4) {
                o.error = QStringLiteral("--stopped-fan needs BOX:PORT (box 0..15, port 0..4)");
                return o;
            }
            // The box need not have a controller yet, so the order of options does not matter.
            o.stoppedFans.push_back({box, port});
            ++i;
        } else {
            o.error = QStringLiteral("unknown option ") + a;
            return o;
        }
    }
    return o;
}

QString SimOptions::helpText()
{
    return QStringLiteral(
        "Usage: prismora_sim [options]\n"
        "The program's window on simulated controllers (no hardware needed).\n"
        "\n"
        "  --zora BOXES        Zora controllers at these box indexes (0..15, comma-separated)\n"
        "  --ternal BOXES      Ternal controllers\n"
        "  --first-gen BOXES   first-generation controllers\n"
        "  --vyk BOXES         Vyk controllers, each behind a bridge chip of its own\n"
        "  --stopped-fan B:P   the fan on port P (0..4) of box B stands still (repeatable)\n"
        "  --report-log FILE   write every report the controllers receive to FILE\n"
        "  --log-input         write mouse presses to the report log too\n"
        "  --widget-map FILE   write where the pages' controls are to FILE, for tests\n"
        "  --trust-ca FILE     a certificate the voice-assistant login trusts as well\n"
        "  --verbose           also print the program's debug lines\n"
        "  -h, --help          print this text and end\n");
}

// A pair listed twice changes nothing, and with no pairs every fan counts as running.
bool SimOptions::isStopped(int box, int port) const
{
    for (const Fan& f : stoppedFans)
        if (f.box == box && f.port == port)
            return true;
    return false;
}
