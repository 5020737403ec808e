#pragma once
// The state every test of the main window starts from (see simworld.h).

#include "simworld.h"

inline void resetProgramWorld()
{
    resetSimulatedWorld();
}
