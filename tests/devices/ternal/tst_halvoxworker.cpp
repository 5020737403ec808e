/*
 * Drives one worker after another against a simulated controller and checks the exact reports that
 * reach it. A Fixture opens the worker and stops its timers, so a test sets fan fields, calls
 * slot_ReadFanSpeed() or runEffect() itself and then reads what the simulator recorded; a poll
 * only marks a query as due, and the next pass sends it. Tests of opening, ticking and closing use
 * the real timers or the worker's own thread instead. The box state string, the selected box and
 * the music levels are globals shared between tests, so init() puts them back before each one.
 */
#include "devices/ternal/halvoxhid.h"
#include "devices/ternal/halvoxsendcommandthread.h"

#include "reportbytes.h"
#include "simternal.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <thread>

namespace {

using Worker = HalvoXSendCommandThread;

// A worker of box `box` opened against a simulated controller, with its
// timers stopped so that each test drives the passes itself.
struct Fixture {
    // Declared before the worker so that it is destroyed after it: the worker may still hold a
    // handle on the simulated device while it goes. Stays null when the fixture is built with
    // present false.
    std::shared_ptr<simusb::SimTernal> sim;
    std::unique_ptr<Worker> worker = std::make_unique<Worker>();
    explicit Fixture(int box = 1, bool present = true)
    {
        if (present)
            sim = simusb::addTernal(box);
        // The controller has to be in the simulated bus by now, or the opening fails. A successful
        // opening starts both timers; they are stopped before the event loop can run, so no tick
        // slips in a pass of its own.
        worker->getHalvoTernal(box);
        worker->effectTimer()->stop();
        worker->readSpeedTimer()->stop();
        if (sim)
            sim->clearReceived();
        // Drops what the opening wrote, so that counts of writes in a test start at zero.
        simusb::clearWrites();
    }
    HalvoXFan& fan(int p) { return worker->boxArray.halvoDezuXFan[p]; }
};

} // namespace

