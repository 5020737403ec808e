/*
 * Implements the event dispatcher calls as immediate returns, and logs the two registrations so
 * that a timer or notifier that will never fire can be traced.
 */
#include "passeventdispatcher.h"

#include "settings/logcategories.h"

#include <QSocketNotifier>

bool PassEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags)
{
    // False reports that no event was handled, even when the flags ask to wait.
    return false;
}

void PassEventDispatcher::registerSocketNotifier(QSocketNotifier* notifier)
{
    qCWarning(lcPlus) << "socket notifier" << notifier->socket() << "in a thread without an event loop; not served";
}

void PassEventDispatcher::registerTimer(int timerId, int interval, Qt::TimerType, QObject* object)
{
    qCWarning(lcPlus) << "timer" << timerId << "of" << interval << "ms for" << object
                      << "in a thread without an event loop; not served";
}
