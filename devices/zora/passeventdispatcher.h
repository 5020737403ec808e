#pragma once
// The event dispatcher of a thread that runs one piece of work and ends
// without an event loop (the Zora effect pass, started every 30 ms). Qt gives
// every started thread a dispatcher of its own; the default one builds and
// tears down a whole GLib main context each time, which at 33 passes a second
// is most of what an idle program does. This one holds nothing: no timer or
// socket notifier is served in such a thread (one asked for is logged), and
// events posted to it wait for nothing, as the thread never processes them.

#include <QAbstractEventDispatcher>

class PassEventDispatcher : public QAbstractEventDispatcher
{
    Q_OBJECT

public:
    using QAbstractEventDispatcher::QAbstractEventDispatcher;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
    bool hasPendingEvents() override { return false; }
    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier*) override {}
    void registerTimer(int timerId, int interval, Qt::TimerType type, QObject* object) override;
    bool unregisterTimer(int) override { return false; }
    bool unregisterTimers(QObject*) override { return false; }
    QList<TimerInfo> registeredTimers(QObject*) const override { return {}; }
    int remainingTime(int) override { return -1; }
    void wakeUp() override {}
    void interrupt() override {}
    void flush() override {}
};
