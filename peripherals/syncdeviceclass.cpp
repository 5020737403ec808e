/*
 * Waits until three status answers are in, has them turned into chase and twinkle lists, and plays
 * those lists on a repeating timer. A request empties the schedule and asks everyone; each answer
 * goes through collect and raises its flag, and the one that completes the set calls
 * setSyncEffectOrder, which signals the background and starts or stops the timer. Each tick takes
 * one step from m_schedule and passes its windows to their owners through signals.
 */
#include "syncdeviceclass.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QTimer>

SyncDeviceClass::SyncDeviceClass(QObject* parent)
    : QObject(parent), syncOrderTimer(new QTimer(this))
{
    // Queued connections look argument types up by name, so both are registered before a signal
    // can carry them.
    qRegisterMetaType<SyncDevOrderStruct>("SyncDevOrderStruct");
    qRegisterMetaType<SyncDevOrderList>("SyncDevOrderList");
    syncOrderTimer->setInterval(effectTimerInterval);
    connect(syncOrderTimer, &QTimer::timeout, this, &SyncDeviceClass::sendSyncOrder, Qt::DirectConnection);
}

SyncDeviceClass::~SyncDeviceClass() = default;

bool SyncDeviceClass::isPlaying() const
{
    return syncOrderTimer->isActive();
}

void SyncDeviceClass::requestAllDeviceStatus()
{
    // Flags and lists are reset before the signal goes out: the answers come in during the emit,
    // and a later reset would wipe them.
    gotHalvoDezuStatus = gotHalvoTernalStatus = gotOtherDeviceStatus = false;
    m_schedule.clear();
    qCDebug(lcPeripherals) << "requestAllDeviceStatus";
    emit getAllDeviceStatus();
}

void SyncDeviceClass::collect(const OrderList& list, bool fromController, const char* producer)
{
    const int kept = m_schedule.addAnswer(list, fromController, SelectBoxIndex);
    qCDebug(lcPeripherals) << "sync status of" << producer << ":" << list.size() << "elements";
    if (kept != list.size())
        qCWarning(lcPeripherals) << "sync status of" << producer << ":" << list.size() - kept
                                 << "elements outside the records ignored";
}

void SyncDeviceClass::getHalvoDezuStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list)
{
    collect(list, true, "the Zora service");
    gotHalvoDezuStatus = true;
    // An answer that comes again after all three are in builds once more, from the elements
    // already collected plus its own.
    if (gotHalvoTernalStatus && gotOtherDeviceStatus)
        setSyncEffectOrder();
}

void SyncDeviceClass::getHalvoTernalStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list)
{
    collect(list, true, "the Ternal service");
    gotHalvoTernalStatus = true;
    if (gotHalvoDezuStatus && gotOtherDeviceStatus)
        setSyncEffectOrder();
}

void SyncDeviceClass::getOtherDeviceStatus(QList<SyncDeviceClass::SyncDevOrderStruct> syncDevOrderList)
{
    collect(syncDevOrderList, false, "the peripherals");
    gotOtherDeviceStatus = true;
    if (gotHalvoDezuStatus && gotHalvoTernalStatus)
        setSyncEffectOrder();
}

void SyncDeviceClass::setSyncEffectOrder()
{
    switch (m_schedule.build()) {
    case SyncOrderSchedule::DarkBackground:
        emit allLightSwitch(true);
        break;
    case SyncOrderSchedule::RainbowBackground:
        emit allLightSwitch(false);
        break;
    case SyncOrderSchedule::KeepBackground:
        break;
    }

    qCDebug(lcPeripherals) << "sync status:" << m_schedule.statusList().size() << "elements";
    if (lcPeripherals().isDebugEnabled()) {
        for (const SyncDevOrderStruct& e : m_schedule.chaseList())
            qCDebug(lcPeripherals) << "runEffectDeviceList =" << e.deviceType << e.boxIndex << e.ledIndex;
        for (const SyncDevOrderStruct& e : m_schedule.twinkleList())
            qCDebug(lcPeripherals) << "runTwinkleList =" << e.deviceType << e.boxIndex << e.ledIndex;
    }

    // The timer runs only while there is something to play.
    if (m_schedule.chaseList().isEmpty() && m_schedule.twinkleList().isEmpty()) {
        syncOrderTimer->stop();
        return;
    }
    // Starting an active timer would begin its interval afresh, so a running one keeps its beat
    // through a rebuild.
    if (!syncOrderTimer->isActive())
        syncOrderTimer->start(effectTimerInterval);
}

void SyncDeviceClass::emitWindow(const SyncOrderSchedule::Window& window)
{
    // Each owner flagged gets the whole window, other owners' elements included, so a receiver has
    // to pick out its own.
    if (window.zora)
        emit sendSyncListToHalvoDezu(window.elements);
    if (window.ternal)
        emit sendSyncListToHalvoTernal(window.elements);
    if (window.other)
        emit sendSyncListToOtherDevice(window.elements);
}

void SyncDeviceClass::sendSyncOrder()
{
    const SyncOrderSchedule::Step step = m_schedule.step();
    // An empty chase list gives a window with no flags set, so this sends nothing.
    emitWindow(step.chase);
    if (step.idle) {
        qCDebug(lcPeripherals) << "sync order: nothing to play, timer stopped";
        syncOrderTimer->stop();
        return;
    }
    emitWindow(step.twinkle);
}
