// The real program binary on a virtual X server the test starts, with a
// temporary home and no controllers.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "xvfbserver.h"

#include <csignal>

namespace {

const QString programPath = QStringLiteral(PRISMORA_BINARY);
const QString simulatorPath = QStringLiteral(PRISMORA_SIM_BINARY);
// How long an X tool may take: the X server paints the program's windows
// slowly when the machine is busy.
constexpr int ToolWaitMs = 30000;
// The program's exit code when it cannot open its display.
constexpr int NoDisplayExitCode = 3;

// A display number no server listens on.
int freeDisplay(int from)
{
    for (int n = from; n < from + 200; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return n;
    return -1;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private:
    QProcess m_xserver;
    QString m_display;
    QTemporaryDir m_home;

    QProcessEnvironment environment(bool withDisplay = true) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path() + QStringLiteral("/run"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("prismora.*.debug=false"));
        // In a sanitizer build: the X keyboard library trips the strict
        // string checks, and leaks of the platform libraries at exit would
        // change the exit code this test looks at.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS"))
                                                           + QStringLiteral(":strict_string_checks=0:detect_leaks=0"));
        if (withDisplay)
            env.insert(QStringLiteral("DISPLAY"), m_display);
        else
            env.remove(QStringLiteral("DISPLAY"));
        return env;
    }

    bool launch(QProcess& p, const QString& folder, const QStringList& arguments,
                const QProcessEnvironment& env = QProcessEnvironment(), const QString& binary = programPath)
    {
        p.setProcessEnvironment(env.isEmpty() ? environment() : env);
        p.setWorkingDirectory(folder);
        p.start(binary, arguments);
        return p.waitForStarted(5000);
    }

    void startProgram(QProcess& p, const QString& folder, const QStringList& arguments = QStringList())
    {
        QVERIFY2(launch(p, folder, arguments), qPrintable(p.errorString()));
    }

    // Starts the program and waits until its main view shows; false, with
    // what went wrong, when it does not or the program ends first.
    bool startShown(QProcess& p, const QString& folder, const QStringList& arguments = QStringList(),
                    const QProcessEnvironment& env = QProcessEnvironment(), const QString& binary = programPath)
    {
        if (!launch(p, folder, arguments, env, binary)) {
            qWarning("the program did not start: %s", qPrintable(p.errorString()));
            return false;
        }
        const bool settled = QTest::qWaitFor(
            [&] { return p.state() != QProcess::Running || mainViewState() == QLatin1String("IsViewable"); }, 45000);
        if (settled && p.state() == QProcess::Running)
            return true;
        if (p.state() == QProcess::Running)
            qWarning("the main view did not show within 45 s");
        else if (p.exitStatus() == QProcess::CrashExit)
            qWarning("the program crashed before its main view showed");
        else
            qWarning("the program ended with code %d before its main view showed", p.exitCode());
        return false;
    }

    QString windowTree() const
    {
        QProcess x;
        x.setProcessEnvironment(environment());
        x.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        x.waitForFinished(ToolWaitMs);
        return QString::fromLocal8Bit(x.readAllStandardOutput());
    }

    // Windows titled "Prismora", and whether the first is viewable.
    int mainViewCount() const
    {
        return windowTree().count(QRegularExpression(QStringLiteral("\"Prismora\": \\(")));
    }

    QString mainViewState() const
    {
        QProcess x;
        x.setProcessEnvironment(environment());
        x.start(QStringLiteral("xwininfo"), {QStringLiteral("-name"), QStringLiteral("Prismora")});
        x.waitForFinished(ToolWaitMs);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Map State: (\\w+)"))
                                              .match(QString::fromLocal8Bit(x.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1) : QString();
    }

    // A second start ends at once with code 0.
    void startSecondCopy()
    {
        QProcess second;
        startProgram(second, QFileInfo(programPath).absolutePath());
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
    }

    void terminate(QProcess& p)
    {
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(!err.contains(QLatin1String("Abort")) && !err.contains(QLatin1String("Destroyed while thread")),
                 qPrintable(err));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(programPath).isExecutable());
        XvfbServer::makeRuntimeFolder(m_home.path());
        m_display = XvfbServer::start(m_xserver);
        QVERIFY2(!m_display.isEmpty(), "Xvfb is needed for this test");
    }

    void cleanupTestCase()
    {
        m_xserver.terminate();
        m_xserver.waitForFinished(5000);
    }

