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
    // Port of the companion application that clients created without one
    // connect to; tests point it at a listener of their own.
    static quint16 companionPort;

    // Starts connecting to the companion application on the loopback
    // address at once; tests may name another port.
    explicit SocketClientHelper(QObject* parent = nullptr, quint16 port = companionPort);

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
};
