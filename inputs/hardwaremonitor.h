#pragma once
// The hardware monitor the CPU-temperature reader asks: numbered sensors
// (chips), each with up to 64 readings per kind, every reading with its
// label. The program reads hwmon in sysfs (SysfsHardwareMonitor); tests hand
// in a scripted monitor.

#include <QString>

class HardwareMonitor
{
public:
    enum Kind { Temperature, Voltage, Fan, Current, Power, Clock, Usage, KindCount };
    static constexpr int ReadingsPerKind = 64;
    // A reading of either value means "no reading".
    static constexpr double NoReading = 0.0;
    static constexpr double Invalid = -9999.0;

    virtual ~HardwareMonitor() = default;

    // The number of sensors; looks for them again.
    virtual int sensorCount() = 0;
    // Chooses the sensor whose readings follow.
    virtual void selectSensor(int sensor) = 0;
    virtual QString sensorName(int sensor) = 0;
    // Reading `index` (0..63) of a kind of the sensor and its label; 0.0 when
    // there is none. Temperatures in degrees Celsius, voltages in volts, fans
    // in turns per minute, currents in amperes, power in watts, clocks in MHz.
    virtual double reading(Kind kind, int sensor, int index, QString& label) = 0;
};
