#include "halvoxsendcommandthread.h"

#include "halvoxhid.h"

#include "effects/aurorawave.h"
#include "settings/config.h"
#include "settings/hidapilock.h"
#include "settings/logcategories.h"

#include <hidapi.h>

#include <QMutexLocker>
#include <QTimer>

HalvoXSendCommandThread::HalvoXSendCommandThread(QObject* parent)
    : QThread(parent)
{
    qRegisterMetaType<QList<SyncDevOrderStruct>>("QList<SyncDevOrderStruct>");
    storeValues(spectrumRed, AuroraWave::startRed, SpectrumSize);
    storeValues(spectrumGreen, AuroraWave::startGreen, SpectrumSize);
    storeValues(spectrumBlue, AuroraWave::startBlue, SpectrumSize);
    qCDebug(lcTernal) << "HalvoXSendCommandThread init";

    // The timers belong to the constructing (graphical) thread. Each tick is
    // handed to the worker's own thread, and a tick that finds the previous
    // one still waiting there is dropped, so a slow controller never lets
    // ticks pile up.
    m_effectTimer = new QTimer;
    connect(m_effectTimer, &QTimer::timeout, m_effectTimer,
            [this] { postTick(m_effectTickPending, "runEffect"); });
    m_readSpeedTimer = new QTimer;
    connect(m_readSpeedTimer, &QTimer::timeout, m_readSpeedTimer,
            [this] { postTick(m_speedTickPending, "slot_ReadFanSpeed"); });
}

HalvoXSendCommandThread::~HalvoXSendCommandThread()
{
    stopTimers();
    stopOwnThread();
    wait();
    // A worker that was not closed out leaves the default mode behind.
    hid_device* handle = boxArray.handle.exchange(nullptr);
    if (handle) {
        if (!m_closedOut) {
            for (int p = 0; p < FanCount; ++p) {
                if (!boxArray.halvoDezuXFan[p].monitor)
                    continue;
                qCDebug(lcTernal) << "關閉城市---送預設值" << p;
                HalvoXHid::sendPortMode(handle, m_boxIndex, p);
            }
        }
        hid_close(handle);
    }
    delete m_effectTimer;
    delete m_readSpeedTimer;
}

void HalvoXSendCommandThread::startOwnThread()
{
    if (m_ownThread)
        return;
    m_ownThread = new QThread;
    moveToThread(m_ownThread);
    m_ownThread->start(QThread::InheritPriority);
}

void HalvoXSendCommandThread::stopOwnThread()
{
    beginStop();
    finishStop();
}

void HalvoXSendCommandThread::beginStop()
{
    stopTimers();
    // A pass still waiting is dropped; one running ends on its own.
    if (m_passThread)
        m_passThread->quit();
    if (!m_ownThread || m_stopThread)
        return;
    // Passes still waiting, or running, end at the next port; the exit
    // frames already queued are still written.
    m_stopping = true;
    QThread* thread = m_ownThread;
    QThread* home = QThread::currentThread();
    m_stopThread = thread;
    // Queued behind everything already handed to the worker; the worker
    // comes back to the calling thread before its own one ends.
    QMetaObject::invokeMethod(
        this,
        [this, thread, home] {
            moveToThread(home);
            thread->quit();
        },
        Qt::QueuedConnection);
}

void HalvoXSendCommandThread::finishStop()
{
    if (m_passThread) {
        m_passThread->wait();
        delete m_passRunner;
        delete m_passThread;
        m_passRunner = nullptr;
        m_passThread = nullptr;
        m_passPending = false;
    }
    QThread* thread = m_stopThread;
    if (!thread)
        return;
    thread->wait();
    m_ownThread = nullptr;
    m_stopThread = nullptr;
    delete thread;
    m_stopping = false;
}

void HalvoXSendCommandThread::stopTimers()
{
    if (m_effectTimer->isActive())
        m_effectTimer->stop();
    if (m_readSpeedTimer->isActive())
        m_readSpeedTimer->stop();
}

void HalvoXSendCommandThread::startTimers()
{
    if (!m_effectTimer->isActive())
        m_effectTimer->start(EffectIntervalMs);
    if (!m_readSpeedTimer->isActive())
        m_readSpeedTimer->start(SpeedIntervalMs);
}

void HalvoXSendCommandThread::postTick(std::atomic<bool>& pending, const char* slot)
{
    if (!pending.exchange(true))
        QMetaObject::invokeMethod(this, slot, Qt::QueuedConnection);
}

void HalvoXSendCommandThread::retireHandle(hid_device* old)
{
    if (!old)
        return;
    if (thread() == QThread::currentThread() || !thread()->isRunning())
        hid_close(old);
    else
        QMetaObject::invokeMethod(this, [old] { hid_close(old); }, Qt::QueuedConnection);
}

bool HalvoXSendCommandThread::validFan(const char* what, int fan)
{
    if (fan >= 0 && fan < FanCount)
        return true;
    qCWarning(lcTernal) << what << "dropped: fan index" << fan << "out of range";
    return false;
}

