#pragma once
// Reading what a client under test wrote to a loopback listener; ending a
// test client's side of a connection right after its last write.

#include <QByteArray>
#include <QTcpSocket>
#include <QtTest>

#include <initializer_list>

#include <sys/socket.h>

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

// Rows "N, close" and "N, half-close" of a test that writes N records and
// then ends its side: columns "count" and "halfClose".
inline void addCloseRows(std::initializer_list<int> counts)
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("halfClose");
    for (const int count : counts)
        for (const bool half : {false, true})
            QTest::addRow("%d, %s", count, half ? "half-close" : "close") << count << half;
}

// Ends the client's side right after what it wrote: a close, or a shutdown
// of the write side as soon as the kernel holds every byte written.
inline bool endAfterWrite(QTcpSocket* client, bool halfClose)
{
    if (!halfClose) {
        client->close();
        return true;
    }
    client->flush();
    return QTest::qWaitFor([client] { return client->bytesToWrite() == 0; }, 10000)
        && ::shutdown(int(client->socketDescriptor()), SHUT_WR) == 0;
}
