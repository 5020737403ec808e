#pragma once
// The peripheral sync driver: passes the fans' lighting on to the power
// supply, keyboard, headset, mice and mouse pad whose sync is switched on.
// Lives in the graphical thread. Until the device links exist it opens no
// device and answers a status request with an empty list.

#include "syncdeviceclass.h"

#include <QObject>

class SyncDeviceCmd : public QObject
{
    Q_OBJECT

public:
    explicit SyncDeviceCmd(QObject* parent = nullptr);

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
};
