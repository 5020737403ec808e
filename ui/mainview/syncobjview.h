#pragma once
// The sync tile: one small panel per connected peripheral in the main view's
// sync view, with the device's name, its picture and a "Sync On" / "Sync Off"
// pair. A choice reports the device number (1 power supply, 2 keyboard,
// 3 headset, 4 Ebonet mouse, 5 Mordal mouse, 6 mouse pad) and the new switch.

#include <QWidget>

class QButtonGroup;
class QLabel;
class QRadioButton;

class SyncObjView : public QWidget
{
    Q_OBJECT

public:
    explicit SyncObjView(QWidget* parent = nullptr);

    // The device number; -1 until setDeviceType.
    int deviceIndex = -1;

    // Sets the device number, its caption and its picture. An unknown number
    // gives an empty caption and an empty picture name.
    void setDeviceType(int number);
    // Selects "Sync On" (true) or "Sync Off" without emitting anything.
    void setSyncState(bool on);

signals:
    void sendSyncEvent(int device, bool on);

public slots:
    void radioBtnSlot();

private:
    QLabel* nameLabel = nullptr;            // "label_deviceName"
    QLabel* pictureLabel = nullptr;         // "label_deviceBackground"
    QRadioButton* syncOnButton = nullptr;   // "SyncOn", id 1
    QRadioButton* syncOffButton = nullptr;  // "SyncOff", id 0
    QButtonGroup* syncGroup = nullptr;
};
