// Cost of the sound and temperature inputs: one analysis step of 256
// samples, one 50 ms capture tick (the level and the band read over 50 ms of
// 48 kHz stereo sound, and, where a PulseAudio server runs, the capture
// thread too), and one temperature pass over a sysfs tree of 20 sensors.

#include "inputs/computervolume.h"
#include "inputs/cputemperature.h"
#include "inputs/pulsesoundcapture.h"
#include "inputs/soundanalysis.h"
#include "inputs/soundcapture.h"
#include "inputs/sysfshardwaremonitor.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

namespace {

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void quiet()
{
    QLoggingCategory::setFilterRules("prismora.*.debug=false\nprismora.*.info=false");
}

void BM_AnalysisStep(benchmark::State& state)
{
    SoundAnalysis spectrum;
    SampleRing ring;
    int j = 0;
    for (auto _ : state) {
        for (int i = 0; i < SampleRing::Size; ++i, ++j)
            ring.push(float(std::sin(0.05 * j)));
        spectrum.analyse(ring);
        benchmark::DoNotOptimize(spectrum.level());
    }
}
BENCHMARK(BM_AnalysisStep);

// 50 ms of sound as the PulseAudio capture packs it: five packets of 480
// stereo frames.
class TickSource : public SoundCaptureSource
{
public:
    TickSource()
    {
        long t = 0;
        for (Packet& p : m_tick) {
            p.frames = PulseSoundCapture::PacketFrames;
            p.samples.resize(std::size_t(p.frames) * 2);
            for (float& v : p.samples)
                v = float(0.5 * std::sin(0.01 * double(++t)));
        }
    }
    Devices devices() override { return {true, 1, "speakers"}; }
    bool open() override { return true; }
    bool capturing() override { return true; }
    bool drain(std::vector<Packet>& out) override
    {
        out.insert(out.end(), std::begin(m_tick), std::end(m_tick));
        return true;
    }

private:
    Packet m_tick[5];
};

// CPU time of one tick (both reads); "share_percent" is that time over the
// 50 ms tick.
void BM_CaptureTick(benchmark::State& state)
{
    quiet();
    ComputerVolume volume(std::make_shared<SoundCapture>(std::make_unique<TickSource>()));
    const double start = processCpuSeconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(volume.updateSpectrum());
        benchmark::DoNotOptimize(volume.getBandLevels());
    }
    const double perTick = (processCpuSeconds() - start) / double(state.iterations());
    state.counters["share_percent"] = perTick / 0.05 * 100.0;
}
BENCHMARK(BM_CaptureTick);

// The whole process's CPU over real 50 ms ticks on a running PulseAudio
// server (PULSE_SERVER or the user's own), its capture thread included;
// "idle_share_percent" is the same 50 ms sleep with the capture thread still
// receiving but no reads, so reads and analysis are the difference.
void BM_PulseCaptureShare(benchmark::State& state)
{
    quiet();
    auto* source = new PulseSoundCapture;
    ComputerVolume volume(std::make_shared<SoundCapture>(std::unique_ptr<SoundCaptureSource>(source)));
    for (int i = 0; i < 40 && !source->devices().serverUp; ++i)
        QThread::msleep(50);
    if (!source->devices().serverUp) {
        state.SkipWithError("no PulseAudio server");
        return;
    }
    volume.updateSpectrum();
    // What waking every 50 ms costs by itself, with the capture idle between
    // reads as in the program.
    const double idleStart = processCpuSeconds();
    for (int i = 0; i < 20; ++i)
        QThread::msleep(50);
    const double wake = (processCpuSeconds() - idleStart) / 20;
    volume.updateSpectrum();
    double cpu = 0.0;
    int ticks = 0;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        QThread::msleep(50);
        benchmark::DoNotOptimize(volume.updateSpectrum());
        benchmark::DoNotOptimize(volume.getBandLevels());
        cpu += processCpuSeconds() - start;
        ++ticks;
    }
    state.counters["share_percent"] = ticks ? cpu / (0.05 * ticks) * 100.0 : 0.0;
    state.counters["idle_share_percent"] = wake / 0.05 * 100.0;
}
BENCHMARK(BM_PulseCaptureShare)->Iterations(40)->Unit(benchmark::kMillisecond);

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text + '\n');
}

// 20 sensors: 16 chips with two temperatures and a fan, 4 thermal zones.
void BM_TemperaturePass(benchmark::State& state)
{
    QTemporaryDir root;
    for (int c = 0; c < 16; ++c) {
        const QString dir = root.path() + QStringLiteral("/class/hwmon/hwmon%1/").arg(c);
        writeFile(dir + "name", c == 3 ? "coretemp" : "chip");
        writeFile(dir + "temp1_input", QByteArray::number(40000 + c * 500));
        writeFile(dir + "temp1_label", c == 3 ? "Package id 0" : "Sensor");
        writeFile(dir + "temp2_input", "45000");
        writeFile(dir + "fan1_input", "1200");
    }
    for (int z = 0; z < 4; ++z) {
        const QString dir = root.path() + QStringLiteral("/class/thermal/thermal_zone%1/").arg(z);
        writeFile(dir + "type", "acpitz");
        writeFile(dir + "temp", "50000");
    }
    SysfsHardwareMonitor monitor(root.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(CpuTemperature::hottest(monitor));
}
BENCHMARK(BM_TemperaturePass)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
