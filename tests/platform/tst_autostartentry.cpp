// The autostart entry in a real folder: written when the option is on,
// replaced when it starts another program, removed when the option is off;
// program paths that need quoting; desktop-file-validate on what is written
// and on the application-menu entry, where the tool is installed.

#include "platform/autostartentry.h"

#include "filesizelimit.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// desktop-file-validate's verdict, or a null string where it is missing.
QString validate(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, {path});
    if (!p.waitForFinished(10000))
        return QStringLiteral("did not finish");
    const QString out = QString::fromLocal8Bit(p.readAll());
    return p.exitCode() == 0 && !out.contains(QLatin1String("error:")) ? QStringLiteral("ok") : out;
}

} // namespace

class TestAutostartEntry : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString folder() const { return m_dir.path() + QStringLiteral("/autostart"); }

private slots:
    void init()
    {
        QFile::remove(AutostartEntry(folder()).filePath());
    }

    void defaultFolderFollowsXdgConfigHome()
    {
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
        QCOMPARE(AutostartEntry().filePath(), m_dir.path() + QStringLiteral("/autostart/prismora.desktop"));
        qputenv("XDG_CONFIG_HOME", old);
    }

    // Created with the program's path; left alone while it starts this
    // program, even when the desktop's settings switched it off; replaced
    // when it starts another; removed when the option goes off.
    void lifecycle()
    {
        const AutostartEntry entry(folder());
        const QString program = QStringLiteral("/opt/prismora/prismora");
        QVERIFY(entry.apply(true, program));
        const QString text = readAll(entry.filePath());
        QVERIFY2(text.contains(QLatin1String("\nExec=/opt/prismora/prismora --autostart\n")), qPrintable(text));
        QVERIFY(entry.pointsAt(program));

        writeText(entry.filePath(), text + QStringLiteral("Hidden=true\n"));
        QVERIFY(entry.apply(true, program));
        QVERIFY(readAll(entry.filePath()).endsWith(QLatin1String("Hidden=true\n")));

        QVERIFY(!entry.pointsAt(QStringLiteral("/usr/local/bin/prismora")));
        QVERIFY(entry.apply(true, QStringLiteral("/usr/local/bin/prismora")));
        QVERIFY(entry.pointsAt(QStringLiteral("/usr/local/bin/prismora")));
        QVERIFY(!readAll(entry.filePath()).contains(QLatin1String("Hidden")));

        QVERIFY(entry.apply(false, program));
        QVERIFY(!QFile::exists(entry.filePath()));
        // Off twice: nothing to remove, no failure.
        QVERIFY(entry.apply(false, program));
    }

    // An entry that the disk cannot take whole leaves the old one as it was.
    void fullDiskKeepsTheOldEntry()
    {
        const AutostartEntry entry(folder());
        QVERIFY(entry.apply(true, QStringLiteral("/opt/prismora/prismora")));
        const QString old = readAll(entry.filePath());
        bool applied = true;
        {
            FileSizeLimit limit(16);
            applied = entry.apply(true, QStringLiteral("/usr/local/bin/prismora"));
        }
        QVERIFY(!applied);
        QCOMPARE(readAll(entry.filePath()), old);
    }

    // An Exec line in another group, or an Exec-like key, is not ours.
    void pointsAtReadsTheMainGroupOnly()
    {
        const AutostartEntry entry(folder());
        QDir().mkpath(folder());
        writeText(entry.filePath(), QStringLiteral("[Desktop Entry]\nType=Application\nName=P\n"
                                                   "ExecDir=/opt/x --autostart\n"
                                                   "[Desktop Action go]\nExec=/opt/x --autostart\n"));
        QVERIFY(!entry.pointsAt(QStringLiteral("/opt/x")));
    }

    void quoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("execLine");
        QTest::newRow("plain") << "/opt/p/prismora" << "Exec=/opt/p/prismora --autostart";
        QTest::newRow("blank") << "/home/a b/prismora" << "Exec=\"/home/a b/prismora\" --autostart";
        QTest::newRow("dollar and quote") << "/home/$x\"y/prismora"
                                          << "Exec=\"/home/\\\\$x\\\\\"y/prismora\" --autostart";
        QTest::newRow("backslash") << "/home/a\\b/prismora" << "Exec=\"/home/a\\\\\\\\b/prismora\" --autostart";
        QTest::newRow("percent") << "/home/100%/prismora" << "Exec=/home/100%%/prismora --autostart";
        QTest::newRow("semicolon") << "/home/a;rm -rf ~/prismora" << "Exec=\"/home/a;rm -rf ~/prismora\" --autostart";
    }

    void quoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, execLine);
        const AutostartEntry entry(folder());
        QVERIFY(entry.apply(true, path));
        const QStringList lines = readAll(entry.filePath()).split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(execLine), qPrintable(lines.join(QLatin1Char('|'))));
        QVERIFY(entry.pointsAt(path));
        const QString verdict = validate(entry.filePath());
        if (!verdict.isNull())
            QCOMPARE(verdict, QStringLiteral("ok"));
    }

    // A path with a line break cannot be written; a folder that cannot be
    // created fails with a log line; neither leaves a file behind.
    void refusals()
    {
        const AutostartEntry entry(folder());
        QVERIFY(!entry.apply(true, QStringLiteral("/opt/a\nExec=/bin/evil")));
        QVERIFY(!QFile::exists(entry.filePath()));

        const QString blocked = m_dir.path() + QStringLiteral("/blocked");
        writeText(blocked, QStringLiteral("a file where the folder should be"));
        const AutostartEntry nowhere(blocked + QStringLiteral("/autostart"));
        QVERIFY(!nowhere.apply(true, QStringLiteral("/opt/p/prismora")));
    }

    // The application-menu entry that `cmake --install` puts in place.
    void menuEntryValidates()
    {
        const QString verdict = validate(QStringLiteral(MENU_ENTRY));
        if (verdict.isNull())
            QSKIP("desktop-file-validate is not installed");
        QCOMPARE(verdict, QStringLiteral("ok"));
        QVERIFY(readAll(QStringLiteral(MENU_ENTRY)).contains(QLatin1String("\nIcon=prismora\n")));
    }
};

QTEST_GUILESS_MAIN(TestAutostartEntry)
#include "tst_autostartentry.moc"
