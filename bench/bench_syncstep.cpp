// The graphical thread's share of the peripheral sync with everything
// present: a Zora box (five ports) and a Ternal box (five fans) in Shooting
// Star and all six peripherals connected and synced. One 30 ms order step
// (the windows painted by the Zora service, the Ternal service and the
// commander) and one effect step's colours passed on to every peripheral,
// each timed in the calling thread; the devices are served by their own
// threads meanwhile.

#include "app/qvhalvorainbow.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/ternal/halvoxsendcommandthread.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "peripherals/peripheraldevices.h"
#include "peripherals/syncdeviceclass.h"
#include "peripherals/syncdevicecmd.h"

#include "simperipherals.h"
#include "simternal.h"
#include "simworld.h"
#include "simzora.h"

#include "qtbenchmarkmain.h"

#include <QElapsedTimer>

#include <array>
#include <memory>

namespace {

struct World
{
    std::unique_ptr<QvHalvoRainbow> window;
    simusb::SimPeripheralSet peripherals;
};

// The program with everything present; made afresh for each benchmark (a
// benchmark with a fixed iteration count runs once), gone before the
// application object.
std::unique_ptr<World> makeWorld()
{
    auto made = std::make_unique<World>();
    World& w = *made;
    resetSimulatedWorld();
    simusb::addZora(0);
    simusb::addTernal(1);
    w.peripherals = simusb::addPeripherals();
    w.window = std::make_unique<QvHalvoRainbow>();
    // After the settings file has been read.
    for (bool* on : {&MainSettings::isSyncVendra, &MainSettings::isSyncQ5, &MainSettings::isSyncTalvin,
                     &MainSettings::isSyncEbonet, &MainSettings::isSyncMordal, &MainSettings::isSyncMousePad})
        *on = true;
    SyncDeviceCmd* cmd = w.window->syncDeviceCmd;
    cmd->connectTalvinHeadset();
    cmd->connectEbonetMouse();
    cmd->connectMordalMouse();
    cmd->connectMousePad();
    QElapsedTimer clock;
    clock.start();
    while (!(isVendraConnect && isQ5Connect && isTalvinConnect && isEbonetConnect && isMordalConnect
             && isMousePadConnect)
           && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    SelectBoxIndex = 0;
    for (HalvoDezuFan& port : w.window->dezuHelper->boxArray[0].rainbowFan) {
        port.lightMode = LM_ShootingStar;
        port.monitor = true;
    }
    if (HalvoXSendCommandThread* ternal = w.window->ternalHelper->worker(1)) {
        for (HalvoXFan& fan : ternal->boxArray.halvoDezuXFan) {
            for (auto& mode : fan.lightMode)
                mode = LM_ShootingStar;
            fan.monitor = true;
            fan.isTurnOffLed = false;
        }
    }
    w.window->syncDeviceClass->requestAllDeviceStatus();
    return made;
}

void settle(World& w)
{
    w.window->syncDeviceCmd->links()->waitIdle(2000);
    QCoreApplication::processEvents();
}

// Times `call` in the calling thread, once per iteration; the devices get
// their time between steps, as between two 30 ms ticks.
template <class Call>
void timeSteps(benchmark::State& state, World& w, Call call)
{
    QElapsedTimer clock;
    double worstMs = 0;
    for (auto _ : state) {
        clock.start();
        call();
        const double ms = clock.nsecsElapsed() / 1e6;
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1e3);
        state.PauseTiming();
        if (state.iterations() % 8 == 0)
            settle(w);
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worstMs;
}

void BM_SyncOrderStep(benchmark::State& state)
{
    const std::unique_ptr<World> made = makeWorld();
    World& w = *made;
    SyncDeviceClass* scheduler = w.window->syncDeviceClass;
    const auto& schedule = scheduler->schedule();
    state.counters["chase_elements"] = schedule.chaseList().size();
    state.counters["peripherals"] = std::count_if(schedule.statusList().begin(), schedule.statusList().end(),
                                                  [](const SyncDevOrderStruct& e) { return e.deviceType != 0; });
    timeSteps(state, w, [scheduler] {
        QMetaObject::invokeMethod(scheduler, "sendSyncOrder", Qt::DirectConnection);
    });
}
BENCHMARK(BM_SyncOrderStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_SyncColoursToPeripherals(benchmark::State& state)
{
    const std::unique_ptr<World> made = makeWorld();
    World& w = *made;
    SyncDeviceCmd* cmd = w.window->syncDeviceCmd;
    std::array<int, 12> red{}, green{}, blue{};
    int step = 0;
    timeSteps(state, w, [&] {
        red.fill(step % 256);
        green.fill((step * 3) % 256);
        blue.fill((step * 7) % 256);
        ++step;
        cmd->receiveSyncRGB(LM_Wave, red.data(), green.data(), blue.data());
    });
}
BENCHMARK(BM_SyncColoursToPeripherals)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace

PRISMORA_QT_BENCHMARK_MAIN()
