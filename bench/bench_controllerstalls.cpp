// How long the graphical thread stalls, and how long the exit takes, with
// sixteen controllers of one family (each family in turn) or a mix, when the
// controllers answer at once and when they are silent (a bridge that stays
// busy for the Vyk family). A 2 ms timer in the graphical thread records its
// worst lateness; the constructor, which runs before the event loop, counts
// as one stall of its own length.
//
// Counters (milliseconds): start_ctor (the main window's construction),
// start_loop (worst lateness in the 1.5 s after it), check (a presence check
// and the 1.5 s after it), redetect (the family's re-detection and the 1.5 s
// after it), exit (the tray's Exit up to the window gone).

#include "app/qvhalvorainbow.h"
#include "devices/firstgen/halvocommandhelper.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "settings/globals.h"

#include "controllerworld.h"
#include "simfirstgen.h"
#include "simplatform.h"
#include "simternal.h"
#include "simzora.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <vector>

namespace {

enum Family { Zora, FirstGen, Ternal, Vyk, Mix };

// The family of box n in a scenario.
Family familyOf(Family scenario, int n)
{
    return scenario == Mix ? Family(n / 4) : scenario;
}

void addControllers(Family scenario, bool silent)
{
    std::set<int> vykBoxes;
    for (int n = 0; n < BoxCount; ++n) {
        switch (familyOf(scenario, n)) {
        case Zora: simusb::addZora(n)->silent = silent; break;
        case FirstGen: simusb::addFirstGen(n)->silent = silent; break;
        case Ternal: simusb::addTernal(n)->silent = silent; break;
        default: vykBoxes.insert(n); break;
        }
    }
    if (!vykBoxes.empty())
        addAnsweringBridge("/dev/hidraw90", vykBoxes)->busyForever = silent;
}

// The worst lateness of a 2 ms timer while the event loop runs `ms`.
double worstLateness(int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 worst = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last - 2000000);
        last = now;
    });
    probe.start(2);
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return double(std::max<qint64>(worst, 0)) / 1e6;
}

// A call in the graphical thread and the loop after it: the longer stall.
template <class F>
double stallOf(F call)
{
    QElapsedTimer clock;
    clock.start();
    call();
    const double inCall = double(clock.nsecsElapsed()) / 1e6;
    return std::max(inCall, worstLateness(1500));
}

void redetect(QvHalvoRainbow& window, Family scenario)
{
    // What a controller's arrival starts, for every box of the scenario.
    for (int n = 0; n < BoxCount; ++n) {
        switch (familyOf(scenario, n)) {
        case Zora: QMetaObject::invokeMethod(window.dezuHelper, "getHalvoDezuByOne", Q_ARG(int, n)); break;
        case FirstGen: emit window.sendResetHalvoBoxRequestByOne(n); break;
        case Ternal: window.ternalHelper->getHalvoTernalByBox(n); break;
        default: break;
        }
    }
    if (scenario == Vyk || scenario == Mix)
        emit window.sendCheckVykBoxRequest(0);
    window.checkUSBDevice();
}

