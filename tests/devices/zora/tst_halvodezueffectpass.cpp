/*
 * Checks the effect pass in two ways: on bare box arrays, where a test calls capture, run and
 * merge itself and changes the ports in between, and through a service whose ticks start the pass
 * on another thread. In the service a tick takes over the finished result, sends the frames and
 * starts the next pass, so the output after n ticks shows n - 1 steps. Replaced new and delete
 * operators let one test count the allocations of a pass. Simulated controllers record the bytes
 * written, and a blocking random source holds a pass open where overlap matters.
 */
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezueffectpass.h"
#include "devices/zora/halvodezuthread.h"

#include "effects/zoraeffects.h"

#include "scriptedrandom.h"
#include "testhome.h"
#include "zoraservicetesting.h"

#include <QLoggingCategory>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <cstdlib>
#include <new>

using Rgb = QVector<int>;

// Every plain new and delete of the program, with a count of the news made
// by a thread that asks for it. (Qt's strings allocate with malloc and are
// not counted; a log line builds its stream with new and is.) All plain
// forms are replaced together, so each block is freed the way it was made.
namespace {
// Per thread, so a worker that allocates during the count neither adds to it nor needs a lock.
thread_local bool t_countNews = false;
thread_local int t_news = 0;

void* countedNew(std::size_t size) noexcept
{
    if (t_countNews)
        ++t_news;
    // malloc(0) may return null, which operator new would take for a failure, so an empty request
    // asks for one byte.
    return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(std::size_t size)
{
    if (void* p = countedNew(size))
        return p;
    // Plain new may not return null, so a failed malloc becomes an exception here; the nothrow
    // forms below hand the null on to the caller.
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedNew(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedNew(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

Rgb led(const HalvoDezuFan& f, int i)
{
    return {f.outR[i], f.outG[i], f.outB[i]};
}

// Connected Zora boxes whose ports all show Full Lighted (no frames from the
// tick) at the fastest speed, LEDs on.
void quietBoxes(HalvoDezuBox* boxes, std::initializer_list<int> connected)
{
    for (int box : connected) {
        boxes[box].connected = true;
        boxes[box].boxType = BoxTypeDezu;
        for (HalvoDezuFan& f : boxes[box].rainbowFan) {
            f.lightMode = LM_FullLighted;
            f.lightSpeed = LS_Extreme;
            f.isTurnOffLed = false;
        }
    }
}

// Holds the pass inside its first random draw until the test lets it go.
class GateRandom : public RandomSource
{
public:
    // Both semaphores start empty. entered tells the test that the pass is inside, release holds
    // the pass there; one permit lets one reseed through.
    QSemaphore entered;
    QSemaphore release;
    std::atomic<int> reseeds{0};
    void reseed() override
    {
        ++reseeds;
        // Signals before it blocks; the other way round the test would wait for a pass that waits
        // for the test.
        entered.release();
        release.acquire();
    }
    int draw() override { return 1; }
};

} // namespace

class TestHalvoDezuEffectPass : public QObject
{
    Q_OBJECT

    TestHome m_home;

    // A service with the simulated controller at box 0, its ports quiet.
    std::unique_ptr<HalvoDezuCommandHelper> service(std::shared_ptr<simusb::SimZora>* zora = nullptr)
    {
        auto z = simusb::addZora(0);
        if (zora)
            *zora = z;
        auto s = std::make_unique<HalvoDezuCommandHelper>();
        stopSpeedPoll(*s);
        quietBoxes(s->boxArray, {0});
        return s;
    }

    // Waits until box 0's worker has written everything asked of it so far.
    static void drain(HalvoDezuCommandHelper& s)
    {
        // An empty call queued behind the worker's earlier events returns once those have run. It
        // blocks the caller, so the worker has to live in another thread with a running event
        // loop.
        QMetaObject::invokeMethod(s.worker(0), [] {}, Qt::BlockingQueuedConnection);
    }

    // One tick, then waits for the pass it started.
    static void tick(HalvoDezuCommandHelper& s)
    {
        s.softwareEffect();
        // A failed check here returns from this helper alone: it is recorded and the calling test
        // goes on.
        QVERIFY(s.wait(5000));
    }

private slots:
    void init() { resetZoraWorld(); }

    void aChangeMadeDuringThePassWins()
    {
        HalvoDezuBox boxes[BoxCount];
        quietBoxes(boxes, {3});
        HalvoDezuFan* fans = boxes[3].rainbowFan;
        for (int p = 0; p < 5; ++p) {
            fans[p].lightMode = LM_Flow;
            fans[p].fillOutput(0, 0, 0);
            fans[p].outR[0] = 255;
        }
        fans[4].isTurnOffLed = true;                   // not stepped
        fans[3].monitor = false;                       // not stepped
        RgbColor thermal{0, 0, 255};
        HalvoDezuEffectPass pass;
        pass.capture(boxes, thermal, 40, 0);
        QCOMPARE(pass.capturedCount(), 3);

        // What the graphical thread does while the pass runs.
        fans[0].rColor[5] = 1;                         // a colour: next pass
        // The pass captured step 0 and ends on step 1. The port now stands at 9, so merge has to
        // drop the result; writing it would undo the restart.
        fans[1].effectStep = 9;                        // a restart: kept
        fans[2].lightMode = LM_Cross;                  // another mode: kept
        pass.run();
        pass.merge(boxes, thermal);

        // Port 0 changed a colour and not its mode or state, so its result is taken: the step goes
        // from 0 to 1 and LED 1 lights.
        QCOMPARE(fans[0].effectStep, 1);
        QCOMPARE(led(fans[0], 1), (Rgb{255, 25, 0}));
        QCOMPARE(fans[1].effectStep, 9);
        QCOMPARE(led(fans[1], 1), (Rgb{0, 0, 0}));
        QCOMPARE(fans[2].effectStep, 0);
        QCOMPARE(fans[3].effectStep, 0);
        QCOMPARE(fans[4].effectStep, 0);

        // A merge without a new run changes nothing.
        fans[0].effectStep = 40;
        // The result was used up by the first merge. Were it taken again, the step would fall back
        // from 40 to 1.
        pass.merge(boxes, thermal);
        QCOMPARE(fans[0].effectStep, 40);
    }

    void withDebugOffThePassAllocatesNothing()
    {
        // Every box connected, its ports in every mode the pass steps.
        HalvoDezuBox boxes[BoxCount];
        int mode = 0;
        for (int box = 0; box < BoxCount; ++box) {
            boxes[box].connected = true;
            boxes[box].boxType = BoxTypeDezu;
            for (HalvoDezuFan& f : boxes[box].rainbowFan) {
                // Skips modes the pass does not step and wraps from LM_Swirl to 0, so the ports go
                // round the stepped modes. The loop ends only if there is at least one.
                while (!HalvoDezuEffectPass::isStepped(mode))
                    mode = (mode + 1) % (LM_Swirl + 1);
                f.lightMode = mode;
                f.isTurnOffLed = false;
                f.monitor = true;
                mode = (mode + 1) % (LM_Swirl + 1);
            }
        }
        RgbColor thermal{0, 0, 255};
        HalvoDezuEffectPass pass;
        // Counts the news of three full passes on the calling thread. The counter starts at zero
        // for each call and the flag goes off before returning, so the checks' own allocations
        // stay out.
        const auto newsInPasses = [&] {
            t_news = 0;
            t_countNews = true;
            for (int i = 0; i < 3; ++i) {
                pass.capture(boxes, thermal, 50, 0);
                pass.run();
                pass.merge(boxes, thermal);
            }
            t_countNews = false;
            return t_news;
        };

        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false"));
        newsInPasses();   // the first use of a log category registers it, once
        const int quiet = newsInPasses();
        // Shows that a count of zero comes from passes with every port in them and not from empty
        // ones.
        QCOMPARE(pass.capturedCount(), BoxCount * DezuPortCount);
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.plus.debug=true"));
        const QtMessageHandler shown = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        const int logging = newsInPasses();   // the count sees a log line's stream
        qInstallMessageHandler(shown);
        QLoggingCategory::setFilterRules(QString());
        // Compared after the handler and the rules are put back, since a failed check returns from
        // the test at once and would leave them changed for later tests.
        QCOMPARE(quiet, 0);
        QVERIFY(logging > 0);
    }

    void thePassWorksOnTheSettingsOfItsCapture()
    {
        HalvoDezuBox boxes[BoxCount];
        quietBoxes(boxes, {0});
        HalvoDezuFan& f = boxes[0].rainbowFan[0];
        f.lightMode = LM_Pulse;
        f.colorMode = CM_Single;
        f.singleR = 200;
        HalvoDezuEffectPass pass;
        RgbColor thermal;
        pass.capture(boxes, thermal, 0, 0);
        f.colorMode = CM_RGB;                          // half of a change to another colour
        f.singleR = 10;
        pass.run();
        // The new colour and the changed colorMode do not make merge drop the result: all twelve
        // LEDs show the captured 200, not 10 or a mix of both.
        pass.merge(boxes, thermal);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(led(f, i), (Rgb{200, 0, 0}));
    }

    void thermalPortsShareOneColour()
    {
        HalvoDezuBox boxes[BoxCount];
        quietBoxes(boxes, {1, 6});
        boxes[1].rainbowFan[2].lightMode = LM_Thermal;
        boxes[6].rainbowFan[0].lightMode = LM_Thermal;
        boxes[6].rainbowFan[4].lightMode = LM_CopyColor;   // follows port 0
        // Unwatched, so it must not step the shared colour: a third unit would give 3, 0, 252
        // below.
        boxes[6].rainbowFan[4].monitor = false;
        RgbColor thermal{0, 0, 255};
        HalvoDezuEffectPass pass;
        pass.capture(boxes, thermal, 65, 0);
        pass.run();
        pass.merge(boxes, thermal);
        // Each Thermal port moves the one colour a unit towards the target: from 0, 0, 255 red
        // gains two and blue loses two.
        QVERIFY((thermal == RgbColor{2, 0, 253}));       // two ports, two units a pass
        QCOMPARE(led(boxes[6].rainbowFan[0], 11), (Rgb{2, 0, 253}));

        // A port put into Thermal meanwhile set the colour: it stays.
        pass.capture(boxes, thermal, 47, 0);
        pass.run();
        thermal = RgbColor{0, 255, 255};
        pass.merge(boxes, thermal);
        QVERIFY((thermal == RgbColor{0, 255, 255}));

        // At the target the colour stays.
        pass.capture(boxes, thermal, 47, 0);
        pass.run();
        pass.merge(boxes, thermal);
        QVERIFY((thermal == RgbColor{0, 255, 255}));
    }

    void copyColorFollowsPortZeroWithItsOwnColoursAndState()
    {
        auto s = service();
        HalvoDezuFan* fans = s->boxArray[0].rainbowFan;
        fans[0].lightMode = LM_Cross;
        fans[0].colorMode = CM_Single;
        fans[0].singleR = 90;
        fans[0].singleG = fans[0].singleB = 0;
        fans[2].lightMode = LM_CopyColor;
        s->refreshFanLed(0, 0);
        // Port 0 has to have its settings before port 2 is refreshed, as that is when they are
        // copied.
        s->refreshFanLed(0, 2);                        // copies port 0's settings
        QCOMPARE(fans[2].singleR, 90);
        fans[2].singleR = 30;                          // its own colours from now on
        fans[2].effectStep = 3;                        // and its own state
        tick(*s);
        tick(*s);
        // The first tick starts a pass, the second takes its result and starts another whose
        // result is not yet taken. So two ticks give one step: 0 to 1 here, 3 to 4 for port 2.
        QCOMPARE(fans[0].effectStep, 1);
        QCOMPARE(led(fans[0], 0), (Rgb{90, 0, 0}));
        QCOMPARE(fans[2].effectStep, 4);
        // Step 3 lit LED 3 and the one six further on, in the port's own red of 30; LED 0 would be
        // lit had it followed port 0's state.
        QCOMPARE(led(fans[2], 3), (Rgb{30, 0, 0}));
        QCOMPARE(led(fans[2], 9), (Rgb{30, 0, 0}));
        QCOMPARE(led(fans[2], 0), (Rgb{0, 0, 0}));
    }

    void refreshFanLedAsksForTheModesTimers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("emitted");
        const QString frame = QStringLiteral("frame");
        const QString dark = QStringLiteral("dark frame");
        QTest::newRow("flow") << int(LM_Flow) << QStringList{};
        QTest::newRow("full lighted") << int(LM_FullLighted) << QStringList{frame};
        QTest::newRow("sound") << int(LM_SoundControl_2) << QStringList{"computer music", "music"};
        QTest::newRow("mobile") << int(LM_Mobile_3) << QStringList{"music"};
        QTest::newRow("shooting star") << int(LM_ShootingStar) << QStringList{"meteor", dark};
        QTest::newRow("black hole") << int(LM_BlackHole) << QStringList{"meteor", frame};
        QTest::newRow("aurora") << int(LM_Aurora) << QStringList{"big wave"};
        QTest::newRow("twinkle") << int(LM_Twinkle) << QStringList{"meteor", dark};
        QTest::newRow("weather") << int(LM_Weather) << QStringList{dark};
        QTest::newRow("unknown") << 29 << QStringList{};
    }

    void refreshFanLedAsksForTheModesTimers()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, emitted);
        auto s = service();
        s->boxArray[0].rainbowFan[1].lightMode = mode;
        // A leftover red, so a "dark frame" means the refresh cleared the output. The check below
        // looks at red alone.
        s->boxArray[0].rainbowFan[1].outR[4] = 9;
        QStringList seen;
        connect(s.get(), &HalvoDezuCommandHelper::sendStartComputerMusicTimer, [&] { seen << "computer music"; });
        connect(s.get(), &HalvoDezuCommandHelper::sendStartMusicModeTimer, [&] { seen << "music"; });
        connect(s.get(), &HalvoDezuCommandHelper::sendStartMeteorTimer, [&] { seen << "meteor"; });
        connect(s.get(), &HalvoDezuCommandHelper::sendStartBigWaveTimer, [&] { seen << "big wave"; });
        connect(s.get(), &HalvoDezuCommandHelper::ThreadPulseThreadData, [&](int, int, PortFrame f) {
            seen << (f.red == PortFrame().red ? "dark frame" : "frame");
        });
        s->refreshFanLed(0, 1);
        QCOMPARE(seen, emitted);
    }

    void resetAllBoxStartsTheEffectTimerOnce()
    {
        auto s = service();
        HalvoDezuFan& f = s->boxArray[0].rainbowFan[0];
        f.lightMode = LM_Flow;
        f.effectStep = 30;
        s->resetAllBox();
        QCOMPARE(f.effectStep, 0);                      // the mode applied again
        QTimer* effectTimer = nullptr;
        for (QTimer* t : s->findChildren<QTimer*>())
            if (t->interval() == 30)
                effectTimer = t;
        QVERIFY(effectTimer && effectTimer->isActive());
        s->resetAllBox();
        QVERIFY(effectTimer->isActive());
        // Runs the event loop while it waits, so the timer can fire. The step is compared with at
        // least 3 because further passes may land before the check.
        QTRY_VERIFY(f.effectStep >= 3);                 // the timer drives the passes
        QCOMPARE(led(f, 1), (Rgb{255, 25, 0}));
    }

    void thermalJumpsToTheTargetWhenApplied()
    {
        auto s = service();
        s->cpuTemperature = 59;
        s->boxArray[0].rainbowFan[3].lightMode = LM_Thermal;
        s->refreshFanLed(0, 3);
        QVERIFY((s->thermalColor == RgbColor{255, 255, 0}));
        QCOMPARE(led(s->boxArray[0].rainbowFan[3], 7), (Rgb{255, 255, 0}));
    }

    void flowFramesReachTheController()
    {
        std::shared_ptr<simusb::SimZora> zora;
        auto s = service(&zora);
        HalvoDezuFan& f = s->boxArray[0].rainbowFan[1];
        f.lightMode = LM_Flow;
        f.lightSpeed = LS_Fast;
        s->refreshFanLed(0, 1);
        // The frame of the refresh has to be written before the list is cleared, or it would count
        // as the frame of the first tick.
        drain(*s);
        simusb::clearWrites();

        // A second state starts from the same settings and output and is stepped by calling the
        // effect directly, so it predicts the frames without the pass.
        ZoraEffectSettings settings = HalvoDezuEffectPass::settingsOf(f);
        ZoraEffectState expected = HalvoDezuEffectPass::stateOf(f);
        QList<QByteArray> frames;
        for (int t = 0; t < 5; ++t) {
            // Built before the step: the first tick sends the output as it stood, and the result
            // of its pass goes out with the second tick.
            frames << ledFrame(1, expected.outR, expected.outG, expected.outB);
            ZoraEffects::flowStep(settings, expected);
            tick(*s);
            // An unsent frame for the port would be replaced by the next one.
            QVERIFY(simusb::waitForWrites(zora->path, t + 1, 3000));
        }
        QCOMPARE(writtenTo(zora->path), frames);
        // Colours start at byte 5, three bytes an LED with green first. After two steps LED 0 is
        // red, LED 1 has red 255 and green 25 (hex 19), and LED 2 is still dark.
        QCOMPARE(frames.at(2).mid(5, 9), QByteArray::fromHex("00ff00" "19ff00" "000000"));
    }

    void turnedOffAndUnwatchedPortsResendTheirFrame_data()
    {
        QTest::addColumn<bool>("turnedOff");
        QTest::newRow("LEDs off") << true;
        QTest::newRow("monitor off") << false;
    }

    void turnedOffAndUnwatchedPortsResendTheirFrame()
    {
        QFETCH(bool, turnedOff);
        std::shared_ptr<simusb::SimZora> zora;
        auto s = service(&zora);
        HalvoDezuFan& f = s->boxArray[0].rainbowFan[4];
        f.lightMode = LM_Ripple;
        f.isTurnOffLed = turnedOff;
        f.monitor = false;
        s->refreshFanLed(0, 4);
        const QByteArray first = ledFrame(4, f.outR, f.outG, f.outB);
        drain(*s);
        simusb::clearWrites();
        // Each frame goes out before the next tick: an unsent frame for a port
        // would be replaced by the newer one.
        for (int t = 0; t < 3; ++t) {
            tick(*s);
            QVERIFY(simusb::waitForWrites(zora->path, t + 1, 3000));
        }
        QCOMPARE(writtenTo(zora->path), (QList<QByteArray>{first, first, first}));
        QCOMPARE(f.effectStep, 0);
        QCOMPARE(f.frameCounter, 0);
        QCOMPARE(first == darkFrame(4), turnedOff);
    }

    void aTickDuringAPassStartsNoOther()
    {
        auto s = service();
        auto gate = std::make_unique<GateRandom>();
        // The service takes ownership of the source, so the test keeps a plain pointer, good while
        // the service holds it.
        GateRandom* g = gate.get();
        s->setEffectRandomSource(std::move(gate));
        s->boxArray[0].rainbowFan[0].lightMode = LM_Swirl;
        s->boxArray[0].rainbowFan[0].fillOutput(7, 7, 7);
        QSignalSpy frames(s.get(), &HalvoDezuCommandHelper::ThreadPulseThreadData);

        s->softwareEffect();
        QVERIFY(g->entered.tryAcquire(1, 5000));       // the pass waits inside
        s->softwareEffect();
        s->softwareEffect();
        // The two later ticks find the pass still running: they send the old output, 7, and start
        // nothing.
        QCOMPARE(frames.count(), 3);                    // every tick still sends
        QCOMPARE(frames.at(2).at(2).value<PortFrame>().red[0], 7);
        g->release.release();
        QVERIFY(s->wait(5000));
        QCOMPARE(g->reseeds.load(), 1);

        // Given in advance: the tick waits for the pass it starts, and that pass would block in
        // its reseed.
        g->release.release();
        tick(*s);                                       // takes the result, starts the next
        QCOMPARE(g->reseeds.load(), 2);
        QCOMPARE(frames.last().at(2).value<PortFrame>().red[1], 0);   // the swirl moved on
    }

    void weatherStepsInThePassAndIsSentByTheTick()
    {
        auto s = service();
        HalvoDezuFan& f = s->boxArray[0].rainbowFan[2];
        f.lightMode = LM_Weather;
        s->weatherType = WT_Clear;
        s->refreshFanLed(0, 2);
        QSignalSpy frames(s.get(), &HalvoDezuCommandHelper::ThreadPulseThreadData);
        tick(*s);
        tick(*s);
        QCOMPARE(frames.count(), 2);                    // one a tick, none from the pass
        QVERIFY(led(f, 2) != (Rgb{0, 0, 0}));           // the sun LED moved
        // The second tick took the first pass's result before sending, so the frame and the port
        // agree; the second pass is not merged yet.
        QCOMPARE(frames.last().at(2).value<PortFrame>().blue[2], f.outB[2]);
    }

    void theSelectedBoxFeedsThePeripherals_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QList<int>>("syncRgb");   // mode, red of LED 0; empty: none
        QTest::addColumn<int>("music");
        QTest::newRow("pulse") << int(LM_Pulse) << true << QList<int>{LM_Pulse, 33} << 0;
        // LED 0 of the port is filled with red 33, but the Thermal signal carries the target
        // colour for 70 degrees, whose red is 255.
        QTest::newRow("thermal: the target") << int(LM_Thermal) << true << QList<int>{LM_Thermal, 255} << 0;
        QTest::newRow("sound") << int(LM_SoundControl_1) << true << QList<int>{LM_SoundControl_1, 33} << 1;
        QTest::newRow("copy color") << int(LM_CopyColor) << true << QList<int>{} << 0;
        QTest::newRow("aurora") << int(LM_Aurora) << true << QList<int>{} << 0;
        QTest::newRow("absent from the map") << int(LM_Pulse) << false << QList<int>{} << 0;
    }

    void theSelectedBoxFeedsThePeripherals()
    {
        QFETCH(int, mode);
        QFETCH(bool, present);
        QFETCH(QList<int>, syncRgb);
        QFETCH(int, music);
        auto s = service();
        checkControllerStr.set(0, present ? QLatin1Char('1') : QLatin1Char('0'));
        HalvoDezuFan& f = s->boxArray[0].rainbowFan[0];
        f.lightMode = mode;
        f.monitor = false;                              // keeps the output still
        f.fillOutput(33, 0, 0);
        s->cpuTemperature = 70;
        QList<int> seen;
        // Reads the red array during the emit; QSignalSpy would store only the pointers.
        connect(s.get(), &HalvoDezuCommandHelper::sendSyncRGB,
                [&](int m, int* red, int*, int*) { seen << m << red[0]; });
        QSignalSpy bands(s.get(), &HalvoDezuCommandHelper::sendSyncMusic);
        tick(*s);
        QCOMPARE(seen, syncRgb);
        QCOMPARE(bands.count(), music);
    }
};

QTEST_GUILESS_MAIN(TestHalvoDezuEffectPass)
#include "tst_halvodezueffectpass.moc"
