/*
 * Runs the command service against simulated USB controllers and checks start-up, repeated
 * detection, the speed poll, static LED frames and the routing to boxes of another type. Requests
 * are signals emitted on the service and carried out later by one worker thread for each present
 * controller. The tests therefore wait for a number of recorded writes before they compare bytes,
 * handles or thread ids. Controllers are added before the service is built, and tests of later
 * traffic first wait for the start-up writes and clear the record. Firmware versions and fan
 * readings are kept outside the service, so init() resets them between tests.
 */
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuhid.h"
#include "devices/zora/halvodezuthread.h"

#include "testhome.h"
#include "zoraservicetesting.h"

#include <QSignalSpy>
#include <QtTest>

#include <set>
#include <thread>

using simusb::SimZora;

namespace {

// What start-up sends to every present controller after the handshakes:
// port 0 is in Full Lighted with a fixed duty, port 1 has its LEDs off, the
// other ports animate in software and follow the temperature.
const int startUpWrites = 6;

// Starts from the default profile and changes ports 0 and 1 alone. Mode 6, PWM off and speed
// number 7 give port 0 one fixed frame and one fixed duty, and the LED switch gives port 1 one
// dark frame. startUpWrites counts on exactly these entries.
void writeStartProfile()
{
    ProfileMap profile = IniHelper::defaultHalvoTernalProfile();
    profile["Fan0"]["lightMode"] = QStringList({"6", "6", "6"});
    profile["Fan0"]["PWM"] = QStringList({"0"});
    profile["Fan0"]["Speed_Num"] = QStringList({"7"});
    profile["Fan1"]["isTurnOffLed"] = QStringList({"1"});
    // Has to be stored before the first service is built, because start-up loads it.
    IniHelper::writeHalvoTernalProfile(profile, 1, 0);
}

// Waits until start-up has reached every listed controller.
bool startUpDone(std::initializer_list<int> boxes)
{
    // The boxes are waited for one after the other. That costs no extra time, since their workers
    // run side by side and a box that is already done returns at once.
    for (int box : boxes)
        if (!simusb::waitForWrites(SimZora::pathFor(box), startUpWrites, 3000))
            return false;
    return true;
}

} // namespace

// One object runs all test functions, so the home folder and the profile stored in it are shared
// by them. A test that changed that profile would change the start-up writes of the tests after
// it.
class TestHalvoDezuService : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;

