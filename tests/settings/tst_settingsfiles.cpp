#include "settings/inihelper.h"
#include "settings/settingsfiles.h"

#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

class TestSettingsFiles : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;

private slots:
    // Even with a permissive umask a new settings file is never readable by
    // others, and an existing one keeps its content.
    void newDeviceIniIsOwnerOnly()
    {
        const mode_t old = ::umask(0);
        const QString path = IniHelper::deviceIniPath();
        QFile::remove(path);
        QVERIFY(SettingsFiles::createOwnerOnly(path));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);

        IniHelper::writeDeviceIni({{QStringLiteral("Main"), {{QStringLiteral("Password"), QStringLiteral("0042")}}}});
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QVERIFY(SettingsFiles::createOwnerOnly(path));
        QCOMPARE(IniHelper::readDeviceIni().at(BoxCount + 2).value(0), QStringLiteral("0042"));
        ::umask(old);
    }

    // Locks left by a crash (empty, or naming a process that is gone) are
    // removed; a lock of a live process stays.
    void staleLocksRemoved()
    {
        const QString folder = IniHelper::dataFolder();
        const QString empty = folder + QStringLiteral("/Device.ini.lock");
        const QString dead = folder + QStringLiteral("/HalvoDezu/Profile_2.ini.lock");
        const QString live = folder + QStringLiteral("/Halvo/Halvo Profile1.ini.lock");
        const QString other = folder + QStringLiteral("/notes.txt.lock");
        writeFile(empty, {});
        writeFile(dead, "999999999\nprismora\nhost\n");
        writeFile(live, QByteArray::number(qint64(::getpid())) + "\nprismora\nhost\n");
        writeFile(other, {});

        QStringList removed = SettingsFiles::removeStaleLocks();
        removed.sort();
        QCOMPARE(removed, QStringList({empty, dead}));
        QVERIFY(QFile::exists(live));
        QVERIFY(QFile::exists(other));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
