// Floods of mobile-application requests from one phone on loopback (a
// process of its own) while the sixteen controllers of one family do not
// answer: Zora controllers on USB HID, Ternal controllers, or Vyk controllers
// behind a bridge that stays busy.
//   BM_RemoteFlood/family/kind/wake/requests
//     kind 0: colour requests for every box and port (command 1; the Vyk
//     boxes take a colour through command 19, which reaches them);
//     kind 1: select-profile requests for every box (command 14), the
//     profiles differing in their fan-speed number;
//     kind 2: voice phrases that start the first demonstration (command 18),
//     the one request that reaches the Ternal boxes.
//     With wake 1 the controllers answer again once the server has handed
//     on the last request.
//   Counters: handled (requests the server handed on), flood_ms (until it
//   handed on the last), rss_growth_MiB (the program's peak while the flood
//   is carried out), heap_growth_MiB (the same of what the allocator has
//   handed out and not had back), heap_held_MiB (that once the flood is
//   carried out), last_on_wire (1 when the last request's colour or duty
//   reached every port it names, 0 when not, -1 where it leaves no trace of
//   its own there), exit_ms (SIGTERM up to the window gone, the controllers
//   still silent with wake 0).

#include "app/qvhalvorainbow.h"
#include "core/base64text.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "platform/terminationsignals.h"
#include "remote/sockethelper.h"
#include "settings/globals.h"
#include "settings/inihelper.h"

#include "controllerworld.h"
#include "floodclient.h"
#include "qtbenchmarkmain.h"
#include "residentmemory.h"
#include "simplatform.h"
#include "simternal.h"
#include "simzora.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

enum Family { Zora, Ternal, Vyk };
enum Kind { Colour, SelectProfile, Demonstration };

const QString AllBoxes(BoxCount, QLatin1Char('1'));
constexpr int LastProfile = 3;

// The colour of request n: every request differs from the one before.
struct Rgb {
    int r, g, b;
};
Rgb colourOf(int n)
{
    return {n % 256, (n / 256) % 256, 255 - n % 200};
}

// The fan-speed number profile p keeps: the duty tells which one reached a port.
int speedNumberOf(int profile)
{
    return 2 * profile;
}

QByteArray record(const QString& json)
{
    return toBase64String(json).toLatin1() + '&';
}

QByteArray floodOf(Family family, Kind kind, int count)
{
    QByteArray flood;
    for (int n = 0; n < count; ++n) {
        if (kind == Demonstration) {
            flood += record(QStringLiteral(R"({"command":18,"Data":{"Voice":"voice0"}})"));
            continue;
        }
        if (kind == SelectProfile) {
            // Ends on LastProfile.
            const int profile = (LastProfile - (count - 1 - n) % 5 + 9) % 5 + 1;
            flood += record(QStringLiteral(R"({"command":14,"Data":{"BoxNum":"%1","Profile":%2}})")
                                .arg(AllBoxes).arg(profile));
            continue;
        }
        const Rgb c = colourOf(n);
        if (family == Vyk)
            flood += record(QStringLiteral(R"({"command":19,"Data":{"RColor":%1,"GColor":%2,"BColor":%3}})")
                                .arg(c.r).arg(c.g).arg(c.b));
        else
            flood += record(QStringLiteral(R"({"command":1,"Data":{"BoxNum":"%1","FanNum":"11111",)"
                                           R"("LED1":"111111111111","RColor":%2,"GColor":%3,"BColor":%4}})")
                                .arg(AllBoxes).arg(c.r).arg(c.g).arg(c.b));
    }
    return flood;
}

struct World {
    std::vector<std::shared_ptr<simusb::SimZora>> zoras;
    std::vector<std::shared_ptr<simusb::SimTernal>> ternals;
    std::shared_ptr<simusb::BridgeChip> bridge;

    // The simulated controllers' own records of what they received.
    void forgetReceived()
    {
        simusb::clearWrites();
        simusb::clearReads();
        for (auto& z : zoras)
            z->clearSettings();
        for (auto& t : ternals)
            t->clearReceived();
    }

