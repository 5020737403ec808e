/*
 * Serves mobile-application clients over TCP, starting to listen in the constructor, so a port
 * must be set before that. Each accepted client has an entry in m_clients, in order of arrival,
 * and a record stream in m_streams; newConnection adds both and forget removes both. readyRead
 * cuts the bytes into records for handleRecord, which answers a box query itself and emits
 * socketHelperSendData for a request. A receiver that calls sendToClient during that emit answers
 * the asking client; at other times the newest connected client gets the message.
 */
#include "sockethelper.h"

#include "base64text.h"
#include "remoterecord.h"

#include "settings/config.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>

namespace {

// Lies outside the range of a port, so that 0 can be set as a real value; listening on 0 lets the
// system choose a free port.
constexpr int NoPortSet = -1;
std::atomic<int> configuredPort{NoPortSet};

QByteArray framed(const QString& text)
{
    // The '&' is added after the encoding, so it stays readable as the end of the record.
    return toBase64String(text).toLatin1() + '&';
}

} // namespace

// A port set by setListenPort wins over the environment variable, and that over the configured
// default. A value of "70000" is a number but exceeds 65535, and "abc" is none, so both fall
// through to the default.
quint16 SocketHelper::listenPort()
{
    const int set = configuredPort;
    if (set != NoPortSet)
        return quint16(set);
    bool ok = false;
    const uint fromEnv = qEnvironmentVariable("PRISMORA_MOBILE_PORT").toUInt(&ok);
    if (ok && fromEnv <= 0xFFFF)
        return quint16(fromEnv);
    return Config::mobileServerPort;
}

void SocketHelper::setListenPort(quint16 port)
{
    configuredPort = port;
}

SocketHelper::SocketHelper(QObject* parent)
    : SocketHelper(MobileServerSettings::read(), parent)
{
}

SocketHelper::SocketHelper(const MobileServerSettings& settings, QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &SocketHelper::newConnection);
    listen(settings);
}

// Each failure is logged and leaves the server closed; callers learn of it through isListening or
// a serverPort of 0.
void SocketHelper::listen(const MobileServerSettings& settings)
{
    if (!settings.enabled) {
        qCInfo(lcApp) << "mobile-application server switched off in Device.ini";
        return;
    }
    const QHostAddress address = settings.listenAddress();
    if (address.isNull()) {
        qCWarning(lcApp) << "mobile-application server: bind address" << settings.bindAddress
                         << "is not an address; not listening";
        return;
    }
    const bool ok = m_server->listen(address, listenPort());
    qCInfo(lcApp) << "Listening:" << ok;
    if (!ok)
        qCWarning(lcApp) << "mobile-application server:" << m_server->errorString();
}

bool SocketHelper::isListening() const
{
    return m_server->isListening();
}

quint16 SocketHelper::serverPort() const
{
    return m_server->isListening() ? m_server->serverPort() : 0;
}

int SocketHelper::clientCount() const
{
    int n = 0;
    // An entry turns null when its socket is deleted, so the length of the list may exceed the
    // number of clients.
    for (const QPointer<QTcpSocket>& c : m_clients)
        if (c)
            ++n;
    return n;
}

void SocketHelper::setPasswordEnabled(bool enabled)
{
    m_passwordEnabled = enabled;
}

void SocketHelper::setPassword(const QString& pin)
{
    m_password = pin;
}

// The reply is built in advance, and a box query gets the last one built. This must be called
// again whenever the map changes.
void SocketHelper::setBoxNumResponse(const QString& map)
{
    m_boxMap = map;
    QJsonObject reply;
    reply.insert(QStringLiteral("ResType"), 10);
    reply.insert(QStringLiteral("BoxNumStr"), map);
    m_boxNumReply = framed(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Indented)));
}

// With the password "1234" the text ends in "!1234&", without it in the host name and '&'. It is
// built when a client connects, so a later change of the password shows only in the greetings of
// new clients.
QByteArray SocketHelper::greeting() const
{
    QString text = QStringLiteral("QvRainbowFan#Ver.") + programVersion + QLatin1Char('!') + QHostInfo::localHostName();
    if (m_passwordEnabled)
        text += QLatin1Char('!') + m_password;
    return (text + QLatin1Char('&')).toUtf8();
}

