#include "syncdevicecmd.h"

#include "settings/logcategories.h"

SyncDeviceCmd::SyncDeviceCmd(QObject* parent)
    : QObject(parent)
{
}

void SyncDeviceCmd::setupDevices()
{
    qCDebug(lcPeripherals) << "setupDevices";
}

void SyncDeviceCmd::connectVendraPsu() {}
void SyncDeviceCmd::connectQ5Keyboard() {}
void SyncDeviceCmd::connectTalvinHeadset() {}
void SyncDeviceCmd::connectEbonetMouse() {}
void SyncDeviceCmd::connectMordalMouse() {}
void SyncDeviceCmd::connectMousePad() {}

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
