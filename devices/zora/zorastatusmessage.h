#pragma once
// The status messages of the Zora family for the power-supply companion
// application: the lighting state of one port, by command number, in the
// shared status-message frame.

#include <QString>

class HalvoDezuFan;

namespace ZoraStatusMessage {

// The framed message of a command (0..8) from one port; `computerVolume` is
// the latest computer sound level. A command 6 or one it does not know gives
// the frame of an empty "Data" without "command".
QString pack(int command, const HalvoDezuFan& port, int computerVolume);

} // namespace ZoraStatusMessage
