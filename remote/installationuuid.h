#pragma once
// The installation UUID, a random identifier of this installation kept in
// UUID.txt of the data folder (Latin-1, no line end; read as UTF-8). The
// login and the update check both read it by these rules.

#include <QString>

namespace InstallationUuid {

// UUID.txt of the data folder; else the program folder's, copied into the
// data folder; else a new UUID without braces, written there. A text that
// begins with "{" becomes "%7B" + what lies before the first "}" + "%7D".
QString read();
// Replaces the data folder's UUID.txt whole (owner-only); the folder is
// created when missing.
void write(const QString& text);
QString braceRule(const QString& text);

} // namespace InstallationUuid
