// Cost of building one Zora LED frame, done for every port on every effect
// tick (every 30 ms).

#include "devices/zora/halvodezuhid.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildLedFrame(benchmark::State& state)
{
    int red[12], green[12], blue[12];
    float bright[12];
    for (int k = 0; k < 12; ++k) {
        red[k] = 20 * k;
        green[k] = 255 - 20 * k;
        blue[k] = 128;
        bright[k] = 0.1f * float(k % 10);
    }
    unsigned char report[HalvoDezuHid::ReportSize];
    for (auto _ : state) {
        HalvoDezuHid::buildLedFrame(report, 2, red, green, blue, bright);
        benchmark::DoNotOptimize(report);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildLedFrame);

} // namespace

BENCHMARK_MAIN();
