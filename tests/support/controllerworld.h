#pragma once
// The process-wide state a test of the whole window starts from (see
// simworld.h), and a simulated bridge chip behind which chosen Vyk boxes
// answer.

#include "simbridge.h"
#include "simworld.h"

#include <memory>
#include <set>
#include <string>

inline void resetControllerWorld(int blockingReadLimitMs = 2000)
{
    resetSimulatedWorld(blockingReadLimitMs);
}

// A bridge chip at `path`: the probe or command of a box in `boxes` is
// answered with status 1, any other with 0xF0FE.
inline std::shared_ptr<simusb::BridgeChip> addAnsweringBridge(const std::string& path, std::set<int> boxes)
{
    auto chip = simusb::add<simusb::BridgeChip>(path);
    chip->answer = [boxes](const simusb::Bytes& c) {
        return c.size() > 3 && boxes.count(c[3] - 9) ? simusb::Bytes{0x00, 0x01} : simusb::Bytes{0xF0, 0xFE};
    };
    return chip;
}
