/*
 * Counts the HID interfaces of one vendor and product pair by listing them and opening each in
 * turn. An interface that does not open is left out, and a handle that opens is closed at once.
 * countDevices stores the pair for scanDevices, which can then be repeated alone. The shared lock
 * is taken anew for the listing and each open, so other users can get in between.
 */
#include "scanusb.h"

#include "settings/config.h"
#include "settings/hidapilock.h"
#include "settings/logcategories.h"

#include <hidapi.h>

#include <mutex>

ScanUSB::ScanUSB(QObject* parent)
    : QObject(parent)
    , m_vendorId(Config::makerVendorId)
{
}

ScanUSB::~ScanUSB() = default;

int ScanUSB::countDevices(int vendorId, int productId)
{
    m_vendorId = vendorId;
    m_productId = productId;
    return scanDevices();
}

int ScanUSB::scanDevices()
{
    m_count = 0;
    // Zero is a wildcard for hid_enumerate, and the casts below keep 16 bits: 0x11009 would turn
    // into 0x1009.
    if (m_vendorId <= 0 || m_vendorId > 0xFFFF || m_productId <= 0 || m_productId > 0xFFFF) {
        qCWarning(lcApp) << "scanDevices: ids out of range" << m_vendorId << m_productId;
        return 0;
    }
    const auto vendor = static_cast<unsigned short>(m_vendorId);
    const auto product = static_cast<unsigned short>(m_productId);

    hid_device_info* list = nullptr;
    {
        std::lock_guard<std::mutex> lock(hidApiLock());
        list = hid_enumerate(vendor, product);
    }
    int examined = 0;
    for (hid_device_info* info = list; info && examined < MaxInterfaces; info = info->next, ++examined) {
        if (!info->path || info->vendor_id != vendor || info->product_id != product)
            continue;
        hid_device* handle = nullptr;
        {
            std::lock_guard<std::mutex> lock(hidApiLock());
            handle = hid_open_path(info->path);
        }
        if (!handle)
            continue;
        ++m_count;
        hid_close(handle);
    }
    hid_free_enumeration(list);
    return m_count;
}
