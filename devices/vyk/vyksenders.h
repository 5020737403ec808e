#pragma once
// The frames of the Vyk controllers' commands and what their replies carry,
// as plain functions: every frame starts with the header of VykFrame (26 4A
// 20, box + 9, command byte) in a zero-filled buffer. Values are clamped or
// cut to their byte where they reach the frame.

#include <QByteArray>
#include <QString>

class HalvoDezuFan;

namespace VykSenders {

constexpr int ReadSpeeds = 0x5A;
constexpr int SetDuty = 0x5B;
constexpr int Save = 0x5C;
constexpr int ReadFirmware = 0x5D;
constexpr int TurnOn = 0x5E;
// The lowest duty a fan (device type 0) is given.
constexpr int MinimumFanDuty = 23;

// Header and command byte, then the parameter bytes.
QByteArray command(int box, int commandByte, const QByteArray& parameters = QByteArray());

QByteArray readSpeeds(int box);
// A duty of 0..100 percent; a fan port (device type 0) gets at least
// MinimumFanDuty. A port outside 0..2 is addressed as port 0.
QByteArray setDuty(int box, int port, int duty, int fanType);
QByteArray save(int box);
QByteArray readFirmware(int box);
QByteArray turnOn(int box, int port);
// A still 12-LED frame with all LEDs dark.
QByteArray turnOff(int box, int port);
// A still 12-LED frame with all LEDs in one colour at full brightness.
QByteArray temperature(int box, int port, int red, int green, int blue);

// Revolutions per minute of port 0..2 from a speed reply's data: a 16-bit
// period per port, high byte first; 0 when the period is 0 or missing.
int speedOfPort(const QByteArray& replyData, int port);
// "a.b.c" from the two version bytes of a firmware reply; "0" when the reply
// holds fewer than two bytes.
QString firmwareText(const QByteArray& replyData);

// ---- Light modes and effects: a 12-LED frame (0x20 OR the port mask, 54
// bytes) or a 9-LED frame (0x10 OR the port mask, 42 bytes), mode byte, then
// red, green, blue and brightness 0..100 per LED.

// Mode code of a light mode in the mode byte; a copied Copy Color gives 0x70.
int modeCode(int lightMode);
// The port's mode frame: mode code OR the light speed (0..3) times 4. A port
// in Ripple lights LED 0 alone, in its single colour.
QByteArray ledMode(int box, int port, const HalvoDezuFan& f, int code, int leds);

// The series settings the meteor effects draw from: a colour mode and 13
// colours (twelve LEDs, then the single colour).
struct Series {
    int colorMode;
    const int* red;
    const int* green;
    const int* blue;
};
// A meteor point: head, first tail, second tail. Box is not compared.
struct MeteorPoint {
    int box;
    int port;
    int led;
};

QByteArray meteor(int box, int port, int fanType, const Series& series, const MeteorPoint* points, int leds);
QByteArray blackMeteor(int box, int port, int fanType, const Series& series, const MeteorPoint* points,
                       int leds);
// A 12-LED frame with the cross at `position` (12 positions, or 9 when
// `nine`); empty when the position lies outside the port's LEDs.
QByteArray cross(int box, int port, const HalvoDezuFan& f, int position, bool nine);
// Twelve LEDs from the port's seven aurora steps of three 35-entry tables
// (port p at 7p..7p + 6); empty for a port outside 0..4.
QByteArray aurora(int box, int port, const int* first, const int* second, const int* third);

// Sound-driven frames from a level of 0..100.
QByteArray musicLight(int box, int port, const HalvoDezuFan& f, int level, int leds);
QByteArray musicLevelBar(int box, int port, const HalvoDezuFan& f, int level, int leds);
QByteArray musicWater(int box, int port, const HalvoDezuFan& f, int level);
QByteArray musicWater9(int box, int port, const HalvoDezuFan& f, int level);

} // namespace VykSenders