    void setSilent(bool silent)
    {
        for (auto& z : zoras)
            z->silent = silent;
        for (auto& t : ternals)
            t->silent = silent;
        if (bridge)
            bridge->busyForever = silent;
    }
};

World addControllers(Family family)
{
    World w;
    std::set<int> vykBoxes;
    for (int n = 0; n < BoxCount; ++n) {
        switch (family) {
        case Zora: w.zoras.push_back(simusb::addZora(n)); break;
        case Ternal: w.ternals.push_back(simusb::addTernal(n)); break;
        case Vyk: vykBoxes.insert(n); break;
        }
    }
    if (family == Vyk)
        w.bridge = addAnsweringBridge("/dev/hidraw90", vykBoxes);
    return w;
}

// Bytes the allocator has handed out and not had back, in every arena: what
// the program holds, without what the allocator keeps for later.
long heapKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

bool started(Family family)
{
    switch (family) {
    case Zora: return checkControllerStr.text() == AllBoxes;
    case Ternal: return checkHalvoX.text() == AllBoxes;
    case Vyk:
        for (int n = 0; n < BoxCount; ++n)
            if (checkHalvoDezuV2.at(n) == QLatin1Char('0'))
                return false;
        return true;
    }
    return false;
}

// Every port in Full Lighted, so that a colour is sent as it comes; the
// profiles 1 to 5 with fan-speed numbers of their own.
void prepare(QvHalvoRainbow& window, Family family)
{
    HalvoDezuCommandHelper& s = *window.dezuHelper;
    if (family == Ternal)
        return;
    const int ports = family == Vyk ? VykPortCount : DezuPortCount;
    for (int box = 0; box < BoxCount; ++box)
        for (int port = 0; port < ports; ++port)
            s.changeLightMode(box, port, LM_FullLighted, CM_RGB, 0, false);
    HalvoDezuBox& b = s.boxArray[0];
    for (int profile = 1; profile <= 5; ++profile) {
        for (HalvoDezuFan& f : b.rainbowFan) {
            f.pwm = false;
            f.SpeedMode = SM_Custom;
            f.Speed_Num = speedNumberOf(profile);
        }
        IniHelper::writeHalvoTernalProfile(s.saveProfileMap(0), profile, 0);
    }
}

// The ports of each Zora box that have been sent colour `c`, from the
// reports written since the last look.
struct ZoraColourWatch {
    bool seen[BoxCount][DezuPortCount] = {};

    void look(const Rgb& c)
    {
        // The whole log, never cleared meanwhile: a report cannot slip past.
        for (const simusb::WriteRecord& w : simusb::writes()) {
            const simusb::Bytes& d = w.data;
            if (d.size() <= 7 || d[1] != 0x32 || d[2] != 0x52 || d[3] < 1 || d[3] > DezuPortCount)
                continue;
            for (int box = 0; box < BoxCount; ++box)
                if (w.path == simusb::SimZora::pathFor(box) && d[5] == c.g && d[6] == c.r && d[7] == c.b)
                    seen[box][d[3] - 1] = true;
        }
    }
    bool all() const
    {
        for (const auto& box : seen)
            for (bool port : box)
                if (!port)
                    return false;
        return true;
    }
};

bool vykColourOnWire(const simusb::BridgeChip& chip, int box, const Rgb& c)
{
    bool seen[VykPortCount] = {};
    for (const simusb::Bytes& cmd : chip.commands()) {
        if (cmd.size() < 9 || cmd[3] != box + 9 || (cmd[4] & 0xF0) != 0x20)
            continue;
        const int mask = cmd[4] & 0x07;
        for (int port = 0; port < VykPortCount; ++port)
            if (mask == (1 << port) && cmd[6] == c.r && cmd[7] == c.g && cmd[8] == c.b)
                seen[port] = true;
    }
    return std::all_of(std::begin(seen), std::end(seen), [](bool s) { return s; });
}

// The last duty each port of the box was given.
bool zoraDutyOnWire(const simusb::SimZora& zora, int duty)
{
    int last[DezuPortCount];
    std::fill(std::begin(last), std::end(last), -1);
    for (const auto& d : zora.duties())
        if (d.first >= 0 && d.first < DezuPortCount)
            last[d.first] = d.second;
    return std::all_of(std::begin(last), std::end(last), [duty](int d) { return d == duty; });
}