// Qt Test runs init() before each test and before each row of a data-driven one. A slot ending in
// _data only fills the table for the test of the same name.
class TestHalvoXWorker : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        HalvoXHid::resetTable();
        simusb::reset();
        checkHalvoX.reset();
        SelectBoxIndex = 0;
        preComputerVolumeValue = 100;
        computerVolumeValue = 100;
    }

    void newWorkerStartValues()
    {
        Worker w;
        const HalvoXFan& f = w.boxArray.halvoDezuXFan[4];
        // -1 stands for no box opened yet, for the index as well as for the type.
        QCOMPARE(w.boxIndex(), -1);
        QCOMPARE(w.boxArray.boxType.load(), -1);
        QCOMPARE(f.lightMode[0].load() + f.lightMode[1].load() + f.lightMode[2].load(), 0);
        QCOMPARE(f.fanSpeed_Per.load(), 5);
        QCOMPARE(f.fanSpeed_Num.load(), 10);
        QVERIFY(f.monitor && !f.isOpenPWM);
        QCOMPARE(f.singleRed[2].load(), 255);
        QCOMPARE(f.lightSpeed[0].load(), 2);
        // The rainbow repeats every 36 LEDs.
        const int expected[][4] = {{0, 255, 0, 0}, {3, 255, 0, 127}, {9, 127, 0, 255}, {17, 0, 213, 255},
                                   {21, 0, 255, 127}, {29, 213, 255, 0}, {35, 255, 42, 0}, {36 + 35, 255, 42, 0},
                                   {179, 255, 42, 0}};
        // A row holds LED, red, green, blue. LEDs 71 and 179 lie one and four periods after LED 35
        // (36 + 35 and 4 * 36 + 35), so the three share a colour. The output colours start out
        // equal to the base colours; only blue is compared for that.
        for (const auto& e : expected) {
            QCOMPARE(f.red[e[0]].load(), e[1]);
            QCOMPARE(f.green[e[0]].load(), e[2]);
            QCOMPARE(f.blue[e[0]].load(), e[3]);
            QCOMPARE(f.outBlue[e[0]].load(), e[3]);
        }
    }

    void absentControllerStaysClosed()
    {
        Worker w;
        // No controller was added for box 5, so the opening must fail without leaving a type, a
        // present mark or a running timer behind.
        QVERIFY(!w.getHalvoTernal(5));
        QCOMPARE(w.boxArray.boxType.load(), -1);
        QCOMPARE(checkHalvoX.at(5), QChar('0'));
        QVERIFY(!w.effectTimer()->isActive() && !w.readSpeedTimer()->isActive());
    }

    void openStartsTimersAndRereadsFirmware()
    {
        auto sim = simusb::addTernal(2);
        Worker w;
        QSignalSpy firmware(&w, &Worker::sendTernalFirmware);
        QVERIFY(w.getHalvoTernal(2));
        QCOMPARE(checkHalvoX.at(2), QChar('1'));
        QCOMPARE(w.boxArray.boxType.load(), 4);
        QCOMPARE(w.effectTimer()->interval(), 30);
        QCOMPARE(w.readSpeedTimer()->interval(), 1500);
        QVERIFY(w.effectTimer()->isActive() && w.readSpeedTimer()->isActive());
        // The opening only handshakes; the worker's first pass asks for the
        // firmware.
        const std::string path = simusb::SimTernal::pathFor(2);
        // Nothing has returned to the event loop since the opening, so these are the opening's own
        // writes and the first timer pass cannot be among them.
        for (const simusb::WriteRecord& r : simusb::writesTo(path))
            QVERIFY(toArray(r.data) != reportOf({0x00, 0x33, 0x50}));
        QCOMPARE(w.firmwareVersion(), QString("0.0.0"));
        QVERIFY(firmware.isEmpty());
        // QTRY_COMPARE runs the event loop, which lets the effect timer tick and the pass fetch
        // the version. Until then the version reads 0.0.0.
        QTRY_COMPARE(firmware.size(), 1);
        QCOMPARE(firmware.at(0).at(0).toString(), QString("2.1.7"));
        QCOMPARE(w.firmwareVersion(), QString("2.1.7"));
        QCOMPARE(w.firmwareRetryCount(), 0);

    }

    void firmwareAskedFiveTimesInAll()
    {
        Fixture fx(3);
        fx.sim->answerFirmware = false;
        QSignalSpy firmware(fx.worker.get(), &Worker::sendTernalFirmware);
        // Eight passes are more than the five tries allowed. Passes six to eight leave the count
        // at 5, and the whole run emits one signal, carrying the fallback text 0.0.0.
        for (int pass = 0; pass < 8; ++pass)
            fx.worker->runEffect();
        QCOMPARE(fx.worker->firmwareRetryCount(), 5);
        QCOMPARE(firmware.size(), 1);
        QCOMPARE(firmware.at(0).at(0).toString(), QString("0.0.0"));
        // A second opening does not ask again.
        fx.worker->getHalvoTernal(3);
        QVERIFY(!fx.worker->rereadFirmwarePending());
        // No pass has run since the second opening, so the second signal comes from the opening
        // itself.
        QCOMPARE(firmware.size(), 2);
    }

    void reopenStopsTimersAndClosesReplacedHandles()
    {
        Fixture fx(1);
        const std::string path = simusb::SimTernal::pathFor(1);
        QCOMPARE(simusb::openHandleCount(path), 2);   // the worker's and the link's
        fx.worker->effectTimer()->start(30);
        QVERIFY(fx.worker->getHalvoTernal(1));
        // A reopening that kept the old handles would raise this count above 2.
        QCOMPARE(simusb::openHandleCount(path), 2);
        // One tick gives one pass: two pages for each of the five fans.
        fx.worker->effectTimer()->stop();
        fx.sim->clearReceived();
        // QTimer::timeout is a private signal, so it is raised by name. Two timeouts arrive before
        // the event loop runs and still give 2 * 5 = 10 pages, not 20: ticks that come in while a
        // pass is waiting do not pile up.
        QMetaObject::invokeMethod(fx.worker->effectTimer(), "timeout");
        QMetaObject::invokeMethod(fx.worker->effectTimer(), "timeout");
        QCoreApplication::processEvents();
        QCOMPARE(int(fx.sim->pages().size()), 10);

        fx.sim->failOpen = true;
        // A failed reopening does not fall back to the old handle: the worker's is closed, the
        // timers stop and the box is marked absent.
        QVERIFY(!fx.worker->getHalvoTernal(1));
        QVERIFY(!fx.worker->effectTimer()->isActive() && !fx.worker->readSpeedTimer()->isActive());
        QCOMPARE(checkHalvoX.at(1), QChar('0'));
        QCOMPARE(simusb::openHandleCount(path), 1);   // only the link's, until it reopens
    }

    void exitFramesComeFromTheWorkerThread()
    {
        auto sim = simusb::addTernal(6);
        auto worker = std::make_unique<Worker>();
        // The thread is started before the opening, so that the worker already lives on it when
        // the controller is opened.
        worker->startOwnThread();
        QVERIFY(worker->getHalvoTernal(6));
        // Leaves ports 0 and 3 watched, and only watched ports get a closing frame. The fourth
        // byte of a frame is the port plus one, hence 0x01 and 0x04 below.
        for (int p : {1, 2, 4})
            worker->boxArray.halvoDezuXFan[p].monitor = false;
        worker->sendDefaultOnExit(6, 0);
        QVERIFY(!worker->effectTimer()->isActive() && !worker->readSpeedTimer()->isActive());
        worker->stopOwnThread();

        const auto frames = sim->modeFrames();
        QCOMPARE(int(frames.size()), 2);
        QCOMPARE(toArray(frames[0].data), reportOf({0x00, 0x32, 0x52, 0x01, 0x4D, 0x03, 0x01}));
        QCOMPARE(toArray(frames[1].data), reportOf({0x00, 0x32, 0x52, 0x04, 0x4D, 0x03, 0x01}));
        // The controller is given at least 20 ms between two frames. The simulator notes the time
        // and the thread of each write, which is how the pause and the sending thread can be
        // checked.
        QVERIFY(frames[1].at - frames[0].at >= std::chrono::milliseconds(20));
        QVERIFY(frames[0].thread != std::this_thread::get_id());
        QVERIFY(frames[1].thread != std::this_thread::get_id());
        // Destroying the worker after its close-out sends nothing more.
        worker.reset();
        QCOMPARE(int(sim->modeFrames().size()), 2);
    }

    void speedPollReportsStoppedFanOnce()
    {
        Fixture fx(2);
        QSignalSpy speed(fx.worker.get(), &Worker::sendFanSpeed);
        // Leaves port 0 as the only source of speed reports.
        for (int p = 1; p < 5; ++p)
            fx.fan(p).monitor = false;
        // Before its first query the port has no reading: the link's start
        // value is no speed to show, and the port counts as turning.
        fx.worker->slot_ReadFanSpeed();
        QCOMPARE(speed.size(), 0);
        fx.sim->rpm[0] = 0;
        fx.worker->runEffect();      // sends the query and stores the reply
        QCOMPARE(fx.sim->pages().size(), std::size_t(10));
        // A poll reports the reading stored by an earlier pass and asks for the next one. The
        // first round reports 0 and sets warned; the other two find the same 0 and stay silent.
        for (int poll = 0; poll < 3; ++poll) {
            fx.worker->slot_ReadFanSpeed();
            fx.worker->runEffect();
        }
        QCOMPARE(speed.size(), 1);
        QCOMPARE(speed.at(0), QVariantList({2, 0, 0, 0, false, true, false}));
        QVERIFY(fx.fan(0).warned);
        fx.sim->rpm[0] = 700;
        // This poll still sees the old 0 and only requests a query. The pass stores 700, and the
        // poll after it reports 700 and clears warned.
        fx.worker->slot_ReadFanSpeed();
        fx.worker->runEffect();
        fx.worker->slot_ReadFanSpeed();
        QCOMPARE(speed.size(), 2);
        QCOMPARE(speed.at(1).at(2).toInt(), 700);
        QVERIFY(!fx.fan(0).warned);
        // Opened again, the link starts afresh: no report before a query.
        fx.worker->getHalvoTernal(2);
        // The reopening has started the timers again.
        fx.worker->effectTimer()->stop();
        fx.worker->readSpeedTimer()->stop();
        fx.worker->slot_ReadFanSpeed();
        QCOMPARE(speed.size(), 2);

        // A long fan is neither queried nor reported.
        fx.fan(0).fanType = XFT_Long;
        fx.worker->slot_ReadFanSpeed();
        QCOMPARE(speed.size(), 2);
    }

    void outputPassDutiesAndTurnOff()
    {
        Fixture fx(1);
        // speedDirty makes the next pass send a duty. Without isOpenPWM it comes from
        // fanSpeed_Num, here 9 sent as 93; with it, fanSpeedPercent goes out as it is, here 60.
        // Ports 2 and 3 appear as 3 and 4.
        fx.fan(2).fanSpeed_Num = 9;
        fx.fan(2).speedDirty = true;
        fx.fan(3).isOpenPWM = true;
        fx.fan(3).fanSpeedPercent = 60;
        fx.fan(3).speedDirty = true;
        fx.fan(0).isTurnOffLed = true;
        fx.fan(0).turnOffPending = true;
        fx.worker->runEffect();
        const auto duties = fx.sim->duties();
        QCOMPARE(int(duties.size()), 2);
        QCOMPARE(toArray(duties[0].data), reportOf({0x00, 0x32, 0x51, 0x03, 0x01, 93}));
        QCOMPARE(toArray(duties[1].data), reportOf({0x00, 0x32, 0x51, 0x04, 0x01, 60}));
        // Fan 0 gets one black frame, then nothing until it is switched on.
        auto pages = fx.sim->pages();
        // The black frame takes two pages like a lit one, so the total stays at 5 * 2. The next
        // pass skips fan 0 and sends 4 * 2 = 8.
        QCOMPARE(int(pages.size()), 10);
        QCOMPARE(toArray(pages[0].data), reportOf({0x00, 0x32, 0x52, 0x01, 0x24, 0x03, 0x01}));
        fx.sim->clearReceived();
        fx.worker->runEffect();
        pages = fx.sim->pages();
        QCOMPARE(int(pages.size()), 8);
        // The first pass cleared the dirty flags, so an unchanged duty is not repeated.
        QVERIFY(fx.sim->duties().empty());
        for (const auto& page : pages)
            QVERIFY(page.data[3] != 1);
        fx.fan(0).isTurnOffLed = false;
        fx.sim->clearReceived();
        fx.worker->runEffect();
        QCOMPARE(int(fx.sim->pages().size()), 10);
    }

    void longFanSendsTenRawPages()
    {
        Fixture fx(1);
        for (int p = 1; p < 5; ++p)
            fx.fan(p).fanType = 7;   // an unknown type sends nothing
        fx.fan(0).fanType = XFT_Long;
        // Blue carries the LED's own number, so a page shows which LED it starts with.
        for (int k = 0; k < 180; ++k)
            fx.fan(0).outBlue[k] = k;
        fx.worker->runEffect();
        const auto pages = fx.sim->pages();
        QCOMPARE(int(pages.size()), 10);
        // Pages are numbered from 1. Nine full pages of 19 LEDs cover LEDs 0 to 170, so the tenth
        // starts at 171 and holds the last nine.
        QCOMPARE(int(pages[9].data[6]), 10);
        QCOMPARE(int(pages[9].data[5]), 15);
        QCOMPARE(int(pages[9].data[10]), 171);   // blue of LED 171
        // The answers to the raw pages do not stand in for the firmware reply,
        // which is asked for once in the pass.
        const auto writes = simusb::writesTo(simusb::SimTernal::pathFor(1));
        // Ten pages and one firmware request, which goes out last.
        QCOMPARE(int(writes.size()), 11);
        QCOMPARE(toArray(writes.back().data), reportOf({0x00, 0x33, 0x50}));
        QCOMPARE(fx.worker->firmwareVersion(), QString("2.1.7"));
    }

    // A controller whose replies run one behind: the speed reply of port 0
    // arrives while the long fan's raw pages on port 1 go out, and is kept.
    void speedReplyBesideALongFanIsKept()
    {
        Fixture fx(1);
        auto last = std::make_shared<simusb::Bytes>();
        // The controller owns its responder: a plain pointer, not a second
        // owner, or the two would keep each other alive.
        simusb::SimTernal* sim = fx.sim.get();
        sim->rpm[0] = 0;   // a stopped fan
        // Each write hands back the answer to the write before it, and the first gets none. A
        // speed query (0x33, 0x51) carries the port plus one, hence the - 1; other reports are
        // answered with their own leading bytes.
        sim->responder = [last, sim](const simusb::Bytes& d) {
            simusb::Bytes now = d.size() > 3 && d[1] == 0x33 && d[2] == 0x51 ? sim->speedReply(d[3] - 1)
                                                                             : simusb::report({d[1], d[2], d[3]}, 65);
            std::vector<simusb::Bytes> out;
            if (!last->empty())
                out.push_back(*last);
            *last = now;
            return out;
        };
        for (int p = 2; p < 5; ++p)
            fx.fan(p).fanType = 7;
        fx.fan(0).fanType = XFT_Ternal;
        fx.fan(0).monitor = true;
        // Set directly in place of a poll, so this single pass sends the query.
        fx.fan(0).readSpeedPending = true;
        fx.fan(1).fanType = XFT_Long;
        fx.worker->runEffect();
        QCOMPARE(HalvoXHid::fanRpm(1, 0), 0);
    }

    // Colours go out held to 0..255, whatever the frame holds.
    void coloursClampedAtTheReport()
    {
        Fixture fx(1);
        for (int p = 1; p < 5; ++p)
            fx.fan(p).fanType = 7;
        fx.fan(0).fanType = XFT_Long;
        // Cut to eight bits, 300, -5 and 256 would turn into 44, 251 and 0. Held to the range they
        // become 255, 0 and 255. The report carries green before red, as the indexes 8 to 10 below
        // show.
        for (int k = 0; k < 180; ++k) {
            fx.fan(0).outRed[k] = 300;
            fx.fan(0).outGreen[k] = -5;
            fx.fan(0).outBlue[k] = 256;
        }
        fx.worker->runEffect();
        const auto pages = fx.sim->pages();
        QCOMPARE(int(pages.size()), 10);
        QCOMPARE(int(pages[0].data[8]), 0);      // green of LED 0
        QCOMPARE(int(pages[0].data[9]), 255);    // red
        QCOMPARE(int(pages[0].data[10]), 255);   // blue
    }

    void peripheralSyncFromTheSelectedBox_data()
    {
        // rgb and music are the number of signals one pass must emit for the mode; Sound Control_2
        // emits both.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rgb");
        QTest::addColumn<int>("music");
        QTest::newRow("Wave") << 5 << 1 << 0;
        QTest::newRow("Copy Color") << 7 << 0 << 0;
        QTest::newRow("Sound Control_2") << 9 << 1 << 1;
        QTest::newRow("Q.V") << 16 << 0 << 0;
        QTest::newRow("Aurora") << 19 << 1 << 0;
        QTest::newRow("Swirl") << 28 << 1 << 0;
        QTest::newRow("beyond") << 29 << 0 << 0;
    }

    void peripheralSyncFromTheSelectedBox()
    {
        QFETCH(int, mode);
        QFETCH(int, rgb);
        QFETCH(int, music);
        Fixture fx(1);
        fx.fan(0).lightMode[0] = mode;
        QSignalSpy colours(fx.worker.get(), &Worker::sendSyncRGB);
        QSignalSpy bands(fx.worker.get(), &Worker::sendSyncMusic);
        fx.fan(0).outGreen[1] = 77;
        int firstGreen = -1;
        // The signal passes bare pointers, so the value is read during the emission rather than
        // from the spy afterwards. Despite the variable's name it is the green of LED 1, the one
        // set to 77.
        connect(fx.worker.get(), &Worker::sendSyncRGB, this, [&](int, int*, int* green, int*) { firstGreen = green[1]; });
        // Box 1 is not the selected one yet, so its pass must not drive the peripherals.
        SelectBoxIndex = 0;
        fx.worker->runEffect();
        QVERIFY(colours.isEmpty() && bands.isEmpty());
        SelectBoxIndex = 1;
        fx.worker->runEffect();
        QCOMPARE(colours.size(), rgb);
        QCOMPARE(bands.size(), music);
        if (rgb)   // the spectrum colours in Aurora, the fan's output otherwise
            QCOMPARE(firstGreen, mode == 19 ? fx.worker->spectrumGreen[1].load() : 77);
    }

    void spectrumStep()
    {
        Worker w;
        QCOMPARE(w.spectrumRed[10] + w.spectrumGreen[10], 0);
        QCOMPARE(w.spectrumBlue[10], 255);
        w.stepSpectrum();
        QCOMPARE(QList<int>({w.spectrumRed[10], w.spectrumGreen[10], w.spectrumBlue[10]}), QList<int>({20, 20, 255}));
        // Red and green rise by 20 a step: 240 after twelve, then 255 instead of 260 at the
        // thirteenth. Blue is already full and stays there.
        for (int i = 1; i < 13; ++i)
            w.stepSpectrum();
        QCOMPARE(QList<int>({w.spectrumRed[10], w.spectrumGreen[10], w.spectrumBlue[10]}),
                 QList<int>({255, 255, 255}));
    }

    void musicLevelFollowsHalfWay_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("latest");
        QTest::addColumn<QList<int>>("steps");
        // Each step is the integer mean of the level and the latest value: (20 + 100) / 2 = 60,
        // later (95 + 100) / 2 = 97. Rounding down stops a rise at 99, since (99 + 100) / 2 is 99
        // again, while a fall reaches its target: (21 + 20) / 2 = 20.
        QTest::newRow("up") << 20 << 100 << QList<int>({60, 80, 90, 95, 97, 98, 99, 99});
        QTest::newRow("down") << 100 << 20 << QList<int>({60, 40, 30, 25, 22, 21, 20});
    }

    void musicLevelFollowsHalfWay()
    {
        QFETCH(int, from);
        QFETCH(int, latest);
        QFETCH(QList<int>, steps);
        // No box is opened: the step works on the two global levels alone.
        Worker w;
        preComputerVolumeValue = from;
        computerVolumeValue = latest;
        QList<int> seen;
        for (int i = 0; i < steps.size(); ++i) {
            w.runMusicModeTimer();
            seen << preComputerVolumeValue.load();
        }
        QCOMPARE(seen, steps);
    }
};

// Runs without a graphical session but still with an event loop, which the timers and queued calls
// need.
QTEST_GUILESS_MAIN(TestHalvoXWorker)
#include "tst_halvoxworker.moc"
