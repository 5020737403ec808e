#include "settings/inihelper.h"
#include "settings/settingsfiles.h"

#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/file.h>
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

// The child: saves a new Device.ini again and again until it is killed,
// saying once that it has begun.
int saveForever(const QByteArray& root)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromLocal8Bit(root));
    const DeviceSettingsMap map = fullMap();
    for (bool first = true;; first = false) {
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