void SocketHelper::newConnection()
{
    while (m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        if (clientCount() >= MaxClients) {
            qCWarning(lcApp) << "mobile-application server: already" << MaxClients
                             << "clients; closing a new connection from" << socket->peerAddress().toString();
            // The refused socket has no slots connected yet, so disconnected() will not clean it
            // up and it is deleted here.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_clients.append(socket);
        // The stream has to exist before readyRead is connected, as that slot returns without
        // reading when it finds none.
        m_streams[socket] = RecordStream();
        // What waits in the socket is read at every readyRead; more than a
        // record's limit never piles up there.
        socket->setReadBufferSize(RecordStream::MaxTail);
        connect(socket, &QTcpSocket::readyRead, this, &SocketHelper::readyRead);
        connect(socket, &QTcpSocket::disconnected, this, &SocketHelper::disconnected);
        // The greeting may carry the lock PIN: it is never logged.
        socket->write(greeting());
        qCInfo(lcApp) << "mobile-application client connected:" << socket->peerAddress().toString();
    }
}

void SocketHelper::readyRead()
{
    // Handling a record can close or delete the socket, so a guarded pointer is used and tested on
    // each round. The stream is also looked up anew each time, because forget may have erased it.
    const QPointer<QTcpSocket> socket = qobject_cast<QTcpSocket*>(sender());
    while (socket && socket->state() == QAbstractSocket::ConnectedState && socket->bytesAvailable() > 0) {
        const auto stream = m_streams.find(socket.data());
        if (stream == m_streams.end())
            return;
        const QList<QByteArray> records = stream->second.append(socket->read(ReadChunk));
        // Copied before the records are handled: a handler may drop the client, and the stream
        // with it.
        const bool overflowed = stream->second.overflowed();
        for (const QByteArray& record : records)
            if (!handleRecord(socket, record))
                return;
        // Records completed before the overflow have been handled by now.
        if (overflowed) {
            qCWarning(lcApp) << "mobile-application client sent more than" << RecordStream::MaxTail
                             << "bytes without a record end; disconnecting it";
            socket->abort();
            return;
        }
    }
}

// Returns false once the client is gone or no longer connected; readyRead must then stop without
// touching its stream.
bool SocketHelper::handleRecord(const QPointer<QTcpSocket>& socket, const QByteArray& record)
{
    const RemoteRecord::Parsed parsed = RemoteRecord::parse(record);
    switch (parsed.kind) {
    case RemoteRecord::Kind::Ignored:
        break;
    case RemoteRecord::Kind::BoxQuery:
        socket->write(m_boxNumReply);
        break;
    case RemoteRecord::Kind::Request: {
        // The former requester is kept and put back because a receiver may run an event loop, in
        // which another client's request arrives. After that inner request, replies go to the
        // outer client again.
        const QPointer<QTcpSocket> previous = m_requester;
        const bool wasInRequest = m_inRequest;
        m_requester = socket;
        m_inRequest = true;
        emit socketHelperSendData(parsed.request);
        m_requester = previous;
        m_inRequest = wasInRequest;
        break;
    }
    }
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

void SocketHelper::sendToClient(const QString& message)
{
    // A reply belongs to the client that asked, even when it has gone.
    QTcpSocket* target = m_inRequest ? m_requester.data() : latestClient();
    if (!target || target->state() != QAbstractSocket::ConnectedState) {
        qCDebug(lcApp) << "mobile-application reply dropped: the client has gone";
        return;
    }
    target->write(framed(message));
}

QTcpSocket* SocketHelper::latestClient() const
{
    // Walks from the newest entry back, passing over deleted and closing sockets.
    for (auto it = m_clients.crbegin(); it != m_clients.crend(); ++it)
        if (*it && (*it)->state() == QAbstractSocket::ConnectedState)
            return it->data();
    return nullptr;
}

void SocketHelper::disconnected()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    qCInfo(lcApp) << "mobile-application client disconnected";
    forget(socket);
    socket->deleteLater();
}

void SocketHelper::forget(QTcpSocket* socket)
{
    // The map is keyed by the plain pointer, so the entry goes while the socket still exists.
    m_streams.erase(socket);
    m_clients.removeAll(socket);
    // Also clears out entries whose sockets were deleted elsewhere and so became null.
    m_clients.removeAll(QPointer<QTcpSocket>());
}
