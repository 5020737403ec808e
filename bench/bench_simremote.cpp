// From a mobile-application request's last byte on loopback to the LED
// report at prismora_sim's simulated Zora controller (the report log's line
// appearing), with the real program on a virtual X server.

#include "simremote.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

void BM_SimRequestToReport(benchmark::State& state)
{
    SimRemote sim;
    if (!sim.start(QStringLiteral(PRISMORA_SIM_BINARY), {QStringLiteral("--zora"), QStringLiteral("0")})) {
        state.SkipWithError(qPrintable(sim.error()));
        return;
    }
    sim.send(R"({"command":5,"Data":{"BoxNum":"1","FanNum":"1","Status":0}})");
    sim.send(R"({"command":0,"Data":{"BoxNum":"1","FanNum":"1","LightMode":6,"ColorMode":0}})");
    QThread::msleep(300);
    int red = 0;
    for (auto _ : state) {
        red = red % 255 + 1;
        qint64 from = sim.logSize();
        const QString frame = QStringLiteral(" 0 zora write 00 32 52 01 18 00 %1 00").arg(red, 2, 16, QLatin1Char('0'));
        QElapsedTimer clock;
        clock.start();
        sim.send(QStringLiteral(R"({"command":1,"Data":{"BoxNum":"1","FanNum":"1","RColor":%1,"LED1":"1"}})")
                     .arg(red));
        if (!sim.waitForLog(frame, from, clock, 2000)) {
            state.SkipWithError("no report within 2 s");
            break;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_SimRequestToReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
