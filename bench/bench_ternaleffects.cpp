// Cost of one Ternal effect tick: five 180-LED fans in animated modes on one
// box and on sixteen boxes, first on the engine's own state, then through the
// box worker, which copies each fan's settings in and its frame out.

#include "devices/ternal/halvoxsendcommandthread.h"
#include "effects/randomsource.h"
#include "effects/ternalboxeffect.h"
#include "effects/ternaleffectengine.h"
#include "settings/types.h"

#include "simternal.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// Ring 0's mode of each fan: on the 180-LED type ring 0 decides the effect.
constexpr int fanModes[5] = {LM_Ripple, LM_Pulse, LM_Wave, LM_RGBSpectrum, LM_Blink};

void animate(TernalBoxEffect& box, RandomSource& random)
{
    for (int f = 0; f < TernalBoxEffect::FanCount; ++f) {
        TernalFanEffect& fan = box.fans[f];
        fan.fanType = TernalFanEffect::LongType;
        fan.ledCount = TernalFanEffect::Slots;
        for (int r = 0; r < 3; ++r) {
            fan.lightMode[r] = fanModes[f];
            fan.colorMode[r] = CM_Single;
            fan.lightSpeed[r] = LS_Extreme;
        }
        TernalEffectEngine::resolveModes(box, f);
        TernalEffectEngine::setLightModeFlag(fan, fanModes[f]);
        TernalEffectEngine::resetEffect(box, f, random);
    }
}

void BM_EngineTick(benchmark::State& state)
{
    ClockRandomSource random;
    std::vector<std::unique_ptr<TernalBoxEffect>> boxes;
    for (int i = 0; i < state.range(0); ++i) {
        boxes.push_back(std::make_unique<TernalBoxEffect>());
        animate(*boxes.back(), random);
    }
    for (auto _ : state) {
        for (auto& box : boxes)
            TernalEffectEngine::tick(*box, random);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EngineTick)->Arg(1)->Arg(16);

void BM_WorkerTick(benchmark::State& state)
{
    simusb::reset();
    std::vector<std::unique_ptr<HalvoXSendCommandThread>> workers;
    for (int n = 0; n < state.range(0); ++n) {
        simusb::addTernal(n);
        workers.push_back(std::make_unique<HalvoXSendCommandThread>());
        HalvoXSendCommandThread& w = *workers.back();
        w.getHalvoTernal(n);
        w.effectTimer()->stop();
        w.readSpeedTimer()->stop();
        for (int f = 0; f < 5; ++f) {
            int head[3] = {6, n, f};
            int type = XFT_Long;
            w.receiveData({head, &type});
            std::array<int, 3> modes = {fanModes[f], fanModes[f], fanModes[f]};
            std::array<int, 3> colours = {CM_Single, CM_Single, CM_Single};
            std::array<int, 3> speeds = {LS_Extreme, LS_Extreme, LS_Extreme};
            int off = 0;
            head[0] = 0;
            w.receiveData({head, modes.data(), colours.data(), speeds.data(), &off});
        }
    }
    // The pass of `run` without the thread it is started in.
    for (auto _ : state) {
        for (auto& w : workers) {
            for (int f = 0; f < 5; ++f) {
                w->runSoftwareEffect(0, f);
                HalvoXFan& fan = w->boxArray.halvoDezuXFan[f];
                fan.effectTick = fan.effectTick + 1 > HalvoXSendCommandThread::MaxEffectTick ? 0 : fan.effectTick + 1;
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorkerTick)->Arg(1)->Arg(16);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
