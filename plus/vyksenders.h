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

} // namespace VykSenders
