#pragma once
// Care of the settings files themselves, apart from their content.

#include <QString>
#include <QStringList>

namespace SettingsFiles {

// Creates an empty file readable and writable by its owner only, from the
// first byte; an existing file is left as it is. False when it could not be
// created.
bool createOwnerOnly(const QString& path);

// Removes the lock files beside the settings and profile files that no
// running process holds (an empty lock, or one whose process is gone), so a
// save never waits on a lock left by a crash. Returns the removed paths.
QStringList removeStaleLocks();

} // namespace SettingsFiles
