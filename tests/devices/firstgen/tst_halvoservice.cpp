#include "firstgenworld.h"

#include "devices/firstgen/halvomaps.h"

#include "testhome.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

Q_DECLARE_METATYPE(Led)

class TestHalvoService : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    void init() { resetFirstGenWorld(); }

    void startUpPass()
    {
        // Box 0 is stored as a Zora box; box 5's number is held by a Zora
        // controller; box 7's handshake write fails.
        {
            QSettings ini(IniHelper::deviceIniPath(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Device0/BoxType"), QStringLiteral("1"));
            ini.setValue(QStringLiteral("Device3/HalvoMonitor"), QStringLiteral("1,0,1"));
        }
        auto box0 = simusb::addFirstGen(0);
        auto box3 = simusb::addFirstGen(3);
        auto box5 = simusb::addFirstGen(5);
        auto box7 = simusb::addFirstGen(7);
        box7->failWrite = true;
        checkControllerStr.set(5, QLatin1Char('1'));
        checkHalvo.set(5, QLatin1Char('1'));

        HalvoCommandHelper s;

        runQueued(&s);   // the start-up detection
        QSignalSpy timers(&s, &HalvoCommandHelper::sendStartReadSpeedTimer);
        QSignalSpy views(&s, &HalvoCommandHelper::sendResetMainView);
        simusb::clearWrites();
        s.getHalvoController();
        runQueued(&s);

        QCOMPARE(checkHalvo.text(), QStringLiteral("1001010000000000"));
        QVERIFY(s.boxes[0].connected && s.boxes[3].connected);
        QVERIFY(!s.boxes[7].connected && !s.boxes[7].handle);
        QCOMPARE(s.boxes[0].boxType, int(BoxTypeHalvo));
        QCOMPARE(simusb::totalOpens(SimFirstGen::pathFor(5)), 0);
        QCOMPARE(s.boxes[3].fans[1].monitor, false);
        QCOMPARE(timers.count(), 2);
        QCOMPARE(views.count(), 3);

        // The default profile: yellow, lit, the duty left to the temperature.
        const QByteArray hello = reportOf({0, 0xFE, 0x33});
        QList<QByteArray> expected = {hello};
        for (int p = 1; p <= 3; ++p)
            expected.append(reportOf({0, 0x32, 0x52, p, 0, 255, 255, 0}));
        QCOMPARE(writtenTo(SimFirstGen::pathFor(0)), expected);
        QVERIFY(writtenTo(SimFirstGen::pathFor(7)).isEmpty());
        // A pass again keeps one open handle per box.
        s.getHalvoController();
        runQueued(&s);
        QCOMPARE(simusb::openHandleCount(SimFirstGen::pathFor(0)), 1);
    }

    void singleDetection()
    {
        auto box2 = simusb::addFirstGen(2);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        QSignalSpy canControl(&s, &HalvoCommandHelper::sendCanControl);
        simusb::clearWrites();

        s.getHalvoControllerByOne(2);
        runQueued(&s);
        QCOMPARE(simusb::openHandleCount(SimFirstGen::pathFor(2)), 1);
        QCOMPARE(writtenTo(SimFirstGen::pathFor(2)), QList<QByteArray>({reportOf({0, 0xFE, 0x33})}));

        simusb::unplug(SimFirstGen::pathFor(2));
        s.getHalvoControllerByOne(2);
        runQueued(&s);
        QCOMPARE(checkHalvo.at(2), QLatin1Char('0'));
        QVERIFY(!s.boxes[2].connected);

        checkControllerStr.set(4, QLatin1Char('1'));
        s.getHalvoControllerByOne(4);
        s.getHalvoControllerByOne(16);
        runQueued(&s);
        QCOMPARE(canControl.count(), 2);
        QCOMPARE(canControl.at(0), QVariantList({2, true}));
        QCOMPARE(canControl.at(1), QVariantList({2, false}));
    }

    void speedPoll()
    {
        auto box1 = simusb::addFirstGen(1);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        QSignalSpy speeds(&s, &HalvoCommandHelper::sendFanSpeed);
        s.boxes[1].fans[2].monitor = false;
        box1->rpm[1] = 0;
        simusb::clearWrites();

        s.sendCommandReadFanSpeed(1);
        settle(&s);
        s.sendCommandReadFanSpeed(1);
        settle(&s);
        // Fan 2 is not watched, so it is never asked.
        QCOMPARE(writtenTo(SimFirstGen::pathFor(1)),
                 QList<QByteArray>({reportOf({0, 0x33, 0x51, 1}), reportOf({0, 0x33, 0x51, 2}),
                                    reportOf({0, 0x33, 0x51, 1}), reportOf({0, 0x33, 0x51, 2})}));
        // The stopped fan is reported once, then the box is in alarm.
        QCOMPARE(speeds.count(), 3);
        QCOMPARE(speeds.at(0), QVariantList({1, 0, 900, 0, false, true, false}));
        QCOMPARE(speeds.at(1), QVariantList({1, 1, 0, 0, false, true, false}));
        QCOMPARE(speeds.at(2), QVariantList({1, 0, 900, 0, false, true, true}));

        box1->rpm[1] = 700;
        s.sendCommandReadFanSpeed(1);
        settle(&s);
        box1->rpm[1] = 0;
        s.sendCommandReadFanSpeed(1);
        settle(&s);
        QCOMPARE(speeds.last(), QVariantList({1, 1, 0, 0, false, true, false}));

        // Not present in the first-generation map: not polled.
        checkHalvo.set(1, QLatin1Char('0'));
        simusb::clearWrites();
        s.sendCommandReadFanSpeed(1);
        settle(&s);
        s.sendCommandReadFanSpeed(-1);
        settle(&s);
        QVERIFY(simusb::writes().empty());
    }

    void fanDuties()
    {
        auto box0 = simusb::addFirstGen(0);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        HalvoFan* fans = s.boxes[0].fans;
        fans[1].monitor = false;
        fans[2].pwm = false;
        box0->clearRecords();

        // Fan 0 follows the temperature, capped by its level; fan 1 is not
        // watched; fan 2 keeps its level.
        fans[0].speedLevel = 2;
        s.receiveTempetatureToHalvo(59);
        settle(&s);
        QCOMPARE(box0->duties(), (std::vector<std::pair<int, int>>{{0, 70}}));

        box0->clearRecords();
        s.receiveChangeFanSpeed(0, 0, 0, 0);
        settle(&s);
        QVERIFY(box0->duties().empty());
        QCOMPARE(fans[0].speedMode, int(SM_Silent));
        s.receiveTempetatureToHalvo(75);
        settle(&s);
        for (int level : {0, 3, 5, 9}) {
            s.receiveChangeFanSpeed(0, 2, level, 0);
            settle(&s);
        }
        QCOMPARE(box0->duties(), (std::vector<std::pair<int, int>>{{0, 50}, {2, 0}, {2, 60}, {2, 100}, {2, 100}}));
        QCOMPARE(fans[2].speedMode, int(SM_Performance));
        QCOMPARE(fans[2].speedLevel, 5);

        // A box stored as a Zora box is not driven by the temperature.
        box0->clearRecords();
        s.boxes[0].boxType = BoxTypeDezu;
        s.receiveTempetatureToHalvo(75);
        settle(&s);
        QVERIFY(box0->duties().empty());
    }

    void firmware()
    {
        auto box0 = simusb::addFirstGen(0);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        QSignalSpy firmware(&s, &HalvoCommandHelper::sendHalvoFirmware);
        simusb::clearWrites();
        s.receiveHalvoFirmware(0);
        s.receiveHalvoFirmware(1);
        settle(&s);
        QCOMPARE(firmware.count(), 2);
        QCOMPARE(firmware.at(0).at(0).toString(), QStringLiteral("1.2.3"));
        QCOMPARE(firmware.at(1).at(0).toString(), QStringLiteral("0"));
        QCOMPARE(simusb::writes().size(), std::size_t(1));
    }

    void refreshByLightMode_data()
    {
        QTest::addColumn<int>("lightMode");
        QTest::addColumn<bool>("ledsOff");
        QTest::addColumn<QList<Led>>("leds");
        QTest::addColumn<bool>("random");
        QTest::addColumn<bool>("music");
        const Led blue = {1, 0, 0, 0, 255};
        QTest::newRow("static") << 0 << false << QList<Led>({blue}) << false << false;
        QTest::newRow("5 acts as static") << 5 << false << QList<Led>({blue}) << false << false;
        QTest::newRow("9 acts as static") << 9 << false << QList<Led>({blue}) << false << false;
        QTest::newRow("cycle") << 1 << false << QList<Led>({{1, 1, 0, 0, 0}}) << false << false;
        QTest::newRow("blink") << 2 << false << QList<Led>({{1, 2, 0, 0, 255}}) << false << false;
        QTest::newRow("random") << 3 << false << QList<Led>() << true << false;
        QTest::newRow("music") << 7 << false << QList<Led>({blue}) << false << true;
        QTest::newRow("music, LEDs off") << 7 << true << QList<Led>({{1, 0, 0, 0, 0}}) << false << false;
        QTest::newRow("blink, LEDs off") << 2 << true << QList<Led>({{1, 0, 0, 0, 0}}) << false << false;
    }

    void refreshByLightMode()
    {
        QFETCH(int, lightMode);
        QFETCH(bool, ledsOff);
        QFETCH(QList<Led>, leds);
        QFETCH(bool, random);
        QFETCH(bool, music);
        auto box0 = simusb::addFirstGen(0);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        QSignalSpy randomStart(&s, &HalvoCommandHelper::sendStartRandomModeTimer);
        QSignalSpy musicStart(&s, &HalvoCommandHelper::sendStartMusicModeTimer);
        setLit(s.boxes[0].fans[1], 0, 0, 0, 255);
        box0->clearRecords();
        s.changeLightMode(0, 1, lightMode, ledsOff);
        runQueued(&s);
        const std::vector<Led> got = box0->leds();
        QCOMPARE(QList<Led>(got.begin(), got.end()), leds);
        QCOMPARE(randomStart.count(), random ? 1 : 0);
        QCOMPARE(musicStart.count(), music ? 1 : 0);
    }

    void musicTimerCheck()
    {
        auto box0 = simusb::addFirstGen(0);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        QSignalSpy closeMusic(&s, &HalvoCommandHelper::sendCloseMusicModeTimer);
        setLit(s.boxes[0].fans[0], HLM_Music, 1, 2, 3);
        computerVolumeValue = preComputerVolumeValue = 100;
        s.receiveBright(0, 1, 0.5f);
        runQueued(&s);
        QCOMPARE(closeMusic.count(), 0);
        QCOMPARE(int(computerVolumeValue), 100);

        // Not watched: the music fan no longer keeps the timer.
        s.boxes[0].fans[0].monitor = false;
        s.receiveBright(0, 1, 0.5f);
        runQueued(&s);
        QCOMPARE(closeMusic.count(), 1);
        QCOMPARE(int(computerVolumeValue), 0);
        QCOMPARE(int(preComputerVolumeValue), 0);
    }

    void musicSteps()
    {
        auto box0 = simusb::addFirstGen(0);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        QSignalSpy closeMusic(&s, &HalvoCommandHelper::sendCloseMusicModeTimer);
        setLit(s.boxes[0].fans[0], HLM_Music, 200, 100, 0);
        setLit(s.boxes[0].fans[1], HLM_Music, 200, 100, 0);
        s.boxes[0].fans[1].isTurnOffLed = true;
        setLit(s.boxes[0].fans[2], HLM_Static, 9, 9, 9);
        box0->clearRecords();

        s.receiveMobileVolume(0);
        for (int i = 0; i < 7; ++i) {
            s.runMusicModeTimer();
            settle(&s);
        }
        QCOMPARE(int(preMobileVolumeValue), 0);
        // Only the lit music fan, at the smoothed phone volume; its own
        // brightness stays.
        QCOMPARE(box0->leds(), (std::vector<Led>{{0, 0, 100, 50, 0},
                                                 {0, 0, 50, 25, 0},
                                                 {0, 0, 24, 12, 0},
                                                 {0, 0, 12, 6, 0},
                                                 {0, 0, 6, 3, 0},
                                                 {0, 0, 2, 1, 0},
                                                 {0, 0, 0, 0, 0}}));
        QCOMPARE(s.boxes[0].fans[0].brightness, 1.0f);
        QCOMPARE(closeMusic.count(), 0);

        s.boxes[0].fans[0].lightMode = HLM_Static;
        box0->clearRecords();
        s.runMusicModeTimer();
        settle(&s);
        QVERIFY(box0->leds().empty());
        QCOMPARE(closeMusic.count(), 1);
    }

    void randomSteps()
    {
        auto box0 = simusb::addFirstGen(0);
        auto box1 = simusb::addFirstGen(1);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        auto random = new ScriptedRandom({509, 255, 1, 199, 10, 20, 30, 40});
        s.setRandomSource(std::unique_ptr<RandomSource>(random));
        QSignalSpy closeRandom(&s, &HalvoCommandHelper::sendCloseRandomModeTimer);
        setLit(s.boxes[0].fans[2], HLM_Random, 0, 0, 0);
        setLit(s.boxes[0].fans[0], HLM_Random, 0, 0, 0);
        s.boxes[0].fans[0].isTurnOffLed = true;
        setLit(s.boxes[1].fans[0], HLM_Random, 0, 0, 0);
        s.boxes[1].connected = false;
        box0->clearRecords();
        box1->clearRecords();

        s.receiveRandomMode();
        settle(&s);
        // 509 % 255 = 254, 255 % 255 = 0, 1; brightness 199 % 100 = 0.99.
        QCOMPARE(box0->leds(), (std::vector<Led>{{2, 0, 251, 0, 0}}));
        QVERIFY(box1->leds().empty());
        QCOMPARE(random->reseeds, 1);
        QCOMPARE(closeRandom.count(), 0);

        s.boxes[0].fans[2].lightMode = HLM_Static;
        box0->clearRecords();
        s.receiveRandomMode();
        settle(&s);
        QVERIFY(box0->leds().empty());
        QCOMPARE(closeRandom.count(), 1);
    }

    void ticksBehindASlowControllerBecomeOneStep()
    {
        auto box0 = simusb::addFirstGen(0);
        box0->silent = true;
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        setLit(s.boxes[0].fans[0], HLM_Music, 10, 10, 10);
        ServiceThread worker(&s);
        simusb::clearWrites();
        box0->clearRecords();
        // Each exchange waits the full time for the silent controller, far
        // longer than it takes to queue the ticks.
        for (int i = 0; i < 10; ++i) {
            QMetaObject::invokeMethod(&s, "runMusicModeTimer", Qt::QueuedConnection);
            QMetaObject::invokeMethod(&s, "sendCommandReadFanSpeed", Qt::QueuedConnection, Q_ARG(int, 0));
        }
        worker.drain();
        const auto leds = box0->leds().size();
        QVERIFY2(leds >= 1 && leds <= 2, QByteArray::number(int(leds)));
        const auto queries = simusb::writes().size() - leds;
        QVERIFY2(queries >= 3 && queries <= 6, QByteArray::number(int(queries)));
    }

    // Temperature readings that come while the service is busy become one
    // round of duties with the newest reading; one that comes during a round
    // starts it again once it ends, so every box ends with the newest duty.
    void temperatureReadingsMerge()
    {
        auto box0 = simusb::addFirstGen(0);
        auto box1 = simusb::addFirstGen(1);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        box0->clearRecords();
        box1->clearRecords();
        for (int celsius : {41, 45, 50, 59, 75})
            s.receiveTempetatureToHalvo(celsius);
        settle(&s);
        const std::vector<std::pair<int, int>> full{{0, 100}, {1, 100}, {2, 100}};
        QCOMPARE(box0->duties(), full);
        QCOMPARE(box1->duties(), full);

        box0->clearRecords();
        box1->clearRecords();
        s.receiveTempetatureToHalvo(41);
        runQueued(&s);   // box 0 of the round
        s.receiveTempetatureToHalvo(75);
        settle(&s);
        QCOMPARE(box0->duties(), (std::vector<std::pair<int, int>>{{0, 30}, {1, 30}, {2, 30}, {0, 100}, {1, 100},
                                                                   {2, 100}}));
        QCOMPARE(box1->duties().back(), std::make_pair(2, 100));
    }

    // A request from the pages goes before the speed polls and the
    // temperature duty queued before it.
    void pageRequestsGoBeforeBackgroundWork()
    {
        auto box0 = simusb::addFirstGen(0);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        setLit(s.boxes[0].fans[0], HLM_Static, 0, 0, 0);
        simusb::clearWrites();
        QMetaObject::invokeMethod(&s, "sendCommandReadFanSpeed", Qt::QueuedConnection, Q_ARG(int, 0));
        QMetaObject::invokeMethod(&s, "receiveTempetatureToHalvo", Qt::QueuedConnection, Q_ARG(int, 50));
        QMetaObject::invokeMethod(&s, "changeLightMode", Qt::QueuedConnection, Q_ARG(int, 0), Q_ARG(int, 0),
                                  Q_ARG(int, int(HLM_Blink)), Q_ARG(bool, false));
        settle(&s);
        QList<QByteArray> heads;
        for (const QByteArray& w : writtenTo(SimFirstGen::pathFor(0)))
            heads << w.left(3);
        const QByteArray duty = reportOf({0, 0x32, 0x51}).left(3);
        const QByteArray led = reportOf({0, 0x32, 0x52}).left(3);
        const QByteArray query = reportOf({0, 0x33, 0x51}).left(3);
        QCOMPARE(heads, QList<QByteArray>({led, query, query, query, duty, duty, duty}));
    }

    // A stop ends the work waiting behind a slow step: nothing more reaches
    // a controller, however much was queued, and a queued save still writes
    // its files.
    void stopDropsTheBacklog()
    {
        simusb::addFirstGen(0);
        simusb::addFirstGen(1);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        QSemaphore saving;
        QSemaphore released;
        std::atomic<int> waits{0};
        s.setSaveWait([&](int) {
            if (waits++ > 0)
                return;   // only the first save is held
            saving.release();
            released.acquire();
        });
        ServiceThread worker(&s);
        QMetaObject::invokeMethod(&s, "receiveHalvoSave", Qt::QueuedConnection, Q_ARG(int, 0), Q_ARG(int, 2));
        QVERIFY(saving.tryAcquire(1, 10000));
        for (int i = 0; i < 10; ++i) {
            QMetaObject::invokeMethod(&s, "receiveTempetatureToHalvo", Qt::QueuedConnection, Q_ARG(int, 40 + i));
            QMetaObject::invokeMethod(&s, "sendCommandReadFanSpeed", Qt::QueuedConnection, Q_ARG(int, i % 2));
            QMetaObject::invokeMethod(&s, "changeLightMode", Qt::QueuedConnection, Q_ARG(int, i % 2),
                                      Q_ARG(int, i % 3), Q_ARG(int, int(HLM_Blink)), Q_ARG(bool, false));
            QMetaObject::invokeMethod(&s, "receiveChangeFanSpeed", Qt::QueuedConnection, Q_ARG(int, 1),
                                      Q_ARG(int, 0), Q_ARG(int, i % 6), Q_ARG(int, 0));
            QMetaObject::invokeMethod(&s, "getHalvoControllerByOne", Qt::QueuedConnection, Q_ARG(int, 1));
        }
        QMetaObject::invokeMethod(&s, "receiveHalvoSave", Qt::QueuedConnection, Q_ARG(int, 1), Q_ARG(int, 3));
        s.requestStop();
        simusb::clearWrites();
        released.release();
        worker.drain();
        QCOMPARE(int(simusb::writes().size()), 0);
        QCOMPARE(QSettings(IniHelper::deviceIniPath(), QSettings::IniFormat).value("Device1/Profile").toString(),
                 QStringLiteral("3"));
        QVERIFY(QFileInfo::exists(IniHelper::halvoProfilePath(3)));
        QCOMPARE(waits.load(), 1);
    }

    // Light, brightness and copy requests for a fan behind a slow
    // controller: the newest replaces the unsent older ones.
    void lightRequestsBehindASlowControllerMerge()
    {
        auto box0 = simusb::addFirstGen(0);
        box0->silent = true;
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        setLit(s.boxes[0].fans[1], HLM_Static, 200, 0, 0);
        ServiceThread worker(&s);
        box0->clearRecords();
        for (int i = 1; i <= 10; ++i) {
            QMetaObject::invokeMethod(&s, "receiveBright", Qt::QueuedConnection, Q_ARG(int, 0), Q_ARG(int, 1),
                                      Q_ARG(float, float(i) / 10.0f));
            QMetaObject::invokeMethod(&s, "changeLightMode", Qt::QueuedConnection, Q_ARG(int, 0), Q_ARG(int, 1),
                                      Q_ARG(int, int(HLM_Static)), Q_ARG(bool, false));
            QMetaObject::invokeMethod(&s, "receiveHalvoCopy", Qt::QueuedConnection, Q_ARG(int, 0), Q_ARG(int, 2));
        }
        worker.drain();
        const std::vector<Led> leds = box0->leds();
        QVERIFY2(leds.size() <= 4, QByteArray::number(int(leds.size())));
        // The newest request went out: full brightness on fan 1.
        QVERIFY(std::find(leds.begin(), leds.end(), Led{1, 0, 200, 0, 0}) != leds.end());
    }

    // The start-up detection waits for every silent controller: it runs in
    // the service's own thread, never in the one that built the service.
    void startUpDetectionInTheServiceThread()
    {
        auto box0 = simusb::addFirstGen(0);
        box0->silent = true;
        simusb::clearWrites();
        auto s = std::make_unique<HalvoCommandHelper>();
        QVERIFY(simusb::writes().empty());
        QSignalSpy done(s.get(), &HalvoCommandHelper::sendDetectionFinished);
        {
            ServiceThread worker(s.get());
            worker.drain();
            QCOMPARE(done.count(), 1);
            const auto writes = simusb::writesTo(SimFirstGen::pathFor(0));
            QVERIFY(!writes.empty());
            for (const simusb::WriteRecord& w : writes)
                QVERIFY(w.thread != std::this_thread::get_id());
        }
        QCOMPARE(checkHalvo.at(0), QLatin1Char('1'));
    }

    // A stop request ends a detection among silent controllers at its next box.
    void stopEndsADetectionEarly()
    {
        for (int box = 0; box < BoxCount; ++box)
            simusb::addFirstGen(box)->silent = true;
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        simusb::clearWrites();
        s.requestStop();
        s.getHalvoController();
        QVERIFY(simusb::writes().empty());
    }

    // Selections repeated for every box as fast as the phone sends them
    // become one per box, and a colour asked after them reaches its fan
    // before the background work that waited all along.
    void repeatedSelectionsMerge()
    {
        std::vector<std::shared_ptr<SimFirstGen>> sims;
        for (int box = 0; box < BoxCount; ++box)
            sims.push_back(simusb::addFirstGen(box));
        HalvoBox stored;
        for (HalvoFan& f : stored.fans)
            setLit(f, HLM_Blink, 0, 255, 0);
        IniHelper::writeHalvoProfile(HalvoMaps::buildProfileMap(stored), 2);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        simusb::clearWrites();
        for (int box = 0; box < BoxCount; ++box) {
            sims[box]->clearRecords();
            QMetaObject::invokeMethod(&s, "sendCommandReadFanSpeed", Qt::QueuedConnection, Q_ARG(int, box));
        }
        QMetaObject::invokeMethod(&s, "receiveTempetatureToHalvo", Qt::QueuedConnection, Q_ARG(int, 50));
        for (int i = 0; i < 2000; ++i)
            for (int box = 0; box < BoxCount; ++box)
                s.receiveHalvoSelectProfile(box, 2);
        s.receiveRGBData(0, 255, 0, 0, 1.0f, 0);
        s.changeLightMode(0, 0, HLM_Static, false);
        settle(&s);

        const Led green = {0, HLM_Blink, 0, 255, 0};
        for (int box = 0; box < BoxCount; ++box) {
            std::vector<Led> expected = {green, {1, HLM_Blink, 0, 255, 0}, {2, HLM_Blink, 0, 255, 0}};
            if (box == 0)
                expected[0] = {0, HLM_Static, 255, 0, 0};   // the colour asked last
            QCOMPARE(sims[box]->leds(), expected);
            QCOMPARE(sims[box]->duties().size(), std::size_t(3));   // the temperature's, once
        }
        // Every frame went out before the first speed query or duty.
        const std::vector<simusb::WriteRecord> writes = simusb::writes();
        const auto background = std::find_if(writes.begin(), writes.end(), [](const simusb::WriteRecord& w) {
            return w.data[1] == 0x33 || w.data[2] == 0x51;
        });
        QCOMPARE(int(background - writes.begin()), 3 * BoxCount);
        QCOMPARE(int(writes.size()), 3 * BoxCount * 3);
    }

    // A request that comes while a speed query is under way goes out right
    // after it, before the speed polls and duties that were queued earlier.
    void requestGoesBeforeQueuedBackgroundWork()
    {
        std::vector<std::shared_ptr<SimFirstGen>> sims;
        for (int box = 0; box < BoxCount; ++box)
            sims.push_back(simusb::addFirstGen(box));
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        setLit(s.boxes[0].fans[0], HLM_Static, 0, 0, 0);
        QSemaphore querying;
        QSemaphore released;
        std::atomic<bool> held{false};
        sims[0]->responder = [&](const simusb::Bytes& data) -> std::vector<simusb::Bytes> {
            if (data[1] == 0x33 && !held.exchange(true)) {
                querying.release();
                released.acquire();
            }
            return {};
        };
        ServiceThread worker(&s);
        simusb::clearWrites();
        for (int box = 0; box < BoxCount; ++box)
            QMetaObject::invokeMethod(&s, "sendCommandReadFanSpeed", Qt::QueuedConnection, Q_ARG(int, box));
        QMetaObject::invokeMethod(&s, "receiveTempetatureToHalvo", Qt::QueuedConnection, Q_ARG(int, 50));
        QVERIFY(querying.tryAcquire(1, 10000));
        QMetaObject::invokeMethod(&s, "changeLightMode", Qt::QueuedConnection, Q_ARG(int, 0), Q_ARG(int, 0),
                                  Q_ARG(int, int(HLM_Blink)), Q_ARG(bool, false));
        released.release();
        worker.drain();
        const std::vector<simusb::WriteRecord> writes = simusb::writes();
        QVERIFY(writes.size() > 2);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(writes[0].data.data()), 3), reportOf({0, 0x33, 0x51}).left(3));
        QCOMPARE(writes[1].path, SimFirstGen::pathFor(0));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(writes[1].data.data()), 3), reportOf({0, 0x32, 0x52}).left(3));
    }

    // A save that had not begun when the service's thread ended still
    // writes its files; no controller is written after the stop.
    void saveWaitingAtExitWritesItsFiles()
    {
        auto box0 = simusb::addFirstGen(0);
        simusb::addFirstGen(1);
        auto s = std::make_unique<HalvoCommandHelper>();
        runQueued(s.get());   // the start-up detection
        QSemaphore querying;
        QSemaphore released;
        box0->responder = [&](const simusb::Bytes&) -> std::vector<simusb::Bytes> {
            querying.release();
            released.acquire();
            return {};
        };
        QThread thread;
        s->moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(s.get(), "sendCommandReadFanSpeed", Qt::QueuedConnection, Q_ARG(int, 0));
        QVERIFY(querying.tryAcquire(1, 10000));
        // Behind the query: a frame, the save, and the stop that ends the
        // thread before the save's turn.
        s->changeLightMode(1, 0, HLM_Blink, false);
        s->receiveHalvoSave(1, 3);
        QMetaObject::invokeMethod(
            s.get(),
            [service = s.get()] {
                service->requestStop();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        simusb::clearWrites();
        released.release(HalvoBox::FanCount);
        QVERIFY(thread.wait(10000));
        QVERIFY(!QFileInfo::exists(IniHelper::deviceIniPath()));
        s.reset();
        QVERIFY(simusb::writes().empty());
        QCOMPARE(QSettings(IniHelper::deviceIniPath(), QSettings::IniFormat).value("Device1/Profile").toString(),
                 QStringLiteral("3"));
        QVERIFY(QFileInfo::exists(IniHelper::halvoProfilePath(3)));
    }

    // Every request of a fan of the box on screen is answered with that
    // fan's state, once the requests taken with it have run; requests of
    // another box are not.
    void requestsOfTheShownBoxAreAnswered()
    {
        simusb::addFirstGen(0);
        simusb::addFirstGen(1);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        QSignalSpy views(&s, &HalvoCommandHelper::sendResetMainView);
        const std::function<void(int box)> requests[] = {
            [&](int box) { s.changeLightMode(box, 1, HLM_Blink, false); },
            [&](int box) { s.receiveRGBData(box, 1, 2, 3, 0.5f, 1); },
            [&](int box) { s.receiveSwitchLed(box, 1, true); },
            [&](int box) { s.receiveBright(box, 1, 0.25f); },
            [&](int box) { s.receiveChangeFanSpeed(box, 1, 2, 0); },
            [&](int box) { s.receiveHalvoSwitchPWM(box, 1, false); },
            [&](int box) { s.receiveHalvoMonitor(box, 1, false); },
            [&](int box) { s.receiveHalvoCopy(box, 1); },
        };
        for (const auto& request : requests) {
            views.clear();
            request(1);
            request(0);
            request(0);
            settle(&s);
            QCOMPARE(views.count(), 1);
            QCOMPARE(views.at(0).at(0).toInt(), 0);
            QCOMPARE(views.at(0).at(1).toInt(), 1);
        }
        // The state the last one left: fan 1 copied fan 0's lighting.
        const QVariantList last = views.at(0);
        QCOMPARE(last.at(2).toInt(), s.boxes[0].fans[0].lightMode);
        QCOMPARE(last.at(7).toInt(), 2);
        QCOMPARE(last.at(8).toBool(), false);
        QCOMPARE(last.at(9).toBool(), false);
    }

    void copyAndViewRequests()
    {
        auto box0 = simusb::addFirstGen(0);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        QSignalSpy views(&s, &HalvoCommandHelper::sendResetMainView);
        setLit(s.boxes[0].fans[0], HLM_Blink, 10, 20, 30);
        s.boxes[0].fans[0].brightness = 0.5f;
        box0->clearRecords();
        s.receiveHalvoCopy(0, 2);
        runQueued(&s);
        QCOMPARE(box0->leds(), (std::vector<Led>{{2, 2, 5, 10, 15}}));
        QCOMPARE(views.count(), 1);
        QCOMPARE(views.at(0).at(1).toInt(), 2);
        QCOMPARE(views.at(0).at(2).toInt(), int(HLM_Blink));

        // The view request answers for the selected box whatever it is.
        SelectBoxIndex = 9;
        s.receiveResetViewRequest();
        runQueued(&s);
        QCOMPARE(views.count(), 4);
        QCOMPARE(views.last().at(0).toInt(), 9);

        // Colour data alone sends nothing.
        box0->clearRecords();
        s.receiveRGBData(0, 1, 2, 3, 1.0f, 1);
        s.receiveRGBData(0, 1, 2, 3, 1.0f, 3);
        settle(&s);
        QVERIFY(box0->leds().empty());
        QCOMPARE(s.boxes[0].fans[1].bColor, 3);
    }
};

QTEST_GUILESS_MAIN(TestHalvoService)
#include "tst_halvoservice.moc"
