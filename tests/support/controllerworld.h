#pragma once
// The process-wide state a test of the whole window starts from: no
// simulated device, every presence map empty, every controller table and
// bridge slot reset, box 0 selected, default settings. And a simulated
// bridge chip behind which chosen Vyk boxes answer.

#include "plus/halvodezuhid.h"
#include "settings/globals.h"
#include "ternal/halvoxhid.h"

#include "simbridge.h"

#include <QLoggingCategory>

#include <memory>
#include <set>
#include <string>

inline void resetControllerWorld(int blockingReadLimitMs = 2000)
{
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    for (int n = 0; n < BoxCount; ++n)
        HalvoDezuHid::resetState(n);
    HalvoXHid::resetTable();
    simusb::reset();
    simusb::setBlockingReadLimit(blockingReadLimitMs);
    for (PresenceMap* m : {&checkControllerStr, &checkHalvo, &checkHalvoDezuV2, &checkHalvoX, &vykJoinelCountStr})
        m->reset();
    zr_handleArray.fill(-1);
    SelectBoxIndex = 0;
    activeBoxIndex = 0;
    MainSettings::resetToDefaults();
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
