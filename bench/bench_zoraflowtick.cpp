// The 30 ms effect tick of the Zora service with every port of sixteen
// simulated Zora controllers (five ports each) in Flow, the whole program
// around it: how long each tick keeps the graphical thread (the tick's slot
// from its timer event to its return: taking over the last pass, starting
// the next one, handing the frames to the box workers), and the CPU the
// whole process uses meanwhile. The process figure includes the simulated
// controllers, which answer every frame in the process (the kernel's work in
// the program).
//
// Counters: tick_median_us, tick_p90_us (per tick, graphical thread), ticks
// (ticks measured), cpu_percent (user + system time of the process over the
// wall time, in % of one core).

#include "app/qvhalvorainbow.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "settings/globals.h"

#include "simworld.h"
#include "simzora.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Times every timer event delivered to one object.
class TickTimingApp : public QApplication
{
public:
    using QApplication::QApplication;

    QObject* tickTimer = nullptr;
    std::vector<double> tickUs;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (receiver != tickTimer || event->type() != QEvent::Timer)
            return QApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const bool done = QApplication::notify(receiver, event);
        tickUs.push_back(double(clock.nsecsElapsed()) / 1e3);
        return done;
    }
};

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The event loop for `ms`, sleeping while nothing is due, as the program's does.
void runLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

void BM_ZoraFlowTick(benchmark::State& state)
{
    const int boxes = int(state.range(0));
    auto* app = static_cast<TickTimingApp*>(QCoreApplication::instance());
    resetSimulatedWorld();
    for (int n = 0; n < boxes; ++n)
        simusb::addZora(n);
    auto window = std::make_unique<QvHalvoRainbow>();
    QElapsedTimer settle;
    settle.start();
    while (!window->presenceSettled() && settle.elapsed() < 10000)
        runLoop(50);
    HalvoDezuCommandHelper* zora = window->dezuHelper;
    for (int box = 0; box < BoxCount; ++box)
        for (int port = 0; port < DezuPortCount; ++port)
            zora->changeLightMode(box, port, LM_Flow, CM_RGB, LS_Normal, false);
    for (QTimer* t : zora->findChildren<QTimer*>())
        if (t->interval() == effectTimerInterval)
            app->tickTimer = t;
    runLoop(500);

    std::vector<double> ticks;
    double cpu = 0, wall = 0;
    // Under callgrind the measured loops alone are counted, in a dump of their own.
    CALLGRIND_ZERO_STATS;
    for (auto _ : state) {
        app->tickUs.clear();
        const double cpuBefore = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        runLoop(3000);
        wall += double(clock.nsecsElapsed()) / 1e9;
        cpu += cpuSeconds() - cpuBefore;
        ticks.insert(ticks.end(), app->tickUs.begin(), app->tickUs.end());
    }
    CALLGRIND_DUMP_STATS_AT("measured ticks");
    app->tickTimer = nullptr;
    window.reset();   // not the tray's Exit: it would end every later event loop
    state.counters["tick_median_us"] = percentile(ticks, 0.5);
    state.counters["tick_p90_us"] = percentile(ticks, 0.9);
    state.counters["ticks"] = double(ticks.size());
    state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
}
BENCHMARK(BM_ZoraFlowTick)->Arg(0)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TickTimingApp app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
