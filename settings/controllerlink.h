#pragma once
// What the Zora and Ternal USB HID links share: the entry of one controller
// in a link's process-wide table (the link's own handle, the connected flag,
// the ports' records and the firmware version) and the table of sixteen such
// entries with the calls that do not depend on the family: the opening under
// the program's hidapi lock, the closing, the firmware text, the fan speed
// of a port and the reading of a speed reply (33 51 port x x low high).
// Header only: the links that include it compile against hidapi.

#include "hidapilock.h"
#include "types.h"

#include <hidapi.h>

#include <QLoggingCategory>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>

template <int PortCount, class Port>
struct ControllerLinkEntry {
    hid_device* handle = nullptr;             // the link's own handle
    std::atomic<bool> connected{false};       // handshake write did not fail
    Port ports[PortCount];
    std::atomic<int> firmwareMajor{0};
    std::atomic<int> firmwareMinor{0};
    std::atomic<int> firmwarePatch{0};

    // The version of a firmware reply 33 50 major minor patch of at least
    // five bytes.
    void storeFirmware(const unsigned char* reply)
    {
        firmwareMajor = reply[2];
        firmwareMinor = reply[3];
        firmwarePatch = reply[4];
    }
};

template <class Entry, int PortCount>
class ControllerLinkTable
{
public:
    using LogCategory = const QLoggingCategory& (*)();

    // Entry of box index n (0..15); null for an index outside the table.
    Entry* at(int n) { return n >= 0 && n < BoxCount ? &m_entries[n] : nullptr; }
    static bool validPort(int p) { return p >= 0 && p < PortCount; }

    // Opens the maker's product `productId` and puts the new handle (null
    // when it did not open) in place of the entry's old one, which is closed.
    static hid_device* reopen(Entry& c, std::uint16_t vendorId, std::uint16_t productId)
    {
        hid_device* handle = nullptr;
        {
            std::lock_guard<std::mutex> lock(hidApiLock());
            hid_init();
            handle = hid_open(vendorId, productId, nullptr);
        }
        if (c.handle)
            hid_close(c.handle);
        c.handle = handle;
        return handle;
    }

    // Closes the link's handle of box n and clears its connected flag.
    void close(int n)
    {
        Entry* c = at(n);
        if (!c)
            return;
        if (c->handle)
            hid_close(c->handle);
        c->handle = nullptr;
        c->connected = false;
    }

    int fanRpm(int n, int p)
    {
        Entry* c = at(n);
        return c && validPort(p) ? c->ports[p].rpm.load() : 0;
    }

    QString firmwareVersionText(int n)
    {
        Entry* c = at(n);
        if (!c)
            return QStringLiteral("0.0.0");
        return QString::asprintf("%d.%d.%d", c->firmwareMajor.load(), c->firmwareMinor.load(),
                                 c->firmwarePatch.load());
    }

    // The port index and rpm (high byte x 256 + low byte) of a speed reply;
    // false for any other reply or a port outside the link's, and for a
    // short one, which is logged under `link`.
    static bool speedReply(const unsigned char* reply, int length, int* port, int* rpm,
                           LogCategory category, const char* link)
    {
        if (!reply || length < 2 || reply[0] != 0x33 || reply[1] != 0x51)
            return false;
        if (length < 7) {
            qCWarning(category) << link << "link: short speed reply of" << length << "bytes ignored";
            return false;
        }
        if (reply[2] < 1 || reply[2] > PortCount)
            return false;
        *port = reply[2] - 1;
        *rpm = reply[6] * 256 + reply[5];
        return true;
    }

    // Stores the rpm of a speed reply for box n; any other reply is ignored.
    void parseSpeedReply(const unsigned char* reply, int length, int n, LogCategory category, const char* link)
    {
        Entry* c = at(n);
        int port = 0;
        int rpm = 0;
        if (c && speedReply(reply, length, &port, &rpm, category, link))
            c->ports[port].rpm = rpm;
    }

private:
    Entry m_entries[BoxCount];
};
