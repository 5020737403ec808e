/*
 * Accepts clients over TCP, queues the records they send and passes the decoded requests on
 * through a signal. Bytes go from readFrom into a client's RecordStream, complete records wait in
 * its queue, and handleSlice takes them out in turn for handleRecord. Replies come back through
 * sendToClient while the signal is still being emitted, which is how they find the client that
 * asked. m_clients keeps the order of acceptance and m_state the data for each socket; forget
 * removes a client from both. Handlers, writes and reads can drop a client, so code that goes on
 * afterwards looks the socket up again.
 */
#include "sockethelper.h"

#include "remotedispatcher.h"
#include "remoterecord.h"
#include "core/base64text.h"

#include "settings/config.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QHash>
#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>

namespace {

// Lies outside the port range, because 0 is a valid choice that lets the system pick a port.
constexpr int NoPortSet = -1;
std::atomic<int> configuredPort{NoPortSet};

QByteArray framed(const QString& text)
{
    // The Base64 alphabet has no "&", so the end mark cannot occur inside a reply.
    return toBase64String(text).toLatin1() + '&';
}

// A phone that vanishes without closing is noticed within about two minutes.
void keepAlive(QTcpSocket* socket)
{
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const int fd = int(socket->socketDescriptor());
    if (fd < 0)
        return;
    // 60 s of silence and then 4 unanswered probes 15 s apart make 120 s.
    const int idle = 60, interval = 15, count = 4;
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

} // namespace

quint16 SocketHelper::listenPort()
{
    const int set = configuredPort;
    if (set != NoPortSet)
        return quint16(set);
    bool ok = false;
    const uint fromEnv = qEnvironmentVariable("PRISMORA_MOBILE_PORT").toUInt(&ok);
    // A larger number would be cut by the cast, 70000 becoming 4464, so it is passed over for the
    // configured port.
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
    : QObject(parent)
    , m_settings(settings)
    , m_server(new QTcpServer(this))
    , m_listenRetry(new QTimer(this))
    , m_slice(new QTimer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &SocketHelper::newConnection);
    // At least 1 ms, since a zero interval would fire on each pass of the event loop.
    m_listenRetry->setInterval(qMax(1, settings.listenRetryMs));
    connect(m_listenRetry, &QTimer::timeout, this, &SocketHelper::tryListen);
    m_slice->setSingleShot(true);
    // With no delay the slice still waits for the event loop, so window events and socket signals
    // get their turn between two slices.
    m_slice->setInterval(0);
    connect(m_slice, &QTimer::timeout, this, &SocketHelper::handleSlice);
    listen();
}

void SocketHelper::listen()
{
    if (!m_settings.enabled) {
        qCInfo(lcApp) << "mobile-application server switched off in Device.ini";
        return;
    }
    // Returns without starting the retry timer, because the same text would fail again each time.
    if (m_settings.listenAddress().isNull()) {
        qCWarning(lcApp) << "mobile-application server: bind address" << m_settings.bindAddress
                         << "is not an address; not listening";
        return;
    }
    tryListen();
}

void SocketHelper::tryListen()
{
    // An active timer means an earlier attempt has already failed. Only the first failure is
    // logged as a warning; the repeats stay at debug level.
    const bool retry = m_listenRetry->isActive();
    const bool ok = m_server->listen(m_settings.listenAddress(), listenPort());
    if (ok) {
        m_listenRetry->stop();
        qCDebug(lcApp) << "Listening:" << ok;
        return;
    }
    if (retry) {
        qCDebug(lcApp) << "mobile-application server: still cannot listen:" << m_server->errorString();
        return;
    }
    qCDebug(lcApp) << "Listening:" << ok;
    qCWarning(lcApp) << "mobile-application server:" << m_server->errorString() << "- trying again every"
                     << m_listenRetry->interval() / 1000.0 << "s";
    m_listenRetry->start();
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
    // An entry turns null when its socket is destroyed, so the length of the list may be too high.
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

void SocketHelper::setBoxNumResponse(const QString& map)
{
    m_boxMap = map;
    QJsonObject reply;
    reply.insert(QStringLiteral("ResType"), 10);
    reply.insert(QStringLiteral("BoxNumStr"), map);
    // The reply is framed once here, so a query costs only a write. Before the first call it is
    // empty and a query gets no bytes.
    m_boxNumReply = framed(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Indented)));
}

