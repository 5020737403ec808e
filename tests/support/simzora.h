#pragma once
// A simulated Zora controller: the maker's vendor id, product id 0x1FA5 + box
// index. It answers the handshake, the firmware query (33 50 major minor
// patch) and the speed query (33 51 port x x low high), acknowledges every
// other report, and can be told to answer LED frames and duty reports with a
// speed reply as well. `responder`, when set, replaces all of that. The fan
// settings it receives (set-duty and fixed-speed reports) are recorded.

#include "simcontroller.h"

#include <utility>
#include <vector>

namespace simusb {

class SimZora : public SimController
{
public:
    explicit SimZora(int box);

    static std::string pathFor(int box);

    std::vector<Bytes> onWrite(const Bytes& data) override;

    std::atomic<bool> speedAfterFrame{false};       // LED frames and duties answer 33 51 too

    // {port index, value} of every set-duty report (32 51 p 01 duty) and of
    // every fixed-speed report (32 51 p 02 00 low high), in arrival order.
    using Setting = std::pair<int, int>;
    std::vector<Setting> duties() const;
    std::vector<Setting> fixedSpeeds() const;
    void clearSettings();

private:
    void record(const Bytes& data);

    std::vector<Setting> m_duties;
    std::vector<Setting> m_fixedSpeeds;
};

// Registers a simulated Zora controller at the given box index.
std::shared_ptr<SimZora> addZora(int box);

} // namespace simusb
