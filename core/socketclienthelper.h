#pragma once
// Client of the power-supply companion application on this computer. The
// controller services send it their lighting status records; its reply tells
// which kind of power supply it drives.

#include "settings/config.h"

#include <QByteArray>
#include <QThread>

class QTcpSocket;

class SocketClientHelper : public QThread
{
    Q_OBJECT

public:
    // A record (up to its "&") longer than this ends the connection.
    static constexpr qint64 MaxRecordSize = 64 * 1024;

    // Starts connecting to the companion application on the loopback
    // address at once: on `port`, or on companionPort() when it is 0.
    explicit SocketClientHelper(QObject* parent = nullptr, quint16 port = 0);

    // The one place that names the companion's port for every client made
    // without one; tests point it at a port of their own.
    static quint16 companionPort();
    static void setCompanionPort(quint16 port);

public slots:
    // Writes a finished record as it is. When this client's socket is not
    // connected it first starts a new connection; the record waits in the
    // socket until the connection is made and is dropped if it fails.
    void testSendCommand(const QString& text);

    void slotReadyRead();
    void slotConnected();
    void slotDisConnected();

signals:
    // 1 for "VoRivaz", 2 for "DeZuroz_12OZE".
    void sendPowerType(int type);

private:
    void connectToCompanion();
    void reportError();

    QTcpSocket* m_socket;
    quint16 m_port;
    QByteArray m_pending; // records waiting for the connection being made
    bool m_peerTrusted = false;   // the listening peer runs under this user
    qint64 m_recordLength = 0;    // bytes of the record being read so far
};
