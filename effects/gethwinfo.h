#pragma once
// The CPU-temperature reader. Each start() runs one read in the reader's own
// thread and reports it with done(); scanComputer() lists every sensor
// reading. Until a hardware monitor is wired in, a read reports nothing.

#include <QStringList>
#include <QThread>

class GetHWiNFO : public QThread
{
    Q_OBJECT

public:
    explicit GetHWiNFO(QObject* parent = nullptr);
    ~GetHWiNFO() override;

    void scanComputer();

signals:
    void done(int temperature);
    void doneScanComputer(QStringList lines);

protected:
    void run() override;
};