bool HalvoXSendCommandThread::getHalvoTernal(int box)
{
    stopTimers();
    boxArray.opened = false;
    if (box < 0 || box >= BoxCount) {
        qCWarning(lcTernal) << "Ternal box index out of range:" << box;
        boxArray.boxType = BoxTypeNone;
        return false;
    }
    m_boxIndex = box;
    qCDebug(lcTernal) << "設定控制盒" << box;

    hid_device* handle = nullptr;
    {
        std::lock_guard<std::mutex> lock(hidApiLock());
        hid_init();
        handle = hid_open(Config::makerVendorId, Config::ternalProductBase + box, nullptr);
    }
    retireHandle(boxArray.handle.exchange(handle));
    qCDebug(lcTernal).nospace() << "getHalvo Ternal---[" << box << "]::" << static_cast<void*>(handle);

    if (!handle) {
        checkHalvoX.set(box, QLatin1Char('0'));
        boxArray.boxType = BoxTypeNone;
    } else {
        // The link's handle opens here, so the caller learns at once whether
        // the box is there; the greeting is written in the worker's thread,
        // ahead of every frame.
        hid_device* link = HalvoXHid::openDevice(box);
        boxArray.opened = link != nullptr;
        greetInOwnThread(box, link);
        if (boxArray.opened) {
            for (HalvoXFan& fan : boxArray.halvoDezuXFan)
                fan.speedAsked = false;
            checkHalvoX.set(box, QLatin1Char('1'));
            boxArray.boxType = BoxTypeTernal;
            m_closedOut = false;
            m_exiting = false;
            // The opener never waits for the firmware: the next output pass
            // reads it in the worker's thread while retries are left.
            if (m_firmwareRetryCount < FirmwareRetries)
                m_rereadFirmware = true;
            else
                getFirmwareVersion();
            startTimers();
        } else {
            checkHalvoX.set(box, QLatin1Char('0'));
            boxArray.boxType = BoxTypeNone;
        }
    }
    qCDebug(lcTernal) << "抓完控制盒" << box << boxArray.opened.load();
    return boxArray.opened;
}

void HalvoXSendCommandThread::greetInOwnThread(int box, hid_device* link)
{
    const auto greet = [box, link] {
        if (!HalvoXHid::greet(box, link) && link)
            qCWarning(lcTernal) << "Ternal box" << box << "did not take the greeting; nothing is sent to it";
    };
    if (thread() == QThread::currentThread() || !thread()->isRunning())
        greet();
    else
        QMetaObject::invokeMethod(this, greet, Qt::QueuedConnection);
}

void HalvoXSendCommandThread::getFirmwareVersion()
{
    qCDebug(lcTernal) << "開始取得韌體版本號";
    const QString text = HalvoXHid::firmwareVersionText(m_boxIndex);
    {
        QMutexLocker lock(&m_firmwareMutex);
        boxArray.firmware = text;
    }
    qCDebug(lcTernal) << "firewarnVer = " << text;
    if (text == QLatin1String("0.0.0") && m_firmwareRetryCount < FirmwareRetries) {
        qCDebug(lcTernal) << "重新抓控制盒韌體";
        ++m_firmwareRetryCount;
        m_rereadFirmware = true;
        return;
    }
    emit sendTernalFirmware(text);
}

QString HalvoXSendCommandThread::firmwareVersion() const
{
    QMutexLocker lock(&m_firmwareMutex);
    return boxArray.firmware;
}

void HalvoXSendCommandThread::sendDefaultOnExit(int box, int, const QDeadlineTimer& deadline)
{
    stopTimers();
    // An output pass under way ends at its next port, and ticks still
    // waiting send nothing: the exit frames come next.
    m_exiting = true;
    if (thread() == QThread::currentThread() || !thread()->isRunning())
        writeExitFrames(box, deadline);
    else
        QMetaObject::invokeMethod(this, [this, box, deadline] { writeExitFrames(box, deadline); },
                                  Qt::QueuedConnection);
}

void HalvoXSendCommandThread::writeExitFrames(int box, const QDeadlineTimer& deadline)
{
    m_closedOut = true;
    hid_device* handle = boxArray.handle;
    for (int p = 0; p < FanCount; ++p) {
        if (!boxArray.halvoDezuXFan[p].monitor)
            continue;
        if (deadline.hasExpired()) {
            qCInfo(lcTernal) << "Ternal box" << box << "is slow: no exit frame for port" << p << "and after";
            break;
        }
        qCDebug(lcTernal) << "關閉城市---送預設值" << box << p;
        HalvoXHid::sendPortMode(handle, m_boxIndex, p);
        QThread::msleep(ExitFramePauseMs);
    }
}

void HalvoXSendCommandThread::requestEffectPass()
{
    if (m_stopping || m_exiting || m_passPending.exchange(true))
        return;
    if (!m_passThread) {
        m_passThread = new QThread;
        m_passRunner = new QObject;
        m_passRunner->moveToThread(m_passThread);
        m_passThread->start(QThread::InheritPriority);
    }
    QMetaObject::invokeMethod(
        m_passRunner,
        [this] {
            run();
            m_passPending = false;
        },
        Qt::QueuedConnection);
}

void HalvoXSendCommandThread::runLedEffect()
{
    requestEffectPass();
}