    // Started from its own folder: one main view on screen; a second start
    // leaves it the only one; SIGTERM ends the program in order.
    void startSecondStartAndTerminate()
    {
        QProcess program;
        QVERIFY(startShown(program, QFileInfo(programPath).absolutePath()));
        QCOMPARE(mainViewCount(), 1);

        startSecondCopy();
        QCOMPARE(mainViewCount(), 1);
        QCOMPARE(mainViewState(), QStringLiteral("IsViewable"));
        QCOMPARE(program.state(), QProcess::Running);

        terminate(program);
        QTRY_COMPARE_WITH_TIMEOUT(mainViewCount(), 0, 5000);
    }

    // Started from another folder by hand, the main view shows.
    void startFromAnotherFolderShows()
    {
        QProcess program;
        QVERIFY(startShown(program, m_home.path()));
        terminate(program);
    }

    // Started by the autostart entry on a desktop with no tray icons (a bare
    // X server), the main view shows: nothing else could open it.
    void autostartWithoutTrayShows()
    {
        QProcess program;
        QString err;
        connect(&program, &QProcess::readyReadStandardError, this,
                [&] { err += QString::fromLocal8Bit(program.readAllStandardError()); });
        QVERIFY2(startShown(program, m_home.path(), {QStringLiteral("--autostart")}), qPrintable(err));
        QCOMPARE(mainViewCount(), 1);
        QTRY_VERIFY(err.contains(QLatin1String("started at login with no tray")));
        QVERIFY2(!err.contains(QLatin1String("stays hidden")), qPrintable(err));
        disconnect(&program, nullptr, this, nullptr);
        terminate(program);
    }

