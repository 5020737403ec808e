#include "settings/inihelper.h"
#include "settings/settingsfiles.h"

#include "filesizelimit.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set in the environment of the child that saves Device.ini over and over.
const char* const writerVariable = "TST_SETTINGSFILES_WRITER";

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

int modeOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

void setMode(const QString& path, int mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

DeviceSettingsMap fullMap()
{
    DeviceSettingsMap map;
    for (int box = 0; box < BoxCount; ++box) {
        QMap<QString, QString> group;
        for (const QString& key : IniHelper::deviceKeys)
            group.insert(key, QStringLiteral("7"));
        map.insert(QStringLiteral("Device") + QString::number(box), group);
    }
    QMap<QString, QString> main;
    for (const QString& key : IniHelper::mainKeys)
        main.insert(key, QStringLiteral("0"));
    main.insert(QStringLiteral("Password"), QStringLiteral("0042"));
    map.insert(QStringLiteral("Main"), main);
    return map;
}

// The settings and profile files that a save writes, from two different sets
// of values; the second makes every file longer.
void saveAll(bool second)
{
    DeviceSettingsMap device = fullMap();
    if (second) {
        for (auto group = device.begin(); group != device.end(); ++group)
            for (auto key = group->begin(); key != group->end(); ++key)
                *key = QStringLiteral("8,8,8,8,8,8");
        device[QStringLiteral("Main")][QStringLiteral("Password")] = QStringLiteral("1234");
    }
    IniHelper::writeDeviceIni(device);

    HalvoProfileMap halvo;
    for (const QString& key : IniHelper::halvoProfileKeys)
        halvo[QStringLiteral("Fan1")].insert(key, second ? QStringLiteral("200") : QStringLiteral("1"));
    IniHelper::writeHalvoProfile(halvo, 2);

    // A Zora save merges its twelve colours into the thirty a Ternal save left.
    ProfileMap zora;
    const auto repeated = [](int count, const char* text) {
        return QVector<QString>(count, QLatin1String(text)).toList();
    };
    zora[QStringLiteral("Fan0")].insert(QStringLiteral("RColor"), second ? repeated(12, "222") : repeated(30, "1"));
    IniHelper::writeHalvoTernalProfile(zora, 3, second ? 0 : 1);

    SettingsFiles::writeWhole(IniHelper::dataFolder() + QStringLiteral("/Version.txt"),
                              second ? "1.1.900 and more" : "1.1.817");
}

QStringList savedFiles()
{
    return {IniHelper::deviceIniPath(), IniHelper::halvoProfilePath(2), IniHelper::halvoTernalProfilePath(3, 0)};
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Takes every free block of the file system that holds `folder` but the last
// `freePages` pages.
class DiskFiller
{
public:
    DiskFiller(const QString& folder, int freePages)
        : m_path(folder + QStringLiteral("/filler"))
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return;
        const long page = ::sysconf(_SC_PAGESIZE);
        const QByteArray block(int(page), 'x');
        off_t size = 0;
        while (::write(fd, block.constData(), size_t(block.size())) == block.size())
            size += page;
        const off_t keep = size - off_t(freePages) * page;
        if (::ftruncate(fd, keep < 0 ? 0 : keep) != 0)
            qWarning("could not free room on the small file system");
        ::close(fd);
    }
    ~DiskFiller() { QFile::remove(m_path); }

private:
    QString m_path;
};

// Counts the failures that the settings files report, and their warnings.
QStringList reportedFailures;
int failureWarnings = 0;
QtMessageHandler previousHandler = nullptr;

void countFailureWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("could not save")))
        ++failureWarnings;
    previousHandler(type, context, message);
}

// The child: saves Device.ini again and again until it is killed, every
// second time as a new file, saying once that it has begun.
int saveForever(const QByteArray& root)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromLocal8Bit(root));
    const DeviceSettingsMap map = fullMap();
    for (bool first = true, fresh = true;; first = false, fresh = !fresh) {
        if (fresh)
            QFile::remove(IniHelper::deviceIniPath());
        IniHelper::writeDeviceIni(map);
        if (first) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}

} // namespace

class TestSettingsFiles : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;

