/*
 * Opens a udev monitor and turns what it delivers into UdevEvent values. open() sets up the
 * context, the filters and the socket in that order; a notifier on the socket then has the event
 * loop call readEvents(), which emits eventRead() for each device.
 */
#include "udeveventsource.h"

#include "settings/logcategories.h"

#include <QSocketNotifier>

#include <libudev.h>

namespace {

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

UdevEventSource::UdevEventSource(QObject* parent)
    : QObject(parent)
{
}

UdevEventSource::~UdevEventSource()
{
    // The notifier watches the monitor's descriptor, so it goes before the unref that closes it.
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

bool UdevEventSource::open()
{
    if (m_notifier)
        return true;
    m_udev = udev_new();
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    // The filters are added before receiving starts, so that unwanted events are not queued. A
    // null monitor ends the chain at its first test, before a call could use it.
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0
        || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "usb", "usb_device") < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        qCInfo(lcApp) << "device events cannot be followed: the udev monitor did not open";
        if (m_monitor)
            udev_monitor_unref(m_monitor);
        if (m_udev)
            udev_unref(m_udev);
        // Cleared pointers let a later open() try again and keep the destructor from releasing
        // them twice.
        m_monitor = nullptr;
        m_udev = nullptr;
        return false;
    }
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &UdevEventSource::readEvents);
    return true;
}

void UdevEventSource::readEvents()
{
    // The socket is non-blocking: read what is there, then wait for more.
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        UdevEvent event;
        // The strings belong to the device, so they are copied out before the unref; text() turns
        // a missing one into a null QString.
        event.action = text(udev_device_get_action(device));
        event.subsystem = text(udev_device_get_subsystem(device));
        event.devtype = text(udev_device_get_devtype(device));
        event.devpath = text(udev_device_get_devpath(device));
        event.sysname = text(udev_device_get_sysname(device));
        event.product = text(udev_device_get_property_value(device, "PRODUCT"));
        udev_device_unref(device);
        emit eventRead(event);
    }
}
