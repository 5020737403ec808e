#pragma once
// The decisions the main window takes while it starts, as plain functions.

#include "settings/presencemap.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

namespace StartupRules {

// A box counts at start when it is present in the Zora, first-generation or
// bridge map; the Ternal map is not consulted.
bool boxCounts(int box, const PresenceMap& zora, const PresenceMap& halvo, const PresenceMap& vyk);
// The lowest box that counts, or -1 when none does.
int initialBox(const PresenceMap& zora, const PresenceMap& halvo, const PresenceMap& vyk);
// The page set shown for the selected box: 1 Zora, else 2 bridge, else 0
// first generation, else 1.
int initialBoxType(int box, const PresenceMap& zora, const PresenceMap& halvo, const PresenceMap& vyk);

// Translation file code of a language index; empty for an unknown index,
// which leaves the source texts.
QString languageCode(int language);

// "host <label>:address" for the last IPv4 address that is not 127.0.0.1;
// empty when there is none.
QString hostAddressLine(const QString& hostName, const QString& label, const QList<QHostAddress>& addresses);

// The main view starts hidden when the program was started by its autostart
// entry (which passes --autostart) and the isAutoRun option is on. The
// folder it was started from plays no part.
bool startHidden(const QStringList& arguments, bool isAutoRun);

} // namespace StartupRules
