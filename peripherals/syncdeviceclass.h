#pragma once
// The peripheral sync scheduler: collects the sync status of the Zora
// service, the Ternal service and the peripheral driver, expands it into a
// chase list of single LEDs and a twinkle list of whole devices, and every
// 30 ms hands each owner a short window of elements to paint. Lives in the
// graphical thread; the step logic is SyncOrderSchedule.

#include "syncorderschedule.h"

#include "settings/types.h"

#include <QList>
#include <QMetaType>
#include <QObject>

class QTimer;

class SyncDeviceClass : public QObject
{
    Q_OBJECT

public:
    // One lit element in the sync order (shared with the controller services).
    using SyncDevOrderStruct = ::SyncDevOrderStruct;
    using OrderList = QList<SyncDeviceClass::SyncDevOrderStruct>;

    explicit SyncDeviceClass(QObject* parent = nullptr);
    ~SyncDeviceClass() override;

    // Forgets the collected replies and lists and asks every participant for
    // its status; the replies arrive before this returns.
    void requestAllDeviceStatus();

    // Builds the lists from the collected replies and starts the order timer
    // when there is something to play (stops it otherwise).
    void setSyncEffectOrder();

    // Replies collected since the last request: Zora, Ternal, other devices.
    bool hasDezuStatus() const { return gotHalvoDezuStatus; }
    bool hasTernalStatus() const { return gotHalvoTernalStatus; }
    bool hasOtherStatus() const { return gotOtherDeviceStatus; }

    const SyncOrderSchedule& schedule() const { return m_schedule; }
    bool isPlaying() const;

signals:
    void getAllDeviceStatus();
    void sendSyncListToHalvoDezu(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    void sendSyncListToHalvoTernal(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    void sendSyncListToOtherDevice(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    // true: the peripherals' background goes dark; false: the preset rainbow.
    void allLightSwitch(bool on);

public slots:
    void getHalvoDezuStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    void getHalvoTernalStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    void getOtherDeviceStatus(QList<SyncDeviceClass::SyncDevOrderStruct> syncDevOrderList);

private slots:
    void sendSyncOrder();

private:
    void collect(const OrderList& list, bool fromController, const char* producer);
    void emitWindow(const SyncOrderSchedule::Window& window);

    SyncOrderSchedule m_schedule;
    bool gotHalvoDezuStatus = false;
    bool gotHalvoTernalStatus = false;
    bool gotOtherDeviceStatus = false;
    QTimer* syncOrderTimer = nullptr;
};
