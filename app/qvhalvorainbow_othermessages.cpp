// Private messages from other processes. The socket they arrive on is
// reachable by this user's processes only (SingleInstance), so they are
// taken like the program's own, the messages that work a Zora page included.

#include "qvhalvorainbow.h"

bool QvHalvoRainbow::receiveOtherProcessMessage(int message, qint64 wParam, qint64 lParam)
{
    return receivePrivateMessage(message, wParam, lParam);
}
