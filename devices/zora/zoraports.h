#pragma once
// The one range test of box and port indexes and the one walk over the ports
// of chosen boxes, shared by every member of the Zora service.

#include "halvodezubox.h"

#include "settings/types.h"

namespace ZoraPorts {

constexpr bool validBox(int box)
{
    return box >= 0 && box < BoxCount;
}

constexpr bool validBoxPort(int box, int port)
{
    return validBox(box) && port >= 0 && port < DezuPortCount;
}

// Calls visit(box, port) for ports 0..portCount-1 of every box 0..15 that
// `wanted(box)` accepts; `wanted` is asked again before each port, since a
// visit may change the box.
template <class Wanted, class Visit>
void forEachPort(Wanted wanted, Visit visit, int portCount = DezuPortCount)
{
    for (int box = 0; box < BoxCount; ++box)
        for (int port = 0; port < portCount && wanted(box); ++port)
            visit(box, port);
}

// forEachPort over the boxes whose connected flag is set.
template <class Visit>
void forEachConnectedPort(const HalvoDezuBox* boxes, Visit visit)
{
    forEachPort([boxes](int box) { return boxes[box].connected; }, visit);
}

// Whether a box takes reports on USB HID: connected Zora controller.
inline bool isOpenZora(const HalvoDezuBox& b)
{
    return b.connected && b.boxType == BoxTypeDezu;
}

} // namespace ZoraPorts