QByteArray SocketHelper::greeting() const
{
    // Unlike the replies, the greeting goes out as plain UTF-8. "!" separates the version, the
    // host name and, while the lock is on, the PIN.
    QString text = QStringLiteral("QvRainbowFan#Ver.") + programVersion + QLatin1Char('!') + QHostInfo::localHostName();
    if (m_passwordEnabled)
        text += QLatin1Char('!') + m_password;
    return (text + QLatin1Char('&')).toUtf8();
}

void SocketHelper::newConnection()
{
    // One signal can stand for several waiting connections, so the loop empties the list.
    while (m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        const QHostAddress address = socket->peerAddress();
        // Runs before the new socket is registered, so the newcomer is neither counted nor chosen
        // as the one to go.
        if (!makeRoomFor(address)) {
            qCWarning(lcApp) << "mobile-application server: already" << MaxClients
                             << "clients; closing a new connection from" << address.toString();
            socket->abort();
            // The server is the socket's parent and would otherwise keep it until its own end.
            socket->deleteLater();
            continue;
        }
        m_clients.append(socket);
        Client& client = m_state[socket];
        // Stored because a socket no longer reports its peer once disconnected, while makeRoomFor
        // still has to count it.
        client.address = address;
        client.idle.start();
        // As a child of the socket the timer is destroyed with it, so the lambda cannot run with a
        // dead pointer.
        client.idleTimer = new QTimer(socket);
        client.idleTimer->setSingleShot(true);
        client.idleTimer->setInterval(qMax(1, m_settings.idleTimeoutMs));
        connect(client.idleTimer, &QTimer::timeout, this, [this, socket, seconds = m_settings.idleTimeoutMs / 1000.0] {
            qCWarning(lcApp) << "mobile-application client sent no request for" << seconds << "s; disconnecting it";
            drop(socket);
        });
        client.idleTimer->start();
        keepAlive(socket);
        // What waits in the socket is read as the queue takes it; more than
        // a record's limit never piles up there.
        socket->setReadBufferSize(RecordStream::MaxTail);
        connect(socket, &QTcpSocket::readyRead, this, &SocketHelper::readyRead);
        connect(socket, &QTcpSocket::disconnected, this, &SocketHelper::disconnected);
        // The greeting may carry the lock PIN: it is never logged.
        socket->write(greeting());
        qCInfo(lcApp) << "mobile-application client connected:" << address.toString();
    }
}

// Picks the client to drop by how many slots its address holds, then by idle time. With 12 slots
// held by A and 4 by B, a newcomer from C costs A its longest idle client. A newcomer from A does
// the same, but through the cap and even while other slots are free.
bool SocketHelper::makeRoomFor(const QHostAddress& address)
{
    QHash<QHostAddress, int> held;
    // Counts closed clients whose records are still queued, since they keep their slots.
    for (const auto& entry : m_state)
        ++held[entry.second.address];
    const bool atCap = held.value(address) >= MaxClientsPerAddress;
    if (!atCap && clientCount() < MaxClients)
        return true;
    // At its cap the address gives up one of its own slots; otherwise the
    // address holding the most does, so the others keep theirs.
    QTcpSocket* victim = nullptr;
    const Client* victimState = nullptr;
    // Starting below the possible values lets the first candidate win without a special case.
    int victimHeld = -1;
    qint64 victimIdleNs = -1;
    for (const QPointer<QTcpSocket>& c : m_clients) {
        const auto it = c ? m_state.find(c.data()) : m_state.end();
        // At the cap only the newcomer's own address is considered, so the others lose nothing.
        if (it == m_state.end() || (atCap && it->second.address != address))
            continue;
        const int n = held.value(it->second.address);
        const qint64 idle = it->second.idle.nsecsElapsed();
        if (n > victimHeld || (n == victimHeld && idle > victimIdleNs)) {
            victim = c.data();
            victimState = &it->second;
            victimHeld = n;
            victimIdleNs = idle;
        }
    }
    if (!victim)
        return false;
    const qint64 idleSeconds = victimIdleNs / 1000000000;
    if (atCap)
        qCWarning(lcApp).noquote().nospace()
            << "mobile-application server: " << address.toString() << " already holds " << MaxClientsPerAddress
            << " slots; its client idle for " << idleSeconds << " s makes room for its new one";
    else
        qCWarning(lcApp).noquote().nospace()
            << "mobile-application server: all " << MaxClients << " slots taken; a client of "
            << victimState->address.toString() << ", which holds " << victimHeld << " of them, idle for "
            << idleSeconds << " s, makes room for a new one";
    // Erases the entry victimState points to, so the log lines above must come first.
    drop(victim);
    return clientCount() < MaxClients;
}

