/*
 * Runs temperature passes in this thread object and full scans in a second thread, and reports
 * both by signal. m_lock keeps the two, and a change of monitor, apart.
 */
#include "gethwinfo.h"

#include "cputemperature.h"
#include "sysfshardwaremonitor.h"

#include "settings/logcategories.h"

#include <QMutexLocker>

GetHWiNFO::GetHWiNFO(QObject* parent)
    : GetHWiNFO(std::make_unique<SysfsHardwareMonitor>(), parent)
{
}

GetHWiNFO::GetHWiNFO(std::unique_ptr<HardwareMonitor> monitor, QObject* parent)
    : QThread(parent)
    , m_monitor(std::move(monitor))
{
    qCDebug(lcEffects) << "setupHWiNFO";
}

// A pass or scan still running finishes before the object goes.
GetHWiNFO::~GetHWiNFO()
{
    // Both threads use m_lock and m_monitor, so they must end before the members are destroyed.
    wait();
    if (m_scan) {
        m_scan->wait();
        delete m_scan;
    }
}

void GetHWiNFO::setMonitor(std::unique_ptr<HardwareMonitor> monitor)
{
    QMutexLocker lock(&m_lock);
    m_monitor = std::move(monitor);
}

void GetHWiNFO::scanComputer()
{
    if (m_scan) {
        if (m_scan->isRunning())
            return;
        // A finished scan's thread object stays until the next scan or the destructor deletes it.
        delete m_scan;
    }
    m_scan = QThread::create([this] {
        QStringList lines;
        {
            QMutexLocker lock(&m_lock);
            if (m_monitor)
                lines = CpuTemperature::scan(*m_monitor);
        }
        // Emitted after the lock is released, so a directly connected slot may call setMonitor
        // without deadlock.
        emit doneScanComputer(lines);
    });
    m_scan->start();
}

void GetHWiNFO::run()
{
    // Stays 0 when there is no monitor; done is emitted all the same.
    int temperature = 0;
    {
        QMutexLocker lock(&m_lock);
        if (m_monitor)
            temperature = CpuTemperature::hottest(*m_monitor);
    }
    qCDebug(lcEffects) << "CPU temperature" << temperature;
    emit done(temperature);
}
