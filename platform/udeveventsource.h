#pragma once
// The system's device events, read from a udev monitor through a socket
// notifier in the thread that owns the object. Only the "hidraw" interfaces
// and whole USB devices are watched.

#include <QMetaType>
#include <QObject>
#include <QString>

struct udev;
struct udev_monitor;
class QSocketNotifier;

// One device event as udev reports it.
struct UdevEvent {
    QString action;     // "add", "remove", ...
    QString subsystem;  // "hidraw" or "usb"
    QString devtype;    // "usb_device" for a whole USB device
    QString devpath;    // "/devices/.../0003:3A17:1FA5.0004/hidraw/hidraw3"
    QString sysname;    // "hidraw3"
    QString product;    // a USB device's PRODUCT property: "3a18/102/100"
};
Q_DECLARE_METATYPE(UdevEvent)

class UdevEventSource : public QObject
{
    Q_OBJECT

public:
    explicit UdevEventSource(QObject* parent = nullptr);
    ~UdevEventSource() override;

    // Opens the monitor; false, with a log line, when udev cannot be reached.
    bool open();

signals:
    void eventRead(const UdevEvent& event);

private:
    void readEvents();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};
