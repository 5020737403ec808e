#pragma once
// What the CPU-temperature reader makes of a hardware monitor: the highest
// temperature on a CPU label, and the text listing of every reading.

#include <QStringList>

class HardwareMonitor;

namespace CpuTemperature {

// Whether a temperature label names the CPU (exact, case included): "CPU",
// "CPU Package", "CPU 0".."CPU 7", "Core MAX", "Core #0".."Core #7",
// "Temperature 1".."Temperature 8".
bool isCpuLabel(const QString& label);

// The highest CPU temperature in whole degrees (truncated), 0 when none.
int hottest(HardwareMonitor& monitor);

// One line per sensor and one per valid reading, kind after kind.
QStringList scan(HardwareMonitor& monitor);

} // namespace CpuTemperature
