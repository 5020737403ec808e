#pragma once
// Care of the settings files themselves, apart from their content: every
// file of the data folder is its owner's alone (files 0600, folders 0700),
// and is replaced whole or not at all.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QSettings;

namespace SettingsFiles {

// Creates the folder with its missing parents for its owner only (0700);
// the folder itself and every folder between the data folder and it are made
// 0700 whatever mode they had. False when it cannot be created.
bool makeOwnerOnlyFolder(const QString& path);

// Changes the INI file at path: `edit` works on a copy of it, and the copy
// replaces the file (renamed over it, owner-only) only once it has been read
// back whole, so a crash or a full disk leaves the old file, never an empty
// or partial one. The folder is created (owner-only) when missing. Writers of
// one file take turns through its lock file, as QSettings' own writers do.
// False, with the old file left as it was, a warning logged and the failure
// handler called, when the change could not be written whole.
bool update(const QString& path, const std::function<void(QSettings&)>& edit);

// Called with the path of every settings file that `update` could not write,
// in the thread that saved. One handler for the process; an empty one
// removes it.
void setFailureHandler(std::function<void(const QString& path)> handler);

// Replaces the file at path with `content` the same way (a temporary file
// renamed over it), owner-only; the folder is created when missing. False,
// with the old file left as it was, when it could not be written.
bool writeWhole(const QString& path, const QByteArray& content);

// Makes the data folder (created when missing) and every folder below it
// 0700 and every file in them 0600, whatever modes an older version left.
// Symbolic links are left alone.
void restrictDataFolder();

// Removes the lock files beside the settings and profile files that no
// process holds: a lock is held for as long as its holder keeps it locked
// (QLockFile keeps a flock on it), so a lock that can be locked here was
// left by a crash, whatever it names. A save then never waits on such a
// lock. Copies that a crashed `update` of another process left are removed
// too. Returns the removed paths.
QStringList removeStaleLocks();

} // namespace SettingsFiles
