#pragma once
// The decisions the main window takes while it starts, as plain functions.

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

namespace StartupRules {

// Translation file code of a language index; empty for an unknown index,
// which leaves the source texts.
QString languageCode(int language);

// "host <label>:address" for the last IPv4 address that is not 127.0.0.1;
// empty when there is none.
QString hostAddressLine(const QString& hostName, const QString& label, const QList<QHostAddress>& addresses);

// The main view starts hidden when the program was started by its autostart
// entry (which passes --autostart), the isAutoRun option is on and the
// desktop shows tray icons: without a tray nothing could open a hidden view.
// The folder it was started from plays no part.
bool startHidden(const QStringList& arguments, bool isAutoRun, bool trayAvailable);

} // namespace StartupRules
