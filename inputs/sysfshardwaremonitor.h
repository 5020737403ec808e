#pragma once
// The hardware monitor of Linux: every hwmon chip and every thermal zone
// under the sysfs root is a sensor. Readings come from the chip's
// `<kind><n>_input` files in the order of n, labelled from `<kind><n>_label`;
// the CPU temperature labels of the usual drivers are given the names the
// reader looks for ("Package id 0" is "CPU Package", "Core 3" is "Core #3",
// "Tctl" and "Tdie" are "CPU").

#include "hardwaremonitor.h"

#include <QStringList>
#include <QVector>

class SysfsHardwareMonitor : public HardwareMonitor
{
public:
    explicit SysfsHardwareMonitor(QString root = QStringLiteral("/sys"));

    int sensorCount() override;
    void selectSensor(int sensor) override;
    QString sensorName(int sensor) override;
    double reading(Kind kind, int sensor, int index, QString& label) override;

    // The label a reader is shown for a temperature of `chip` with the raw
    // label `raw` (empty when the chip gives none) and file number `n`.
    static QString temperatureLabel(const QString& chip, const QString& raw, int n);

private:
    struct Sensor {
        QString dir;
        QString name;
        bool zone = false;                       // a thermal zone: one temperature
        QVector<int> numbers[KindCount];         // file numbers per kind, ascending
        QList<QByteArray> inputs[KindCount];     // their input files
        QStringList labels[KindCount];           // and labels, read once per scan
    };

    void scanKinds(Sensor& s) const;

    QString m_root;
    bool m_scanned = false;
    QStringList m_chips;
    QStringList m_zones;
    QVector<Sensor> m_sensors;
};
