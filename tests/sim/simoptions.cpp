#include "simoptions.h"

namespace {

constexpr int BoxLimit = 16;

bool parseBoxes(const QString& text, std::vector<int>& boxes)
{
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
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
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
            const QStringList parts = value.split(QLatin1Char(':'));
            bool okBox = false, okPort = false;
            const int box = parts.value(0).toInt(&okBox);
            const int port = parts.value(1).toInt(&okPort);
            if (!hasValue || parts.size() != 2 || !okBox || !okPort || box < 0 || box >= BoxLimit || port < 0
                || port > 4) {
                o.error = QStringLiteral("--stopped-fan needs BOX:PORT (box 0..15, port 0..4)");
                return o;
            }
            o.stoppedFans.push_back({box, port});
            ++i;
        } else {
            o.error = QStringLiteral("unknown option ") + a;
            return o;
        }
    }
    return o;
}

bool SimOptions::isStopped(int box, int port) const
{
    for (const Fan& f : stoppedFans)
        if (f.box == box && f.port == port)
            return true;
    return false;
}
