/*
 * Turns a device name into an open HID record. The number in the name picks a matching interface
 * from hidapi's list, and the open-path table refuses one that is already open. The program's
 * hidapi lock, when installed, is taken first and held until the function returns, covering both
 * the enumeration and the open.
 */
#include "hidbridge.h"

#include "openpathtable.h"
#include "platform.h"
#include "zarnelconfig.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <mutex>

namespace zarnel {

namespace {
constexpr const char* hidPrefix = "zr_hid";
constexpr std::size_t hidPrefixLength = 6;
constexpr std::size_t minimumHidNameLength = 7;
}

int HidBridge::deviceNumber(const char* name)
{
    if (!name || std::strlen(name) < minimumHidNameLength || strncasecmp(name, hidPrefix, hidPrefixLength) != 0)
        return 0;
    // Read like atoi, kept to one byte.
    const char* p = name + hidPrefixLength;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    unsigned value = 0;
    // Reducing at every digit gives the same result as reducing at the end, without overflow. So
    // "zr_hid257" yields 1, "zr_hid-1" yields 255 and "zr_hid256" yields 0, which openHidDevice
    // rejects.
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        value = (value * 10 + unsigned(*p - '0')) % 256;
    return int(negative ? (256 - value) % 256 : value);
}

bool HidBridge::matches(const hid_device_info& info)
{
    using namespace ZarnelConfig;
    if (info.vendor_id != bridgeVendorId)
        return false;
    // The combo product matches on a single interface only, so its other interfaces do not use up
    // numbers.
    return info.product_id == bridgeProductId
           || (info.product_id == bridgeComboProductId && info.interface_number == bridgeComboInterface);
}

std::shared_ptr<ZR_DEVICE> HidBridge::openHidDevice(const char* name)
{
    const int wanted = deviceNumber(name);
    if (wanted == 0)
        return nullptr;

    std::unique_lock<std::mutex> hidApi;
    if (std::mutex* lock = hidApiLock())
        hidApi = std::unique_lock<std::mutex>(*lock);
    std::string path;
    hid_device_info* list = hid_enumerate(ZarnelConfig::bridgeVendorId, 0);
    int count = 0;
    for (const hid_device_info* info = list; info; info = info->next) {
        if (info->path && matches(*info) && ++count == wanted) {
            // The path is copied because the list that owns it is freed before the open.
            path = info->path;
            break;
        }
    }
    hid_free_enumeration(list);
    if (path.empty())
        return nullptr;

    static std::mutex opening;  // the check and the record of an open path go together
    std::lock_guard<std::mutex> guard(opening);
    OpenPathTable& paths = OpenPathTable::instance();
    if (paths.isPathOpen(path))
        return nullptr;
    hid_device* device = hid_open_path(path.c_str());
    if (!device)
        return nullptr;
    // Recorded only after a successful open, so a failed attempt does not block the path for the
    // next one.
    paths.setPathOpen(path, true);

    auto record = std::make_shared<ZR_DEVICE>();
    record->kind = ZR_DEVICE::kindHid;
    record->device = device;
    record->devicePath = path;
    return record;
}

} // namespace zarnel
