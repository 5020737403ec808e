#pragma once
// The per-controller writer of a Zora controller on USB HID. It lives in a
// thread of its own and works through its bounded request queue
// (`ZoraRequestQueue`); the service hands requests only to the worker of
// their box, from any thread, without waiting. Stopping drops what is queued
// and lets only the request in progress finish; so do the exit frames, which
// the worker writes in its own thread before it ends.

#include "portframe.h"
#include "zorarequestqueue.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QObject>
#include <QString>

struct hid_device_;
typedef struct hid_device_ hid_device;

class HalvoDezuThread : public QObject
{
    Q_OBJECT

public:
    explicit HalvoDezuThread(QObject* parent = nullptr);

    // Set once, before the worker's thread starts: the service's handle of the
    // controller (the reports the service writes on it go through here) and
    // the box it serves.
    void setController(hid_device* handle, int box);
    int box() const { return m_box; }

    // Called directly from the graphical thread.
    QString getFirmwareVersion(int box);
    // The preset colour-wheel frame of one port; the worker's thread writes
    // it for every port when the program exits (sendExitFrames).
    void sendDefaultEffect(int box, int port);
    // Any thread: drops what is queued, refuses further requests and has the
    // worker's thread write the preset frame to ports 0 to 4 once the request
    // under way ends. A port not begun before `deadline` gets none.
    void sendExitFrames(const QDeadlineTimer& deadline);

    // Queues a request; any thread. False when it is refused (stopped worker,
    // port out of range). With `wakeNow` false the worker is not woken for
    // it: the caller queues more and then calls wake().
    bool post(const ZoraRequest& request, bool wakeNow = true);
    // Wakes the worker for what is queued; any thread.
    void wake();
    // Requests waiting, not counting the one in progress.
    int backlog() const;
    // Nothing waiting and nothing in progress.
    bool idle() const;
    // Drops the queue and refuses further requests; the request in progress
    // finishes. Any thread; the caller then ends the worker's thread.
    void stop();

public slots:
    void ThreadPulseThreadData(int box, int port, PortFrame frame);
    void ThreadPulseThreadTurnOff(int box, int port);
    void ThreadPulseThreadSendFanSpeed(int box, int port);
    int ThreadPulseThreadGetFanSpeed(int box, int port);
    void setFanSpeed_Per(int box, int port, int duty);

private:
    bool serves(int box) const;
    // Works through the queue in the worker's thread.
    void drain();
    void execute(const ZoraRequest& request);
    void writeExitFrames(const QDeadlineTimer& deadline);
    // Queues a drain unless one is queued or running; under m_lock.
    void scheduleDrain();

    hid_device* m_handle = nullptr;
    int m_box = -1;

    mutable QMutex m_lock;
    ZoraRequestQueue m_queue;
    bool m_drainPosted = false;   // a drain is queued or running
    bool m_stopped = false;
    bool m_exitFramesPending = false;
    QDeadlineTimer m_exitDeadline;
};
