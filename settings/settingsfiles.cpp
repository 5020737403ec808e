#include "settingsfiles.h"

#include "inihelper.h"
#include "logcategories.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SettingsFiles {

namespace {

constexpr QFileDevice::Permissions ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr mode_t ownerFolderMode = 0700;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool restrictFolder(const QString& path)
{
    return ::chmod(native(path).constData(), ownerFolderMode) == 0;
}

// The folder and the folders above it up to the data folder, deepest first;
// empty for a folder outside the data folder.
QStringList foldersWithinData(const QString& path)
{
    const QString data = QDir::cleanPath(IniHelper::dataFolder());
    QString folder = QDir::cleanPath(path);
    QStringList out;
    if (folder != data && !folder.startsWith(data + QLatin1Char('/')))
        return out;
    while (folder.size() >= data.size()) {
        out.append(folder);
        folder = QFileInfo(folder).path();
    }
    return out;
}

} // namespace

bool makeOwnerOnlyFolder(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Missing folders are created 0700 from the top down, so that none is
    // ever open to others, whatever the umask.
    QStringList missing;
    for (QString f = clean; !QFileInfo::exists(f); f = QFileInfo(f).path()) {
        missing.prepend(f);
        if (f == QFileInfo(f).path())
            break;
    }
    for (const QString& f : missing) {
        if (::mkdir(native(f).constData(), ownerFolderMode) != 0 && errno != EEXIST) {
            qCWarning(lcSettings) << "could not create the settings folder" << f;
            return false;
        }
    }
    for (const QString& f : foldersWithinData(clean))
        restrictFolder(f);
    return QFileInfo(clean).isDir();
}

bool save(QSettings& settings)
{
    const QString path = settings.fileName();
    makeOwnerOnlyFolder(QFileInfo(path).absolutePath());
    settings.sync();
    if (settings.status() == QSettings::AccessError) {
        qCWarning(lcSettings) << "could not write settings file" << path;
        return false;
    }
    QFile::setPermissions(path, ownerFile);
    return true;
}

bool writeWhole(const QString& path, const QByteArray& content)
{
    makeOwnerOnlyFolder(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && file.setPermissions(ownerFile)
                    && file.write(content) == content.size() && file.commit();
    if (!ok)
        qCWarning(lcSettings) << "could not write" << path << ":" << file.errorString();
    return ok;
}

void restrictDataFolder()
{
    const QString data = IniHelper::dataFolder();
    if (!makeOwnerOnlyFolder(data))
        return;
    QDirIterator it(data, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        const bool ok = info.isDir() ? restrictFolder(path) : QFile::setPermissions(path, ownerFile);
        if (!ok)
            qCWarning(lcSettings) << "could not make" << path << "its owner's alone";
    }
}

namespace {

// Removes the lock when nobody holds it. The flock taken here fails while a
// holder keeps the lock; the file is removed only while this flock is held
// and only when the path still names the file locked.
bool removeIfUnheld(const QString& lockPath)
{
    const QByteArray name = native(lockPath);
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino)
            removed = ::unlink(name.constData()) == 0;
    }
    ::close(fd);
    return removed;
}

} // namespace

QStringList removeStaleLocks()
{
    QStringList removed;
    const QString folder = IniHelper::dataFolder();
    if (!QFileInfo::exists(folder))
        return removed;
    QDirIterator it(folder, {QStringLiteral("*.ini.lock")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString lock = it.next();
        if (removeIfUnheld(lock)) {
            qCInfo(lcSettings) << "removed a stale settings lock" << lock;
            removed.append(lock);
        }
    }
    return removed;
}

} // namespace SettingsFiles
