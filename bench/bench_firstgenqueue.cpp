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
//   BM_FirstGenColourFlood/N  N colour requests for every box and fan
//      (command 2) from one client on loopback, then one more in another
//      colour. Arg boxes: 0 silent throughout, 1 answering throughout, 2
//      silent during the flood and answering afterwards. Counters: handled,
//      flood_ms, rss_growth_MiB (the peak while the flood is carried out),
//      last_colour_fans (fans of the 48 whose last LED report carries the
//      last colour, once the boxes answer; not counted for silent boxes),
//      last_colour_ms (from the last request up to that) and exit_ms (SIGTERM
//      up to the window gone).

#include "app/qvhalvorainbow.h"
#include "core/base64text.h"
#include "devices/firstgen/halvocommandhelper.h"
#include "platform/terminationsignals.h"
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
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

namespace {

QVariantMap requestMap(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object().toVariantMap();
}

const char* colourRequest =
    R"({"command":2,"DeviceType":0,"Data":{"BoxNum":"1","FanNum":"100","RColor":255,"GColor":0,"BColor":0,)"
    R"("Bright":1,"LightMode":0,"isTurnOff":false}})";
// Every box and fan: the flood's colour, and the colour that ends it.
const char* allColourRequest =
    R"({"command":2,"DeviceType":0,"Data":{"BoxNum":"1111111111111111","FanNum":"111","RColor":1,"GColor":2,)"
    R"("BColor":3,"Bright":1,"LightMode":0,"isTurnOff":false}})";
const char* lastColourRequest =
    R"({"command":2,"DeviceType":0,"Data":{"BoxNum":"1111111111111111","FanNum":"111","RColor":9,"GColor":8,)"
    R"("BColor":7,"Bright":1,"LightMode":0,"isTurnOff":false}})";
const char* selectRequest = R"({"command":9,"DeviceType":0,"Data":{"BoxNum":"1111111111111111","Profile":2}})";

void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

using Boxes = std::vector<std::shared_ptr<simusb::SimFirstGen>>;

// A window on sixteen first-generation boxes whose start-up pass has ended.
std::unique_ptr<QvHalvoRainbow> startWindow(bool answering, Boxes* boxes = nullptr)
{
    resetControllerWorld();
    for (int n = 0; n < BoxCount; ++n) {
        auto sim = simusb::addFirstGen(n);
        sim->silent = !answering;
        if (boxes)
            boxes->push_back(sim);
    }
    auto window = std::make_unique<QvHalvoRainbow>();
    // The constructor's pass, and one the window's presence check may ask
    // for: a call queued behind them comes back when they are over.
    for (int round = 0; round < 2; ++round) {
        runFor(1000);
        QMetaObject::invokeMethod(window->halvoHelper, [] {}, Qt::BlockingQueuedConnection);
    }
    return window;
}

QByteArray recordOf(const char* json)
{
    return toBase64String(QString::fromLatin1(json)).toLatin1() + '&';
}

struct FloodFigures {
    int handled = 0;
    double floodMs = 0;
    double rssGrowthMiB = 0;
    std::size_t reports = 0;
};

// Writes `flood` from one client over loopback and runs the window until
// the server has handed on `count` requests. The simulated USB library's own
// records of the reports (and `letGo`'s) are let go as they come until the
// last request is handed on, so that only the program's growth counts; the
// client's own copy of the flood is in the figure it starts from.
FloodFigures carryOutFlood(QTcpSocket& client, const QByteArray& flood, int count,
                           const std::function<void()>& letGo = {})
{
    FloodFigures f;
    const auto counting = QObject::connect(socketHelper, &SocketHelper::socketHelperSendData,
                                           [&f](const QVariantMap&) { ++f.handled; });
    client.write(flood);
    const long before = residentKiB();
    long peak = before;
    QElapsedTimer clock;
    clock.start();
    while (f.handled < count && clock.elapsed() < 300'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        peak = std::max(peak, residentKiB());
        if (f.handled < count) {
            f.reports += simusb::writes().size();
            simusb::clearWrites();
            if (letGo)
                letGo();
        }
    }
    QObject::disconnect(counting);
    f.floodMs = double(clock.elapsed());
    f.rssGrowthMiB = (peak - before) / 1024.0;
    return f;
}

void connectClient(QTcpSocket& client)
{
    client.connectToHost(QHostAddress::LocalHost, socketHelper->serverPort());
    client.waitForConnected(5000);
    runFor(300);
}

// SIGTERM, as a session's end sends it, up to the window gone; milliseconds.
double exitBySigterm(std::unique_ptr<QvHalvoRainbow>& window)
{
    TerminationSignals termination;
    bool asked = false;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, window.get(), [&] {
        asked = true;
        window->closeApplication();
    });
    QElapsedTimer clock;
    clock.start();
    std::raise(SIGTERM);
    while (!asked && clock.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    window.reset();
    return double(clock.nsecsElapsed()) / 1e6;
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
        connectClient(client);
        const FloodFigures f = carryOutFlood(client, recordOf(selectRequest).repeated(count), count);
        state.counters["handled"] = f.handled;
        state.counters["reports"] = double(f.reports);
        state.counters["rss_growth_MiB"] = f.rssGrowthMiB;
        state.counters["flood_ms"] = f.floodMs;
        state.counters["colour_ms"] = colourLatencyMs(*window, 120'000);

        QElapsedTimer clock;
        clock.start();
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
    ->Args({60000, 0})
    ->ArgNames({"requests", "answering"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FirstGenColourFlood(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int boxes = int(state.range(1));
    for (auto _ : state) {
        SimPlatform platform;
        Boxes sims;
        auto window = startWindow(boxes == 1, &sims);
        runFor(500);
        QTcpSocket client;
        connectClient(client);
        const QByteArray flood = recordOf(allColourRequest).repeated(count) + recordOf(lastColourRequest);
        const FloodFigures f = carryOutFlood(client, flood, count + 1, [&sims] {
            for (const auto& sim : sims)
                sim->clearRecords();
        });
        state.counters["handled"] = f.handled;
        state.counters["flood_ms"] = f.floodMs;
        state.counters["rss_growth_MiB"] = f.rssGrowthMiB;

        if (boxes != 0) {
            for (const auto& sim : sims)
                sim->silent = false;
            const auto lastColourFans = [&sims] {
                int fans = 0;
                for (const auto& sim : sims) {
                    const std::vector<simusb::SimFirstGen::Led> leds = sim->leds();
                    for (int fan = 0; fan < simusb::SimFirstGen::HalvoFanCount; ++fan) {
                        const auto last = std::find_if(leds.rbegin(), leds.rend(),
                                                       [fan](const simusb::SimFirstGen::Led& l) { return l.fan == fan; });
                        fans += last != leds.rend() && last->red == 9 && last->green == 8 && last->blue == 7;
                    }
                }
                return fans;
            };
            QElapsedTimer clock;
            clock.start();
            while (lastColourFans() < BoxCount * simusb::SimFirstGen::HalvoFanCount && clock.elapsed() < 60'000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            state.counters["last_colour_ms"] = double(clock.elapsed());
            state.counters["last_colour_fans"] = lastColourFans();
        }
        const double exitMs = exitBySigterm(window);
        state.counters["exit_ms"] = exitMs;
        state.SetIterationTime(exitMs / 1e3);
    }
}
BENCHMARK(BM_FirstGenColourFlood)
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({20000, 2})
    ->ArgNames({"requests", "boxes"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

PRISMORA_QT_BENCHMARK_MAIN()
