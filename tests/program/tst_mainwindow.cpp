// The main window built in-process on simulated controllers.

#include "app/qvhalvorainbow.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuhid.h"
#include "remote/sockethelper.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "ui/mainview/mainview.h"

#include "programworld.h"
#include "simfirstgen.h"
#include "simperipherals.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"
#include "zoraservicetesting.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <thread>

using simusb::SimZora;

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;

    static QString zoraMapWith(std::initializer_list<int> boxes)
    {
        QString map(BoxCount, QLatin1Char('0'));
        for (int box : boxes)
            map[box] = QLatin1Char('1');
        return map;
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        resetProgramWorld();
    }

    // With no controller nothing is selected and the speed poll stays off;
    // otherwise the lowest box of any presence map is selected, with the
    // page set of its family.
    void startUpSelection_data()
    {
        QTest::addColumn<QList<int>>("zoras");
        QTest::addColumn<QList<int>>("firstGens");
        QTest::addColumn<QList<int>>("ternals");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("type");
        const QList<int> none;
        QTest::newRow("no controller") << none << none << none << -1 << int(BoxTypeDezu);
        QTest::newRow("Zora number 3") << QList<int>{2} << none << none << 2 << int(BoxTypeDezu);
        QTest::newRow("Zora 3 beside first generation 1") << QList<int>{2} << QList<int>{0} << none << 0
                                                           << int(BoxTypeHalvo);
        QTest::newRow("Zora numbers 6 and 16") << QList<int>{5, 15} << none << none << 5 << int(BoxTypeDezu);
        QTest::newRow("Ternal only") << none << none << QList<int>{3} << 3 << int(BoxTypeTernal);
    }

    void startUpSelection()
    {
        QFETCH(QList<int>, zoras);
        QFETCH(QList<int>, firstGens);
        QFETCH(QList<int>, ternals);
        QFETCH(int, selected);
        QFETCH(int, type);
        for (int box : zoras)
            simusb::addZora(box);
        for (int box : firstGens)
            simusb::addFirstGen(box);
        for (int box : ternals)
            simusb::addTernal(box);

        QvHalvoRainbow window;

        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in

        for (int box : ternals)
            QCOMPARE(checkHalvoX.at(box), QLatin1Char('1'));
        QCOMPARE(SelectBoxIndex.load(), qMax(selected, 0));
        QCOMPARE(activeBoxIndex.load(), qMax(selected, 0));
        QCOMPARE(window.readSpeedTimer->isActive(), selected >= 0);
        QString expected(BoxCount, QLatin1Char('0'));
        for (int box : zoras)
            expected[box] = QLatin1Char('1');
        QCOMPARE(socketHelper->boxNumResponse(), expected);
        QCOMPARE(mainView->boxType(), type);
        QVERIFY(mainView->isVisible());
        QCOMPARE(mainView->versionText(), programVersion);
        // The firmware a controller reported, shown as it came; none before.
        QCOMPARE(mainView->firmwareVersion(), window.firmwareText);
        if (selected < 0)
            QCOMPARE(mainView->firmwareVersion(), QStringLiteral("0.0.0"));
        for (int box = 0; box < BoxCount; ++box)
            QCOMPARE(mainView->isBoxEnabled(box),
                     zoras.contains(box) || firstGens.contains(box) || ternals.contains(box));
        QCOMPARE(mainView->checkedBox(), selected);
        // The controller window itself never gets a native window.
        QVERIFY(!window.isVisible());
        QVERIFY(!window.testAttribute(Qt::WA_WState_Created));
    }

    // Sixteen controllers are detected without two threads ever being in
    // the USB library's open calls at once: its process-wide state would
    // not survive it.
    void detectionNeverOpensConcurrently()
    {
        for (int box = 0; box < BoxCount; ++box)
            simusb::addZora(box);
        simusb::setGlobalCallDelay(2);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        QCOMPARE(checkControllerStr.text(), QString(BoxCount, QLatin1Char('1')));
        QCOMPARE(simusb::globalCallOverlapCount(), 0);
    }

    // The power supply and the keyboard are opened at start, in the links'
    // own threads; the keyboard gets its start packet. The other
    // peripherals wait until they arrive.
    void peripheralsOpenAtStart()
    {
        isVendraConnect = isQ5Connect = isTalvinConnect = false;
        const auto devices = simusb::addPeripherals();
        simusb::setGlobalCallDelay(2);
        {
            QvHalvoRainbow window;
            QTRY_VERIFY(isVendraConnect && isQ5Connect);
            QTRY_COMPARE(devices.keyboard->reports().size(), std::size_t(1));
            QCOMPARE(devices.keyboard->reports().front().wire.at(0), std::uint8_t(0x41));
            QVERIFY(!isTalvinConnect);
            QCOMPARE(simusb::totalOpens(devices.headset->path), 0);
        }
        QCOMPARE(simusb::globalCallOverlapCount(), 0);
        QCOMPARE(simusb::openHandleCount(devices.psu->path), 0);
        QCOMPARE(simusb::openHandleCount(devices.keyboard->path), 0);
        isVendraConnect = isQ5Connect = false;
    }

    // An unknown language index loads no translation: the source texts stay.
    void unknownLanguageKeepsSourceTexts()
    {
        MainSettings::Language = 7;
        IniHelper::writeDeviceIni(QvHalvoRainbow::mainSettingsMap());
        MainSettings::resetToDefaults();

        QvHalvoRainbow window;

        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in

        QCOMPARE(MainSettings::Language, 7);
        QVERIFY(window.translator->isEmpty());
        // The view has no language 7: it keeps its texts.
        QCOMPARE(mainView->language(), 0);
        QCOMPARE(QCoreApplication::translate("QvHalvoRainbow", "IP Address"), QStringLiteral("IP Address"));
    }

    // The Main group is written whole; box groups keep their content.
    void writeDeviceProfileKeepsBoxGroups()
    {
        IniHelper::writeDeviceIni(QvHalvoRainbow::mainSettingsMap());
        {
            QSettings seed(IniHelper::deviceIniPath(), QSettings::IniFormat);
            seed.setValue(QStringLiteral("Device4/FanName"), QStringLiteral("Top,Rear,Front,Pump,Strip"));
            seed.setValue(QStringLiteral("Device4/Profile"), QStringLiteral("3"));
        }
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        MainSettings::Language = 6;
        MainSettings::Password = QStringLiteral("0427");
        MainSettings::OpenPassword = true;
        MainSettings::isSyncMordal = true;
        window.writeDeviceProfile();

        QSettings file(IniHelper::deviceIniPath(), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("Main"));
        QCOMPARE(file.childKeys().size(), 11);
        const QStringList expected = {"1", "6", "0427", "1", "1", "0", "0", "0", "0", "1", "0"};
        for (int k = 0; k < IniHelper::mainKeys.size(); ++k)
            QCOMPARE(file.value(IniHelper::mainKeys.at(k)).toString(), expected.at(k));
        file.endGroup();
        QCOMPARE(file.value(QStringLiteral("Device4/FanName")).toStringList().join(','),
                 QStringLiteral("Top,Rear,Front,Pump,Strip"));
        QCOMPARE(file.value(QStringLiteral("Device4/Profile")).toString(), QStringLiteral("3"));
    }

    // Ending the program while every thread is busy: sixteen controller
    // workers, a running effect timer and a temperature read in flight. The
    // window goes without Qt aborting on a running thread.
    void destroyWhileThreadsRun()
    {
        for (int box = 0; box < BoxCount; ++box)
            simusb::addZora(box);
        auto window = std::make_unique<QvHalvoRainbow>();
        QTRY_VERIFY(window->presenceSettled());
        QCOMPARE(checkControllerStr.text(), QString(BoxCount, QLatin1Char('1')));
        QVERIFY(window->dezuHelper->workerThread(15)->isRunning());
        window->hwInfoTimer->setInterval(1);
        QSignalSpy reads(window->hwInfoTimer, &QTimer::timeout);
        QTRY_VERIFY(reads.size() >= 5);
        window.reset();
        QVERIFY(mainView == nullptr);
        QVERIFY(mainWindowInstance == nullptr);
    }

    // The tray's Exit leaves every connected Zora port with the preset frame;
    // a Ternal box with the same number takes its place and gets its
    // default-mode frames instead.
    void exitFrames_data()
    {
        QTest::addColumn<bool>("ternalToo");
        QTest::newRow("Zora") << false;
        QTest::newRow("Ternal and Zora on one number") << true;
    }

    void exitFrames()
    {
        QFETCH(bool, ternalToo);
        // Every frame is counted: a loaded machine may take longer to begin
        // them than the program allows.
        QvHalvoRainbow::exitFramesBudgetMs = 60000;
        simusb::addZora(1);
        auto ternal = ternalToo ? simusb::addTernal(1) : nullptr;
        auto window = std::make_unique<QvHalvoRainbow>();
        QTRY_VERIFY(window->presenceSettled());
        QVERIFY(simusb::waitForWrites(SimZora::pathFor(1), 1, 3000));
        QVERIFY(settle(*window->dezuHelper));
        simusb::clearWrites();
        if (ternal)
            ternal->clearReceived();
        window->closeApplication();
        window.reset();
        QList<int> presetPorts;
        for (const auto& w : simusb::writesTo(SimZora::pathFor(1)))
            if (w.data.size() > 7 && w.data[1] == 0x32 && w.data[2] == 0x52 && w.data[4] == 0x16) {
                presetPorts << w.data[3] - 1;
                // The colour wheel's first LED, green-red-blue.
                QCOMPARE(QList<int>({w.data[5], w.data[6], w.data[7]}), QList<int>({127, 0, 255}));
            }
        QCOMPARE(presetPorts, ternalToo ? QList<int>() : QList<int>({0, 1, 2, 3, 4}));
        if (ternal)
            QCOMPARE(int(ternal->modeFrames().size()), DezuPortCount);
    }

    // The wake-up message shows a hidden main view; other messages change
    // nothing yet.
    void wakeUpShowsMainView()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        mainView->hide();
        window.receivePrivateMessage(0x8101, 0, 1);
        QVERIFY(mainView->isHidden());
        window.receivePrivateMessage(0x8102, 1, 1);
        QVERIFY(mainView->isHidden());
        window.receivePrivateMessage(0x8101, 1, 1);
        QVERIFY(mainView->isVisible());
    }

    // Saves that fail, in the graphical thread or in another, are told to
    // the user once a run; without a tray by a message box.
    void saveFailureToldOnce()
    {
        QvHalvoRainbow window;
        window.trayAvailable = [] { return false; };
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        const auto shownBoxes = [] {
            QList<QMessageBox*> boxes;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    boxes.append(box);
            return boxes;
        };
        QVERIFY(shownBoxes().isEmpty());

        // A folder in the settings file's place: no save can replace it.
        QFile::remove(IniHelper::deviceIniPath());
        QVERIFY(QDir().mkpath(IniHelper::deviceIniPath()));
        IniHelper::writeDeviceIni(QvHalvoRainbow::mainSettingsMap());
        std::thread([] { IniHelper::writeDeviceIni(QvHalvoRainbow::mainSettingsMap()); }).join();

        QTRY_COMPARE(shownBoxes().size(), 1);
        QCOMPARE(shownBoxes().first()->windowTitle(), QStringLiteral("Settings not saved"));
        shownBoxes().first()->close();
        IniHelper::writeDeviceIni(QvHalvoRainbow::mainSettingsMap());
        QCoreApplication::processEvents();
        QVERIFY(shownBoxes().isEmpty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
