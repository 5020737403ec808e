/*
 * Filters udev events and rewrites the followed ones as a kind and a device path. start() creates
 * the source and opens it; from then on its events arrive in receiveEvent(), which asks pathFor()
 * for the path and emits deviceChange() when there is one. The ids are read from the event's own
 * text and not from sysfs, so a removal, whose folder may already be gone, is decoded like an
 * arrival.
 */
#include "hotplugmonitor.h"

#include "core/hotplugpaths.h"

#include "settings/config.h"
#include "settings/logcategories.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A HID device's folder in sysfs: "<bus>:<vendor>:<product>.<instance>",
// each number in upper-case hexadecimal.
bool hidIds(const QString& devpath, std::uint16_t* vendorId, std::uint16_t* productId)
{
    static const QRegularExpression folder(
        QStringLiteral("^[0-9A-Fa-f]{4}:([0-9A-Fa-f]{4}):([0-9A-Fa-f]{4})\\.[0-9A-Fa-f]+$"));
    const QStringList parts = devpath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The search runs from the end, so the HID folder nearest the node wins when one HID device
    // sits below another. In "/devices/.../0003:3A17:1FA5.0004/hidraw/hidraw3" the third part
    // looked at matches and gives 0x3A17 and 0x1FA5.
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        const QRegularExpressionMatch m = folder.match(*it);
        if (m.hasMatch()) {
            *vendorId = std::uint16_t(m.captured(1).toUInt(nullptr, 16));
            *productId = std::uint16_t(m.captured(2).toUInt(nullptr, 16));
            return true;
        }
    }
    return false;
}

// A USB device's PRODUCT property: "<vendor>/<product>/<release>" in
// hexadecimal without leading zeros.
bool usbIds(const QString& product, std::uint16_t* vendorId, std::uint16_t* productId)
{
    const QStringList parts = product.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return false;
    // The flags tell a real 0 from text that is not a number, and the range test keeps the casts
    // from cutting a longer number to 16 bits. "3a18/102/100" gives 0x3A18 and 0x0102.
    bool okVendor = false;
    bool okProduct = false;
    const uint v = parts[0].toUInt(&okVendor, 16);
    const uint p = parts[1].toUInt(&okProduct, 16);
    if (!okVendor || !okProduct || v > 0xFFFF || p > 0xFFFF)
        return false;
    *vendorId = std::uint16_t(v);
    *productId = std::uint16_t(p);
    return true;
}

} // namespace

HotPlugMonitor::HotPlugMonitor(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<UdevEvent>();
}

bool HotPlugMonitor::start()
{
    // A second start() reuses the source; connecting again would deliver an event twice.
    if (!m_source) {
        m_source = new UdevEventSource(this);
        connect(m_source, &UdevEventSource::eventRead, this, &HotPlugMonitor::receiveEvent);
    }
    return m_source->open();
}

QString HotPlugMonitor::pathFor(const UdevEvent& event, int* kind)
{
    // *kind is set before the device is checked, so it counts only together with a non-empty path;
    // other actions leave it untouched.
    if (event.action == QLatin1String("add"))
        *kind = DeviceArrival;
    else if (event.action == QLatin1String("remove"))
        *kind = DeviceRemoval;
    else
        return QString();

    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    if (event.subsystem == QLatin1String("hidraw")) {
        // The bridge chip is followed through its USB device only, so that
        // one plug-in is one event.
        if (!hidIds(event.devpath, &vendorId, &productId) || vendorId == Config::bridgeVendorId)
            return QString();
        return HotPlugPaths::devicePath(QStringLiteral("HID"), vendorId, productId, event.sysname,
                                        QStringLiteral("hidraw"));
    }
    if (event.subsystem == QLatin1String("usb") && event.devtype == QLatin1String("usb_device")) {
        if (!usbIds(event.product, &vendorId, &productId) || vendorId != Config::bridgeVendorId)
            return QString();
        return HotPlugPaths::devicePath(QStringLiteral("USB"), vendorId, productId, event.sysname,
                                        QStringLiteral("usb"));
    }
    return QString();
}

void HotPlugMonitor::receiveEvent(const UdevEvent& event)
{
    int kind = 0;
    const QString path = pathFor(event, &kind);
    if (path.isEmpty())
        return;
    emit deviceChange(kind, path);
}
