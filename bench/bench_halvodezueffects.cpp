// Cost of the Zora effect-timer ticks that run in the graphical thread: the
// Aurora tick (every 100 ms) and the Thermal colour tick, each over sixteen
// boxes whose five ports all show the mode; the 30 ms software-effect
// pass over sixteen boxes of five animated ports, alone and together with
// the chase, twinkle, Aurora, demonstration and script ticks. No controller is attached,
// so the frames handed to the workers go nowhere.

#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezueffectpass.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of the program, so a benchmark can show how many its loop made.
static std::atomic<long> allocations{0};
// Those of the calling thread only: the service's own threads (detection,
// weather, bridge, companion client) may still be starting beside the loop.
static thread_local long threadAllocations = 0;

void* operator new(std::size_t size)
{
    ++allocations;
    ++threadAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// The animated modes of the pass, spread over the ports.
constexpr int AnimatedModes[] = {LM_Flow,    LM_RGBSpectrum, LM_Ripple,  LM_Blink,   LM_Pulse,
                                 LM_Wave,    LM_Thermal,     LM_Cross,   LM_Firefly, LM_Heartbeat,
                                 LM_Stack,   LM_Roundabout,  LM_Swirl};

void animate(HalvoDezuBox* boxes)
{
    int n = 0;
    for (int box = 0; box < BoxCount; ++box) {
        boxes[box].connected = true;
        boxes[box].boxType = BoxTypeDezu;
        for (HalvoDezuFan& f : boxes[box].rainbowFan) {
            f.lightMode = AnimatedModes[n++ % int(std::size(AnimatedModes))];
            f.isTurnOffLed = false;
        }
    }
}

// One pass as the tick drives it, in one thread: take over the last
// results, copy the ports, step them.
void BM_EffectPass(benchmark::State& state)
{
    auto boxes = std::make_unique<HalvoDezuBox[]>(BoxCount);
    animate(boxes.get());
    auto pass = std::make_unique<HalvoDezuEffectPass>();
    RgbColor thermal{0, 0, 255};
    int temperature = 40;
    long allocated = 0;
    for (auto _ : state) {
        temperature = temperature == 40 ? 70 : 40;
        const long before = allocations.load();
        pass->merge(boxes.get(), thermal);
        pass->capture(boxes.get(), thermal, temperature, 0);
        pass->run();
        allocated += allocations.load() - before;
        benchmark::ClobberMemory();
    }
    state.counters["ports"] = pass->capturedCount();
    state.counters["allocs/pass"] = benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EffectPass);

// The whole 30 ms tick of the service: the pass in its own thread, then the
// frames of the 80 ports handed out.
void BM_EffectTick(benchmark::State& state)
{
    HalvoDezuCommandHelper s;
    animate(s.boxArray);
    for (auto _ : state) {
        s.softwareEffect();
        s.wait();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EffectTick);

// The modes driven by the main window's ticks rather than the pass:
// demonstration, Shooting Star, Black Hole, Aurora and Twinkle.
constexpr int TickModes[] = {LM_QV, LM_ShootingStar, LM_BlackHole, LM_Aurora, LM_Twinkle};

// One script step colouring all five ports of all sixteen boxes.
QString fullScriptStep()
{
    QStringList controllers;
    for (int box = 0; box < BoxCount; ++box) {
        QStringList ports;
        for (int port = 0; port < DezuPortCount; ++port)
            ports << QStringLiteral(R"("Fan%1":{"R":[1,2,3,4,5,6,7,8,9,10,11,12],"G":[3],"B":[4]})").arg(port);
        controllers << QStringLiteral(R"({"ControllerNum":%1,%2})").arg(box).arg(ports.join(QLatin1Char(',')));
    }
    return QStringLiteral(R"({"Controller":[%1]})").arg(controllers.join(QLatin1Char(',')));
}

// Sixteen boxes of five lit ports, half in animated modes of the pass and
// half in the tick modes; a demonstration and a two-step script loaded, the
// chase lists built.
void mixTickModes(HalvoDezuCommandHelper& s)
{
    s.setupEffectMode(DE_QVNumberOne);
    int n = 0;
    for (HalvoDezuBox& b : s.boxArray) {
        b.connected = true;
        b.boxType = BoxTypeDezu;
        for (HalvoDezuFan& f : b.rainbowFan) {
            f.lightMode = n % 2 ? AnimatedModes[(n / 2) % int(std::size(AnimatedModes))]
                                : TickModes[(n / 2) % int(std::size(TickModes))];
            f.isTurnOffLed = false;
            ++n;
        }
    }
    s.setScript({fullScriptStep(), fullScriptStep()});
    s.resetShootingStart();
}

// The effect pass together with everything the tick modes add in the
// graphical thread at their fastest: a meteor tick (chase and twinkle), an
// Aurora tick, a demonstration tick and a script step.
void BM_EffectPassWithTickModes(benchmark::State& state)
{
    HalvoDezuCommandHelper s;
    mixTickModes(s);
    auto pass = std::make_unique<HalvoDezuEffectPass>();
    RgbColor thermal{0, 0, 255};
    long allocated = 0;
    for (auto _ : state) {
        const long before = threadAllocations;
        pass->merge(s.boxArray, thermal);
        pass->capture(s.boxArray, thermal, 50, 0);
        pass->run();
        s.sendMeteor();
        s.receiveBigWave();
        s.receiveEffect();
        s.runScript();
        allocated += threadAllocations - before;
        benchmark::ClobberMemory();
    }
    state.counters["chase entries"] = double(s.chase.chaseList().size());
    state.counters["allocs/pass"] = benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EffectPassWithTickModes);

// Rebuilding the chase and twinkle lists, as every mode change does: the
// lists keep their storage.
void BM_ChaseRebuild(benchmark::State& state)
{
    HalvoDezuCommandHelper s;
    mixTickModes(s);
    long allocated = 0;
    for (auto _ : state) {
        const long before = threadAllocations;
        s.resetShootingStart();
        allocated += threadAllocations - before;
        benchmark::ClobberMemory();
    }
    state.counters["allocs/rebuild"] = benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChaseRebuild);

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
