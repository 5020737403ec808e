#pragma once
// The USB HID reports of the first-generation controllers: three fan ports,
// one colour and one duty per port. Stateless: every operation takes the
// box's handle (null while the box was never opened) and does nothing without
// one. Each request is a 65-byte report (report id 0 first); the answer is
// read into the same buffer, so bytes the answer does not cover keep the
// request's values. Every read is bounded by ReplyTimeoutMs.

#include <QString>

struct hid_device_;
typedef struct hid_device_ hid_device;

class HalvoHid
{
public:
    static constexpr int ReportSize = 65;
    static constexpr int ReplySize = 64;
    static constexpr int FanCount = 3;
    // Upper bound of every wait for an answer; a time-out counts as no answer.
    static constexpr int ReplyTimeoutMs = 100;
    // Speed answer: 33 51 port x x low high.
    static constexpr int SpeedReplySize = 7;
    // Firmware answer: 33 50 major minor patch.
    static constexpr int FirmwareReplySize = 5;

    enum LedMode { LedStatic = 0, LedCycle = 1, LedBlink = 2 };

    // Opens the controller of box index `box` (product id base + box); null
    // when it is missing.
    static hid_device* open(int box);
    // Writes the handshake 00 FE 33 and reads the answer (ignored). False,
    // with no read, when the write fails.
    static bool handshake(hid_device* handle);

    static void setFanDuty(hid_device* handle, int box, int fan, int duty);
    static void setFanLevel(hid_device* handle, int box, int fan, int level);
    static void sendLedStatic(hid_device* handle, int box, int fan, int red, int green, int blue, float brightness);
    static void sendLedCycle(hid_device* handle, int box, int fan);
    static void sendLedBlink(hid_device* handle, int box, int fan, int red, int green, int blue, float brightness);
    static void saveToDevice(hid_device* handle, int box);

    // The version "major.minor.patch" of an answer 33 50 major minor patch;
    // "0" without a handle or for any other answer.
    static QString readFirmwareVersion(hid_device* handle, int box);
    // Sends the speed query of a fan and reads the answer into `answer`
    // (ReportSize bytes). The number of bytes read; 0 on a time-out, negative
    // when the write or the read failed or there is no handle.
    static int querySpeed(hid_device* handle, int fan, unsigned char* answer);
    // Reads a speed answer: the fan index 0..2 from its port byte and the rpm
    // (high byte 6, low byte 5). False for a short answer, another command
    // or a port outside 1..3.
    static bool parseSpeedReply(const unsigned char* answer, int length, int* fan, int* rpm);

    // Duty percent of a speed level 0..5 (20 % a step); any other level 0.
    static int levelDuty(int level);
    // The colour (limited to 0..255) times the brightness (limited to 0..1,
    // NaN 0), truncated toward zero.
    static unsigned char colourByte(int colour, float brightness);

    // Writes a report and reads the answer into the same buffer (bounded).
    // The number of bytes read, 0 on a time-out, negative when the write or
    // the read failed.
    static int exchange(hid_device* handle, unsigned char* buffer);

private:
    static void sendLed(hid_device* handle, int box, int fan, LedMode mode, int red, int green, int blue,
                        float brightness);
};
