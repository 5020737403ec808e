#pragma once
// Puts the simulated USB world and the process-wide presence state back to
// a fresh start. Header only: the test or benchmark links the Zora link and
// the simulated USB library itself.

#include "plus/halvodezuhid.h"
#include "settings/globals.h"

#include "simusb.h"

inline void resetSimulatedWorld()
{
    for (int n = 0; n < BoxCount; ++n)
        HalvoDezuHid::resetState(n);
    simusb::reset();
    simusb::setBlockingReadLimit(2000);
    for (PresenceMap* m : {&checkControllerStr, &checkHalvo, &checkHalvoDezuV2, &checkHalvoX, &vykJoinelCountStr})
        m->reset();
    SelectBoxIndex = 0;
    activeBoxIndex = 0;
    selectedProfileNumber = 1;
}
