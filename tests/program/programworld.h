#pragma once
// The state every test of the main window starts from: quiet logs, no
// controller, empty presence maps, box 0 selected, profile 1 and the default
// main settings.

#include "plus/halvodezuhid.h"
#include "settings/globals.h"

#include "simusb.h"

#include <QLoggingCategory>

inline void resetProgramWorld()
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
