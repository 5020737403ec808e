#pragma once
// The process's resident memory, as the kernel tells it.

#include <QByteArray>
#include <QFile>
#include <QString>

// Kibibytes of VmRSS; 0 when /proc cannot be read.
inline long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}
