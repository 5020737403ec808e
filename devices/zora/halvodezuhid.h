#pragma once
// The USB HID link of the Zora controllers: report layout, the process-wide
// table of sixteen controller states and the reply parsing. All operations are
// static; the table lives from program start to exit.

#include "settings/controllerlink.h"
#include "settings/types.h"

#include <QString>

#include <atomic>

class HalvoDezuHid
{
public:
    static constexpr int ReportSize = 65;        // report id 0 followed by 64 bytes
    static constexpr int ReplySize = 64;
    static constexpr int SpeedReplySize = 65;
    // Upper bound of every wait for a controller's reply; a time-out counts as
    // "no reply". Short enough that start-up against a controller that never
    // answers stays well under a second.
    static constexpr int ReplyTimeoutMs = 100;
    static constexpr int FrameHeaderSize = 5;     // 00 32 52 port mode
    // Brightness of a frame sent as it is.
    static constexpr float FullBrightness[DezuLedCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    struct PortState {
        // Last fan speed read; 1 until the first reply, so an unread port
        // counts as turning. Written by the worker thread, read by the GUI.
        std::atomic<int> rpm{1};
    };

    using ControllerState = ControllerLinkEntry<DezuPortCount, PortState>;

    // Entry of box index n (0..15); null for an index outside the table.
    static ControllerState* controller(int n);

    // Opens controller n + 1 on the link's own handle (closing the handle it
    // replaces), handshakes and, when asked, reads the firmware version.
    static bool open(int n, bool readFirmware = true);
    // Closes the link's handle of box n; the stored speeds and firmware stay.
    static void close(int n);
    // Closes the link's handle of box n and puts its speeds and firmware back
    // to their start values.
    static void resetState(int n);
    // Asks for the firmware version and waits (bounded) for its reply; other
    // replies that arrive first are passed over.
    static void readFirmwareVersion(int n);
    static void sendLedFrame(int n, int p, const int* red, const int* green, const int* blue,
                             const float* brightness);
    // Set-duty report; the duty is clamped to 0..100.
    static void setFanSpeed(int n, int p, int duty);
    static void queryFanSpeed(int n, int p);
    static int sendPresetWheel(int n, int p);
    static int fanRpm(int n, int p);
    static QString firmwareVersionText(int n);
    // Reads a speed reply (33 51 port x x low high): the port index 0..4 and
    // the rpm. False for any other reply; a short one is logged.
    static bool speedReply(const unsigned char* reply, int length, int* port, int* rpm);
    // Stores the rpm of a speed reply for box n.
    static void parseSpeedReply(const unsigned char* reply, int length, int n);

    // Writes a 65-byte report on a handle and waits (bounded) for the reply,
    // which is not examined. The write result; no read after a failed write.
    static int writeAndWait(hid_device* handle, const unsigned char* report);
    // Writes the handshake 00 FE 33 on a handle and takes its reply, which is
    // not examined, only if it is already there: the caller never waits on
    // the controller. True when the write did not fail.
    static bool handshake(hid_device* handle);
    // Fills a 65-byte LED frame: 00 32 52 p+1 18, then twelve G, R, B triplets
    // of colour x brightness, truncated and clamped to 0..255.
    static void buildLedFrame(unsigned char* report, int p, const int* red, const int* green, const int* blue,
                              const float* brightness);
    // Fills a 65-byte fixed-speed report: 00 32 51 p+1 02 00, then the speed
    // (clamped to 0..0xFFFF) low byte first; the fan keeps it until told
    // otherwise.
    static void buildFixedSpeed(unsigned char* report, int p, int speed);
};

// Colour x brightness, truncated toward zero; NaN gives 0 and a product
// beyond the int range is clamped.
int scaledColour(int colour, float brightness);
// A colour of any size as the byte of a report: 0..255, clamped.
unsigned char colourByte(int colour);
// A wide text whose first character is a separator, followed by up to four
// upper-case hexadecimal digits (" 00FF" is 255; lower-case letters count 0).
int hexTextToInt(const QString& text);
// Writes 2 x count upper-case hexadecimal characters and a terminating zero.
void bytesToHexText(char* out, const unsigned char* bytes, int count);
// The first four characters read as hexadecimal digits; others are skipped.
int hexWordToInt(const QString& text);
