// Status messages for the power-supply companion application.

#include "halvodezucommandhelper.h"

#include "zorastatusmessage.h"

#include "settings/globals.h"

QString HalvoDezuCommandHelper::packAppStatusJson(int command)
{
    // Read once, so that the range check and the index use the same value. An invalid selection
    // falls back to box 0, whose first port fills the message.
    const int selected = SelectBoxIndex;
    const HalvoDezuFan& port = boxArray[validBox(selected) ? selected : 0].rainbowFan[0];
    return ZoraStatusMessage::pack(command, port, computerVolumeValue);
}

void HalvoDezuCommandHelper::receiveDefault(int, int fan)
{
    if (MainSettings::isSyncVendra && fan == 0 && powerType == 2)
        emit operate(packAppStatusJson(3));
}