void SocketHelper::readyRead()
{
    if (auto* socket = qobject_cast<QTcpSocket*>(sender()))
        readFrom(socket);
}

void SocketHelper::readFrom(QTcpSocket* socket)
{
    const auto it = m_state.find(socket);
    // A client that has been forgotten has no entry, and a late signal from its socket ends here.
    if (it == m_state.end())
        return;
    Client& client = it->second;
    // A socket the peer has closed still holds what arrived before the close.
    while (socket->isOpen() && socket->bytesAvailable() > 0 && client.records.size() < MaxQueuedRecords) {
        // The queue limit is tested before each read, not for each record. One chunk can hold many
        // short records, so the queue may end somewhat above MaxQueuedRecords.
        for (const QByteArray& record : client.stream.append(socket->read(ReadChunk)))
            client.records.enqueue(record);
        if (client.stream.overflowed()) {
            qCWarning(lcApp) << "mobile-application client sent more than" << RecordStream::MaxTail
                             << "bytes without a record end; disconnecting it";
            // Destroys the entry behind `client`, so nothing may use that reference afterwards.
            drop(socket);
            return;
        }
    }
    if (!client.records.isEmpty() && !m_slice->isActive())
        m_slice->start();
}

void SocketHelper::handleSlice()
{
    // A handler that runs an event loop of its own does not start another
    // slice inside this one; this one goes on when it returns.
    if (m_inSlice)
        return;
    m_inSlice = true;
    QElapsedTimer clock;
    clock.start();
    bool handled = true;
    // Ends when the time is used up or a whole round finds no record. A single long handler can
    // overrun the budget, as the clock is read only between records.
    while (handled && clock.nsecsElapsed() < SliceBudgetUs * 1000LL) {
        handled = false;
        // One record of each client in turn.
        const QList<QPointer<QTcpSocket>> clients = m_clients;
        // Walks a copy, because handlers can add or remove clients. With three clients and
        // m_nextClient at 2 the order is 2, 0, 1; if time runs out after client 0, the next slice
        // starts at (2 + 1 + 1) % 3 = 1. The modulo also keeps an old index valid after the list
        // has shrunk.
        for (int n = 0; n < clients.size(); ++n) {
            const QPointer<QTcpSocket> socket = clients.at((m_nextClient + n) % clients.size());
            const auto it = socket ? m_state.find(socket.data()) : m_state.end();
            if (it == m_state.end() || it->second.records.isEmpty())
                continue;
            // Taken out before it is handled: the handler may remove this client, which makes `it`
            // invalid.
            const QByteArray record = it->second.records.dequeue();
            handleRecord(socket, record);
            handled = true;
            if (clock.nsecsElapsed() >= SliceBudgetUs * 1000LL) {
                m_nextClient = (m_nextClient + n + 1) % clients.size();
                break;
            }
        }
    }
    m_inSlice = false;
    // Queues with room take what waits in their sockets; a closed client
    // whose records are all handled gives up its slot.
    bool pending = false;
    // Copied again, since readFrom and forget change m_clients during the loop.
    for (const QPointer<QTcpSocket>& socket : QList<QPointer<QTcpSocket>>(m_clients)) {
        if (!socket)
            continue;
        readFrom(socket.data());
        const auto it = m_state.find(socket.data());
        if (it == m_state.end())
            continue;
        if (!it->second.records.isEmpty()) {
            pending = true;
        } else if (it->second.closed) {
            forget(socket.data());
            socket->deleteLater();
        }
    }
    if (pending && !m_slice->isActive())
        m_slice->start();
}

