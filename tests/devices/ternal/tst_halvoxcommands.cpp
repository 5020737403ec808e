/*
 * Drives one box worker directly with pointer-list commands and checks what they leave in its
 * fans: light modes and copies, speeds, fan types, defaults, temperature, demonstration frames and
 * sync orders. The helpers pack a header of code, box and fan plus the values into locals and call
 * receiveData() in the test's own thread, so the result can be compared as soon as the call
 * returns. The controller table, the simulated USB side, the presence marks and the selected box
 * outlive a test, which is why init() clears them first. Tests that need an open box add a
 * simulated controller and call getHalvoTernal().
 */
#include "devices/ternal/halvoxhid.h"
#include "devices/ternal/halvoxsendcommandthread.h"

#include "simternal.h"

#include "effects/demoeffects.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <array>

namespace {

using Worker = HalvoXSendCommandThread;

// Sends code 0 for fan f: light modes, colour modes, speeds of rings 0..2 and
// the turn-off flag.
void setLight(Worker& w, int f, std::array<int, 3> modes, std::array<int, 3> colours = {0, 0, 0},
              std::array<int, 3> speeds = {2, 2, 2}, int off = 0)
{
    // The list handed over holds pointers to these locals, so nothing may read them once the call
    // has returned; a queued call could not be fed this way.
    int head[3] = {0, 1, f};
    w.receiveData({head, modes.data(), colours.data(), speeds.data(), &off});
}

void sendValue(Worker& w, int code, int f, int value)
{
    int head[3] = {code, 1, f};
    w.receiveData({head, &value});
}

// Atomics cannot be copied, so the three ring values are loaded into a plain list that QCOMPARE
// can compare and print.
QList<int> ring(const std::atomic<int>* values)
{
    return {values[0], values[1], values[2]};
}

} // namespace

