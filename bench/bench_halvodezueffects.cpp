// Cost of the Zora effect-timer ticks that run in the graphical thread: the
// Aurora tick (every 100 ms) and the Thermal colour tick, each over sixteen
// boxes whose five ports all show the mode. No controller is attached, so the
// frames handed to the workers go nowhere.

#include "plus/halvodezucommandhelper.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

void allPortsIn(HalvoDezuCommandHelper& s, int lightMode)
{
    for (HalvoDezuBox& b : s.boxArray) {
        b.connected = true;
        b.boxType = BoxTypeDezu;
        for (HalvoDezuFan& f : b.rainbowFan)
            f.lightMode = lightMode;
    }
}

void BM_BigWaveTick(benchmark::State& state)
{
    HalvoDezuCommandHelper s;
    allPortsIn(s, LM_Aurora);
    for (auto _ : state) {
        s.receiveBigWave();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BigWaveTick);

void BM_ThermalTick(benchmark::State& state)
{
    HalvoDezuCommandHelper s;
    allPortsIn(s, LM_Thermal);
    int t = 40;
    for (auto _ : state) {
        s.receiveGetTemperature(t = t == 40 ? 60 : 40);
        s.sendCommandCPUTemp();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ThermalTick);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