    // A bare X server has no tray: the main view's close button ends the
    // program, in order, as the tray's Exit would.
    void closeWithoutTrayEnds()
    {
        QProcess program;
        QVERIFY(startShown(program, QFileInfo(programPath).absolutePath()));
        QProcess find;
        find.setProcessEnvironment(environment());
        find.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Prismora$")});
        QVERIFY(find.waitForFinished(ToolWaitMs));
        const QString window = QString::fromLocal8Bit(find.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(!window.isEmpty(), "no visible main view");
        // The close button at (969, 2), 22 pixels square.
        QProcess click;
        click.setProcessEnvironment(environment());
        click.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                                QStringLiteral("980"), QStringLiteral("13"), QStringLiteral("click"),
                                                QStringLiteral("1")});
        QVERIFY(click.waitForFinished(ToolWaitMs));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.state(), QProcess::NotRunning);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // The console shows the program's debug lines only when asked for with
    // --verbose; warnings and notices always. A plain first start, of the
    // program or of the simulator with a controller of every family, says
    // nothing twice and nothing about absent peripherals, the listening
    // server or the absent companion application.
    void quietUnlessVerbose_data()
    {
        QTest::addColumn<QString>("binary");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("debugShown");
        QTest::newRow("plain start") << programPath << QStringList() << false;
        QTest::newRow("--verbose") << programPath << QStringList{QStringLiteral("--verbose")} << true;
        QTest::newRow("simulator") << simulatorPath
                                   << QStringList{QStringLiteral("--zora"), QStringLiteral("0,1"),
                                                  QStringLiteral("--ternal"), QStringLiteral("2"),
                                                  QStringLiteral("--first-gen"), QStringLiteral("3"),
                                                  QStringLiteral("--vyk"), QStringLiteral("4")}
                                   << false;
    }

    void quietUnlessVerbose()
    {
        QFETCH(QString, binary);
        QFETCH(QStringList, arguments);
        QFETCH(bool, debugShown);
        QProcess program;
        QTemporaryDir home;   // a first start
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type} %{category}: %{message}"));
        QString err;
        connect(&program, &QProcess::readyReadStandardError, this,
                [&] { err += QString::fromLocal8Bit(program.readAllStandardError()); });
        // What the program said is shown when it ends before its view.
        QVERIFY2(startShown(program, QFileInfo(binary).absolutePath(), arguments, env, binary), qPrintable(err));
        disconnect(&program, nullptr, this, nullptr);
        terminate(program);
        const int debugLines = err.count(QRegularExpression(QStringLiteral("(^|\\n)debug prismora\\.")));
        QCOMPARE(debugLines > 0, debugShown);
        if (debugShown)
            return;
        const QStringList lines =
            err.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^\\w+ prismora\\.")));
        for (const QString& line : lines) {
            QVERIFY2(lines.count(line) == 1, qPrintable(QStringLiteral("said more than once: ") + line));
            QVERIFY2(!line.contains(QLatin1String(" prismora.peripherals:")), qPrintable(line));
            // A server listening and a companion application not running are
            // the normal case, not news.
            QVERIFY2(!line.contains(QLatin1String("Listening:")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("Companion application connection:")), qPrintable(line));
        }
    }

    // Where no display can be opened the program says so in one line, with
    // the platform layer's reason where it gave one, and ends with its
    // no-display code instead of aborting.
    void noDisplay_data()
    {
        QTest::addColumn<bool>("displaySet");
        QTest::newRow("DISPLAY unset") << false;
        QTest::newRow("no server on DISPLAY") << true;
    }

    void noDisplay()
    {
        QFETCH(bool, displaySet);
        QProcessEnvironment env = environment(displaySet);
        const QString display = QStringLiteral(":%1").arg(freeDisplay(700));
        if (displaySet)
            env.insert(QStringLiteral("DISPLAY"), display);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(programPath, QStringList());
        QVERIFY(p.waitForFinished(15000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), NoDisplayExitCode);
        const QStringList lines =
            QString::fromLocal8Bit(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QLatin1String("prismora: no display could be opened")),
                 qPrintable(lines.first()));
        if (displaySet)
            QVERIFY2(lines.first().contains(QStringLiteral("could not connect to display ") + display),
                     qPrintable(lines.first()));
    }

    // An argument the program does not know ends it with code 2 and the
    // usage on standard error, before any window or file; Qt's own options
    // are not unknown. What cannot be one of Qt's options is found before a
    // display is opened: the program ends so where none could be.
    void unknownOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("displaySet");
        QTest::newRow("--bogus") << QStringList{QStringLiteral("--bogus")} << QStringLiteral("--bogus") << false;
        QTest::newRow("beside a known one") << QStringList{QStringLiteral("--verbose"), QStringLiteral("extra")}
                                            << QStringLiteral("extra") << false;
        QTest::newRow("after a Qt option")
            << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--bogus")}
            << QStringLiteral("--bogus") << false;
        // Single-dash words may be Qt's: they are known once Qt has read them.
        QTest::newRow("single dash, not Qt's") << QStringList{QStringLiteral("-bogus")} << QStringLiteral("-bogus")
                                               << true;
        QTest::newRow("after a Qt option that takes no value")
            << QStringList{QStringLiteral("-reverse"), QStringLiteral("extra")} << QStringLiteral("extra") << true;
    }

    void unknownOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        QFETCH(bool, displaySet);
        QTemporaryDir home;
        XvfbServer::makeRuntimeFolder(home.path());
        QProcessEnvironment env = environment(displaySet);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
        QProcess p;
        QVERIFY(launch(p, home.path(), arguments, env));
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 2, qPrintable(err));
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardOutput()), QString());
        QCOMPARE(err.section(QLatin1Char('\n'), 0, 0), QStringLiteral("prismora: unknown option '%1'").arg(named));
        QCOMPARE(err.section(QLatin1Char('\n'), 1, 1), QStringLiteral("Usage: prismora [--verbose] [--autostart]"));
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("run")});
        QCOMPARE(QDir(home.path() + QStringLiteral("/run")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // --help and --version print their text and end at once: no display is
    // needed, no window opens and no file is written.
    void infoOptions_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        const QString usage = QStringLiteral("Usage: prismora [--verbose] [--autostart]");
        const QString version = QStringLiteral("prismora 1.1.817");
        QTest::newRow("--help") << programPath << QStringList{QStringLiteral("--help")} << usage;
        QTest::newRow("-h") << programPath << QStringList{QStringLiteral("-h")} << usage;
        QTest::newRow("--version") << programPath << QStringList{QStringLiteral("--version")} << version;
        QTest::newRow("--help beside other options")
            << programPath << QStringList{QStringLiteral("--verbose"), QStringLiteral("--version"), QStringLiteral("--help")}
            << usage;
        QTest::newRow("prismora_sim --help")
            << simulatorPath << QStringList{QStringLiteral("--zora"), QStringLiteral("0"), QStringLiteral("--help")}
            << QStringLiteral("Usage: prismora_sim [options]");
    }

    void infoOptions()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        QTemporaryDir home;
        QProcessEnvironment env = environment(false);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(program, arguments);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0), firstLine);
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()), QString());
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
