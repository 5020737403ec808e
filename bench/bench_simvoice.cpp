// From a voice message published on a local mosquitto broker to the LED
// report at prismora_sim's simulated Zora controller (the report log's line
// appearing), with the real program logged in to a local account service.

#include "simvoice.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <array>

namespace {

struct Colour {
    const char* word;
    const char* leds;   // one LED's bytes: green, red, blue
};
constexpr std::array<Colour, 4> colours = {{
    {"red", " 00 ff 00"}, {"green", " ff 00 00"}, {"blue", " 00 00 ff"}, {"white", " ff ff ff"},
}};

void BM_SimPublishToReport(benchmark::State& state)
{
    SimRemote sim;
    SimVoice voice;
    if (!voice.start(sim, QStringLiteral(PRISMORA_SIM_BINARY))) {
        state.SkipWithError(qPrintable(voice.error()));
        return;
    }
    voice.broker.publish("f_id.7", R"({"comm":"full light"})");
    QThread::msleep(300);
    std::size_t n = 0;
    for (auto _ : state) {
        const Colour& c = colours[n++ % colours.size()];
        qint64 from = sim.logSize();
        const QString frame = QStringLiteral(" 0 zora write 00 32 52 01 18") + QString::fromLatin1(c.leds).repeated(12);
        const QByteArray message = QByteArrayLiteral(R"({"color":")") + c.word + "\"}";
        QElapsedTimer clock;
        clock.start();
        if (!voice.broker.publish("f_id.7", message)) {
            state.SkipWithError("the broker did not take the message");
            break;
        }
        if (!sim.waitForLog(frame, from, clock, 2000)) {
            state.SkipWithError("no report within 2 s");
            break;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_SimPublishToReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
