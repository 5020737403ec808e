#pragma once
// The process-wide state every test or benchmark of the whole program starts
// from: quiet logs, no simulated device, every presence map empty, every
// controller table and bridge slot reset, box 0 selected, profile 1, full
// mobile volume and the default main settings. Header only: the test or
// benchmark links the controller services and the simulated USB library
// itself.

#include "devices/ternal/halvoxhid.h"
#include "devices/zora/halvodezuhid.h"
#include "settings/globals.h"

#include "simusb.h"

#include <QLoggingCategory>

inline void resetSimulatedWorld(int blockingReadLimitMs = 2000)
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
    selectedProfileNumber = 1;
    mobileVolumeValue = 100;
    MainSettings::resetToDefaults();
}
