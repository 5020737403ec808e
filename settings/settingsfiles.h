#pragma once
// Care of the settings files themselves, apart from their content: every
// file of the data folder is its owner's alone (files 0600, folders 0700),
// and is replaced whole or not at all.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QSettings;

namespace SettingsFiles {

// Creates the folder with its missing parents for its owner only (0700);
// the folder itself and every folder between the data folder and it are made
// 0700 whatever mode they had. False when it cannot be created.
bool makeOwnerOnlyFolder(const QString& path);

// Writes a settings object's changes and makes its file owner-only. The
// folder is made owner-only first; QSettings replaces the file through a
// temporary file renamed over it, so a crash leaves the old file or the new
// one, never an empty or partial one. False when it could not be written.
bool save(QSettings& settings);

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
// lock. Returns the removed paths.
QStringList removeStaleLocks();

} // namespace SettingsFiles
