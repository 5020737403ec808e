// Cost of one bridge command exchange against the simulated chip: the framing
// of the command into feature reports and the joining of the reply, per
// exchange and per report.

#include "simbridge.h"

#include "bridge/platform.h"
#include "bridge/zarnel.h"

#include <benchmark/benchmark.h>

namespace {

void exchange(benchmark::State& state)
{
    simusb::reset();
    simusb::SimDescriptors descriptors;
    zarnel::setDescriptorSource(&descriptors);
    auto chip = simusb::add<simusb::BridgeChip>("/dev/hidraw0");
    chip->answer = [](const simusb::Bytes&) { return simusb::Bytes{1, 2, 3, 4, 5, 6, 0x00, 0x01}; };
    const int handle = ZR_Open("zr_hid1", 0, 0);
    const simusb::Bytes command(std::size_t(state.range(0)), 0x26);
    std::uint8_t reply[64];
    std::uint32_t length = 0;
    for (auto _ : state) {
        const int status = ZR_Comm(handle, int(command.size()), command.data(), &length, reply, sizeof reply, 100);
        benchmark::DoNotOptimize(status);
        simusb::clearWrites();
    }
    const int reports = int(command.size() + 58) / 59 + 1;
    state.counters["reports"] = benchmark::Counter(double(state.iterations()) * reports, benchmark::Counter::kIsRate);
    ZR_Close(handle);
    zarnel::setDescriptorSource(nullptr);
}
// A 54-byte LED frame fits one report; 240 bytes take five.
BENCHMARK(exchange)->Arg(54)->Arg(240);

} // namespace

BENCHMARK_MAIN();
