/*
 * Counts HID interfaces by enumerating them and trying to open each candidate, so a listed
 * interface that cannot be opened is not counted as present. One path scans a single stored id
 * pair and keeps the result in members; countAll instead sorts one full enumeration into local
 * counters and touches no members. Enumerating and opening both take the shared hidapi lock, each
 * for just that call.
 */
#include "scanusb.h"

#include "deviceaccess.h"

#include "settings/config.h"
#include "settings/hidapilock.h"
#include "settings/logcategories.h"

#include <hidapi.h>

#include <QHash>

#include <mutex>

namespace {

// Opens an interface for reading and writing and closes it again.
bool opensForReadWrite(const char* path)
{
    hid_device* handle = nullptr;
    {
        std::lock_guard<std::mutex> lock(hidApiLock());
        handle = hid_open_path(path);
    }
    if (!handle)
        return false;
    hid_close(handle);
    return true;
}

} // namespace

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
    // Zero has to be refused here because hid_enumerate takes it as a wildcard that matches every
    // id. The upper bound keeps the casts below from cutting an id short: 0x13A17 would otherwise
    // turn into 0x3A17.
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
    // Skipped and unopenable entries use up the limit too, since it bounds the entries examined
    // and not the matches.
    for (hid_device_info* info = list; info && examined < MaxInterfaces; info = info->next, ++examined) {
        if (!info->path || info->vendor_id != vendor || info->product_id != product)
            continue;
        if (opensForReadWrite(info->path))
            ++m_count;
    }
    hid_free_enumeration(list);
    return m_count;
}

namespace {

// The counter of one id pair in countAll, or null for an id pair not counted.
int* counterOf(PresenceRules::UsbCounts& counts, const hid_device_info& info)
{
    // The differences are signed, so a product id below a base turns negative and fails the range
    // test. An id of zoraProductBase + 5 selects dezu[5], and base + 16 falls through to the next
    // family.
    if (info.vendor_id == Config::makerVendorId) {
        const int zora = int(info.product_id) - Config::zoraProductBase;
        const int halvo = int(info.product_id) - Config::halvoProductBase;
        const int ternal = int(info.product_id) - Config::ternalProductBase;
        if (zora >= 0 && zora < PresenceRules::Numbers)
            return &counts.dezu[std::size_t(zora)];
        if (halvo >= 0 && halvo < PresenceRules::Numbers)
            return &counts.halvo[std::size_t(halvo)];
        if (ternal >= 0 && ternal < PresenceRules::Numbers)
            return &counts.ternal[std::size_t(ternal)];
        return nullptr;
    }
    // The combo product also needs the matching interface number, so its other interfaces are not
    // counted as further bridges.
    if (info.vendor_id == ZarnelConfig::bridgeVendorId
        && (info.product_id == ZarnelConfig::bridgeProductId
            || (info.product_id == ZarnelConfig::bridgeComboProductId
                && info.interface_number == ZarnelConfig::bridgeComboInterface)))
        return &counts.bridges;
    return nullptr;
}

} // namespace

PresenceRules::UsbCounts ScanUSB::countAll()
{
    PresenceRules::UsbCounts counts;
    hid_device_info* list = nullptr;
    {
        std::lock_guard<std::mutex> lock(hidApiLock());
        list = hid_enumerate(0, 0);
    }
    // Interfaces examined per id pair: the first MaxInterfaces of each.
    QHash<quint32, int> examined;
    for (hid_device_info* info = list; info; info = info->next) {
        int* counter = counterOf(counts, *info);
        if (!counter || !info->path)
            continue;
        // The key packs both ids into 32 bits: 0x3A17 and 0x1FA5 give 0x3A171FA5. A new pair
        // starts at 0, so the values 0 to 49 pass and the 51st interface is skipped, whether or
        // not the earlier ones opened.
        int& seen = examined[(quint32(info->vendor_id) << 16) | info->product_id];
        if (seen++ >= MaxInterfaces)
            continue;
        // Rights are asked about only after a failed open; an interface that fails for another
        // reason, such as having just been unplugged, raises neither count.
        if (opensForReadWrite(info->path))
            ++*counter;
        else if (DeviceAccess::refused(info->path)) {
            ++counts.refused;
            qCWarning(lcApp, "controller %04x:%04x at %s is present, but this user may not open it: install the "
                             "device-access rules (README, \"Device access\")",
                      info->vendor_id, info->product_id, info->path);
        }
    }
    // The path strings belong to this list, so it is freed after the last open and log line.
    hid_free_enumeration(list);
    return counts;
}
