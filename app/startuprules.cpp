/*
 * Turns start-up facts passed in as arguments into a language code, an address line and a
 * hidden-start decision, keeping no state between calls.
 */
#include "startuprules.h"

#include "platform/autostartentry.h"

#include "settings/types.h"

namespace StartupRules {

QString languageCode(int language)
{
    static const char* const codes[] = {"en", "tc", "cn", "de", "fr", "jp", "th"};
    // The table's length sets the upper limit, so appending a code extends the accepted range.
    if (language < 0 || language >= int(sizeof codes / sizeof *codes))
        return {};
    return QLatin1String(codes[language]);
}

QString hostAddressLine(const QString& hostName, const QString& label, const QList<QHostAddress>& addresses)
{
    QString line;
    for (const QHostAddress& a : addresses) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol || a == QHostAddress(QHostAddress::LocalHost))
            continue;
        // Each match overwrites the line, so the last address wins.
        line = hostName + QLatin1Char(' ') + label + QLatin1Char(':') + a.toString();
    }
    return line;
}

bool startHidden(const QStringList& arguments, bool isAutoRun, bool trayAvailable)
{
    return isAutoRun && trayAvailable && arguments.mid(1).contains(QLatin1String(AutostartEntry::Argument));
}

} // namespace StartupRules
