/*
 * Walks every sensor of a hardware monitor, either to find the hottest CPU temperature or to list
 * its valid readings as text. Both walks call sensorCount first, then select each sensor before
 * asking for its readings.
 */
#include "cputemperature.h"

#include "hardwaremonitor.h"

#include <QSet>

namespace CpuTemperature {

namespace {

bool valid(double v)
{
    return v != HardwareMonitor::NoReading && v != HardwareMonitor::Invalid;
}

const QSet<QString>& cpuLabels()
{
    // Built once on the first call, then only looked up; initialisation of a local static is
    // thread-safe.
    static const QSet<QString> labels = [] {
        QSet<QString> s{QStringLiteral("Core MAX"), QStringLiteral("CPU"), QStringLiteral("CPU Package")};
        for (int i = 0; i < 8; ++i) {
            s.insert(QStringLiteral("Core #%1").arg(i));
            s.insert(QStringLiteral("CPU %1").arg(i));
            s.insert(QStringLiteral("Temperature %1").arg(i + 1));
        }
        return s;
    }();
    return labels;
}

// Indexed by HardwareMonitor::Kind, so the order must follow that enum.
constexpr const char* Prefixes[HardwareMonitor::KindCount] = {
    "HWi32_GetTemperature:", "HWi32_GetVoltage:", "HWi32_GetFan:",  "HWi32_GetCurrent:",
    "HWi32_GetPower:",       "HWi32_GetClock:",   "HWi32_GetUsage:",
};

} // namespace

bool isCpuLabel(const QString& label)
{
    return cpuLabels().contains(label);
}

int hottest(HardwareMonitor& monitor)
{
    int best = 0;
    QString label;
    const int n = monitor.sensorCount();
    for (int s = 0; s < n; ++s) {
        monitor.selectSensor(s);
        for (int r = 0; r < HardwareMonitor::ReadingsPerKind; ++r) {
            const double v = monitor.reading(HardwareMonitor::Temperature, s, r, label);
            // The label belongs to the reading just made, so it is tested before the next call.
            // best holds whole degrees: after 45.2 it is 45, and 45.9 passes the test but stores
            // 45 again. Starting at 0 keeps temperatures below zero out.
            if (valid(v) && v > best && isCpuLabel(label))
                best = int(v);
        }
    }
    return best;
}

QStringList scan(HardwareMonitor& monitor)
{
    QStringList lines;
    QString label;
    const int n = monitor.sensorCount();
    for (int s = 0; s < n; ++s) {
        monitor.selectSensor(s);
        lines << QStringLiteral("------------HWi32_GetSensorName:") + monitor.sensorName(s) + QStringLiteral(" = ")
                     + QString::number(s) + QStringLiteral("----------------------");
        // Lists index by index: reading 0 of each kind, then reading 1, and so on.
        for (int r = 0; r < HardwareMonitor::ReadingsPerKind; ++r)
            for (int k = 0; k < HardwareMonitor::KindCount; ++k) {
                const double v = monitor.reading(HardwareMonitor::Kind(k), s, r, label);
                if (valid(v))
                    lines << QLatin1String(Prefixes[k]) + label + QStringLiteral(" = ") + QString::number(v, 'g', 6);
            }
    }
    return lines;
}

} // namespace CpuTemperature
