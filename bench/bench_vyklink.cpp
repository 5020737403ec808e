// While a bridge chip answers busy, the exchange holds the bridge thread
// only: the graphical thread's event loop keeps serving a 10 ms timer. Each
// iteration holds one exchange busy for about 100 ms and reports the worst
// gap between two ticks and the rate of busy reads.

#include "devices/vyk/vyklink.h"

#include "simbridge.h"

#include "bridge/platform.h"
#include "bridge/zarnel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

void busyBridge(benchmark::State& state)
{
    simusb::reset();
    simusb::SimDescriptors descriptors;
    zarnel::setDescriptorSource(&descriptors);
    auto chip = simusb::add<simusb::BridgeChip>("/dev/hidraw0");
    VykExchange job;
    job.handle = ZR_Open("zr_hid1", 0, 0);
    job.frame = QByteArray(54, 0x26);
    VykLink link;
    double worstGap = 0;
    int reads = 0;
    for (auto _ : state) {
        chip->busyForever = true;
        const int readsBefore = chip->featureReads();
        link.exchange(job, {});
        QEventLoop loop;
        QTimer tick;
        QElapsedTimer clock;
        qint64 last = 0;
        int ticks = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            worstGap = std::max(worstGap, double(now - last));
            last = now;
            if (++ticks == 10)
                loop.quit();
        });
        clock.start();
        tick.start(10);
        loop.exec();
        reads += chip->featureReads() - readsBefore;
        chip->busyForever = false;
        QObject::connect(&link, &VykLink::idle, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state.counters["worst_tick_gap_ms"] = worstGap;
    state.counters["busy_reads_per_s"] =
        benchmark::Counter(double(reads), benchmark::Counter::kIsRate);
    ZR_Close(job.handle);
    zarnel::setDescriptorSource(nullptr);
}
BENCHMARK(busyBridge)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
