// The main window's connections, timers and relays, on simulated
// controllers. Run with QT_FATAL_WARNINGS=1: a connection Qt refuses ends
// the test.

#include "app/qvhalvorainbow.h"
#include "devices/firstgen/halvocommandhelper.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuhid.h"
#include "peripherals/syncdeviceclass.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "ui/mainview/mainview.h"

#include "programworld.h"
#include "servicehold.h"
#include "simfirstgen.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

using simusb::SimFirstGen;

namespace {

// Counts the events its object takes; it lives in that object's thread.
class EventCount : public QObject
{
public:
    std::atomic<int> count{0};
    bool eventFilter(QObject*, QEvent*) override
    {
        ++count;
        return false;
    }
};

QVariantMap request(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap();
}

} // namespace

class TestWiring : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<QvHalvoRainbow> m_window;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        resetProgramWorld();
    }

    void cleanup()
    {
        m_window.reset();
    }

    // First-generation commands are queued: they wait while the service's
    // thread is busy, then take effect in the order they were sent, and two
    // levels for one fan that waited together reach it once, the newer.
    void firstGenerationCommandsQueuedInOrder()
    {
        auto box = simusb::addFirstGen(0);
        m_window = std::make_unique<QvHalvoRainbow>();
        QVERIFY(simusb::waitForWrites(SimFirstGen::pathFor(0), 1, 3000));

        QSemaphore entered;
        QSemaphore busy;
        QMetaObject::invokeMethod(m_window->halvoHelper, [&entered, &busy] {
            entered.release();
            busy.acquire();
        });
        QVERIFY(entered.tryAcquire(1, 10000));
        box->clearRecords();
        emit m_window->sendHalvoSwitchPWM(0, 0, false);
        emit m_window->sendChangeFanSpeed(0, 0, 1, 0);
        emit m_window->sendChangeFanSpeed(0, 0, 4, 0);
        QTest::qWait(50);   // the busy thread holds them back
        QVERIFY(box->duties().empty());
        busy.release();

        // Fan 0 left the temperature before its level came: its last duty
        // is level 4's, and level 1's never went out.
        const auto fan0 = [&box] {
            std::vector<int> d;
            for (const auto& duty : box->duties())
                if (duty.first == 0)
                    d.push_back(duty.second);
            return d;
        };
        QTRY_VERIFY(!fan0().empty() && fan0().back() == 80);
        const std::vector<int> duties = fan0();
        QVERIFY(std::find(duties.begin(), duties.end(), 20) == duties.end());
    }

    // A flood from the phone, the pages and the timers while the
    // first-generation service is held behind silent boxes: what waits for
    // it is one request per key, taken by a handful of events, and once the
    // boxes answer every fan shows the colour asked last, on top of the
    // selections asked before it.
    void firstGenerationFloodWaitsOnePerKey()
    {
        const std::vector<std::shared_ptr<SimFirstGen>> boxes{simusb::addFirstGen(0), simusb::addFirstGen(1)};
        m_window = std::make_unique<QvHalvoRainbow>();
        QTRY_VERIFY(m_window->presenceSettled());
        QCOMPARE(checkHalvo.text().left(2), QStringLiteral("11"));
        HalvoCommandHelper* service = m_window->halvoHelper;
        EventCount events;
        events.moveToThread(m_window->halvoThread);
        QMetaObject::invokeMethod(service, [&] { service->installEventFilter(&events); }, Qt::BlockingQueuedConnection);
        const auto uninstall = qScopeGuard([&] {
            QMetaObject::invokeMethod(
                service,
                [&] {
                    service->removeEventFilter(&events);
                    events.moveToThread(QCoreApplication::instance()->thread());
                },
                Qt::BlockingQueuedConnection);
        });
        for (const auto& box : boxes)
            box->silent = true;

        ServiceHold hold(service);
        QVERIFY(hold.entered());
        events.count = 0;
        const QString colour = QStringLiteral(R"({"command":2,"DeviceType":0,"Data":{"BoxNum":"11","FanNum":"111",)"
                                              R"("RColor":%1,"GColor":2,"BColor":3,"Bright":1,"LightMode":0}})");
        const QVariantMap select = request(R"({"command":9,"DeviceType":0,"Data":{"BoxNum":"11","Profile":2}})");
        for (int i = 0; i < 3000; ++i) {
            m_window->socketHelperReceiveData(request(colour.arg(i % 200)));
            m_window->socketHelperReceiveData(select);
            emit m_window->sendHalvoBrighr(0, 1, 0.5f);
            emit m_window->sendChangeFanSpeed(1, 2, i % 6, 0);
            emit m_window->sendUpdateHalvoSpeed(i % 2);
            emit m_window->sendHalvoMusicMode();
            emit m_window->sendTempetatureToHalvo(40 + i % 20);
        }
        m_window->socketHelperReceiveData(request(colour.arg(250)));
        hold.release();
        for (const auto& box : boxes)
            box->silent = false;
        const auto lastColourEverywhere = [&boxes] {
            for (const auto& box : boxes) {
                const std::vector<SimFirstGen::Led> leds = box->leds();
                for (int fan = 0; fan < SimFirstGen::HalvoFanCount; ++fan) {
                    const auto last = std::find_if(leds.rbegin(), leds.rend(),
                                                   [fan](const SimFirstGen::Led& l) { return l.fan == fan; });
                    if (last == leds.rend() || !(*last == SimFirstGen::Led{fan, 0, 250, 2, 3}))
                        return false;
                }
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(lastColourEverywhere(), 20000);
        QVERIFY2(events.count < 500, QByteArray::number(events.count.load()));
    }

    // The first-generation service's timer requests come back queued.
    void firstGenerationTimerRequests()
    {
        m_window = std::make_unique<QvHalvoRainbow>();
        {
            // With no fan in those modes, the service answers the timers'
            // first ticks by closing them again: it stays busy until the
            // starts have been seen (and is let go on a failure too).
            auto busy = std::make_shared<QSemaphore>();
            QSemaphoreReleaser letGo(busy.get());
            QMetaObject::invokeMethod(m_window->halvoHelper, [this, busy] {
                emit m_window->halvoHelper->sendStartRandomModeTimer();
                emit m_window->halvoHelper->sendStartMusicModeTimer();
                busy->acquire();
            });
            QTRY_VERIFY(m_window->halvoRandomTimer->isActive() && m_window->halvoMusicTimer->isActive());
            QCOMPARE(m_window->halvoRandomTimer->interval(), 200);
            QCOMPARE(m_window->halvoMusicTimer->interval(), 50);
        }
        QMetaObject::invokeMethod(m_window->halvoHelper, [this] {
            emit m_window->halvoHelper->sendCloseRandomModeTimer();
            emit m_window->halvoHelper->sendCloseMusicModeTimer();
        });
        QTRY_VERIFY(!m_window->halvoRandomTimer->isActive() && !m_window->halvoMusicTimer->isActive());
    }

    // The status request gets every participant's reply before it returns.
    void syncStatusRepliesBeforeReturn()
    {
        m_window = std::make_unique<QvHalvoRainbow>();
        SyncDeviceClass* scheduler = m_window->syncDeviceClass;
        QVERIFY(scheduler->hasDezuStatus() && scheduler->hasTernalStatus() && scheduler->hasOtherStatus());
        scheduler->requestAllDeviceStatus();
        QVERIFY(scheduler->hasDezuStatus());
        QVERIFY(scheduler->hasTernalStatus());
        QVERIFY(scheduler->hasOtherStatus());
    }

    // A profile map reaches the Zora service first: when the Ternal service
    // shows the map on its page, the Zora box already holds it.
    void profileMapZoraBeforeTernal()
    {
        simusb::addTernal(0);
        simusb::addZora(1);
        m_window = std::make_unique<QvHalvoRainbow>();
        QCOMPARE(checkHalvoX.at(0), QLatin1Char('1'));
        SelectBoxIndex = 0;
        ProfileMap map = IniHelper::defaultHalvoTernalProfile();
        map["Fan0"]["lightMode"] = QStringList{"6", "6", "6"};
        QList<int> zoraModeSeen;
        connect(m_window->ternalHelper, &HalvoXCommandHelper::sendHalvoXData, this, [&](int box, int port) {
            if (box == 0 && port == 0)
                zoraModeSeen << m_window->dezuHelper->boxArray[1].rainbowFan[0].lightMode;
        });
        emit m_window->sendHalvoDezuSyncProfileMap(1, map);
        QVERIFY(!zoraModeSeen.isEmpty());
        QCOMPARE(zoraModeSeen.first(), 6);
    }

    // Leaving the Zora sound mode stops its tick but not the capture while a
    // Ternal sound mode runs; leaving that too stops both.
    void computerMusicFlags()
    {
        m_window = std::make_unique<QvHalvoRainbow>();
        QvHalvoRainbow& w = *m_window;
        w.startComputerMusicTimer();
        w.startModeTimer();
        w.startComputerMusicTimer();
        w.startTernalMusicTimer();
        QVERIFY(w.computerMusicTimer->isActive() && w.musicModeTimer->isActive() && w.ternalMusicTimer->isActive());

        w.closeModeTimer();
        w.closeComputerMusicTimer();
        QVERIFY(!w.musicModeTimer->isActive());
        QVERIFY(!w.dezuMusicActive);
        QVERIFY(w.computerMusicTimer->isActive());

        w.closetTernalMusicTimer();
        QVERIFY(!w.ternalMusicTimer->isActive());
        QVERIFY(!w.computerMusicTimer->isActive());
        // Stopping what is stopped changes nothing.
        w.closetTernalMusicTimer();
        w.closeModeTimer();
        QVERIFY(!w.computerMusicTimer->isActive());
    }

    // A port entering a computer-sound mode starts the capture and the Zora
    // music tick; Aurora starts the big-wave tick.
    void serviceRequestsStartTimers()
    {
        simusb::addZora(0);
        m_window = std::make_unique<QvHalvoRainbow>();
        emit m_window->changeLight(0, 1, LM_SoundControl_1, 0, 2, false);
        QVERIFY(m_window->computerMusicTimer->isActive());
        QVERIFY(m_window->musicModeTimer->isActive());
        QVERIFY(m_window->dezuMusicActive);
        emit m_window->changeLight(0, 2, LM_Aurora, 0, 2, false);
        QVERIFY(m_window->bigWaveTimer->isActive());
        QCOMPARE(m_window->bigWaveTimer->interval(), 100);
    }

    // A start request for a running timer keeps its phase. A port in Aurora
    // keeps the big-wave tick going: a tick that serves no port stops it.
    void startKeepsPhase()
    {
        simusb::addZora(0);
        m_window = std::make_unique<QvHalvoRainbow>();
        QvHalvoRainbow& w = *m_window;
        emit w.changeLight(0, 2, LM_Aurora, 0, 2, false);
        QVERIFY(w.bigWaveTimer->isActive());
        QCOMPARE(w.bigWaveTimer->interval(), 100);
        QTRY_VERIFY(w.bigWaveTimer->isActive() && w.bigWaveTimer->remainingTime() <= 60);
        const int left = w.bigWaveTimer->remainingTime();
        w.startBigWaveTimer();
        QVERIFY(w.bigWaveTimer->remainingTime() <= left);
        w.closeBigWaveTimer();
        w.closeBigWaveTimer();
        QVERIFY(!w.bigWaveTimer->isActive());
    }

    // A port entering Shooting Star starts the meteor timer at 100 ms; it
    // keeps running while a port (also one copying port 0) is in a chase
    // mode and stops once none is.
    void meteorTimerFollowsChaseModes()
    {
        simusb::addZora(0);
        m_window = std::make_unique<QvHalvoRainbow>();
        HalvoDezuBox& box = m_window->dezuHelper->boxArray[0];
        QVERIFY(!m_window->meteorTimer->isActive());
        emit m_window->changeLight(0, 0, LM_ShootingStar, 0, 2, false);
        QVERIFY(m_window->meteorTimer->isActive());
        QCOMPARE(m_window->meteorTimer->interval(), 100);

        box.rainbowFan[0].lightMode = LM_Twinkle;
        box.rainbowFan[3].lightMode = LM_CopyColor;
        QSignalSpy ticks(m_window->meteorTimer, &QTimer::timeout);
        QTRY_VERIFY(ticks.size() >= 2);
        QVERIFY(m_window->meteorTimer->isActive());

        box.rainbowFan[0].lightMode = LM_FullLighted;
        QTRY_VERIFY(!m_window->meteorTimer->isActive());
        m_window->closeMeteorTimer();
        QVERIFY(!m_window->meteorTimer->isActive());
    }

    // One box per tick, all sixteen in turn, present or not.
    void updateSpeedCyclesBoxes()
    {
        m_window = std::make_unique<QvHalvoRainbow>();
        QSignalSpy asked(m_window.get(), &QvHalvoRainbow::sendUpdateHalvoSpeed);
        for (int i = 0; i < 18; ++i)
            m_window->updateSpeed();
        QList<int> boxes;
        for (const auto& call : asked)
            boxes << call.at(0).toInt();
        QList<int> expected;
        for (int i = 0; i < 18; ++i)
            expected << i % 16;
        QCOMPARE(boxes, expected);
    }

    // The script runs at its interval, never faster than 50 ms, when the
    // Zora service asks.
    void scriptInterval_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("expected");
        QTest::newRow("below the floor") << 20 << 50;
        QTest::newRow("zero") << 0 << 50;
        QTest::newRow("at the floor") << 50 << 50;
        QTest::newRow("slower") << 120 << 120;
    }

    void scriptInterval()
    {
        QFETCH(int, interval);
        QFETCH(int, expected);
        m_window = std::make_unique<QvHalvoRainbow>();
        m_window->scriptInterval = interval;
        emit m_window->dezuHelper->scriptTimerStart();
        QVERIFY(m_window->scriptTimer->isActive());
        QCOMPARE(m_window->scriptTimer->interval(), expected);
    }

    // Keyboard sync on: 80 light changes box-major, then one view request;
    // off: the view request only.
    void softwareSync()
    {
        m_window = std::make_unique<QvHalvoRainbow>();
        QStringList calls;
        connect(m_window.get(), &QvHalvoRainbow::changeLight, this,
                [&](int box, int port, int mode, int colorMode, int speed, bool off) {
                    calls << QStringLiteral("%1.%2 %3 %4 %5 %6").arg(box).arg(port).arg(mode).arg(colorMode)
                                 .arg(speed).arg(off);
                });
        connect(m_window.get(), &QvHalvoRainbow::sendViewRequest, this, [&] { calls << QStringLiteral("view"); });

        emit mainView->sendSoftwareSync(false);
        QCOMPARE(calls, QStringList{"view"});

        calls.clear();
        emit mainView->sendSoftwareSync(true);
        QCOMPARE(calls.size(), 81);
        for (int i = 0; i < 80; ++i)
            QCOMPARE(calls.at(i), QStringLiteral("%1.%2 20 2 0 0").arg(i / 5).arg(i % 5));
        QCOMPARE(calls.last(), QStringLiteral("view"));
        QCOMPARE(m_window->dezuHelper->boxArray[15].rainbowFan[4].lightMode, 20);
    }

    // A colour edit goes to the selected box, whatever box the page showed.
    void colourEditUsesSelectedBox()
    {
        m_window = std::make_unique<QvHalvoRainbow>();
        activeBoxIndex = 3;
        QSignalSpy sent(m_window.get(), &QvHalvoRainbow::sendRGBDataToCommand_V2);
        QStringList red, green, blue, bright;
        for (int i = 0; i < 13; ++i) {
            red << QString::number(10 + i);
            green << "20";
            blue << "30";
            bright << "1";
        }
        emit mainView->sendRGBData_V2(red, green, blue, bright, 2, "111111111111", 1, 2, 3, 0.5f);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(0).toInt(), 3);
        QCOMPARE(sent.at(0).at(6).toString(), QStringLiteral("111111111111"));
        QCOMPARE(m_window->dezuHelper->boxArray[3].rainbowFan[2].rColor[5], 15);
        QCOMPARE(m_window->dezuHelper->boxArray[0].rainbowFan[2].rColor[5], ColorWheel::red[5]);

        QSignalSpy halvo(m_window.get(), &QvHalvoRainbow::sendHalvoRGBDataToCommand);
        emit mainView->sendHalvoRGBData(9, 8, 7, 0.25f, 1);
        QCOMPARE(halvo.size(), 1);
        QCOMPARE(halvo.at(0), QVariantList({3, 9, 8, 7, 0.25f, 1}));
    }

    // A Ternal command keeps the box the page put in it, and its arrays are
    // still alive at every hop.
    void ternalCommandKeepsItsBox()
    {
        m_window = std::make_unique<QvHalvoRainbow>();
        activeBoxIndex = 2;
        QList<int> seen;
        connect(m_window.get(), &QvHalvoRainbow::reSendTernalCommand, this,
                [&](QList<int*> command) { seen = {command[0][0], command[0][1], command[0][2], command[1][0]}; });
        {
            int head[3] = {2, 5, 1};
            int value[1] = {42};
            emit mainView->resendData({head, value});
        }
        QCOMPARE(seen, QList<int>({2, 5, 1, 42}));
        QVERIFY(m_window->syncDeviceClass->hasOtherStatus());
    }
};

QTEST_MAIN(TestWiring)
#include "tst_wiring.moc"
