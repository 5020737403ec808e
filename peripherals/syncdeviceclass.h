#pragma once
// The peripheral sync scheduler: collects the sync status of the Zora
// service, the Ternal service and the peripheral driver, and hands each of
// them its part of the sync order. Lives in the graphical thread.

#include "settings/types.h"

#include <QList>
#include <QMetaType>
#include <QObject>

class SyncDeviceClass : public QObject
{
    Q_OBJECT

public:
    // One lit element in the sync order (shared with the controller services).
    using SyncDevOrderStruct = ::SyncDevOrderStruct;
    using OrderList = QList<SyncDeviceClass::SyncDevOrderStruct>;

    explicit SyncDeviceClass(QObject* parent = nullptr);

    // Forgets the collected replies and asks every participant for its
    // status; the replies arrive before this returns.
    void requestAllDeviceStatus();

    // Replies collected since the last request: Zora, Ternal, other devices.
    bool hasDezuStatus() const { return m_received[0]; }
    bool hasTernalStatus() const { return m_received[1]; }
    bool hasOtherStatus() const { return m_received[2]; }

signals:
    void getAllDeviceStatus();
    void sendSyncListToHalvoDezu(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    void sendSyncListToHalvoTernal(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    void sendSyncListToOtherDevice(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    void allLightSwitch(bool on);

public slots:
    void getHalvoDezuStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    void getHalvoTernalStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    void getOtherDeviceStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list);

private:
    bool m_received[3] = {};
    OrderList m_status[3];
    int m_orderCount = 0;
    int m_lightCount = 0;
};

