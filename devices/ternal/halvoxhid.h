#pragma once
// The USB HID link of the Ternal controllers: report layout, the paged LED
// frames, the process-wide table of sixteen controller states and the reply
// parsing. All operations are static; the table lives from program start to
// exit. Every operation after the opening takes the caller's handle (the box
// worker's own); the table's handle carries only the opening.

#include "settings/controllerlink.h"
#include "settings/types.h"

#include <QString>

#include <atomic>

class HalvoXHid
{
public:
    static constexpr int PortCount = 5;
    static constexpr int MaxLeds = 180;          // LEDs of the long fan type
    static constexpr int LedsPerPage = 19;
    static constexpr int PageCount = 10;         // pages of a 180-LED frame
    static constexpr int ReportSize = 65;        // report id 0 followed by 64 bytes
    static constexpr int ReplySize = 64;
    static constexpr int PageReplySize = 65;
    static constexpr int RawPageSize = 64;       // a raw page: no report id
    static constexpr int PageHeaderSize = 8;     // 00 32 52 p+1 24 fans page+1 00
    // Upper bound of every wait for a controller's reply; a time-out counts as
    // "no reply".
    static constexpr int ReplyTimeoutMs = 100;

    struct PortState {
        PortState();
        // The colours last given to setPortLeds; they go out held to 0..255.
        std::atomic<int> red[MaxLeds];
        std::atomic<int> green[MaxLeds];
        std::atomic<int> blue[MaxLeds];
        // Last fan speed read; 1 until the first reply, so an unread port
        // counts as turning.
        std::atomic<int> rpm{1};
    };

    using ControllerState = ControllerLinkEntry<PortCount, PortState>;

    // Resets the table; one instance is made at program start.
    HalvoXHid();

    // Entry of box index n (0..15); null for an index outside the table.
    static ControllerState* controller(int n);
    // Closes the table's handles and puts every entry back to its start values.
    static void resetTable();
    // Closes the link's handle of box n and clears its connected flag.
    static void close(int n);

    // Opens controller n + 1 on the link's own handle (closing the handle it
    // replaces) and handshakes: openDevice, then greet. The firmware version
    // is read later, by the box's worker (readFirmwareVersionOn).
    static bool open(int n);
    // Opens controller n + 1 for the link without writing to it; null when it
    // does not open (or n is outside the table).
    static hid_device* openDevice(int n);
    // Resets the ports of box n, puts `handle` (null too) in place of the
    // link's handle, closing the old one, and writes the handshake on it.
    // True, and the entry connected, when the write did not fail. The box's
    // worker calls it in its own thread: the greeting is a device write.
    static bool greet(int n, hid_device* handle);
    static void readFirmwareVersion(int n);
    static void readFirmwareVersionOn(hid_device* handle, int n);
    // Stores `count` colours of port p (at most 180) and writes the frame's
    // pages: count / 19 + 1 of them, with fans = count / 12.
    static void setPortLeds(hid_device* handle, int n, int p, int count, const int* red, const int* green,
                            const int* blue);
    static void sendLedPage(hid_device* handle, int n, int p, int fans, int page);
    static void setFanSpeed(hid_device* handle, int n, int p, int percent);
    static void queryFanSpeed(hid_device* handle, int n, int p);
    // The default-mode frame; written whether or not the entry is connected.
    // The write result.
    static int sendPortMode(hid_device* handle, int n, int p);
    static int fanRpm(int n, int p);
    static QString firmwareVersionText(int n);
    // Stores the rpm of a speed reply (33 51 port x x low high) for box n;
    // any other reply is ignored, a short one with a log line.
    static void parseSpeedReply(const unsigned char* reply, int length, int n);

    // One raw LED page of a 180-LED fan (64 bytes, no report id). It goes out
    // as an output report with report id 0 on the box's own handle, which the
    // kernel's HID driver hands to the controller's interrupt OUT endpoint as
    // exactly those 64 bytes. No reply is read. The write result.
    static int rawInterruptWrite(hid_device* handle, const unsigned char* page);
    // Reads, without waiting, up to `max` answers of box n that are already
    // there, so that answers to unread reports do not stand in for later
    // replies; a speed reply among them is stored as parseSpeedReply does.
    static void drainReplies(hid_device* handle, int n, int max);

    // Fills a 65-byte LED page of port p from the table entry of box n.
    static bool buildLedPage(unsigned char* report, int n, int p, int fans, int page);
    // Fills a 64-byte raw page of port p from 180 given colours.
    static void buildRawPage(unsigned char* page64, int p, int page, const int* red, const int* green,
                             const int* blue);
    // Indexes of the LEDs a page carries, in wire order; their number.
    static int pageLeds(int fans, int page, int* leds);
};