void SocketHelper::handleRecord(const QPointer<QTcpSocket>& socket, const QByteArray& record)
{
    const RemoteRecord::Parsed parsed = RemoteRecord::parse(record);
    switch (parsed.kind) {
    case RemoteRecord::Kind::Ignored:
        break;
    case RemoteRecord::Kind::BoxQuery:
        touch(socket.data());
        write(socket.data(), m_boxNumReply);
        break;
    case RemoteRecord::Kind::Request: {
        // A request without a handler is still emitted, but it does not extend the client's idle
        // time.
        if (RemoteDispatcher::handles(parsed.request))
            touch(socket.data());
        const QPointer<QTcpSocket> previous = m_requester;
        // The flag is kept apart from the pointer, which turns null when the client is destroyed.
        // Without it such a reply would go to the latest client instead of being dropped.
        const bool wasInRequest = m_inRequest;
        m_requester = socket;
        m_inRequest = true;
        // The receiver has to reply before this returns; a later reply counts as outside a request
        // and goes to the latest connected client.
        emit socketHelperSendData(parsed.request);
        m_requester = previous;
        m_inRequest = wasInRequest;
        break;
    }
    }
}

void SocketHelper::touch(QTcpSocket* socket)
{
    const auto it = m_state.find(socket);
    if (it == m_state.end())
        return;
    it->second.idle.restart();
    // The timer of a closed client stays stopped, otherwise the time-out would throw away the
    // records it still has queued.
    if (!it->second.closed)
        it->second.idleTimer->start();
}

void SocketHelper::sendToClient(const QString& message)
{
    // A reply belongs to the client that asked, even when it has gone.
    QTcpSocket* target = m_inRequest ? m_requester.data() : latestClient();
    if (!target || target->state() != QAbstractSocket::ConnectedState) {
        qCDebug(lcApp) << "mobile-application reply dropped: the client has gone";
        return;
    }
    write(target, framed(message));
}

void SocketHelper::write(QTcpSocket* socket, const QByteArray& bytes)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(bytes);
    // The bytes just written count too, so a single reply above the limit is enough to disconnect.
    // This can happen inside a request handler.
    if (socket->bytesToWrite() > MaxUnsentBytes) {
        qCWarning(lcApp) << "mobile-application client leaves more than" << MaxUnsentBytes
                         << "bytes of replies unread; disconnecting it";
        drop(socket);
    }
}

QTcpSocket* SocketHelper::latestClient() const
{
    // Searches from the newest end and passes over clients that are closing or already destroyed.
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
    // The peer closed or half-closed its side: the complete records it sent
    // before are still handled, in turn with the other clients'. A socket
    // dropped here is no longer open and has lost its bytes.
    const auto it = m_state.find(socket);
    if (it != m_state.end() && socket->isOpen()) {
        it->second.closed = true;
        it->second.idleTimer->stop();
        readFrom(socket);
        // Looked up again because readFrom drops the client when its stream overflows. If records
        // remain, the slot is kept and handleSlice releases it later.
        const auto left = m_state.find(socket);
        if (left != m_state.end() && !left->second.records.isEmpty())
            return;
    }
    forget(socket);
    socket->deleteLater();
}

void SocketHelper::drop(QTcpSocket* socket)
{
    // Aborting a connected socket runs disconnected() at once, which already forgets it. The calls
    // below then find nothing left to remove, and a second deleteLater does no harm.
    socket->abort();
    forget(socket);
    socket->deleteLater();
}

void SocketHelper::forget(QTcpSocket* socket)
{
    m_state.erase(socket);
    m_clients.removeAll(socket);
    // Also clears entries whose sockets were destroyed elsewhere and now compare equal to a null
    // pointer.
    m_clients.removeAll(QPointer<QTcpSocket>());
}
