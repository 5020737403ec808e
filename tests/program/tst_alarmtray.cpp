// The main window's report slots with the fan-stop alarm, the tray menu with
// the autostart entry, closing the main view where no tray exists, the
// information window and the exit, on simulated controllers.

#include "app/qvhalvorainbow.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuthread.h"
#include "platform/terminationsignals.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "devices/firstgen/halvocommandhelper.h"
#include "ui/mainview/alertview.h"
#include "ui/mainview/infoview.h"
#include "ui/mainview/mainview.h"
#include "ui/zora/rainbowfan.h"

#include "memoryautostart.h"
#include "programworld.h"
#include "simfirstgen.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"
#include "zoraservicetesting.h"

#include <QAction>
#include <QLabel>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <memory>
#include <utility>
#include <thread>

namespace {

QString autostartFile(const QTemporaryDir& config)
{
    return config.path() + QStringLiteral("/autostart/prismora.desktop");
}

// Speed queries (33 51) written to box `box` so far.
int speedQueries(int box)
{
    int n = 0;
    for (const auto& w : simusb::writesTo(simusb::SimZora::pathFor(box)))
        n += w.data.size() > 2 && w.data[1] == 0x33 && w.data[2] == 0x51;
    return n;
}

// Runs the event loop until the program quits (0) or `ms` pass (-1).
int runUntilQuit(int ms)
{
    // The time limit goes with this call: a loop that ended in time leaves
    // no limit behind to end a later test's loop.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1); });
    limit.start(ms);
    return QCoreApplication::exec();
}

} // namespace

class TestAlarmTray : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<QTemporaryDir> m_config;
    QByteArray m_oldConfig;

