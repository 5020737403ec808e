#pragma once
// Puts the process-wide state that the main window reads back to its start:
// no simulated controllers, empty presence maps, box 0 selected, default
// Main settings.

#include "plus/halvodezuhid.h"
#include "settings/globals.h"

#include "simusb.h"

#include <QLoggingCategory>

inline void resetProgramState()
{
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    for (int n = 0; n < BoxCount; ++n)
        HalvoDezuHid::resetState(n);
    simusb::reset();
    simusb::setBlockingReadLimit(2000);
    for (PresenceMap* m : {&checkControllerStr, &checkHalvo, &checkHalvoDezuV2, &checkHalvoX, &vykJoinelCountStr})
        m->reset();
    SelectBoxIndex = 0;
    activeBoxIndex = 0;
    selectedProfileNumber = 1;
    mobileVolumeValue = 100;
    MainSettings::resetToDefaults();
}
