#pragma once
// A simulated first-generation controller: the maker's vendor id, product id
// 0x1F41 + box index. It answers the firmware query (33 50 major minor
// patch) and the speed query (33 51 port 00 00 low high), acknowledges every
// other report with its own command bytes, and records the duties (32 51 p
// 03 d) and LED reports (32 52 p m r g b) it receives. `responder`, when set,
// replaces the answers.

#include "simcontroller.h"

#include <utility>
#include <vector>

namespace simusb {

class SimFirstGen : public SimController
{
public:
    explicit SimFirstGen(int box);

    static std::string pathFor(int box);

    static constexpr int HalvoFanCount = 3;

    std::vector<Bytes> onWrite(const Bytes& data) override;

    struct Led {
        int fan, mode, red, green, blue;
        bool operator==(const Led& o) const
        {
            return fan == o.fan && mode == o.mode && red == o.red && green == o.green && blue == o.blue;
        }
    };
    // {fan index, duty} of every duty report, in arrival order.
    std::vector<std::pair<int, int>> duties() const;
    std::vector<Led> leds() const;
    void clearRecords();

private:
    std::vector<std::pair<int, int>> m_duties;
    std::vector<Led> m_leds;
};

// Registers a simulated first-generation controller at the given box index.
std::shared_ptr<SimFirstGen> addFirstGen(int box);

} // namespace simusb
