/*
 * Creates one worker per box index, opens controllers through them and connects their signals to
 * the service's own. One timer asks each box flagged in the global checkHalvoX for an effect pass,
 * and applyEffectTimerRule runs that timer only while a box is present. Opening comes before
 * reading the settings, because paraseDevice passes over boxes that are not flagged. On the way
 * out the timer stops before the workers are deleted.
 */
#include "halvoxcommandhelper.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"

#include <QTimer>

HalvoXCommandHelper::HalvoXCommandHelper(QObject* parent)
    : QThread(parent)
{
    // Queued connections copy their arguments and need the list type registered under the name
    // used in the signal signatures.
    qRegisterMetaType<QList<SyncDevOrderStruct>>("QList<SyncDevOrderStruct>");
    // Created without a parent, so the destructor deletes it.
    m_effectTimer = new QTimer;
    connect(m_effectTimer, &QTimer::timeout, this, &HalvoXCommandHelper::runLedEffect, Qt::DirectConnection);
    for (int box = 0; box < BoxCount; ++box) {
        m_workers[std::size_t(box)] = new HalvoXSendCommandThread;
        m_workers[std::size_t(box)]->startOwnThread();
    }
}

HalvoXCommandHelper::~HalvoXCommandHelper()
{
    // Each worker's thread finishes what is queued to it (exit frames
    // included) before the worker goes; the workers end side by side, each
    // cutting a running pass short.
    beginStop();
    // The tick dereferences the workers, so its timer goes before they do.
    delete m_effectTimer;
    for (HalvoXSendCommandThread* w : m_workers)
        delete w;
    // Returns at once when run() is not active; a QThread must not be destroyed while its thread
    // runs.
    wait();
}

void HalvoXCommandHelper::beginStop()
{
    m_effectTimer->stop();
    for (HalvoXSendCommandThread* w : m_workers)
        w->beginStop();
}

HalvoXSendCommandThread* HalvoXCommandHelper::worker(int box) const
{
    return box >= 0 && box < BoxCount ? m_workers[std::size_t(box)] : nullptr;
}

bool HalvoXCommandHelper::openBox(int box)
{
    // The index is not checked here: getHalvoDezuX counts within the range and getHalvoTernalByBox
    // tests it first.
    if (!m_workers[std::size_t(box)]->getHalvoTernal(box))
        return false;
    wire(box);
    return true;
}

void HalvoXCommandHelper::wire(int box)
{
    // A box opened again keeps the connections of its first opening.
    if (m_wired[std::size_t(box)])
        return;
    // Without this mark a second opening would double every connection, and each signal would
    // arrive twice.
    m_wired[std::size_t(box)] = true;
    using W = HalvoXSendCommandThread;
    using S = HalvoXCommandHelper;
    W* w = m_workers[std::size_t(box)];
    // The colour hand-over carries a pointer into the sender's frame, so it
    // runs at once rather than queued into the worker's thread.
    connect(this, &S::resendRGBData, w, &W::receiveRGBData, Qt::DirectConnection);
    // Connections without a type are decided at each emit: a direct call when the emitting thread
    // is the receiver's own, queued otherwise.
    connect(w, &W::sendHalvoXData, this, &S::sendHalvoXData);
    connect(w, &W::sendHalvoTernalFanSpeedData, this, &S::slotTernalFanSpeedDataToMain);
    connect(this, &S::runEffect, w, &W::runEffect);
    connect(w, &W::sendFanSpeed, this, &S::sendFanSpeed);
    connect(w, &W::sendFanDuty, this, &S::sendFanDuty);
    // A direct connection runs the worker's slot in the emitting thread, not in the worker's, and
    // the emit returns only after the slot has.
    connect(this, &S::sendHalvoTernalReadSpeed, w, &W::slot_ReadFanSpeed, Qt::DirectConnection);
    connect(this, &S::sendGetTemperature, w, &W::receiveGetTemperature, Qt::DirectConnection);
    connect(this, &S::runMusicModeTimer, w, &W::runMusicModeTimer, Qt::DirectConnection);
    connect(w, &W::sendCloseMusicModeTimer, this, &S::receiveCloseMusicModeTimer);
    connect(w, &W::sendStartMusicModeTimer, this, &S::sendStartMusicModeTimer);
    connect(w, &W::sendStartComputerMusicTimer, this, &S::sendStartComputerMusicTimer);
    connect(this, &S::sendRunColorToBox, w, &W::runColorToBox, Qt::DirectConnection);
    connect(this, &S::receiveEffect, w, &W::receiveEffect, Qt::DirectConnection);
    connect(this, &S::setupEffectMode, w, &W::setupEffectMode, Qt::DirectConnection);
    connect(this, &S::sendSyncOrderList, w, &W::runSyncOrderList, Qt::DirectConnection);
    connect(w, &W::sendSyncRGB, this, &S::sendSyncRGB, Qt::DirectConnection);
    connect(w, &W::sendSyncMusic, this, &S::sendSyncMusic, Qt::DirectConnection);
    connect(w, &W::sendTernalFirmware, this, &S::sendDezuFirmware, Qt::DirectConnection);
}

void HalvoXCommandHelper::applyEffectTimerRule()
{
    bool anyPresent = false;
    for (int box = 0; box < BoxCount; ++box)
        anyPresent = anyPresent || checkHalvoX.isPresent(box);
    if (anyPresent) {
        // Starting an active timer would begin its interval anew, so a running one is left alone.
        if (!m_effectTimer->isActive())
            m_effectTimer->start(effectTimerInterval);
    } else if (m_effectTimer->isActive()) {
        m_effectTimer->stop();
    }
}

void HalvoXCommandHelper::getHalvoDezuX()
{
    for (int box = 0; box < BoxCount; ++box)
        openBox(box);
    applyEffectTimerRule();
    paraseDevice(IniHelper::readDeviceIni());
}

bool HalvoXCommandHelper::getHalvoTernalByBox(int box)
{
    if (box < 0 || box >= BoxCount) {
        qCWarning(lcTernal) << "Ternal box index out of range:" << box;
        return false;
    }
    // No new passes are asked for while the box opens; applyEffectTimerRule below starts the timer
    // again if any box is present, even when this opening failed.
    if (m_effectTimer->isActive())
        m_effectTimer->stop();
    const bool opened = openBox(box);
    if (opened)
        paraseDevice(IniHelper::readDeviceIni(), box);
    applyEffectTimerRule();
    return opened;
}

void HalvoXCommandHelper::runLedEffect()
{
    for (int box = 0; box < BoxCount; ++box) {
        // Presence is read at every tick, so a box that loses its flag is passed over from the
        // next tick on.
        if (checkHalvoX.at(box) == QLatin1Char('1'))
            m_workers[std::size_t(box)]->requestEffectPass();
    }
}

void HalvoXCommandHelper::switchSoftwareTimer(bool on)
{
    // Only switching off has an effect here; starting is left to applyEffectTimerRule.
    if (!on && m_effectTimer->isActive())
        m_effectTimer->stop();
}

void HalvoXCommandHelper::run()
{
    // Starting this thread gives a single pass and then ends it, as no event loop is entered.
    runLedEffect();
}
