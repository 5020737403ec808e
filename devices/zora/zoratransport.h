#pragma once
// What the Zora service asks of the link that reaches one kind of box: a
// Zora controller on USB HID, or a controller behind a bridge chip. The
// service keeps the box records and decides what a port should show or how
// fast its fan should turn; the link knows how that reaches the box. Every
// call runs in the service's thread and returns without waiting on a device.

#include "thermalcolor.h"

#include <QString>

class ZoraTransport
{
public:
    virtual ~ZoraTransport() = default;

    // The box type (settings/types.h) of the boxes this link reaches.
    virtual int boxType() const = 0;
    // Ports of a box on this link.
    virtual int portCount() const = 0;
    // Whether the box is reached now (a controller on USB HID only while its
    // handshake holds).
    virtual bool serves(int box) const = 0;

    // The port's light mode, or its dark frame when its LEDs are off.
    virtual void showPortLight(int box, int port) = 0;
    // Every port's own colours as a still frame.
    virtual void showFullLight(int box) = 0;
    // The Thermal colour of a port.
    virtual void showThermalColor(int box, int port, RgbColor color) = 0;

    // The stored duty of a port that does not follow the temperature.
    virtual void restoreDuty(int box, int port) = 0;
    // The fixed duty of fan-speed number `number` (0..10), of speed level
    // `level` (0..100), or of the port's stored number when the port leaves
    // temperature control.
    virtual void setSpeedNumber(int box, int port, int number) = 0;
    virtual void setSpeedLevel(int box, int port, int level) = 0;
    virtual void leaveTemperatureControl(int box, int port) = 0;
    // The duty of a port under temperature control for a CPU temperature.
    virtual void followTemperature(int box, int port, int temperature) = 0;

    // The box keeps the settings it was given as its own.
    virtual void storeSettings(int box) = 0;
    // Firmware text of the box; "0" when it has none to tell.
    virtual QString firmware(int box) = 0;
};
