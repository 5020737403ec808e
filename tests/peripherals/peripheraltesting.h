#pragma once
// Reports of the simulated peripherals as byte arrays, so that a mismatch
// shows the bytes.

#include "simperipherals.h"

#include <QByteArray>
#include <QList>

#include <initializer_list>

// `size` bytes: the given leading bytes, the rest zero.
inline QByteArray bytesOf(std::initializer_list<int> head, int size)
{
    QByteArray out(size, '\0');
    int i = 0;
    for (int v : head)
        out[i++] = char(v);
    return out;
}

inline QByteArray wireOf(const simusb::PeripheralReport& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.wire.data()), int(r.wire.size()));
}

// Every report on the wire, in order.
inline QList<QByteArray> wireOf(const simusb::SimPeripheral& device)
{
    QList<QByteArray> out;
    for (const auto& r : device.reports())
        out.append(wireOf(r));
    return out;
}
