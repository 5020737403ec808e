/*
 * Opens a HID device by its ids, and by interface if one is given, then passes reports to hidapi
 * in the form its calls expect. Without a handle the calls return -1 before they reach hidapi;
 * close and a failed open both lead back to that state.
 */
#include "hidlink.h"

#include "settings/hidapilock.h"
#include "settings/logcategories.h"

#include <hidapi.h>

#include <QDebug>

#include <algorithm>
#include <mutex>
#include <string>

HidLink::~HidLink()
{
    close();
}

bool HidLink::open(std::uint16_t vendorId, std::uint16_t productId, int interfaceNumber)
{
    close();
    hid_device* handle = nullptr;
    {
        // hid_init and the enumeration work on state shared by the whole process, so one lock
        // covers everything from there to the opened handle.
        std::lock_guard<std::mutex> lock(hidApiLock());
        hid_init();
        if (interfaceNumber < 0) {
            handle = hid_open(vendorId, productId, nullptr);
        } else {
            std::string path;
            hid_device_info* list = hid_enumerate(vendorId, productId);
            for (hid_device_info* i = list; i; i = i->next) {
                if (i->interface_number == interfaceNumber && i->path) {
                    // The path belongs to the list, so it is copied before the list is freed.
                    path = i->path;
                    break;
                }
            }
            hid_free_enumeration(list);
            if (!path.empty())
                handle = hid_open_path(path.c_str());
        }
    }
    m_handle = handle;
    if (!handle)
        qCDebug(lcPeripherals, "no device %04x:%04x interface %d", vendorId, productId, interfaceNumber);
    return handle != nullptr;
}

void HidLink::close()
{
    if (m_handle)
        hid_close(m_handle);
    m_handle = nullptr;
}

int HidLink::write(const Bytes& report)
{
    if (!m_handle || report.empty())
        return -1;
    return hid_write(m_handle, report.data(), report.size());
}

int HidLink::setReport(int wValue, const Bytes& data)
{
    if (!m_handle || data.empty())
        return -1;
    // 0x0300 splits into type 3, a feature report, and id 0.
    const int type = (wValue >> 8) & 0xFF;
    const int id = wValue & 0xFF;
    // A numbered report must already start with its id, as nothing is put in front of it below.
    if (id != 0 && data.front() != id) {
        qCWarning(lcPeripherals, "report %02x: data starts with %02x", id, data.front());
        return -1;
    }
    // hidapi takes the report id as the first byte; for unnumbered reports
    // (id 0) that byte is 0 and does not go on the wire.
    Bytes report(data.size() + (id == 0 ? 1 : 0), 0);
    // Aligned to the end: eight bytes with id 0 fill places 1 to 8 of nine and leave the zero in
    // front; with another id the copy starts at place 0.
    std::copy(data.begin(), data.end(), report.end() - std::ptrdiff_t(data.size()));
    if (type == 3)
        return hid_send_feature_report(m_handle, report.data(), report.size());
    if (type == 2)
        return hid_write(m_handle, report.data(), report.size());
    qCWarning(lcPeripherals, "report type %d is not sent", type);
    return -1;
}

int HidLink::read(std::uint8_t* buffer, int length, int timeoutMs)
{
    if (!m_handle || !buffer || length <= 0)
        return -1;
    return hid_read_timeout(m_handle, buffer, std::size_t(length), timeoutMs);
}
