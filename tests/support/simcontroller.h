#pragma once
// What the simulated controllers of the maker share: the vendor id and a
// product id of the family's base + box index, a path "sim/<family>/<box>",
// the firmware version they answer to 33 50, and the fan speeds they answer
// to 33 51 (port x x low high). Each family's device adds its own answers
// and records.

#include "simusb.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>

namespace simusb {

class SimController : public HidDevice
{
public:
    static constexpr int MaxPorts = 5;

    // Path of a family's controller at a box index.
    static std::string pathFor(const char* family, int box);

    std::atomic<int> firmwareMajor;
    std::atomic<int> firmwareMinor;
    std::atomic<int> firmwarePatch;
    std::array<std::atomic<int>, MaxPorts> rpm{};   // what the speed replies report, per port index

    // The speed reply of port index `port` (sent as port + 1) with its rpm.
    Bytes speedReply(int port, std::size_t size = 64) const;
    // The answer to the firmware query.
    Bytes firmwareReply() const;

protected:
    SimController(int productBase, const char* family, int box, const wchar_t* name, int rpmValue,
                  std::array<int, 3> firmware);

    mutable std::mutex m_mutex;   // guards the family's records
};

} // namespace simusb
