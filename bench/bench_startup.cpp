// Start of the program up to the main view on screen, with no controller and
// with sixteen simulated Zora controllers, and the resident memory after it.

#include "app/qvhalvorainbow.h"
#include "plus/halvodezuhid.h"
#include "settings/globals.h"
#include "views/mainview.h"

#include "simzora.h"

#include "qtbenchmarkmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetWorld(int controllers)
{
    for (int n = 0; n < BoxCount; ++n)
        HalvoDezuHid::resetState(n);
    simusb::reset();
    simusb::setBlockingReadLimit(2000);
    for (PresenceMap* m : {&checkControllerStr, &checkHalvo, &checkHalvoDezuV2, &checkHalvoX})
        m->reset();
    for (int box = 0; box < controllers; ++box)
        simusb::addZora(box);
}

void BM_StartToMainView(benchmark::State& state)
{
    const int controllers = int(state.range(0));
    double rss = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetWorld(controllers);
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        auto window = std::make_unique<QvHalvoRainbow>();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(mainView->isVisible());
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);

        state.PauseTiming();
        rss = residentMegabytes();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_StartToMainView)->Arg(0)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

PRISMORA_QT_BENCHMARK_MAIN()
