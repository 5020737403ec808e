// Cost of the settings and profile files on the paths that run on every save
// and every profile selection.

#include "settings/inihelper.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds five groups, Fan0 to Fan4, of 16 keys each: four lists of twelve, seven of three and five
// single values, so 80 keys per map.
ProfileMap zoraSave()
{
    ProfileMap map;
    for (int port = 0; port < 5; ++port) {
        auto& g = map[QString("Fan%1").arg(port)];
        for (const char* key : {"RColor", "GColor", "BColor", "Bright"})
            g[key] = QStringList(QVector<QString>(12, "128").toList());
        for (const char* key : {"colorMode", "lightMode", "lightSpeed", "singleRValue", "singleGValue",
                                "singleBValue", "singleBrValue"})
            g[key] = QStringList{"1", "1", "1"};
        for (const char* key : {"Speed_Per", "Speed_Num", "SpeedMode", "PWM", "isTurnOffLed"})
            g[key] = QStringList{"1"};
    }
    return map;
}

void BM_ReadProfile(benchmark::State& state)
{
    // Written once, outside the timed loop, with the same 1, 0 that the read passes.
    IniHelper::writeHalvoTernalProfile(zoraSave(), 1, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(IniHelper::readHalvoTernalProfile(1, 0));
}
BENCHMARK(BM_ReadProfile);

void BM_SaveZoraProfileMerged(benchmark::State& state)
{
    // Built before the loop so that only the write is timed.
    const ProfileMap map = zoraSave();
    for (auto _ : state)
        IniHelper::writeHalvoTernalProfile(map, 2, 0);
}
BENCHMARK(BM_SaveZoraProfileMerged);

void BM_ReadDeviceIni(benchmark::State& state)
{
    DeviceSettingsMap map;
    // Device0 to Device15 with two values each, 32 in all, stored before timing starts.
    for (int box = 0; box < 16; ++box)
        map[QString("Device%1").arg(box)] = {{"BoxType", "1"}, {"Profile", "2"}};
    IniHelper::writeDeviceIni(map);
    for (auto _ : state)
        benchmark::DoNotOptimize(IniHelper::readDeviceIni());
}
BENCHMARK(BM_ReadDeviceIni);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Has to come before the benchmarks run: QSettings objects that already exist keep their old
    // path. The temporary folder is deleted when main returns.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // Keeps the cost of log output under prismora out of the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
