#include "syncdevicecmd.h"

#include "peripheraldevices.h"

#include "settings/logcategories.h"

SyncDeviceCmd::SyncDeviceCmd(QObject* parent)
    : QObject(parent), m_links(new PeripheralDevices(this))
{
    connect(m_links, &PeripheralDevices::opened, this, &SyncDeviceCmd::deviceOpened);
}

void SyncDeviceCmd::setupDevices()
{
    connectVendraPsu();
    connectQ5Keyboard();
}

void SyncDeviceCmd::connectVendraPsu()
{
    m_links->open(PeripheralDevices::Vendra);
}

void SyncDeviceCmd::connectQ5Keyboard()
{
    m_links->open(PeripheralDevices::Q5);
}

void SyncDeviceCmd::connectTalvinHeadset()
{
    m_links->open(PeripheralDevices::Talvin);
}

void SyncDeviceCmd::connectEbonetMouse()
{
    m_links->open(PeripheralDevices::Ebonet);
}

void SyncDeviceCmd::connectMordalMouse()
{
    m_links->open(PeripheralDevices::Mordal);
}

void SyncDeviceCmd::connectMousePad()
{
    m_links->open(PeripheralDevices::MousePad);
}

void SyncDeviceCmd::deviceOpened(int device, bool ok)
{
    // The links set the connected flag; the keyboard takes its lighting
    // from the host from now on.
    if (device == PeripheralDevices::Q5 && ok)
        m_links->q5Start();
}

void SyncDeviceCmd::receiveSyncEvent(int device, bool on)
{
    qCDebug(lcPeripherals) << "receiveSyncEvent" << device << on;
}

void SyncDeviceCmd::receiveSyncRGB(int, int*, int*, int*) {}

void SyncDeviceCmd::receiveSyncVolume(int*) {}

void SyncDeviceCmd::receiveSyncDeviceStatus()
{
    emit sendSyncDevStatus({});
}

void SyncDeviceCmd::GetSyncListToOtherDevice(QList<SyncDeviceClass::SyncDevOrderStruct>) {}

void SyncDeviceCmd::allLightSwitch(bool) {}
