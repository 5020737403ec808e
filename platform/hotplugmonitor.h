#pragma once
// Turns the system's device events into the hot-plug handler's form: an
// arrival or a removal with a device path built from the device's vendor and
// product ids (see HotPlugPaths). HID interfaces are followed through their
// "hidraw" nodes; the bridge chip through its USB device, since its
// controllers are not reached as HID interfaces alone.

#include "udeveventsource.h"

#include <QObject>
#include <QString>

class HotPlugMonitor : public QObject
{
    Q_OBJECT

public:
    static constexpr int DeviceArrival = 0x8000;
    static constexpr int DeviceRemoval = 0x8004;

    explicit HotPlugMonitor(QObject* parent = nullptr);

    // Starts reading udev; false, with a log line, when it cannot.
    bool start();

    // The device path of an event, with its kind in *kind; an empty string
    // for an event that is not followed.
    static QString pathFor(const UdevEvent& event, int* kind);

public slots:
    // Where udev's events enter; tests hand in events of their own.
    void receiveEvent(const UdevEvent& event);

signals:
    void deviceChange(int kind, const QString& path);

private:
    UdevEventSource* m_source = nullptr;
};