private slots:
    void initTestCase()
    {
        // Each line of the string is one rule; together they silence the debug and info output of
        // these categories, while warnings still appear.
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
        writeStartProfile();
    }

    void init()
    {
        // Without this a test could read the firmware version or fan speed that a controller of an
        // earlier test had answered, and pass or fail for the wrong reason.
        for (int n = 0; n < BoxCount; ++n)
            HalvoDezuHid::resetState(n);
        simusb::reset();
        simusb::setBlockingReadLimit(2000);
        SelectBoxIndex = 0;
        useUnusedCompanionPort();
    }

    // The rows cover no box, one box and several boxes; 0 and 15 are the two ends of the box
    // range.
    void startUp_data()
    {
        QTest::addColumn<QList<int>>("boxes");
        QTest::newRow("no controller") << QList<int>();
        QTest::newRow("one at box 3") << QList<int>({3});
        QTest::newRow("three") << QList<int>({0, 5, 15});
    }

    void startUp()
    {
        QFETCH(QList<int>, boxes);
        // The position in the text is the box number, so boxes 0, 5 and 15 give 1000010000000001.
        QString presence(16, QLatin1Char('0'));
        for (int box : boxes) {
            simusb::addZora(box);
            presence[box] = QLatin1Char('1');
        }
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        QCOMPARE(checkControllerStr.text(), presence);

        // Collects the thread of each present box. A set drops duplicates, so a size equal to the
        // number of boxes proves that no two workers share a thread.
        std::set<QThread*> threads;
        for (int n = 0; n < BoxCount; ++n) {
            const bool present = boxes.contains(n);
            QCOMPARE(s.boxArray[n].connected, present);
            QCOMPARE(s.boxArray[n].boxType, present ? int(BoxTypeDezu) : int(BoxTypeNone));
            QCOMPARE(s.worker(n) != nullptr, present);
            if (present) {
                QVERIFY(s.workerThread(n)->isRunning());
                threads.insert(s.workerThread(n));
            }
        }
        QCOMPARE(int(threads.size()), boxes.size());

        // The order is part of the check: two handshakes, the firmware query, then the frame and
        // duty of port 0 and the dark frame of port 1. Duty reports carry the port plus one, so
        // port 0 appears as 0x01.
        const QList<QByteArray> expected = {
            reportOf({0x00, 0xFE, 0x33}),                               // link handshake
            reportOf({0x00, 0xFE, 0x33}),                               // the service's handshake
            reportOf({0x00, 0x33, 0x50}),                               // firmware query, by the worker
            ledFrame(0, ColorWheel::red, ColorWheel::green, ColorWheel::blue),
            reportOf({0x00, 0x32, 0x51, 0x01, 0x01, 79}),              // duty of speed number 7
            darkFrame(1),
        };
        for (int box : boxes) {
            const std::string path = SimZora::pathFor(box);
            QVERIFY(simusb::waitForWrites(path, startUpWrites, 3000));
            const auto writes = simusb::writesTo(path);
            // Just the first six writes are compared, because the speed poll keeps running in this
            // test and may already have added queries.
            QCOMPARE(writtenTo(path).mid(0, startUpWrites), expected);
            // Two handles are opened for each controller. The second handshake uses its own, while
            // writes 2 to 5 go back to the handle of the first.
            QVERIFY(writes[1].handle != writes[0].handle);
            // The handshakes come from a detection thread, everything after
            // them from the box's worker; the graphical thread writes nothing.
            for (const auto& w : writes)
                QVERIFY(w.thread != std::this_thread::get_id());
            for (int i = 2; i < startUpWrites; ++i) {
                QCOMPARE(writes[std::size_t(i)].handle, writes[0].handle);
                QCOMPARE(writes[std::size_t(i)].thread, writes[2].thread);
            }
            QCOMPARE(s.getFirmware(box), QString("1.2.3"));
        }
        if (boxes.isEmpty())
            QVERIFY(simusb::writes().empty());
    }

    void requestsReachOnlyTheirController()
    {
        simusb::addZora(0);
        simusb::addZora(1);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        QVERIFY(startUpDone({0, 1}));
        simusb::clearWrites();

        // The signals are handed to the workers and return at once; nothing has to be on the wire
        // when the next line runs.
        emit s.ThreadPulseThreadTurnOff(1, 2);
        // Duties go out as a single byte, so 0x164 is sent as its low byte 0x64. Port 4 appears as
        // 0x05.
        emit s.setFanSpeed_Per(1, 4, 0x164);
        emit s.ThreadPulseThreadData(4, 0, PortFrame());   // no controller at box 4
        emit s.ThreadPulseThreadSendFanSpeed(0, 0);
        // Each controller gets its own wait, since the two workers write independently and the
        // order between them is not fixed.
        QVERIFY(simusb::waitForWrites(SimZora::pathFor(1), 2, 3000));
        QVERIFY(simusb::waitForWrites(SimZora::pathFor(0), 1, 3000));
        QCOMPARE(writtenTo(SimZora::pathFor(1)),
                 QList<QByteArray>({darkFrame(2), reportOf({0x00, 0x32, 0x51, 0x05, 0x01, 0x64})}));
        QCOMPARE(writtenTo(SimZora::pathFor(0)), QList<QByteArray>({reportOf({0x00, 0x33, 0x51, 0x01})}));
        // Readings are kept by box number outside the workers, so the worker of box 0 can be asked
        // about box 12. The value 1 stands for a port without a reading.
        QCOMPARE(s.worker(0)->ThreadPulseThreadGetFanSpeed(12, 3), 1);   // any box, never read
    }

    void frameRequestCarriesACopy()
    {
        auto zora = simusb::addZora(2);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        QVERIFY(startUpDone({2}));
        simusb::clearWrites();

        // Keep the worker busy with a query that is never answered, then hand
        // it a frame and overwrite the colours before it gets to it.
        zora->silent = true;
        emit s.ThreadPulseThreadSendFanSpeed(2, 0);
        // The recorded write shows that the worker has taken the query and is now waiting for its
        // reply, so the frame below has to queue behind it.
        QVERIFY(simusb::waitForWrites(zora->path, 1, 3000));
        int red[12], green[12], blue[12];
        for (int k = 0; k < 12; ++k) {
            red[k] = 10 + k;
            green[k] = 40 + k;
            blue[k] = 70 + k;
        }
        // Stores the colours and the step in the port record and also queues a frame. Both are
        // checked: LED 4 has green 40 + 4 = 44.
        s.receiveWeatherEffect(2, 3, red, green, blue, 5);
        const QByteArray sent = ledFrame(3, red, green, blue);
        HalvoDezuFan& f = s.boxArray[2].rainbowFan[3];
        QCOMPARE(f.outG[4], 44);
        QCOMPARE(f.effectStep, 5);
        // Overwrites the caller's arrays as well as the record. If the queued request held a
        // pointer to either of them, the frame would go out with 99 in all places.
        for (int k = 0; k < 12; ++k)
            red[k] = green[k] = blue[k] = f.outR[k] = f.outG[k] = f.outB[k] = 99;
        zora->silent = false;

        QVERIFY(simusb::waitForWrites(zora->path, 2, 3000));
        // Write 0 is the unanswered query, so the frame is write 1.
        QCOMPARE(toArray(simusb::writesTo(zora->path)[1].data), sent);
    }

    void secondPassKeepsOneWorkerPerController()
    {
        auto zora = simusb::addZora(1);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        stopSpeedPoll(s);
        QVERIFY(startUpDone({1}));
        QVERIFY(settle(s));

        // Requests pile up behind a controller that stopped answering; the
        // pass drops them with the old worker.
        zora->silent = true;
        // Two requests for each of five ports, ten in all, which the stuck worker cannot finish
        // before the pass begins.
        for (int p = 0; p < DezuPortCount; ++p) {
            emit s.ThreadPulseThreadData(1, p, PortFrame());
            emit s.setFanSpeed_Per(1, p, 50);
        }
        QVERIFY(s.worker(1)->backlog() > 0);
        // The box answers again, but slowly until the pass has begun: the old
        // worker can start at most one request of its backlog before the pass
        // stops it, however late this thread gets to the pass.
        zora->writeDelayMs = 1000;
        zora->silent = false;
        simusb::clearWrites();
        s.getHalvoDezu();
        zora->writeDelayMs = 0;
        QVERIFY(detected(s));
        QVERIFY(settle(s));
        // A pass repeats the full opening sequence: a handshake on each of the two new handles and
        // then the firmware query of the new worker. The last three writes are taken because one
        // request of the old worker may stand in front of them.
        QCOMPARE(writtenTo(zora->path).mid(writtenTo(zora->path).size() - 3),
                 QList<QByteArray>({reportOf({0x00, 0xFE, 0x33}), reportOf({0x00, 0xFE, 0x33}),
                                    reportOf({0x00, 0x33, 0x50})}));
        QVERIFY(writtenTo(zora->path).size() <= 4);     // at most the request in progress before
        QVERIFY(s.worker(1));
        QVERIFY(s.workerThread(1)->isRunning());
        QCOMPARE(simusb::openHandleCount(zora->path), 2);   // the replaced handles are closed
        // Two opens at start-up and two more in this pass. Together with the two handles still
        // open this shows that the first pair was closed.
        QCOMPARE(simusb::totalOpens(zora->path), 4);

        simusb::clearWrites();
        emit s.ThreadPulseThreadTurnOff(1, 0);
        emit s.ThreadPulseThreadSendFanSpeed(1, 0);
        QVERIFY(simusb::waitForWrites(zora->path, 2, 3000));
        // Gives a late duplicate time to appear. If the replaced worker were still connected to
        // the signals, each of the two requests would be written twice.
        QVERIFY(settle(s));
        QCOMPARE(writtenTo(zora->path),
                 QList<QByteArray>({darkFrame(0), reportOf({0x00, 0x33, 0x51, 0x01})}));

        // A pass that no longer finds the controller stops its worker.
        simusb::unplug(zora->path);
        s.getHalvoDezu();
        QVERIFY(detected(s));
        // A missing controller has a null worker, so callers must check the pointer before they
        // use it.
        QVERIFY(!s.worker(1));
        QCOMPARE(checkControllerStr.at(1), QLatin1Char('0'));
    }

    void redetectOneBox()
    {
        auto zora = simusb::addZora(3);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        QVERIFY(startUpDone({3}));
        QVERIFY(settle(s));
        QCOMPARE(s.getFirmware(3), QString("1.2.3"));
        // A box without a controller reports the plain text "0" instead of a version of three
        // parts.
        QCOMPARE(s.getFirmware(4), QString("0"));
        QSignalSpy canControl(&s, &HalvoDezuCommandHelper::sendCanControl);

        simusb::unplug(zora->path);
        // The call only starts the detection. The outcome arrives later through sendCanControl
        // with the box number and whether it was found, hence the wait.
        s.getHalvoDezuByOne(3);
        QVERIFY(canControl.wait(3000));
        // takeFirst() also empties the spy, so the next wait and comparison deal with the next
        // answer alone.
        QCOMPARE(canControl.takeFirst(), QVariantList({3, false}));
        QVERIFY(!s.boxArray[3].connected);
        QCOMPARE(s.boxArray[3].boxType, int(BoxTypeDezu));   // the type stays as it was
        QCOMPARE(checkControllerStr.at(3), QLatin1Char('0'));
        QCOMPARE(s.getFirmware(3), QString("0"));

        zora = simusb::addZora(3);
        // A different patch number makes the later "1.2.9" proof of a new query; an old stored
        // version would still read "1.2.3".
        zora->firmwarePatch = 9;
        s.getHalvoDezuByOne(3);
        QVERIFY(canControl.wait(3000));
        QCOMPARE(canControl.takeFirst(), QVariantList({3, true}));
        QCOMPARE(checkControllerStr.at(3), QLatin1Char('1'));
        QVERIFY(settle(s));
        QCOMPARE(s.getFirmware(3), QString("1.2.9"));
        simusb::clearWrites();
        // Shows that the signals reach the worker created by the second detection and not just
        // that a worker exists.
        emit s.ThreadPulseThreadTurnOff(3, 4);
        QVERIFY(simusb::waitForWrites(zora->path, 1, 3000));
        QCOMPARE(toArray(simusb::writesTo(zora->path)[0].data), darkFrame(4));

        // Requests that overlap run one after the other: each is answered,
        // and the box ends with one worker and the handles of one detection.
        QSignalSpy finished(&s, &HalvoDezuCommandHelper::sendDetectionFinished);
        s.getHalvoDezuByOne(3);
        s.getHalvoDezu();
        s.getHalvoDezuByOne(3);
        s.getHalvoDezuByOne(3);
        QVERIFY(detected(s));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(canControl.size(), 2);     // the pass of every box sends none
        QVERIFY(s.worker(3));
        // Passes that overlapped and each kept its handles would leave more than two open.
        QCOMPARE(simusb::openHandleCount(zora->path), 2);
        QCOMPARE(checkControllerStr.at(3), QLatin1Char('1'));
    }

    void speedPollReportsAndWarnsOnce()
    {
        auto zora = simusb::addZora(6);
        // The three speeds stand for a normal fan, a value whose two bytes differ and a stopped
        // fan. With its bytes swapped, 0x1234 would read as 13330 instead of 4660.
        zora->rpm[0] = 1000;
        zora->rpm[1] = 0x1234;
        zora->rpm[2] = 0;
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        stopSpeedPoll(s);
        QVERIFY(startUpDone({6}));
        s.boxArray[6].rainbowFan[3].fanType = DFT_KV440Zora;   // no fan: not polled
        s.boxArray[6].rainbowFan[4].monitor = false;           // not watched
        simusb::clearWrites();
        // The service has a slot and a signal called sendFanSpeed, so the spy is given a pointer
        // to the one with arguments.
        QSignalSpy reports(&s, fanSpeedSignal);

        // The poll reports what earlier replies stored; the answers to its own
        // queries arrive later. Unanswered, every port reads as never read.
        // Report: box, port, rpm, fanType, alreadyWarned, monitored, boxInAlarm.
        zora->silent = true;
        s.sendFanSpeed();
        // Port 3 is no fan and port 4 is not watched, which leaves ports 0 to 2 for both the
        // reports and the queries.
        QCOMPARE(reports.size(), 3);
        for (int p = 0; p < 3; ++p)
            QCOMPARE(reports.at(p), QVariantList({6, p, 1, 0, false, true, false}));
        QVERIFY(simusb::waitForWrites(zora->path, 3, 3000));
        QCOMPARE(writtenTo(zora->path),
                 QList<QByteArray>({reportOf({0x00, 0x33, 0x51, 0x01}), reportOf({0x00, 0x33, 0x51, 0x02}),
                                    reportOf({0x00, 0x33, 0x51, 0x03})}));
        zora->silent = false;
        for (int p = 0; p < 3; ++p)
            emit s.ThreadPulseThreadSendFanSpeed(6, p);
        // The worker handles the queries in order, so once port 2 has its reading ports 0 and 1
        // have theirs. The wait can tell an answered 0 from an unread port, because the latter
        // reads as 1.
        QTRY_COMPARE(HalvoDezuHid::fanRpm(6, 2), 0);

        reports.clear();
        s.sendFanSpeed();
        QCOMPARE(reports.size(), 3);
        QCOMPARE(reports.at(0), QVariantList({6, 0, 1000, 0, false, true, false}));
        QCOMPARE(reports.at(1), QVariantList({6, 1, 4660, 0, false, true, false}));
        // The poll that first sees the stopped fan still reports it as not warned and the box as
        // not in alarm. The warned flag is set along with this report and takes effect from the
        // next poll.
        QCOMPARE(reports.at(2), QVariantList({6, 2, 0, 0, false, true, false}));
        QVERIFY(s.boxArray[6].rainbowFan[2].warned);

        // The stopped fan is not reported again, and the box is in alarm.
        reports.clear();
        s.sendFanSpeed();
        // Port 2 is skipped from now on, while the ports still reported carry the alarm of the box
        // in their last value.
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.at(1), QVariantList({6, 1, 4660, 0, false, true, true}));
    }

    void speedPollTicksEvery1500ms()
    {
        auto zora = simusb::addZora(11);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        QVERIFY(startUpDone({11}));
        simusb::clearWrites();
        QSignalSpy reports(&s, fanSpeedSignal);
        // The wait lasts one interval plus a margin for a slow machine; it returns false if no
        // poll came in that time.
        QVERIFY(reports.wait(HalvoDezuCommandHelper::SpeedPollIntervalMs + 1500));
        // The wait can end only after the poll slot has returned, so all five reports of one tick
        // are present. A second tick would be a full interval away.
        QCOMPARE(reports.size(), DezuPortCount);
        QVERIFY(simusb::waitForWrites(zora->path, DezuPortCount, 3000));
    }

    void silentControllerDoesNotStallStartUp()
    {
        auto zora = simusb::addZora(4);
        zora->silent = true;
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        QCOMPARE(checkControllerStr.at(4), QLatin1Char('1'));   // the handshake write went through

        // The graphical thread never waits for the controller.
        QString firmware;
        // The version is carried out of the lambda and compared afterwards, because a failing
        // QCOMPARE inside it would leave the lambda and not the test.
        QVERIFY(returnsWhileHeld(s, {zora}, [&] {
            s.sendFanSpeed();
            s.refreshFanLed(4, 0);
            firmware = s.getFirmware(4);
        }));
        // The controller is present but has not answered, which reads as "0.0.0"; an absent box
        // would give "0".
        QCOMPARE(firmware, QString("0.0.0"));
        // Every wait for its answer was bounded.
        QVERIFY(settle(s));
        // Guards the next check, which would say nothing about the waits if no read had been
        // recorded.
        QVERIFY(!simusb::readsFrom(zora->path).empty());
        QVERIFY(readsBounded(zora->path));
    }

    void refreshFanLedSendsStaticFrames_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("off");
        QTest::addColumn<QList<int>>("red");   // red of the frame sent; empty: nothing sent

        QList<int> halved, port0, black;
        for (int k = 0; k < 12; ++k) {
            // Red 201 - k at brightness 0.5, cut to a whole number: LED 0 has 100.5 and is sent as
            // 100. The odd start value makes rounding up show as a failure.
            halved << (201 - k) / 2;
            // Port 0 counts up where port 2 counts down, so a frame built from the wrong port
            // cannot match by chance.
            port0 << 100 + k;
            black << 0;
        }
        QTest::newRow("Full Lighted applies the brightness") << 13 << int(LM_FullLighted) << false << halved;
        QTest::newRow("Black Hole applies the brightness") << 13 << int(LM_BlackHole) << false << halved;
        QTest::newRow("Shooting Star starts dark") << 13 << int(LM_ShootingStar) << false << black;
        QTest::newRow("Twinkle starts dark") << 13 << int(LM_Twinkle) << false << black;
        QTest::newRow("Weather starts dark") << 13 << int(LM_Weather) << false << black;
        QTest::newRow("LEDs off") << 13 << int(LM_FullLighted) << true << black;
        QTest::newRow("Copy Color follows port 0") << 13 << int(LM_CopyColor) << false << port0;
        // Modes driven by software or sound expect no frame from a refresh, which the empty list
        // stands for. The last row asks for box 14 while the test adds box 13 alone.
        QTest::newRow("Wave animates in software") << 13 << int(LM_Wave) << false << QList<int>();
        QTest::newRow("sound mode") << 13 << int(LM_SoundControl_1) << false << QList<int>();
        QTest::newRow("absent box") << 14 << int(LM_FullLighted) << false << QList<int>();
    }

    void refreshFanLedSendsStaticFrames()
    {
        QFETCH(int, box);
        QFETCH(int, mode);
        QFETCH(bool, off);
        QFETCH(QList<int>, red);
        simusb::addZora(13);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        HalvoDezuFan* fans = s.boxArray[box].rainbowFan;
        fans[0].lightMode = LM_FullLighted;
        fans[0].isTurnOffLed = false;
        // Each LED gets its own red, so swapped or shifted LEDs would show. Port 0 keeps its
        // brightness, because the Copy Color row expects its values unscaled.
        for (int k = 0; k < 12; ++k) {
            fans[0].rColor[k] = 100 + k;
            fans[2].rColor[k] = 201 - k;
            fans[2].bright[k] = 0.5f;
        }
        fans[2].lightMode = mode;
        fans[2].isTurnOffLed = off;
        // Counts the signal and not the USB writes, so the number is final as soon as
        // refreshFanLed() returns. It is created after start-up, whose own frames would otherwise
        // be counted.
        QSignalSpy frames(&s, &HalvoDezuCommandHelper::ThreadPulseThreadData);

        s.refreshFanLed(box, 2);
        QCOMPARE(frames.size(), red.isEmpty() ? 0 : 1);
        // Without a frame there is no first entry to look at, so the test ends here for those
        // rows.
        if (red.isEmpty())
            return;
        QCOMPARE(frames.at(0).at(0).toInt(), box);
        QCOMPARE(frames.at(0).at(1).toInt(), 2);
        // The frame travels as a custom type inside the signal and has to be taken out of the
        // variant before its colours can be read.
        const auto frame = qvariant_cast<PortFrame>(frames.at(0).at(2));
        QCOMPARE(QList<int>(frame.red.begin(), frame.red.end()), red);
    }

    void vykDutiesAreQueuedInOrder()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        // With the queue held the commands stay where they were put, so their number and order can
        // be inspected.
        holdVykQueue(s);
        HalvoDezuBox& b = s.boxArray[6];
        b.boxType = BoxTypeVyk;
        // Port 3 is set up just like port 0 but must add no command, which shows that the number
        // of ports limits the queue and not the settings.
        const int modes[4] = {SM_Custom, SM_Silent, SM_Performance, SM_Custom};
        for (int p = 0; p < 4; ++p) {
            b.rainbowFan[p].pwm = false;
            b.rainbowFan[p].SpeedMode = modes[p];
            b.rainbowFan[p].Speed_Num = 4;
        }
        for (int p = 0; p < DezuPortCount; ++p)
            s.refreshFanSpeed(6, p);
        // Five refreshes leave three commands, for ports 0, 1 and 2; ports 3 and 4 are dropped.
        QCOMPARE(s.vykCommandQueue.size(), 3);
        // Custom speed number 4 becomes duty 40, Silent becomes 0 and Performance becomes 100,
        // whatever speed number those two have stored.
        const int values[3] = {40, 0, 100};
        for (int p = 0; p < 3; ++p) {
            const VykCommand& c = s.vykCommandQueue.at(p);
            QCOMPARE(c.command, int(VC_SetDuty));
            QCOMPARE(c.box, 6);
            QCOMPARE(c.fan, p);
            QCOMPARE(c.value, values[p]);
        }
    }

    // A box of another type is reached through the link installed for its
    // type (the newest one), on the link's ports only, and only while the
    // link says it reaches the box.
    void boxesOfAnotherTypeGoThroughTheirLink()
    {
        // Stands in for a real link and writes each call as one line of name, action and numbers,
        // such as "new light 6 0". Both links write into the same list, so the order of calls and
        // the link that got them can be checked together.
        struct RecordingLink : ZoraTransport {
            QString name;
            QStringList& calls;
            // Answered by serves(). Clearing it makes the link refuse its boxes while it stays
            // installed.
            bool reached = true;
            RecordingLink(QString n, QStringList& c) : name(std::move(n)), calls(c) {}
            void add(const QString& what, QList<int> values)
            {
                QStringList parts{name, what};
                for (int v : values)
                    parts << QString::number(v);
                calls << parts.join(QLatin1Char(' '));
            }
            int boxType() const override { return BoxTypeVyk; }
            int portCount() const override { return 2; }
            bool serves(int) const override { return reached; }
            void showPortLight(int box, int port) override { add("light", {box, port}); }
            void showFullLight(int box) override { add("full", {box}); }
            // Keeps only the red part of the colour in its line.
            void showThermalColor(int box, int port, RgbColor c) override { add("thermal", {box, port, c.r}); }
            void restoreDuty(int box, int port) override { add("restore", {box, port}); }
            void setSpeedNumber(int box, int port, int n) override { add("number", {box, port, n}); }
            void setSpeedLevel(int box, int port, int level) override { add("level", {box, port, level}); }
            void leaveTemperatureControl(int box, int port) override { add("fixed", {box, port}); }
            void followTemperature(int box, int port, int t) override { add("temperature", {box, port, t}); }
            void storeSettings(int box) override { add("store", {box}); }
            QString firmware(int box) override
            {
                add("firmware", {box});
                return QStringLiteral("9.8.7");
            }
        };
        // Declared before the service on purpose: the service owns the links and they hold a
        // reference to this list, so the list has to be destroyed last.
        QStringList calls;
        HalvoDezuCommandHelper s;
        holdVykQueue(s);
        s.addTransport(std::make_unique<RecordingLink>(QStringLiteral("old"), calls));
        auto owned = std::make_unique<RecordingLink>(QStringLiteral("new"), calls);
        // Taken before ownership moves to the service. The pointer stays usable for as long as the
        // service keeps the link.
        RecordingLink* link = owned.get();
        s.addTransport(std::move(owned));
        HalvoDezuBox& b = s.boxArray[6];
        b.boxType = BoxTypeVyk;
        b.savedProfile = 4;
        for (HalvoDezuFan& f : b.rainbowFan)
            f.pwm = false;

        // Asks for all five ports although the link has two, so three of the requests must be
        // dropped before they reach it.
        for (int p = 0; p < DezuPortCount; ++p)
            s.refreshFanLed(6, p);
        s.receiveChangeFanSpeedNum(6, 1, 7);
        s.receiveChangeFanSpeedPer(6, 0, 3);
        s.switchPWM(6, 1, false);
        QCOMPARE(s.getFirmware(6), QStringLiteral("9.8.7"));
        s.resetAllToFullLight();
        s.setSaveProfile(6, 4);
        // Two light lines come from five refreshes. The reset to full light gives one line for the
        // box and then one restore for each of the two ports. No line begins with "old", so the
        // link installed first is never used.
        QCOMPARE(calls, QStringList({"new light 6 0", "new light 6 1", "new number 6 1 7", "new level 6 0 3",
                                     "new fixed 6 1", "new firmware 6", "new full 6", "new restore 6 0",
                                     "new restore 6 1", "new store 6"}));
        QCOMPARE(s.transport(6), link);

        calls.clear();
        // The link is still installed but no longer reaches the box, so each request must end
        // before it calls the link. The firmware then reads "0" as for an absent box, and
        // transport() returns null.
        link->reached = false;
        s.refreshFanLed(6, 0);
        s.refreshFanSpeed(6, 0);
        s.receiveChangeFanSpeedNum(6, 0, 3);
        QCOMPARE(s.getFirmware(6), QStringLiteral("0"));
        s.resetAllToFullLight();
        QVERIFY(calls.isEmpty());
        QVERIFY(!s.transport(6));
    }

    // The main window wires these by their signatures.
    void wiredSignaturesExist()
    {
        // Connections made by text are resolved at run time, so a changed argument list would
        // compile and then fail to connect. Types have to be spelled here as they are in the
        // declaration.
        const char* signalList[] = {
            "sendUSBReturn(unsigned char*,int,int)", "showWarningAlert()",
            "sendFanSpeed(int,int,int,int,bool,bool,bool)", "sendWarningAlert(int,int,int,bool,bool)",
            "sendDeviceData(QStringList)", "sendBoxStatus(QString)",
            "sendResetMainView(int,int,int,int,int,int*,int*,int*,float*,int,int,bool,bool,int,QString,int,int,bool)",
            // One signature, split over two lines.
            ("sendResetMainView_V2(int,int,int,int,int,int*,int*,int*,float*,int,int,bool,bool,int,QString,int,int,"
             "bool,int,int,int,float)"),
            "sendStartCrossTimer()", "sendCloseCrossTimer()", "sendStartMusicModeTimer()",
            "sendCloseMusicModeTimer()", "sendStartComputerMusicTimer()", "sendCloseComputerMusicTimer()",
            "sendStartComputTempTimer()", "sendCloseComputTempTimer()", "sendStartReadSpeedTimer()",
            "sendCloseReadSpeedTimer()", "sendStartMeteorTimer()", "sendCloseMeteorTimer()",
            "sendStartBigWaveTimer()", "sendCloseBigWaveTimer()", "sendStartSpecTimer()", "sendCloseSpecTimer()",
            "sendStopAllTimer()", "scriptTimerStart()", "scriptTimerStop()", "sendEffectTimerStart()",
            "sendEffectTimerStop()", "sendDezuFirmware(QString)", "sendCanControl(int,bool)",
            "sendVolWarning(int,int)", "operate(QString)", "sendResetMainViewProfile(int)",
            "sendCheckVykBoxSuccess()", "ThreadRippleData(int,int,int*,int*,int*,int,int,int,int)",
            "ThreadRippleData(int,int,int*,int*,int*,int,int,int,int,hid_device*)",
            "ThreadPulseData(int,int,int*,int*,int*,int,int,int,int)",
            "ThreadCrossData(int,int,int*,int*,int*,int,int,int,int)", "sendResetSyncAllObj()",
            "computeWeatherEffect(int,int,int,int*,int*,int*,int,int)", "ThreadPulseThreadTurnOff(int,int)",
            "ThreadPulseThreadSendFanSpeed(int,int)", "setFanSpeed_Per(int,int,int)",
            "SyncLightMode(int,int,int,int,int)", "startReadProfile(int)", "sendSyncRGB(int,int*,int*,int*)",
            "sendSyncMusic(int*)"};
        // Looked up among slots only: a method that is still there but no longer declared as a
        // slot fails as well.
        const char* slotList[] = {
            "getHalvoDezu()", "getHalvoDezuByOne(int)", "getVykHalvoDezu()",
            "testSendCommand(hid_device*,int,int,int,int,int*,int*,int*,float*)", "sendCross()",
            "receiveAPPRGBData(int,int,int,int,float,int,QString)", "sendCommandReadFanSpeed(int)",
            "runMusicModeTimer()", "getVolumeValue(int)", "receiveMobileVolume(int)",
            "receiveHotKeyCommand(int,int)", "receiveBB(int,int,QString)", "sendMeteor()",
            "receiveSeriesRGB(int,int,int*,int*,int*,float*)", "receiveSeriesLightMode(int)",
            "receiveSeriesColorMode(int)", "receiveSeriesLightSpeed(int)", "runScript()",
            "receiveSpeech(int,int,int,int,int,int,float,bool)", "receiveSpeechMode(int,int,int,bool,int)",
            "receiveSpeechColor(int,int,int,float,QString,int)", "receiveSpeechFanSpeed(int)",
            "receiveDefault(int,int)", "receiveStartSyncVendra()", "sendVykCommand()", "checkVykConnect(int)",
            "softwareEffect()", "receiveWeatherEffect(int,int,int*,int*,int*,int)",
            "receiveSoftwareThread(int,int,int*,int*,int*,int)", "receiveSyncEvent(int,bool)",
            "receiveDesktopColor()", "sendFanSpeed()", "receiveSyncDeviceStatus()", "setupWeatherType(int)",
            "receiveSyncProfileMap(int,QMap<QString,QMap<QString,QStringList>>)"};
        // The static meta-object is enough for the lookup, so no service is built and no detection
        // runs.
        const QMetaObject& meta = HalvoDezuCommandHelper::staticMetaObject;
        // Both lookups return -1 for an unknown name. The text is normalized first so that spacing
        // does not matter, and the signature is passed as the message to show which entry is
        // missing.
        for (const char* sig : signalList)
            QVERIFY2(meta.indexOfSignal(QMetaObject::normalizedSignature(sig)) >= 0, sig);
        for (const char* sig : slotList)
            QVERIFY2(meta.indexOfSlot(QMetaObject::normalizedSignature(sig)) >= 0, sig);
    }
};

// This variant creates an application object without a graphical part, so the tests also run where
// no display is present.
QTEST_GUILESS_MAIN(TestHalvoDezuService)
#include "tst_halvodezuservice.moc"