private slots:
    void initTestCase()
    {
        // The tests count every exit frame; a loaded machine may take longer
        // to begin them than the program allows.
        QvHalvoRainbow::exitFramesBudgetMs = 60000;
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qRegisterMetaType<ProfileMap>("ProfileMap");
        qRegisterMetaType<QMap<QString, QMap<QString, QStringList>>>("QMap<QString,QMap<QString,QStringList> >");
    }

    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_config = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
        resetProgramWorld();
    }

    void cleanup()
    {
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // A watched Zora fan that stops: the panel names the controller and the
    // main window is disabled until OK; the box gets its warning look. Only
    // the first report of a stop raises the panel; pumps never do; a report
    // naming no record changes nothing.
    void zoraAlarm()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        SelectBoxIndex = 2;
        window.receiveFanSpeed(2, 1, 900, 0, false, true, false);
        const QString plainStyle = mainView->boxButton[2]->styleSheet();

        window.receiveFanSpeed(2, 3, 0, 3, false, true, false);   // a pump
        QVERIFY(alertView->isHidden());
        QVERIFY(window.isEnabled());

        window.receiveFanSpeed(2, 1, 0, 0, false, true, true);
        QVERIFY(alertView->isVisible());
        QCOMPARE(alertView->message(), QStringLiteral("Controller No. 3"));
        QVERIFY(!window.isEnabled());
        QVERIFY(mainView->boxButton[2]->styleSheet() != plainStyle);
        // The main window is never shown: the panel sits in the corner.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(alertView->geometry(),
                 QRect(screen.width() - 428 - 20, screen.height() - 248 - 50, 428, 248));

        QTest::mouseClick(alertView->okButton, Qt::LeftButton);
        QVERIFY(alertView->isHidden());
        QVERIFY(window.isEnabled());

        window.receiveFanSpeed(2, 1, 0, 0, true, true, true);     // already warned
        QVERIFY(alertView->isHidden());
        window.receiveFanSpeed(16, 1, 0, 0, false, true, true);
        window.receiveFanSpeed(2, 5, 0, 0, false, true, true);
        window.receiveTernalFanSpeed(-1, 0, 0, 0, false, true, true);
        QVERIFY(alertView->isHidden());
        QVERIFY(window.isEnabled());

        window.receiveFanSpeed(2, 1, 900, 0, false, true, false);
        QCOMPARE(mainView->boxButton[2]->styleSheet(), plainStyle);
    }

    void ternalAlarm_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("raised");
        QTest::newRow("Ternal fan") << 0 << true;
        QTest::newRow("Pelk") << 1 << true;
        QTest::newRow("strip") << 2 << false;
        QTest::newRow("Sorn type") << 7 << false;
    }

    void ternalAlarm()
    {
        QFETCH(int, type);
        QFETCH(bool, raised);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        window.receiveTernalFanSpeed(15, 4, 0, type, false, true, true);
        QCOMPARE(alertView->isVisible(), raised);
        QCOMPARE(window.isEnabled(), !raised);
        if (raised)
            QCOMPARE(alertView->message(), QStringLiteral("Controller No. 16"));
    }

    // End to end: a simulated Zora fan that reports 0 rpm brings the panel up.
    void stoppedSimulatedFanRaisesAlarm()
    {
        auto zora = simusb::addZora(0);
        zora->rpm[2] = 0;
        for (int port : {0, 1, 3, 4})
            zora->rpm[std::size_t(port)] = 1200;
        QvHalvoRainbow window;
        QTRY_VERIFY_WITH_TIMEOUT(alertView->isVisible(), 15000);
        QCOMPARE(alertView->message(), QStringLiteral("Controller No. 1"));
        QVERIFY(!window.isEnabled());
    }

    // A stop is reported once, and the Zora pages are shared by the boxes:
    // after a switch to another box and back, the page shows the stopped
    // fan again, not the other box's speed.
    void stoppedFanShownAfterBoxSwitch()
    {
        auto first = simusb::addZora(0);
        auto second = simusb::addZora(1);
        for (int port = 0; port < DezuPortCount; ++port) {
            first->rpm[std::size_t(port)] = port == 1 ? 0 : 1200;
            second->rpm[std::size_t(port)] = 1200;
        }
        QvHalvoRainbow window;
        QTRY_VERIFY_WITH_TIMEOUT(alertView->isVisible(), 15000);
        QTest::mouseClick(alertView->okButton, Qt::LeftButton);
        RainbowFan* fan2 = mainView->rainbowFanView[1];
        const auto showsStop = [fan2] {
            return !fan2->warningIcon->isHidden() && fan2->rpmLabel->text() == QLatin1String("0");
        };
        QTRY_VERIFY(showsStop());

        window.changeBox(1);
        QTRY_COMPARE_WITH_TIMEOUT(fan2->rpmLabel->text(), QStringLiteral("1200"), 5000);
        QVERIFY(fan2->warningIcon->isHidden());
        window.changeBox(0);
        QTRY_VERIFY(showsStop());
        // Still so after the next polls, which report nothing for the stop:
        // two whole rounds answered, the third asked.
        const int asked = speedQueries(0);
        QTRY_VERIFY_WITH_TIMEOUT(speedQueries(0) > asked + 2 * DezuPortCount, 15000);
        QVERIFY(showsStop());
    }

    // The tray entry flips the option, its mark and the autostart entry, and
    // saves the whole Main group.
    void autostartToggle()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        const QString entry = autostartFile(*m_config);
        // On by default: the entry starts this program with --autostart.
        QVERIFY(QFile::exists(entry));
        QFile f(entry);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(f.readAll())
                    .contains(QStringLiteral("\nExec=") + QCoreApplication::applicationFilePath()
                              + QStringLiteral(" --autostart\n")));
        f.close();
        const QString label = QStringLiteral(" Run Prismora Program when I log in");
        QCOMPARE(window.autoRunAction->text(), QChar(0x25A0) + label);

        MainSettings::isSyncQ5 = true;
        window.autoRunAction->trigger();
        QVERIFY(!MainSettings::isAutoRun);
        QCOMPARE(window.autoRunAction->text(), QChar(0x25A1) + label);
        QVERIFY(!QFile::exists(entry));
        {
            QSettings file(IniHelper::deviceIniPath(), QSettings::IniFormat);
            file.beginGroup(QStringLiteral("Main"));
            QCOMPARE(file.childKeys().size(), 11);
            QCOMPARE(file.value(QStringLiteral("isAutoRun")).toString(), QStringLiteral("0"));
            QCOMPARE(file.value(QStringLiteral("isSyncQ5")).toString(), QStringLiteral("1"));
        }

        window.autoRunAction->trigger();
        QVERIFY(MainSettings::isAutoRun);
        QCOMPARE(window.autoRunAction->text(), QChar(0x25A0) + label);
        QVERIFY(QFile::exists(entry));
    }

    // With the option off in the settings file, a start removes an entry
    // left behind.
    void startWithOptionOffRemovesEntry()
    {
        MainSettings::isAutoRun = false;
        IniHelper::writeDeviceIni(QvHalvoRainbow::mainSettingsMap());
        MainSettings::resetToDefaults();
        QDir().mkpath(m_config->path() + QStringLiteral("/autostart"));
        QFile stale(autostartFile(*m_config));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("[Desktop Entry]\nType=Application\nName=Prismora\nExec=/old/prismora --autostart\n");
        stale.close();

        QvHalvoRainbow window;
        QVERIFY(!MainSettings::isAutoRun);
        QVERIFY(!QFile::exists(autostartFile(*m_config)));
    }

    // With another start at login in place, as prismora_sim sets one, the
    // user's entry is neither written nor removed; the tray entry still flips
    // the option, saves it and hands it to that other one.
    void otherAutostartLeavesTheEntry()
    {
        const QByteArray users = "[Desktop Entry]\nType=Application\nName=Prismora\nExec=/elsewhere/prismora\n";
        QDir().mkpath(m_config->path() + QStringLiteral("/autostart"));
        {
            QFile entry(autostartFile(*m_config));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write(users);
        }
        const auto entryText = [this] {
            QFile entry(autostartFile(*m_config));
            return entry.open(QIODevice::ReadOnly) ? entry.readAll() : QByteArray();
        };
        MemoryAutostart autostart;
        Autostart::setShared(&autostart);
        const auto restore = qScopeGuard([] { Autostart::setShared(nullptr); });

        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QCOMPARE(autostart.calls, 1);
        QVERIFY(autostart.on);
        QCOMPARE(autostart.program, QCoreApplication::applicationFilePath());

        window.autoRunAction->trigger();
        QVERIFY(!MainSettings::isAutoRun);
        QVERIFY(!autostart.on);
        QCOMPARE(QSettings(IniHelper::deviceIniPath(), QSettings::IniFormat).value(QStringLiteral("Main/isAutoRun")),
                 QVariant(QStringLiteral("0")));
        window.autoRunAction->trigger();
        QVERIFY(MainSettings::isAutoRun);
        QVERIFY(autostart.on);
        QCOMPARE(autostart.calls, 3);
        QCOMPARE(entryText(), users);
        QCOMPARE(QDir(m_config->path() + QStringLiteral("/autostart")).count(), 3u);   // ".", ".." and the entry
    }

    // Without a tray, closing the main view ends the program as Exit does;
    // with one it only hides the view.
    void closeMainView_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("byButton");
        QTest::newRow("no tray, close button") << false << true;
        QTest::newRow("no tray, window closed") << false << false;
        QTest::newRow("tray, close button") << true << true;
        QTest::newRow("tray, window closed") << true << false;
    }

    void closeMainView()
    {
        QFETCH(bool, tray);
        QFETCH(bool, byButton);
        simusb::addZora(1);
        QvHalvoRainbow window;
        window.trayAvailable = [tray] { return tray; };
        QTRY_VERIFY(window.presenceSettled());
        QVERIFY(simusb::waitForWrites(simusb::SimZora::pathFor(1), 1, 3000));
        QVERIFY(settle(*window.dezuHelper, 10000));
        simusb::clearWrites();
        QTimer::singleShot(0, mainView, [byButton] {
            if (byButton)
                QTest::mouseClick(mainView->closeButton, Qt::LeftButton);
            else
                mainView->close();
        });
        QCOMPARE(runUntilQuit(tray ? 300 : 5000), tray ? -1 : 0);
        QVERIFY(mainView->isHidden());
        // The box's worker writes the exit frames after the event loop has
        // ended.
        const auto presets = [] {
            int n = 0;
            for (const auto& w : simusb::writesTo(simusb::SimZora::pathFor(1)))
                n += w.data.size() > 4 && w.data[1] == 0x32 && w.data[2] == 0x52 && w.data[4] == 0x16;
            return n;
        };
        if (tray)
            QCOMPARE(presets(), 0);
        else
            QTRY_COMPARE_WITH_TIMEOUT(presets(), DezuPortCount, 10000);
    }

    // Exit with no controller ends the event loop (how long it takes:
    // bench_controllerstalls, BM_SlowControllers/scenario:3, its exit counter).
    void exitWithoutControllers()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QTimer::singleShot(0, &window, [&window] { window.exitAction->trigger(); });
        QCOMPARE(runUntilQuit(5000), 0);
    }

    // A Ternal box's default-mode frames are written in its worker's thread,
    // port by port.
    void ternalExitFramesInWorkerThread()
    {
        auto ternal = simusb::addTernal(3);
        auto window = std::make_unique<QvHalvoRainbow>();
        QTRY_VERIFY(window->presenceSettled());
        QTRY_COMPARE(checkHalvoX.at(3), QLatin1Char('1'));
        // Start-up sends the box no mode frame: every one seen comes from the exit.
        ternal->clearReceived();
        window->closeApplication();
        window.reset();
        const auto frames = ternal->modeFrames();
        QCOMPARE(int(frames.size()), DezuPortCount);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            QVERIFY(frames[i].thread != std::this_thread::get_id());
            QCOMPARE(int(frames[i].data[3]), int(i) + 1);   // 00 32 52 port+1 4D 03 01
        }
    }

    // A termination signal ends the program as the tray's Exit does: every
    // Zora port gets the preset frame and every Ternal port its default-mode
    // frame, written by the boxes' workers; a first-generation box keeps what
    // it shows.
    void terminationSignalLeavesExitFrames()
    {
        auto zora = simusb::addZora(0);
        auto ternal = simusb::addTernal(1);
        auto firstGen = simusb::addFirstGen(2);
        auto window = std::make_unique<QvHalvoRainbow>();
        TerminationSignals termination;
        connect(&termination, &TerminationSignals::terminationRequested, window.get(),
                &QvHalvoRainbow::closeApplication);
        QTRY_VERIFY(window->presenceSettled());
        QTRY_COMPARE(checkHalvoX.at(1), QLatin1Char('1'));
        QTRY_COMPARE(checkHalvo.at(2), QLatin1Char('1'));
        // Start-up work queued to the first-generation service, its LED
        // restore included, has ended once a call queued behind it returns.
        // The other boxes' exit frames are told apart from start-up writes.
        QMetaObject::invokeMethod(window->halvoHelper, [] {}, Qt::BlockingQueuedConnection);
        simusb::clearWrites();
        ternal->clearReceived();
        firstGen->clearRecords();
        ::raise(SIGTERM);
        QCOMPARE(runUntilQuit(10000), 0);
        window.reset();

        QList<int> presetPorts;
        for (const auto& w : simusb::writesTo(simusb::SimZora::pathFor(0))) {
            if (w.data.size() != 65 || w.data[1] != 0x32 || w.data[2] != 0x52 || w.data[4] != 0x16)
                continue;
            presetPorts << w.data[3] - 1;
            // The colour wheel's first LED, green-red-blue.
            QCOMPARE(QList<int>({w.data[5], w.data[6], w.data[7]}), QList<int>({127, 0, 255}));
            QVERIFY(w.thread != std::this_thread::get_id());
        }
        QCOMPARE(presetPorts, QList<int>({0, 1, 2, 3, 4}));
        const auto frames = ternal->modeFrames();
        QCOMPARE(int(frames.size()), DezuPortCount);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const simusb::Bytes expected = simusb::report({0x00, 0x32, 0x52, int(i) + 1, 0x4D, 0x03, 0x01, 0x00});
            QVERIFY(frames[i].data == expected);
            QVERIFY(frames[i].thread != std::this_thread::get_id());
        }
        QVERIFY(firstGen->leds().empty());
    }

    // Exit never works through what waits for a slow Zora controller: the
    // preset frames follow the report under way.
    void zoraExitSkipsTheBacklog()
    {
        auto zora = simusb::addZora(0);
        auto window = std::make_unique<QvHalvoRainbow>();
        QTRY_VERIFY(window->presenceSettled());
        QTRY_VERIFY(window->dezuHelper->worker(0));
        zora->writeDelayMs = 20;
        HalvoDezuThread* worker = window->dezuHelper->worker(0);
        for (int i = 0; i < 40; ++i)
            worker->post(ZoraRequest{ZoraRequest::Duty, i % DezuPortCount, 50});
        QTRY_VERIFY(!simusb::writesTo(simusb::SimZora::pathFor(0)).empty());
        simusb::clearWrites();
        window->closeApplication();
        window.reset();
        int others = 0;
        int presets = 0;
        for (const auto& w : simusb::writesTo(simusb::SimZora::pathFor(0))) {
            const bool preset = w.data.size() > 4 && w.data[1] == 0x32 && w.data[2] == 0x52 && w.data[4] == 0x16;
            presets += preset;
            others += !preset;
        }
        QCOMPARE(presets, DezuPortCount);
        QVERIFY2(others <= 2, qPrintable(QString::number(others)));
    }

    // Exit frames not begun within the budget are left out: the exit never
    // waits on them.
    void exitFramesLeftOutAfterTheBudget()
    {
        auto zora = simusb::addZora(0);
        auto ternal = simusb::addTernal(1);
        auto window = std::make_unique<QvHalvoRainbow>();
        QTRY_VERIFY(window->presenceSettled());
        QTRY_COMPARE(checkHalvoX.at(1), QLatin1Char('1'));
        simusb::clearWrites();
        ternal->clearReceived();
        const int budget = std::exchange(QvHalvoRainbow::exitFramesBudgetMs, 0);
        window->closeApplication();
        window.reset();
        QvHalvoRainbow::exitFramesBudgetMs = budget;
        for (const auto& w : simusb::writesTo(simusb::SimZora::pathFor(0)))
            QVERIFY(!(w.data.size() > 4 && w.data[1] == 0x32 && w.data[2] == 0x52 && w.data[4] == 0x16));
        QVERIFY(ternal->modeFrames().empty());
    }

    // The Info command shows the window and starts a scan whose lines
    // replace the earlier ones; nothing renames a fan.
    void showInfo()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QSignalSpy renamed(&window, &QvHalvoRainbow::aaaaaa);
        window.finishGetComputerData({QStringLiteral("old line")});
        window.receiveMainData({QStringLiteral("showInfo"), QStringLiteral("showInfo")});
        QVERIFY(mainView->infoView->isVisible());
        QTRY_VERIFY(!mainView->infoTextEdit->toPlainText().contains(QLatin1String("old line")));
        QCOMPARE(renamed.count(), 0);

        window.finishGetComputerData({QStringLiteral("CPU: 41"), QStringLiteral("Fan1: 1200")});
        QCOMPARE(mainView->infoTextEdit->toPlainText(), QStringLiteral("CPU: 41\nFan1: 1200"));
        mainView->infoView->close();
        QVERIFY(mainView->infoView->isHidden());
        QCOMPARE(mainView->infoTextEdit->toPlainText(), QStringLiteral("CPU: 41\nFan1: 1200"));
    }

    // Reports shown in the main view: firmware, profile and volume warning.
    void otherReports()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        window.receiveFirmware(QStringLiteral("2.1.7"));
        QCOMPARE(window.firmwareText, QStringLiteral("2.1.7"));
        QCOMPARE(mainView->firmwareVersion(), QStringLiteral("2.1.7"));
        window.receiveResetHalvoMainViewProfile(4);
        QCOMPARE(mainView->profile(), 4);
        window.receiveVolWarning(0, 9);   // no such page: nothing happens
        // The page's fade still runs when the window goes.
        window.receiveVolWarning(0, 4);

        QSignalSpy sync(&window, &QvHalvoRainbow::sendHalvoDezuSyncProfileMap);
        window.notificationReadProfile(3);
        QCOMPARE(sync.count(), 1);
        QCOMPARE(sync.at(0).at(0).toInt(), 3);
    }
};

QTEST_MAIN(TestAlarmTray)
#include "tst_alarmtray.moc"
