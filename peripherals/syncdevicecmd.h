#pragma once
// The peripheral sync driver: passes the fans' lighting on to the power
// supply, keyboard, headset, mice and mouse pad whose sync is switched on,
// answers the sync scheduler's status request and paints the peripherals'
// part of its chase and twinkle windows. Lives in the graphical thread. It
// owns the peripheral links, each of which talks to its device in a thread
// of its own: opening a device only starts it, and the connected flag
// follows when the device has answered; every frame is queued.

#include "syncdeviceclass.h"

#include "settings/types.h"

#include <QObject>

class PeripheralDevices;

class SyncDeviceCmd : public QObject
{
    Q_OBJECT

public:
    static constexpr int LedCount = 12;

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

    // The group "Main" of Device.ini from the in-memory settings.
    static DeviceSettingsMap buildMainSettings();

    // The preset rainbow, three identical rows; only row 0 is read.
    int presetRed[3][LedCount];
    int presetGreen[3][LedCount];
    int presetBlue[3][LedCount];
    // What the peripherals show behind the effect; set by allLightSwitch.
    int backgroundRed[LedCount];
    int backgroundGreen[LedCount];
    int backgroundBlue[LedCount];
    float psuBrightness[LedCount];
    // The last answer to the status request.
    QList<SyncDeviceClass::SyncDevOrderStruct> peripheralStatusList;

signals:
    void sendSyncDevStatus(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    // A device (1 power supply .. 6 mouse pad) has just been opened: the
    // sync status asked before it answered left it out.
    void deviceConnected(int device);

public slots:
    // Device 1 power supply .. 6 mouse pad; stores the switch and saves the settings.
    void receiveSyncEvent(int device, bool on);
    // Twelve colours per channel; the arrays are read during the call only.
    void receiveSyncRGB(int lightMode, int* red, int* green, int* blue);
    // Eleven band levels 0..100, read during the call only.
    void receiveSyncVolume(int* bandLevels);
    void receiveSyncDeviceStatus();
    void GetSyncListToOtherDevice(QList<SyncDeviceClass::SyncDevOrderStruct> list);
    // true: dark background; false: the preset rainbow.
    void allLightSwitch(bool on);

private:
    void deviceOpened(int device, bool ok);
    // Sends one set of twelve colours to every connected and synced
    // peripheral; the keyboard by the light mode or always.
    enum class KeyboardRule { ByLightMode, Always };
    void followColours(int lightMode, const int* red, const int* green, const int* blue, KeyboardRule rule);

    PeripheralDevices* m_links = nullptr;
};
