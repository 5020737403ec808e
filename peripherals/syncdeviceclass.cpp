#include "syncdeviceclass.h"

#include "settings/logcategories.h"

SyncDeviceClass::SyncDeviceClass(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<SyncDevOrderStruct>("SyncDevOrderStruct");
    qRegisterMetaType<SyncDevOrderList>("SyncDevOrderList");
}

void SyncDeviceClass::requestAllDeviceStatus()
{
    for (int i = 0; i < 3; ++i) {
        m_received[i] = false;
        m_status[i].clear();
    }
    m_orderCount = 0;
    m_lightCount = 0;
    qCDebug(lcPeripherals) << "requestAllDeviceStatus";
    emit getAllDeviceStatus();
}

void SyncDeviceClass::getHalvoDezuStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list)
{
    m_status[0] = list;
    m_received[0] = true;
}

void SyncDeviceClass::getHalvoTernalStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list)
{
    m_status[1] = list;
    m_received[1] = true;
}

void SyncDeviceClass::getOtherDeviceStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list)
{
    m_status[2] = list;
    m_received[2] = true;
}