// Every test builds its own Worker, so fan state starts from the constructor's values, such as
// number 10, whatever an earlier test did.
class TestHalvoXCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        HalvoXHid::resetTable();
        simusb::reset();
        checkHalvoX.reset();
        SelectBoxIndex = 0;
    }

    void copyColorFollowsFanZero()
    {
        Worker w;
        HalvoXFan* fans = w.boxArray.halvoDezuXFan;
        // A different red per LED makes a copy that took the wrong position show up.
        for (int k = 0; k < 36; ++k)
            fans[0].red[k] = 10 + k;
        setLight(w, 0, {5, 3, 1}, {1, 0, 0}, {0, 3, 2});
        setLight(w, 2, {7, 7, 7});
        QCOMPARE(ring(fans[2].lightMode), QList<int>({7, 7, 7}));
        // The fan keeps 7 as its stored mode; resolveCopyMode() gives what it copies, here fan 0's
        // 5 for ring 0 and 3 for ring 1.
        QCOMPARE(w.resolveCopyMode(2, 0), 5);
        QCOMPARE(w.resolveCopyMode(2, 1), 3);
        QCOMPARE(ring(fans[2].colorMode), QList<int>({1, 0, 0}));
        QCOMPARE(ring(fans[2].lightSpeed), QList<int>({0, 3, 2}));
        QVERIFY(fans[2].effectFlags[5] && fans[2].effectFlags[3] && fans[2].effectFlags[1]);
        // Both ends of ring 0, the start of ring 1 and the last of the 36 colour slots.
        for (int k : {0, 11, 12, 35})
            QCOMPARE(fans[2].red[k].load(), fans[0].red[k].load());

        // A fan copying its own ring 0: colours but not brightness.
        fans[1].brightness[0] = 0.5f;
        fans[1].brightness[12] = 0.25f;
        // Ring 0 has a mode of its own, so rings 1 and 2 follow it and not fan 0: the colour modes
        // sent as 1, 2, 2 end as 1, 1, 1.
        setLight(w, 1, {4, 7, 7}, {1, 2, 2}, {3, 0, 0});
        QCOMPARE(w.resolveCopyMode(1, 1), 4);
        QCOMPARE(w.resolveCopyMode(1, 2), 4);
        QCOMPARE(ring(fans[1].colorMode), QList<int>({1, 1, 1}));
        QCOMPARE(fans[1].red[12].load(), fans[1].red[0].load());
        QCOMPARE(fans[1].brightness[12].load(), 0.25f);
    }

    void fanZeroOffSwitchesOffMonitoredCopies()
    {
        Worker w;
        HalvoXFan* fans = w.boxArray.halvoDezuXFan;
        setLight(w, 3, {7, 0, 0});
        setLight(w, 4, {7, 0, 0});
        // Fans 3 and 4 now differ in this flag alone, and it must be cleared before fan 0's
        // command, which switches the copies off in the same call.
        fans[4].monitor = false;
        setLight(w, 0, {5, 5, 5}, {0, 0, 0}, {2, 2, 2}, 1);
        QVERIFY(fans[0].isTurnOffLed && fans[0].turnOffPending);
        QCOMPARE(fans[0].outRed[0].load() + fans[0].outGreen[179].load(), 0);
        QVERIFY(fans[3].isTurnOffLed && fans[3].turnOffPending);
        QVERIFY(!fans[4].isTurnOffLed && !fans[4].turnOffPending);
    }

    void qvStopsTheFramesUntilAnotherMode()
    {
        simusb::addTernal(1);
        Worker w;
        QVERIFY(w.getHalvoTernal(1));
        setLight(w, 3, {16, 16, 16});
        QVERIFY(!w.effectTimer()->isActive());
        // One timer serves the whole box: a command for fan 2 starts it again although fan 3 was
        // sent nothing new.
        setLight(w, 2, {1, 0, 0});
        QVERIFY(w.effectTimer()->isActive());
    }

    void speedCommands()
    {
        Worker w;
        HalvoXFan& f = w.boxArray.halvoDezuXFan[2];
        sendValue(w, 3, 2, 4);
        QCOMPARE(f.fanSpeed_Per.load(), 4);
        QVERIFY(!f.speedDirty);
        sendValue(w, 4, 2, 7);
        QCOMPARE(f.fanSpeed_Num.load(), 7);
        // The exchange checks the flag and clears it in one go, so the checks below see just what
        // the later commands set.
        QVERIFY(f.speedDirty.exchange(false));
        sendValue(w, 5, 2, 1);
        // Under PWM a new number is stored but not marked for sending; closing PWM marks it, so
        // the 10 stored meanwhile is not lost.
        QVERIFY(f.isOpenPWM && !f.speedDirty);
        sendValue(w, 4, 2, 12);   // out of range: clamped
        QCOMPARE(f.fanSpeed_Num.load(), 10);
        QVERIFY(!f.speedDirty);
        sendValue(w, 5, 2, 0);
        QVERIFY(!f.isOpenPWM && f.speedDirty);
    }

    void fanTypes()
    {
        Worker w;
        HalvoXFan& f = w.boxArray.halvoDezuXFan[1];
        sendValue(w, 6, 1, 1);
        QCOMPARE(f.ledCount.load(), 18);
        sendValue(w, 6, 1, 9);
        QCOMPARE(f.fanType.load(), 9);
        // Type 9 is stored as sent, but the LED count stays at the 18 that type 1 gave.
        QCOMPARE(f.ledCount.load(), 18);
        w.setFanType(1, 2);
        QCOMPARE(f.fanType.load(), 0);
        QCOMPARE(f.ledCount.load(), 30);
    }

    void temperatureDrivesOnlyOpenPwmFans()
    {
        simusb::addTernal(1);
        Worker w;
        HalvoXFan* fans = w.boxArray.halvoDezuXFan;
        // Set before the box is open, so the closed box is the one reason left for the flag to
        // stay clear.
        fans[0].isOpenPWM = true;
        w.receiveGetTemperature(50);
        QVERIFY(!fans[0].speedDirty);   // box not open
        QVERIFY(w.getHalvoTernal(1));
        fans[1].isOpenPWM = true;
        fans[1].monitor = false;
        w.receiveGetTemperature(50);
        QVERIFY(fans[0].speedDirty && !fans[1].speedDirty);
        QCOMPARE(fans[0].fanSpeedPercent.load(), 60);
    }

    void demonstrationFramesCycle()
    {
        Worker w;
        w.receiveEffect();   // no frames: nothing changes
        QCOMPARE(w.boxArray.halvoDezuXFan[0].outRed[0].load(), 255);
        w.setupEffectMode(DE_HelloQV);
        w.boxArray.halvoDezuXFan[0].effectFlags[LM_QV] = true;
        const QList<LedFrame> frames = demoEffectFrames(DE_HelloQV);
        QVERIFY(frames.size() > 2);
        // One pass more than there are frames: the last has i % size equal to 0 and must show the
        // first frame again. Position 13 is entry 1 of ring 1 (13 - 12), hence green[1]. Fan 1
        // lacks the flag and shows its own colours.
        for (int i = 0; i < frames.size() + 1; ++i) {
            w.receiveEffect();
            const LedFrame& expected = frames.at(i % frames.size());
            QCOMPARE(w.boxArray.halvoDezuXFan[0].outGreen[13].load(), expected.green[1]);
            QCOMPARE(w.boxArray.halvoDezuXFan[1].outGreen[13].load(), w.boxArray.halvoDezuXFan[1].green[13].load());
        }
    }

    void defaultsKeepTheLightModes()
    {
        Worker w;
        HalvoXFan& f = w.boxArray.halvoDezuXFan[0];
        setLight(w, 0, {2, 6, 14}, {0, 0, 0}, {0, 0, 0});
        f.singleGreen[1] = 99;
        int head[3] = {10, 1, 0};
        w.receiveData({head});
        QCOMPARE(ring(f.lightMode), QList<int>({2, 6, 14}));
        // All three colour modes were sent as 0, so 1, 0, 2 shows that the defaults depend on the
        // ring or its mode.
        QCOMPARE(ring(f.colorMode), QList<int>({1, 0, 2}));
        QCOMPARE(ring(f.lightSpeed), QList<int>({2, 2, 2}));
        QCOMPARE(f.singleGreen[1].load(), 0);
        QCOMPARE(f.red[12 + 7].load(), 255);   // wheel entry 7
        QVERIFY(f.effectFlags[2] && f.effectFlags[6] && f.effectFlags[14]);
    }

    void badCommandsAreDropped()
    {
        Worker w;
        const HalvoXFan& f = w.boxArray.halvoDezuXFan[0];
        int badFan[3] = {4, 1, 5};
        int value = 3;
        w.receiveData({badFan, &value});
        int shortLight[3] = {0, 1, 0};
        int modes[3] = {9, 9, 9};
        // A light command takes five pointers; with two it must be dropped before element 2 is
        // read, and the nines must not reach the fan.
        w.receiveData({shortLight, modes});   // element 2..4 missing
        w.receiveData({});
        w.receiveData({nullptr});
        QCOMPARE(f.lightMode[0].load(), 0);
        // Fan 4 is the nearest valid one, so an index 5 clamped into range would show here.
        QCOMPARE(w.boxArray.halvoDezuXFan[4].fanSpeed_Num.load(), 10);
    }

    void syncOrderPaintsOnlyThisBox()
    {
        simusb::addTernal(1);
        Worker w;
        QVERIFY(w.getHalvoTernal(1));
        HalvoXFan& f = w.boxArray.halvoDezuXFan[2];
        f.colorMode[0] = CM_Single;
        f.singleRed[0] = 200;
        f.singleBrightness[0] = 0.5f;
        const auto entry = [](int box, int fan, int led, int mode, int on) {
            SyncDevOrderStruct e;
            e.boxIndex = box;
            e.fanIndex = fan;
            e.ledIndex = led;
            e.lightMode[0] = e.lightMode[1] = e.lightMode[2] = mode;
            e.on = on;
            return e;
        };
        // A value that is neither 0 nor the expected 100, so the zeros below prove that ring 0 was
        // repainted and not left as it was.
        for (int k = 0; k < 12; ++k)
            f.outRed[k] = 7;
        // The first entry alone fits. The others name another box, fan 9, LED 200, LED 170 (inside
        // the 180 slots but past this fan's LEDs) and LED -1, and must leave ring 0 as the first
        // entry painted it: 200 * 0.5 = 100 at LED 4.
        w.runSyncOrderList({entry(1, 2, 4, LM_ShootingStar, 1), entry(0, 2, 4, LM_BlackHole, 1),
                            entry(1, 9, 4, LM_ShootingStar, 1), entry(1, 2, 200, LM_ShootingStar, 1),
                            entry(1, 2, 170, LM_Twinkle, 1), entry(1, 2, -1, LM_BlackHole, 1)});
        QCOMPARE(f.outRed[4].load(), 100);   // the shooting star's head in the single colour
        QCOMPARE(f.outRed[3].load(), 0);
        QCOMPARE(f.outRed[11].load(), 0);
        QCOMPARE(f.outBlue[12].load(), 255);  // other rings untouched
    }
};

QTEST_GUILESS_MAIN(TestHalvoXCommands)
#include "tst_halvoxcommands.moc"
