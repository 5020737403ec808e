// Cost of one weather step, which every port in the weather mode runs on
// each 30 ms effect pass, with the clock-seeded generator of the program.

#include "effects/weathereffect.h"
#include "settings/types.h"

#include <QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

void weatherStep(benchmark::State& state)
{
    QLoggingCategory::setFilterRules("prismora.effects.debug=false");
    const int type = int(state.range(0));
    WeatherEffect effect;
    int red[12] = {}, green[12] = {}, blue[12] = {};
    WeatherEffect::startFrame(type, red, green, blue);
    for (auto _ : state) {
        effect.computeWeatherEffect(0, 0, 0, red, green, blue, type, 0);
        benchmark::DoNotOptimize(red);
        benchmark::DoNotOptimize(blue);
    }
}
BENCHMARK(weatherStep)->DenseRange(WT_Rain, WT_Snow);

} // namespace

BENCHMARK_MAIN();
