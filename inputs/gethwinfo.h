#pragma once
// The CPU-temperature reader. Each start() runs one temperature pass in the
// reader's own thread and reports it with done(); scanComputer() lists every
// sensor reading in a thread of its own and reports it with
// doneScanComputer(). A pass and a scan never use the monitor at once.

#include <QMutex>
#include <QStringList>
#include <QThread>

#include <memory>

class HardwareMonitor;

class GetHWiNFO : public QThread
{
    Q_OBJECT

public:
    // Reads hwmon under /sys.
    explicit GetHWiNFO(QObject* parent = nullptr);
    GetHWiNFO(std::unique_ptr<HardwareMonitor> monitor, QObject* parent = nullptr);
    ~GetHWiNFO() override;

    // Replaces the monitor; waits for a pass or scan that uses the old one.
    void setMonitor(std::unique_ptr<HardwareMonitor> monitor);

    // Starts a scan unless one is running; returns at once.
    void scanComputer();

signals:
    void done(int temperature);
    void doneScanComputer(QStringList lines);

protected:
    void run() override;

private:
    QMutex m_lock;   // guards the monitor
    std::unique_ptr<HardwareMonitor> m_monitor;
    QThread* m_scan = nullptr;
};
