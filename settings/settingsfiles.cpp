#include "settingsfiles.h"

#include "inihelper.h"
#include "logcategories.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSettings>

#include <cerrno>
#include <cstdio>
#include <utility>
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

namespace {

QMutex failureHandlerMutex;
std::function<void(const QString&)> failureHandler;

// Marks the copies that `update` writes beside a file: "<file>.saving-<pid>-<n>.ini",
// so that QSettings' lock beside a copy is also a "*.ini.lock".
const QLatin1String stagingMark(".saving-");

// Every byte handed over and flushed: a buffered write that fails only at
// the flush (a full disk) would otherwise pass as written.
bool writeAll(QFileDevice& file, const QByteArray& content)
{
    return file.write(content) == content.size() && file.flush();
}

QString stagingPath(const QString& path)
{
    // Never the same name twice in one process: QSettings caches what it read
    // of a file name for as long as the file's size and time stay the same.
    static QAtomicInteger<quint64> counter;
    return path + stagingMark + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
        + QString::number(counter.fetchAndAddRelaxed(1)) + QStringLiteral(".ini");
}

bool writeNew(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)
        && file.setPermissions(ownerFile) && writeAll(file, content);
}

// Whether the INI file QSettings wrote holds all of its `keys` entries: it
// writes one line per entry, each ending in a line break, besides the
// "[group]" lines and blank lines, so a file cut short ends mid-line or
// lacks lines.
bool writtenWhole(const QString& path, int keys)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (content.isEmpty())
        return keys == 0;
    if (!content.endsWith('\n'))
        return false;
    int lines = 0;
    for (const QByteArray& line : content.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('['))
            ++lines;
    }
    return lines == keys;
}

// QSettings takes what it cached of a file for the file's content while the
// size and time (in milliseconds) stay the same; a replacement of the same
// size within the same tick would be missed. The new file is made newer.
void makeNewerThan(const QString& path, const QDateTime& replaced)
{
    if (!replaced.isValid() || QFileInfo(path).lastModified() > replaced)
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(replaced.addMSecs(1), QFileDevice::FileModificationTime);
}

bool failed(const QString& path, const char* why)
{
    qCWarning(lcSettings) << "could not save" << path << ":" << why << "- the file keeps what it held";
    std::function<void(const QString&)> handler;
    {
        const QMutexLocker locker(&failureHandlerMutex);
        handler = failureHandler;
    }
    if (handler)
        handler(path);
    return false;
}

} // namespace

void setFailureHandler(std::function<void(const QString& path)> handler)
{
    const QMutexLocker locker(&failureHandlerMutex);
    failureHandler = std::move(handler);
}

bool update(const QString& path, const std::function<void(QSettings&)>& edit)
{
    if (!makeOwnerOnlyFolder(QFileInfo(path).absolutePath()))
        return failed(path, "its folder cannot be created");
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.lock())
        return failed(path, "its lock file cannot be made");

    QByteArray old;
    const QFileInfo oldInfo(path);
    if (oldInfo.exists()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return failed(path, "it cannot be read");
        old = file.readAll();
    }

    const QString staging = stagingPath(path);
    bool whole = writeNew(staging, old);
    if (whole) {
        QSettings copy(staging, QSettings::IniFormat);
        edit(copy);
        copy.sync();
        whole = copy.status() != QSettings::AccessError && writtenWhole(staging, copy.allKeys().size());
    }
    if (whole) {
        makeNewerThan(staging, oldInfo.exists() ? oldInfo.lastModified() : QDateTime());
        QFile::setPermissions(staging, ownerFile);
        whole = std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(path).constData()) == 0;
    }
    if (!whole) {
        QFile::remove(staging);
        return failed(path, "it could not be written whole");
    }
    return true;
}

bool writeWhole(const QString& path, const QByteArray& content)
{
    makeOwnerOnlyFolder(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && file.setPermissions(ownerFile) && writeAll(file, content)
                    && file.commit();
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
    // A copy of this process is in use; one of another process was left
    // when that process ended in the middle of a save.
    const QString own = stagingMark + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
    QDirIterator copies(folder, {QLatin1Char('*') + stagingMark + QStringLiteral("*.ini")},
                        QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (copies.hasNext()) {
        const QString copy = copies.next();
        if (!copy.contains(own) && QFile::remove(copy)) {
            qCInfo(lcSettings) << "removed the copy of an unfinished save" << copy;
            removed.append(copy);
        }
    }
    return removed;
}

} // namespace SettingsFiles
