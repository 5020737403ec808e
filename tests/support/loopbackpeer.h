#pragma once
// Reading what a client under test wrote to a loopback listener.

#include <QByteArray>
#include <QTcpSocket>
#include <QtTest>

// Reads from the peer until `size` bytes have arrived or five seconds passed.
inline QByteArray readAtLeast(QTcpSocket* peer, int size)
{
    QByteArray received;
    const bool complete = QTest::qWaitFor(
        [&] {
            received += peer->readAll();
            return received.size() >= size;
        },
        5000);
    if (!complete)
        qWarning() << "Only" << received.size() << "of" << size << "bytes arrived";
    return received;
}