bool lastOnWire(const World& w, Family family, Kind kind, int count, ZoraColourWatch& watch)
{
    const Rgb c = colourOf(count - 1);
    if (kind == Colour && family == Zora) {
        watch.look(c);
        return watch.all();
    }
    for (int box = 0; box < BoxCount; ++box) {
        if (kind == SelectProfile) {
            const int duty = int(speedNumberOf(LastProfile) * 10 * 0.7 + 30.0);
            if (!zoraDutyOnWire(*w.zoras[std::size_t(box)], duty))
                return false;
        } else if (!vykColourOnWire(*w.bridge, box, c)) {
            return false;
        }
    }
    return true;
}

void BM_RemoteFlood(benchmark::State& state)
{
    const auto family = Family(state.range(0));
    const auto kind = Kind(state.range(1));
    const bool wake = state.range(2) != 0;
    const int count = int(state.range(3));
    // Whether the last request leaves a trace of its own on the wire: the
    // Ternal and Vyk boxes take no colour or profile from the phone, and the
    // demonstrations are all alike.
    const bool reached = kind != Demonstration && family != Ternal && !(family == Vyk && kind == SelectProfile);
    for (auto _ : state) {
        SimPlatform platform;
        resetControllerWorld();
        World w = addControllers(family);
        TerminationSignals termination;
        auto window = std::make_unique<QvHalvoRainbow>();
        bool closing = false;
        QObject::connect(&termination, &TerminationSignals::terminationRequested, window.get(), [&] {
            closing = true;
            window->closeApplication();
        });
        runUntil([family] { return started(family); }, 30'000);
        runFor(1000);
        prepare(*window, family);
        runFor(500);
        w.setSilent(true);
        runFor(300);

        // From one phone over loopback, in a process of its own.
        FloodClient client(floodOf(family, kind, count));
        const long before = residentKiB();
        const long heapBefore = heapKiB();
        long peak = before;
        long heapPeak = heapBefore;
        QElapsedTimer clock;
        clock.start();
        // The simulated library's record of every report is let go as it
        // comes, so that only the program's growth counts; until the last
        // request is handled, no report can carry its colour.
        while (client.handled() < count && clock.elapsed() < 600'000) {
            w.forgetReceived();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            peak = std::max(peak, residentKiB());
            heapPeak = std::max(heapPeak, heapKiB());
        }
        state.counters["handled"] = client.handled();
        state.counters["flood_ms"] = double(clock.elapsed());
        runFor(200);
        peak = std::max(peak, residentKiB());
        state.counters["rss_growth_MiB"] = (peak - before) / 1024.0;
        const long heapAfter = heapKiB();
        state.counters["heap_growth_MiB"] = (std::max(heapPeak, heapAfter) - heapBefore) / 1024.0;
        state.counters["heap_held_MiB"] = (heapAfter - heapBefore) / 1024.0;

        ZoraColourWatch watch;
        double onWire = -1;
        if (wake) {
            w.setSilent(false);
            if (reached)
                onWire = runUntil([&] { return lastOnWire(w, family, kind, count, watch); }, 60'000) ? 1 : 0;
            else
                runFor(1000);
        }
        state.counters["last_on_wire"] = onWire;

        clock.restart();
        ::kill(::getpid(), SIGTERM);
        runUntil([&closing] { return closing; }, 10'000);
        window.reset();
        const double exitMs = double(clock.nsecsElapsed()) / 1e6;
        state.counters["exit_ms"] = exitMs;
        state.SetIterationTime(exitMs / 1e3);
    }
}
BENCHMARK(BM_RemoteFlood)
    ->ArgsProduct({{Zora, Ternal, Vyk}, {Colour}, {0, 1}, {20000}})
    ->ArgsProduct({{Zora, Ternal, Vyk}, {SelectProfile}, {0, 1}, {60000}})
    ->ArgsProduct({{Zora, Ternal}, {Demonstration}, {0}, {2000}})
    ->Args({Zora, Colour, 1, 500})
    ->ArgNames({"family", "kind", "wake", "requests"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

PRISMORA_QT_BENCHMARK_MAIN()
