#pragma once
// The peripheral sync driver: passes the fans' lighting on to the power
// supply, keyboard, headset, mice and mouse pad whose sync is switched on.
// Lives in the graphical thread. It owns the peripheral links; opening a
// device only starts it, and the connected flag follows when the device has
// answered.

#include "syncdeviceclass.h"

#include <QObject>

class PeripheralDevices;

class SyncDeviceCmd : public QObject
{
    Q_OBJECT

public:
    explicit SyncDeviceCmd(QObject* parent = nullptr);

    // The links of the six peripherals, for the services that drive them too.
    PeripheralDevices* links() const { return m_links; }

    // Called once by the main window: connects the power supply and the
    // keyboard when present.
    void setupDevices();
    void connectVendraPsu();
    void connectQ5Keyboard();
    void connectTalvinHeadset();
    void connectEbonetMouse();
    void connectMordalMouse();
    void connectMousePad();

signals:
    void sendSyncDevStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list);

public slots:
    void receiveSyncEvent(int device, bool on);
    // The arrays are read during the call only.
    void receiveSyncRGB(int lightMode, int* red, int* green, int* blue);
    void receiveSyncVolume(int* bandLevels);
    void receiveSyncDeviceStatus();
    void GetSyncListToOtherDevice(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    void allLightSwitch(bool on);

private:
    void deviceOpened(int device, bool ok);

    PeripheralDevices* m_links = nullptr;
};
