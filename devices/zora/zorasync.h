#pragma once
// The Zora family's part in the peripheral lighting sync: the status answer
// (one entry per watched port of a connected box) and the lighting of the
// LEDs that a window of the sync order names.

#include "halvodezubox.h"

#include "settings/types.h"

#include <functional>

namespace ZoraSync {

// One entry per watched port of every connected box, with the port's light
// mode in all three ring fields (port 0's mode for a port in Copy Color).
SyncDevOrderList status(const HalvoDezuBox (&boxes)[BoxCount]);

// Prepares every named port by its ring-0 light mode, then applies each entry
// in order and calls `send` (box, port) once per entry with the colours built
// so far. Entries of other devices and entries naming a box, port or LED
// outside the records are ignored.
void applyWindow(HalvoDezuBox (&boxes)[BoxCount], const SyncDevOrderList& window,
                 const std::function<void(int box, int port)>& send);

} // namespace ZoraSync
