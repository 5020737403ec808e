#include "socketclienthelper.h"

#include "socketowner.h"

#include "settings/logcategories.h"

#include <QTcpSocket>

#include <atomic>

#include <unistd.h>


namespace {
std::atomic<quint16> configuredPort{Config::companionPort};
} // namespace

quint16 SocketClientHelper::companionPort()
{
    return configuredPort;
}

void SocketClientHelper::setCompanionPort(quint16 port)
{
    configuredPort = port;
}

SocketClientHelper::SocketClientHelper(QObject* parent, quint16 port)
    : QThread(parent), m_socket(new QTcpSocket(this)), m_port(port ? port : companionPort())
{
    connect(m_socket, &QTcpSocket::readyRead, this, &SocketClientHelper::slotReadyRead);
    connect(m_socket, &QTcpSocket::connected, this, &SocketClientHelper::slotConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &SocketClientHelper::slotDisConnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &SocketClientHelper::reportError);
    // The socket never holds more than one record's worth of unread bytes.
    m_socket->setReadBufferSize(MaxRecordSize + 1);
    connectToCompanion();
}

void SocketClientHelper::connectToCompanion()
{
    m_peerTrusted = false;
    m_recordLength = 0;
    m_socket->connectToHost(QString::fromLatin1(Config::loopbackAddress), m_port, QIODevice::ReadWrite,
                            QAbstractSocket::AnyIPProtocol);
}

void SocketClientHelper::testSendCommand(const QString& text)
{
    qCDebug(lcApp) << "sendCommand----GetCurrentThreadId():" << QThread::currentThreadId();
    // Only this client's own socket tells whether the record can go out now.
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        qCDebug(lcApp) << "sendCommand:::::true::::" << text.size() << "characters";
        m_socket->write(text.toLocal8Bit());
        return;
    }
    qCDebug(lcApp) << "sendCommand:::::false";
    // The record waits until the connection is made and is dropped if it fails.
    if (m_pending.size() + text.size() > MaxRecordSize) {
        qCWarning(lcApp) << "companion application: records waiting for the connection dropped";
        m_pending.clear();
    }
    m_pending += text.toLocal8Bit();
    if (m_socket->state() == QAbstractSocket::ClosingState)
        m_socket->abort();
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        connectToCompanion();
}

void SocketClientHelper::slotReadyRead()
{
    if (!m_peerTrusted) {
        m_socket->readAll();
        return;
    }
    QByteArray bytes = m_socket->readAll();
    // A record runs to its "&"; one longer than MaxRecordSize ends the connection.
    const int lastEnd = bytes.lastIndexOf('&');
    const qint64 firstLength = m_recordLength + (lastEnd < 0 ? bytes.size() : bytes.indexOf('&'));
    m_recordLength = lastEnd < 0 ? m_recordLength + bytes.size() : bytes.size() - lastEnd - 1;
    if (firstLength > MaxRecordSize || m_recordLength > MaxRecordSize) {
        qCWarning(lcApp) << "companion application sent a record over" << MaxRecordSize << "bytes; connection dropped";
        m_socket->abort();
        return;
    }
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    const QString text = QString::fromLocal8Bit(bytes);
    // Lengths only: the peer's bytes are not logged.
    qCDebug(lcApp) << "Socket:data" << bytes.size() << "bytes";

    const QStringList records = text.split('&');
    qCDebug(lcApp) << "strlist.count():" << records.count();
    const QString powerName = records.first().split('!').first();

    if (powerName == QLatin1String("VoRivaz"))
        emit sendPowerType(1);
    else if (powerName == QLatin1String("DeZuroz_12OZE"))
        emit sendPowerType(2);
}

void SocketClientHelper::slotConnected()
{
    qCDebug(lcApp) << "slotConnected";
    // Another user of this computer may listen on the port first: only a
    // peer running under this user gets the records or is heard.
    const long owner = SocketOwner::ownerOfServer(m_socket->peerPort(), m_socket->localPort());
    if (owner != long(::getuid())) {
        qCWarning(lcApp) << "companion port" << m_port << "is served by user" << owner
                         << "rather than this user; connection dropped";
        m_pending.clear();
        m_socket->abort();
        return;
    }
    m_peerTrusted = true;
    if (!m_pending.isEmpty()) {
        m_socket->write(m_pending);
        m_pending.clear();
    }
}

void SocketClientHelper::slotDisConnected()
{
    qCDebug(lcApp) << "slotDisConnected";
}

void SocketClientHelper::reportError()
{
    // Records wait only while a connection is being made: an error then means it failed.
    const bool dropped = !m_pending.isEmpty() && m_socket->state() != QAbstractSocket::ConnectedState;
    const QString text = m_socket->errorString() + (dropped ? " (status records dropped)" : "");
    // Without the companion application, the usual case, every record is
    // refused: a debug line only.
    if (m_socket->error() == QAbstractSocket::ConnectionRefusedError)
        qCDebug(lcApp).noquote() << "Companion application connection:" << text;
    else
        qCInfo(lcApp).noquote() << "Companion application connection:" << text;
    if (dropped)
        m_pending.clear();
}
