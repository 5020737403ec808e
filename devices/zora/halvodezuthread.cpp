/*
 * Turns requests posted from any thread into HID writes made one at a time in the thread this
 * object lives in. post(), wake() and sendExitFrames() change the queue and flags under m_lock and
 * have at most one drain() outstanding. drain() holds the lock only while it picks the next piece
 * of work and writes without it, so posting does not wait for a device write. setController() has
 * to come before the thread starts, because m_handle and m_box are read without the lock.
 */
#include "halvodezuthread.h"

#include "halvodezuhid.h"

#include "settings/logcategories.h"

#include <QMutexLocker>

HalvoDezuThread::HalvoDezuThread(QObject* parent)
    : QObject(parent)
{
}

void HalvoDezuThread::setController(hid_device* handle, int box)
{
    m_handle = handle;
    m_box = box;
}

bool HalvoDezuThread::serves(int box) const
{
    // Without a handle no box is served, so the light, duty and speed-query slots return without
    // writing.
    return m_handle && box == m_box;
}

QString HalvoDezuThread::getFirmwareVersion(int box)
{
    const QString text = HalvoDezuHid::firmwareVersionText(box);
    qCDebug(lcPlus) << "HalvoDezuThread---Get Ver = " << text;
    return text;
}

void HalvoDezuThread::sendDefaultEffect(int box, int port)
{
    HalvoDezuHid::sendPresetWheel(box, port);
}

void HalvoDezuThread::sendExitFrames(const QDeadlineTimer& deadline)
{
    QMutexLocker lock(&m_lock);
    // Exit never works through a backlog: the frames follow the request
    // under way.
    m_queue.clear();
    // Closes the queue to post() and lets drain() end after the exit frames; the pending flag set
    // next is what still gets those written.
    m_stopped = true;
    m_exitFramesPending = true;
    m_exitDeadline = deadline;
    scheduleDrain();
}

void HalvoDezuThread::writeExitFrames(const QDeadlineTimer& deadline)
{
    for (int port = 0; port < DezuPortCount; ++port) {
        // The deadline is tested between ports, not during a write: if it expires while port 2 is
        // written, that write completes and ports 3 and 4 get nothing.
        if (deadline.hasExpired()) {
            qCInfo(lcPlus) << "Zora box" << m_box << "is slow: no exit frame for port" << port << "and after";
            return;
        }
        sendDefaultEffect(m_box, port);
    }
}

bool HalvoDezuThread::post(const ZoraRequest& request, bool wakeNow)
{
    QMutexLocker lock(&m_lock);
    if (m_stopped)
        return false;
    if (!m_queue.push(request)) {
        qCWarning(lcPlus) << "Zora worker of box" << m_box << ": request" << request.kind << "for port"
                          << request.port << "outside the box dropped";
        return false;
    }
    if (wakeNow)
        scheduleDrain();
    return true;
}

void HalvoDezuThread::wake()
{
    QMutexLocker lock(&m_lock);
    if (!m_stopped && m_queue.size() > 0)
        scheduleDrain();
}

void HalvoDezuThread::scheduleDrain()
{
    if (m_drainPosted)
        return;
    // Set under the lock and cleared only by drain() under the same lock, so a new request is
    // either seen by the running drain or posts a fresh one.
    m_drainPosted = true;
    // A queued call runs in the thread this object lives in, whichever thread asks, and therefore
    // needs that thread's event loop.
    QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
}

int HalvoDezuThread::backlog() const
{
    QMutexLocker lock(&m_lock);
    return int(m_queue.size());
}

bool HalvoDezuThread::idle() const
{
    QMutexLocker lock(&m_lock);
    // The request being executed has already left the queue; m_drainPosted is what still reports
    // it as work in progress.
    return !m_drainPosted && m_queue.size() == 0;
}

void HalvoDezuThread::stop()
{
    QMutexLocker lock(&m_lock);
    // Exit frames already asked for are not cancelled here: their flag stays set, and drain()
    // looks at it before m_stopped.
    m_stopped = true;
    m_queue.clear();
}

void HalvoDezuThread::drain()
{
    for (;;) {
        ZoraRequest request;
        QDeadlineTimer exitDeadline;
        bool exitFrames = false;
        {
            QMutexLocker lock(&m_lock);
            // Must be tested before m_stopped, which sendExitFrames() sets as well; the other
            // order would end the loop with the exit frames unwritten.
            if (m_exitFramesPending) {
                m_exitFramesPending = false;
                exitFrames = true;
                exitDeadline = m_exitDeadline;
            } else if (m_stopped || !m_queue.take(request)) {
                // Cleared in the same locked section that found the queue empty; after an unlock
                // in between, a request could arrive, see a drain still posted and stay unserved.
                m_drainPosted = false;
                return;
            }
        }
        if (exitFrames)
            writeExitFrames(exitDeadline);
        else
            execute(request);
    }
}

void HalvoDezuThread::execute(const ZoraRequest& r)
{
    switch (r.kind) {
    case ZoraRequest::Frame: ThreadPulseThreadData(m_box, r.port, r.frame); break;
    case ZoraRequest::TurnOff: ThreadPulseThreadTurnOff(m_box, r.port); break;
    case ZoraRequest::Duty: setFanSpeed_Per(m_box, r.port, r.value); break;
    case ZoraRequest::SpeedQuery: ThreadPulseThreadSendFanSpeed(m_box, r.port); break;
    case ZoraRequest::Firmware: HalvoDezuHid::readFirmwareVersion(m_box); break;
    case ZoraRequest::OwnFrame:
    case ZoraRequest::OwnSpeed:
        // The reply is taken here and not examined.
        HalvoDezuHid::writeAndWait(m_handle, r.report.data());
        break;
    }
}

void HalvoDezuThread::ThreadPulseThreadData(int box, int port, PortFrame frame)
{
    if (serves(box))
        HalvoDezuHid::sendLedFrame(box, port, frame.red.data(), frame.green.data(), frame.blue.data(),
                                   HalvoDezuHid::FullBrightness);
}

void HalvoDezuThread::ThreadPulseThreadTurnOff(int box, int port)
{
    // Off is a frame like any other: a default PortFrame holds zero for each LED.
    if (serves(box))
        ThreadPulseThreadData(box, port, PortFrame());
}

void HalvoDezuThread::ThreadPulseThreadSendFanSpeed(int box, int port)
{
    if (serves(box))
        HalvoDezuHid::queryFanSpeed(box, port);
}

int HalvoDezuThread::ThreadPulseThreadGetFanSpeed(int box, int port)
{
    return HalvoDezuHid::fanRpm(box, port);
}

void HalvoDezuThread::setFanSpeed_Per(int box, int port, int duty)
{
    if (serves(box))
        HalvoDezuHid::setFanSpeed(box, port, duty);
}
