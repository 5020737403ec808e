#pragma once
// Reports as QByteArray, so that QCOMPARE shows the bytes on a mismatch.

#include "simusb.h"

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <string>

inline QByteArray toArray(const simusb::Bytes& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
}

// A 65-byte report: the given leading bytes, the rest zero.
inline QByteArray reportOf(std::initializer_list<int> head)
{
    return toArray(simusb::report(head));
}

// Every report written to a device, in order.
inline QList<QByteArray> writtenTo(const std::string& path)
{
    QList<QByteArray> out;
    for (const auto& w : simusb::writesTo(path))
        out.append(toArray(w.data));
    return out;
}