void BM_ControllerStalls(benchmark::State& state)
{
    const auto scenario = Family(state.range(0));
    const bool silent = state.range(1) != 0;
    double ctor = 0, loop = 0, check = 0, again = 0, exitMs = 0;
    for (auto _ : state) {
        SimPlatform platform;
        resetControllerWorld();
        addControllers(scenario, silent);

        QElapsedTimer clock;
        clock.start();
        auto window = std::make_unique<QvHalvoRainbow>();
        ctor = std::max(ctor, double(clock.nsecsElapsed()) / 1e6);
        loop = std::max(loop, worstLateness(1500));
        check = std::max(check, stallOf([&] { window->checkUSBDevice(); }));
        again = std::max(again, stallOf([&] { redetect(*window, scenario); }));

        clock.restart();
        window->closeApplication();
        window.reset();
        exitMs = std::max(exitMs, double(clock.nsecsElapsed()) / 1e6);
        state.SetIterationTime(exitMs / 1e3);
    }
    state.counters["start_ctor"] = ctor;
    state.counters["start_loop"] = loop;
    state.counters["check"] = check;
    state.counters["redetect"] = again;
    state.counters["exit"] = exitMs;
}
BENCHMARK(BM_ControllerStalls)
    ->ArgsProduct({{Zora, FirstGen, Ternal, Vyk, Mix}, {0, 1}})
    ->ArgNames({"family", "silent"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Start and exit with slow or silent controllers, each scenario on its own:
//   0  exit with 16 silent first-generation boxes after the backlog that 90 s
//      of running builds (18 temperature readings, 20 profile saves, a speed
//      poll tick every 65 ms)
//   1  exit with 16 Zora boxes whose writes take 300 ms
//   2  start with 16 Ternal boxes whose writes take 300 ms
//   3  start with no controllers (the reference for 2)
//   4  start with 16 Ternal boxes that answer at once (what 16 boxes cost
//      whatever their speed)
// Counters (milliseconds): start_ctor (the main window's construction),
// exit (the tray's Exit up to the window gone).
enum SlowScenario { SilentFirstGenBacklog, SlowZoraExit, SlowTernalStart, NoControllers, QuickTernalStart };

constexpr int SlowWriteMs = 300;
constexpr int BacklogSeconds = 90;

void BM_SlowControllers(benchmark::State& state)
{
    const auto scenario = SlowScenario(state.range(0));
    double ctor = 0, exitMs = 0;
    for (auto _ : state) {
        SimPlatform platform;
        resetControllerWorld();
        std::vector<std::shared_ptr<simusb::SimZora>> zora;
        for (int n = 0; n < BoxCount; ++n) {
            switch (scenario) {
            case SilentFirstGenBacklog: simusb::addFirstGen(n)->silent = true; break;
            case SlowZoraExit: zora.push_back(simusb::addZora(n)); break;
            case SlowTernalStart: simusb::addTernal(n)->writeDelayMs = SlowWriteMs; break;
            case QuickTernalStart: simusb::addTernal(n); break;
            default: break;
            }
        }

        QElapsedTimer clock;
        clock.start();
        auto window = std::make_unique<QvHalvoRainbow>();
        ctor = std::max(ctor, double(clock.nsecsElapsed()) / 1e6);
        std::atomic<bool> detected{false};
        QObject::connect(window->halvoHelper, &HalvoCommandHelper::sendDetectionFinished,
                         [&detected] { detected = true; });
        worstLateness(1500);
        if (scenario == SilentFirstGenBacklog) {
            // Running: the start-up pass has ended.
            QElapsedTimer waited;
            waited.start();
            while (!detected && waited.elapsed() < 60000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            // What 90 s of running hands the first-generation service.
            for (int i = 0; i < BacklogSeconds / 5; ++i)
                emit window->sendTempetatureToHalvo(40 + i);
            for (int i = 0; i < 20; ++i)
                emit window->sendSaveHalvo(i % BoxCount, 1 + i % 5);
            for (int i = 0; i < BacklogSeconds * 1000 / QvHalvoRainbow::ReadSpeedIntervalMs; ++i)
                emit window->sendUpdateHalvoSpeed(i % BoxCount);
            worstLateness(500);
        }
        for (auto& z : zora)
            z->writeDelayMs = SlowWriteMs;

        clock.restart();
        window->closeApplication();
        window.reset();
        exitMs = std::max(exitMs, double(clock.nsecsElapsed()) / 1e6);
        state.SetIterationTime(std::max(exitMs, ctor) / 1e3);
    }
    state.counters["start_ctor"] = ctor;
    state.counters["exit"] = exitMs;
}
BENCHMARK(BM_SlowControllers)
    ->DenseRange(SilentFirstGenBacklog, QuickTernalStart)
    ->ArgName("scenario")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false\n"
                                                    "prismora.*.warning=false"));
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
