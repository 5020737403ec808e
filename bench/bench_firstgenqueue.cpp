// The first-generation service's work list behind the whole main window,
// with sixteen first-generation boxes:
//   BM_FirstGenColourLatency  the time from a phone's colour request (command
//      2, box 0, port 0) to its LED report at the controller while the
//      speed-poll timer runs against sixteen silent boxes (manual time, one
//      sample per iteration);
//   BM_FirstGenSelectFlood/N  N select-profile requests for all sixteen boxes
//      (command 9) from one client on loopback. Counters: handled, flood_ms
//      (until the server handed on the last), reports (written meanwhile),
//      rss_growth_MiB (the peak while the flood is carried out), colour_ms (a
//      colour request sent right after the flood up to its LED report) and
//      exit_ms (the tray's Exit up to the window gone). Arg 1 makes the boxes
//      answer, arg 0 leaves them silent.

#include "app/qvhalvorainbow.h"
#include "core/base64text.h"
#include "devices/firstgen/halvocommandhelper.h"
#include "remote/sockethelper.h"
#include "settings/globals.h"

#include "controllerworld.h"
#include "qtbenchmarkmain.h"
#include "residentmemory.h"
#include "simfirstgen.h"
#include "simplatform.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

QVariantMap requestMap(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object().toVariantMap();
}

const char* colourRequest =
    R"({"command":2,"DeviceType":0,"Data":{"BoxNum":"1","FanNum":"100","RColor":255,"GColor":0,"BColor":0,)"
    R"("Bright":1,"LightMode":0,"isTurnOff":false}})";
const char* selectRequest = R"({"command":9,"DeviceType":0,"Data":{"BoxNum":"1111111111111111","Profile":2}})";

void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// A window on sixteen first-generation boxes whose start-up pass has ended.
std::unique_ptr<QvHalvoRainbow> startWindow(bool answering)
{
    resetControllerWorld();
    for (int n = 0; n < BoxCount; ++n)
        simusb::addFirstGen(n)->silent = !answering;
    auto window = std::make_unique<QvHalvoRainbow>();
    // The constructor's pass, and one the window's presence check may ask
    // for: a call queued behind them comes back when they are over.
    for (int round = 0; round < 2; ++round) {
        runFor(1000);
        QMetaObject::invokeMethod(window->halvoHelper, [] {}, Qt::BlockingQueuedConnection);
    }
    return window;
}

// The request's frame: port 1, static, red.
bool colourReportAtBox0()
{
    const simusb::Bytes red = simusb::report({0, 0x32, 0x52, 1, 0, 255, 0, 0}, 8);
    for (const simusb::WriteRecord& w : simusb::writesTo(simusb::SimFirstGen::pathFor(0)))
        if (w.data.size() >= red.size() && std::equal(red.begin(), red.end(), w.data.begin()))
            return true;
    return false;
}

// Sends the colour request and returns the milliseconds up to its report
// (or the limit).
double colourLatencyMs(QvHalvoRainbow& window, int limitMs)
{
    simusb::clearWrites();
    QElapsedTimer clock;
    clock.start();
    window.socketHelperReceiveData(requestMap(colourRequest));
    while (!colourReportAtBox0() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return double(clock.nsecsElapsed()) / 1e6;
}

void BM_FirstGenColourLatency(benchmark::State& state)
{
    SimPlatform platform;
    auto window = startWindow(false);
    runFor(2000);   // the speed poll is under way
    double worst = 0;
    for (auto _ : state) {
        const double ms = colourLatencyMs(*window, 60'000);
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1e3);
        runFor(700);
    }
    state.counters["worst_ms"] = worst;
    window->closeApplication();
    window.reset();
}
BENCHMARK(BM_FirstGenColourLatency)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstGenSelectFlood(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool answering = state.range(1) != 0;
    for (auto _ : state) {
        SimPlatform platform;
        auto window = startWindow(answering);
        runFor(500);
        // From one client over loopback, as the phone sends them.
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, socketHelper->serverPort());
        client.waitForConnected(5000);
        runFor(300);
        int handled = 0;
        const auto counting = QObject::connect(socketHelper, &SocketHelper::socketHelperSendData,
                                               [&handled](const QVariantMap&) { ++handled; });
        const QByteArray flood = (toBase64String(QString::fromLatin1(selectRequest)).toLatin1() + '&').repeated(count);
        // The client's own copy of the flood is not the program's growth.
        client.write(flood);
        const long before = residentKiB();
        long peak = before;
        QElapsedTimer clock;
        clock.start();
        // The simulated USB library's own record of every report is let go
        // as it comes, so that only the program's growth counts.
        std::size_t reports = 0;
        while (handled < count && clock.elapsed() < 120'000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            peak = std::max(peak, residentKiB());
            reports += simusb::writes().size();
            simusb::clearWrites();
        }
        QObject::disconnect(counting);
        state.counters["handled"] = handled;
        state.counters["reports"] = double(reports);
        const double colour = colourLatencyMs(*window, 120'000);
        peak = std::max(peak, residentKiB());
        state.counters["rss_growth_MiB"] = (peak - before) / 1024.0;
        state.counters["colour_ms"] = colour;
        state.counters["flood_ms"] = double(clock.elapsed()) - colour;

        clock.restart();
        window->closeApplication();
        window.reset();
        const double exitMs = double(clock.nsecsElapsed()) / 1e6;
        state.counters["exit_ms"] = exitMs;
        state.SetIterationTime(exitMs / 1e3);
    }
}
BENCHMARK(BM_FirstGenSelectFlood)
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->ArgNames({"requests", "answering"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

PRISMORA_QT_BENCHMARK_MAIN()
