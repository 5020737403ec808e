// Private messages from other processes. The socket they arrive on is this
// user's only, but any program of the user's can write to it: the messages
// that work a Zora page are the program's own and are refused here.

#include "qvhalvorainbow.h"

#include "privatemessages.h"

#include "settings/logcategories.h"

bool QvHalvoRainbow::receiveOtherProcessMessage(int message, qint64 wParam, qint64 lParam)
{
    if (PrivateMessages::isPageMessage(message)) {
        qCWarning(lcApp) << "private message" << Qt::hex << message << "from another process refused:"
                         << "page messages are the program's own";
        return true;
    }
    return receivePrivateMessage(message, wParam, lParam);
}
