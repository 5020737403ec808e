/*
 * Keeps a TCP connection to a companion application on the loopback address, sends it text records
 * and turns the name at the head of its reply into a power type. The constructor connects the
 * socket's signals before it starts the first attempt, so no result is missed. Records sent while
 * connected go straight to the socket; others collect in m_pending, which slotConnected writes out
 * and a failed attempt empties.
 */
#include "socketclienthelper.h"

#include "settings/logcategories.h"

#include <QTcpSocket>

#include <atomic>

namespace {
constexpr qint64 MaxReadSize = 8191;
}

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
    connectToCompanion();
}

void SocketClientHelper::connectToCompanion()
{
    m_socket->connectToHost(QString::fromLatin1(Config::loopbackAddress), m_port, QIODevice::ReadWrite,
                            QAbstractSocket::AnyIPProtocol);
}

void SocketClientHelper::testSendCommand(const QString& text)
{
    qCDebug(lcApp) << "sendCommand----GetCurrentThreadId():" << QThread::currentThreadId();
    // Only this client's own socket tells whether the record can go out now.
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        qCDebug(lcApp) << "sendCommand:::::true::::" << text;
        m_socket->write(text.toLocal8Bit());
        return;
    }
    qCDebug(lcApp) << "sendCommand:::::false";
    // The record waits until the connection is made and is dropped if it fails.
    m_pending += text.toLocal8Bit();
    // A closing socket cannot connect again yet; abort makes it unconnected at once, so the next
    // check starts a new attempt. While an attempt is already running neither check applies, and
    // the record joins those waiting for it.
    if (m_socket->state() == QAbstractSocket::ClosingState)
        m_socket->abort();
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        connectToCompanion();
}

void SocketClientHelper::slotReadyRead()
{
    QByteArray bytes = m_socket->read(MaxReadSize);
    // Text ends at the first zero byte, and what follows it in this read is dropped.
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    const QString text = QString::fromLocal8Bit(bytes);
    qCDebug(lcApp) << "Socket:data" << bytes;
    qCDebug(lcApp) << "BEFORE:" << text;

    const QStringList records = text.split('&');
    qCDebug(lcApp) << "strlist.count():" << records.count();
    // For "VoRivaz!5&x" the first record is "VoRivaz!5" and the name "VoRivaz", which emits 1.
    // Splitting empty text still gives one empty entry, so first() is valid; an unknown name emits
    // nothing.
    const QString powerName = records.first().split('!').first();
    qCDebug(lcApp) << "powerType:" << powerName;

    if (powerName == QLatin1String("VoRivaz"))
        emit sendPowerType(1);
    else if (powerName == QLatin1String("DeZuroz_12OZE"))
        emit sendPowerType(2);
}

void SocketClientHelper::slotConnected()
{
    qCDebug(lcApp) << "slotConnected";
    if (!m_pending.isEmpty()) {
        m_socket->write(m_pending);
        // Cleared after the write, so a later reconnect does not send the same records twice.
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
    qCInfo(lcApp).noquote() << "Companion application connection:"
                            << m_socket->errorString() + (dropped ? " (status records dropped)" : "");
    if (dropped)
        m_pending.clear();
}