private slots:
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    // A save killed at any moment leaves either no Device.ini or the whole
    // of it, never an empty or partial file; the lock it may leave behind is
    // removed at the next start.
    void killDuringSaveLeavesWholeFileOrNone()
    {
        const QString path = IniHelper::deviceIniPath();
        int seenWhole = 0;
        // Twenty kills at least, and more until one has come after a whole
        // save (on a busy machine the first ones may all come early).
        for (int round = 0; round < 200 && (round < 20 || seenWhole == 0); ++round) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(writerVariable), m_home->root());
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), QStringList());
            QVERIFY(child.waitForReadyRead(30000));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(30000));

            if (QFileInfo::exists(path)) {
                QVERIFY2(QFileInfo(path).size() > 0, qPrintable(QStringLiteral("empty after round %1").arg(round)));
                const DeviceIniTable table = IniHelper::readDeviceIni();
                for (int box = 0; box < BoxCount; ++box)
                    QCOMPARE(table.at(box).value(0), QStringLiteral("7"));
                QCOMPARE(table.at(BoxCount + 2).value(0), QStringLiteral("0042"));
                ++seenWhole;
            }
            SettingsFiles::removeStaleLocks();
            const QStringList locks = QDir(IniHelper::dataFolder()).entryList({QStringLiteral("*.lock")});
            QVERIFY2(locks.isEmpty(), qPrintable(locks.join(QLatin1Char(' '))));
        }
        QVERIFY(seenWhole > 0);
    }

    // A save onto a disk too full to take it keeps every file as it was and
    // reports each file it could not write, with a warning; nothing is ever
    // left shorter than what was asked. Once there is room, it writes.
    void fullDiskKeepsOldFiles_data()
    {
        QTest::addColumn<bool>("smallFileSystem");
        QTest::newRow("64 KiB file system") << true;
        QTest::newRow("file size limit") << false;
    }

    void fullDiskKeepsOldFiles()
    {
        QFETCH(bool, smallFileSystem);
        const QString mountPoint = m_home->root() + QStringLiteral("/small");
        struct Unmount {
            QString path;
            ~Unmount() { ::umount(QFile::encodeName(path).constData()); }
        } unmount;
        if (smallFileSystem) {
            QVERIFY(QDir().mkpath(mountPoint));
            if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
                QSKIP("a small file system cannot be mounted here (needs root); the file size limit row covers it");
            unmount.path = mountPoint;
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mountPoint);
        }

        // The settings files, and a plain file written whole.
        const QString plain = IniHelper::dataFolder() + QStringLiteral("/Version.txt");
        QStringList written = savedFiles();
        written.append(plain);
        QMap<QString, QByteArray> before, after;
        saveAll(false);
        for (const QString& path : written)
            before[path] = contentOf(path);
        saveAll(true);
        for (const QString& path : written)
            after[path] = contentOf(path);
        for (const QString& path : written)
            QVERIFY2(after[path].size() > before[path].size(), qPrintable(path));

        reportedFailures.clear();
        failureWarnings = 0;
        SettingsFiles::setFailureHandler([](const QString& path) { reportedFailures.append(path); });
        previousHandler = qInstallMessageHandler(countFailureWarnings);
        struct Restore {
            ~Restore()
            {
                SettingsFiles::setFailureHandler({});
                qInstallMessageHandler(previousHandler);
            }
        } restore;

        // From no room at all to room for every file.
        int keptAll = 0;
        const int steps = smallFileSystem ? 12 : 8;
        for (int step = 0; step <= steps; ++step) {
            saveAll(false);
            reportedFailures.clear();
            failureWarnings = 0;
            if (smallFileSystem) {
                DiskFiller filler(IniHelper::dataFolder(), step);
                saveAll(true);
            } else {
                FileSizeLimit limit(rlim_t(before.first().size() * step / 4));
                saveAll(true);
            }
            QStringList kept;
            for (const QString& path : written) {
                const QByteArray now = contentOf(path);
                QVERIFY2(now == before[path] || now == after[path],
                         qPrintable(QStringLiteral("%1 at step %2: %3 bytes").arg(path).arg(step).arg(now.size())));
                if (now == before[path] && path != plain)
                    kept.append(path);
            }
            QCOMPARE(reportedFailures, kept);
            QCOMPARE(failureWarnings, kept.size());
            if (kept.size() == savedFiles().size())
                ++keptAll;
            const QStringList left = QDir(IniHelper::dataFolder()).entryList(QDir::Files | QDir::Hidden);
            QVERIFY2(left == QStringList({QStringLiteral("Device.ini"), QStringLiteral("Version.txt")}),
                     qPrintable(left.join(QLatin1Char(' '))));
        }
        QVERIFY(keptAll > 0);

        saveAll(true);
        for (const QString& path : written)
            QCOMPARE(contentOf(path), after[path]);
        QVERIFY(reportedFailures.isEmpty());
    }

    // Whatever modes an older version left, the folders become 0700 and the
    // files 0600: at start for the whole data folder, on every save for the
    // file saved. A new file is owner-only even with a permissive umask; a
    // link out of the folder is not followed.
    void ownerOnlyModes()
    {
        const mode_t oldMask = ::umask(0);
        const QString data = IniHelper::dataFolder();
        const QString outside = m_home->root() + QStringLiteral("/elsewhere.txt");
        writeFile(data + QStringLiteral("/config.ini"), "[Setting]\naccount=a\n");
        writeFile(data + QStringLiteral("/UUID.txt"), "1234");
        writeFile(data + QStringLiteral("/HalvoDezu/Profile_1.ini"), "[Fan0]\n");
        writeFile(outside, "x");
        QVERIFY(QFile::link(outside, data + QStringLiteral("/link.txt")));
        for (const QString& f : {data, data + QStringLiteral("/HalvoDezu")})
            setMode(f, 0755);
        for (const QString& f : {QStringLiteral("/config.ini"), QStringLiteral("/UUID.txt"),
                                 QStringLiteral("/HalvoDezu/Profile_1.ini")})
            setMode(data + f, 0644);
        setMode(outside, 0644);

        SettingsFiles::restrictDataFolder();
        QCOMPARE(modeOf(data), 0700);
        QCOMPARE(modeOf(data + QStringLiteral("/HalvoDezu")), 0700);
        QCOMPARE(modeOf(data + QStringLiteral("/config.ini")), 0600);
        QCOMPARE(modeOf(data + QStringLiteral("/UUID.txt")), 0600);
        QCOMPARE(modeOf(data + QStringLiteral("/HalvoDezu/Profile_1.ini")), 0600);
        QCOMPARE(modeOf(outside), 0644);

        // Saves over old files and into new folders.
        setMode(data, 0755);
        setMode(data + QStringLiteral("/UUID.txt"), 0644);
        QVERIFY(SettingsFiles::writeWhole(data + QStringLiteral("/UUID.txt"), "5678"));
        IniHelper::writeDeviceIni(fullMap());
        IniHelper::writeHalvoProfile({}, 2);
        IniHelper::writeHalvoTernalProfile(IniHelper::defaultHalvoTernalProfile(), 3, 7);
        QCOMPARE(modeOf(data), 0700);
        QCOMPARE(modeOf(data + QStringLiteral("/UUID.txt")), 0600);
        QCOMPARE(QFile(data + QStringLiteral("/UUID.txt")).size(), 4);
        QCOMPARE(modeOf(IniHelper::deviceIniPath()), 0600);
        QCOMPARE(modeOf(data + QStringLiteral("/Halvo")), 0700);
        QCOMPARE(modeOf(IniHelper::halvoProfilePath(2)), 0600);
        QCOMPARE(modeOf(data + QStringLiteral("/Fan")), 0700);
        QCOMPARE(modeOf(IniHelper::halvoTernalProfilePath(3, 7)), 0600);
        QCOMPARE(IniHelper::readDeviceIni().at(BoxCount + 2).value(0), QStringLiteral("0042"));
        ::umask(oldMask);
    }

    // An empty Device.ini, as an interrupted save of an older version left
    // it, reads as a missing one: the default PIN and autostart on.
    void emptyDeviceIniReadsAsDefaults()
    {
        writeFile(IniHelper::deviceIniPath(), {});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("settings file is empty")));
        QCOMPARE(IniHelper::readDeviceIni(), IniHelper::defaultDeviceIniTable());
    }

    // A lock that nobody holds is removed, whatever it names; one that a
    // process holds stays, also while it is still empty (just created).
    void staleLocksRemoved()
    {
        const QString folder = IniHelper::dataFolder();
        const QString empty = folder + QStringLiteral("/Device.ini.lock");
        const QString dead = folder + QStringLiteral("/HalvoDezu/Profile_2.ini.lock");
        const QString reused = folder + QStringLiteral("/Fan/Profile_1.ini.lock");
        const QString held = folder + QStringLiteral("/Halvo/Halvo Profile1.ini.lock");
        const QString beingTaken = folder + QStringLiteral("/Halvo/Halvo Profile2.ini.lock");
        const QString other = folder + QStringLiteral("/notes.txt.lock");
        writeFile(empty, {});
        writeFile(dead, "999999999\nprismora\nhost\n");
        // A live process id, as after the id was given to another program.
        writeFile(reused, QByteArray::number(qint64(::getppid())) + "\nprismora\nhost\n");
        writeFile(beingTaken, {});
        writeFile(other, {});
        QLockFile holder(held);
        QVERIFY(holder.tryLock(0));
        QFile taking(beingTaken);
        QVERIFY(taking.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(taking.handle(), LOCK_EX | LOCK_NB), 0);

        QStringList removed = SettingsFiles::removeStaleLocks();
        removed.sort();
        QCOMPARE(removed, QStringList({empty, reused, dead}));
        QVERIFY(QFile::exists(held));
        QVERIFY(QFile::exists(beingTaken));
        QVERIFY(QFile::exists(other));
        holder.unlock();
    }
};

int main(int argc, char* argv[])
{
    const QByteArray root = qgetenv(writerVariable);
    if (!root.isEmpty())
        return saveForever(root);
    QCoreApplication app(argc, argv);
    TestSettingsFiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsfiles.moc"
