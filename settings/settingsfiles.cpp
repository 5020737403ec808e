#include "settingsfiles.h"

#include "inihelper.h"
#include "logcategories.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace SettingsFiles {

bool createOwnerOnly(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST)
        return true;
    qCWarning(lcSettings) << "could not create settings file" << path;
    return false;
}

namespace {

// A lock holds the pid of its holder on its first line.
bool heldByLiveProcess(const QString& lockPath)
{
    QFile f(lockPath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 pid = f.readLine().trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QStringList removeStaleLocks()
{
    QStringList removed;
    const QString folder = IniHelper::dataFolder();
    if (!QFileInfo::exists(folder))
        return removed;
    QDirIterator it(folder, {QStringLiteral("*.ini.lock")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString lock = it.next();
        if (heldByLiveProcess(lock))
            continue;
        if (QFile::remove(lock)) {
            qCInfo(lcSettings) << "removed a stale settings lock" << lock;
            removed.append(lock);
        }
    }
    return removed;
}

} // namespace SettingsFiles
