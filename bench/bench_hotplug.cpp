// A Zora controller plugged in while the program runs: from its udev arrival
// event to its first reports on the wire (the greeting, then the first LED
// frame), and the longest time the graphical thread was busy meanwhile.

#include "app/qvhalvorainbow.h"
#include "platform/hotplugmonitor.h"

#include "simworld.h"
#include "simzora.h"

#include "qtbenchmarkmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int Box = 5;

UdevEvent zoraEvent(const char* action)
{
    return {QString::fromLatin1(action), QStringLiteral("hidraw"), QString(),
            QStringLiteral("/devices/pci0000:00/usb1/1-1/1-1:1.0/0003:3A17:1FAA.0003/hidraw/hidraw3"),
            QStringLiteral("hidraw3"), QString()};
}

bool hasLedFrame(const std::string& path)
{
    for (const simusb::WriteRecord& w : simusb::writesTo(path))
        if (w.data.size() > 4 && w.data[1] == 0x32 && w.data[2] == 0x52 && w.data[4] == 0x18)
            return true;
    return false;
}

void BM_ArrivalToFirstFrame(benchmark::State& state)
{
    resetSimulatedWorld();
    auto window = std::make_unique<QvHalvoRainbow>();
    QCoreApplication::processEvents();
    const std::string path = simusb::SimZora::pathFor(Box);

    double firstWriteMs = 0;
    double longestBusyMs = 0;
    double handlerMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        simusb::addZora(Box);
        simusb::clearWrites();
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        window->hotPlugMonitor->receiveEvent(zoraEvent("add"));
        const qint64 handled = clock.nsecsElapsed();
        handlerMs = std::max(handlerMs, handled / 1e6);
        qint64 last = handled;
        qint64 longest = handled;
        double firstWrite = simusb::writesTo(path).empty() ? 0 : handled / 1e6;
        while (!hasLedFrame(path) && clock.elapsed() < 2000) {
            QCoreApplication::processEvents();
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
            if (firstWrite == 0 && !simusb::writesTo(path).empty())
                firstWrite = now / 1e6;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        longestBusyMs = std::max(longestBusyMs, longest / 1e6);
        firstWriteMs = std::max(firstWriteMs, firstWrite);

        state.PauseTiming();
        simusb::unplug(path);
        window->hotPlugMonitor->receiveEvent(zoraEvent("remove"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["first_write_ms"] = firstWriteMs;
    state.counters["handler_ms"] = handlerMs;
    state.counters["longest_busy_ms"] = longestBusyMs;
    window.reset();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_ArrivalToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

PRISMORA_QT_BENCHMARK_MAIN()
