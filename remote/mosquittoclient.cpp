#include "mosquittoclient.h"

#include "settings/logcategories.h"

#include <QMetaEnum>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <openssl/ssl.h>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

// A packet's fixed header: the type and flags byte, then its remaining
// length in one to four bytes of seven bits each.
struct PacketHead {
    int headerBytes = 0;   // 0 while the length has not all arrived
    quint32 remaining = 0;
};

PacketHead readHead(const unsigned char* bytes, int count)
{
    PacketHead head;
    quint32 multiplier = 1;
    for (int i = 1; i < count && i <= 4; ++i) {
        head.remaining += (bytes[i] & 127u) * multiplier;
        if (!(bytes[i] & 128u)) {
            head.headerBytes = i + 1;
            break;
        }
        multiplier *= 128;
    }
    return head;
}

bool isQos2Publish(unsigned char first)
{
    return (first >> 4) == 3 && ((first >> 1) & 3) >= 2;
}

short pendingEvents(int socket, short events)
{
    pollfd p{socket, events, 0};
    return ::poll(&p, 1, 0) > 0 ? p.revents : 0;
}

// The peer has closed its side or the socket failed: what is queued is all
// that will come.
bool peerGone(int socket)
{
    return pendingEvents(socket, POLLRDHUP) & (POLLRDHUP | POLLHUP | POLLERR);
}

void initLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mosquitto_lib_init();
        qRegisterMetaType<MqttMessage>();
        qRegisterMetaType<MosquittoClient::ClientError>();
    });
}

} // namespace

MosquittoClient::MosquittoClient(QObject* parent)
    : QObject(parent)
{
    initLibrary();
    m_miscTimer = new QTimer(this);
    m_miscTimer->setInterval(MiscIntervalMs);
    connect(m_miscTimer, &QTimer::timeout, this, &MosquittoClient::housekeeping);
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    connect(m_reconnectTimer, &QTimer::timeout, this, [this] {
        if (m_wanted && !m_connected)
            startConnect();
    });
    m_packetTimer = new QTimer(this);
    m_packetTimer->setSingleShot(true);
    connect(m_packetTimer, &QTimer::timeout, this, &MosquittoClient::packetOverdue);
    m_clock.start();
}

MosquittoClient::~MosquittoClient()
{
    delete m_readNotifier;
    delete m_writeNotifier;
    if (m_mosq)
        mosquitto_destroy(m_mosq);
}

QString MosquittoClient::errorName(int code)
{
    if (code < UnknownError || code > SocketTemporaryError)
        return QString();
    return QString::fromLatin1(QMetaEnum::fromType<ClientError>().valueToKey(code));
}

MosquittoClient::ClientError MosquittoClient::errorFromLibrary(int result, int errnoValue)
{
    switch (result) {
    case MOSQ_ERR_CONN_REFUSED:
        return SocketConnectionRefusedError;
    case MOSQ_ERR_CONN_LOST:
    case MOSQ_ERR_NO_CONN:
        return SocketRemoteHostClosedError;
    case MOSQ_ERR_EAI:
        return SocketHostNotFoundError;
    case MOSQ_ERR_NOMEM:
        return SocketResourceError;
    case MOSQ_ERR_TLS:
    case MOSQ_ERR_TLS_HANDSHAKE:
        return SocketSslHandshakeFailedError;
    case MOSQ_ERR_KEEPALIVE:
        return MqttNoPingResponseError;
    case MOSQ_ERR_PAYLOAD_SIZE:
        return SocketDatagramTooLargeError;
    case MOSQ_ERR_ERRNO:
        break;
    default:
        return UnknownError;
    }
    switch (errnoValue) {
    case ECONNREFUSED:
        return SocketConnectionRefusedError;
    case ECONNRESET:
    case EPIPE:
        return SocketRemoteHostClosedError;
    case EACCES:
    case EPERM:
        return SocketAccessError;
    case ENOMEM:
    case ENOBUFS:
    case EMFILE:
    case ENFILE:
        return SocketResourceError;
    case ETIMEDOUT:
        return SocketTimeoutError;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
        return SocketNetworkError;
    case EADDRINUSE:
        return SocketAddressInUseError;
    case EADDRNOTAVAIL:
        return SocketAddressNotAvailableError;
    case EAGAIN:
        return SocketTemporaryError;
    default:
        return UnknownError;
    }
}

void MosquittoClient::setTls(bool on, const QString& caFile)
{
    m_tls = on;
    m_caFile = caFile;
}

void MosquittoClient::setAutoReconnect(bool on)
{
    m_autoReconnect = on;
    if (!on)
        m_reconnectTimer->stop();
}

bool MosquittoClient::configure()
{
    const QByteArray id = m_clientId.toUtf8();
    if (m_mosq) {
        dropNotifiers();
        mosquitto_reinitialise(m_mosq, id.constData(), true, this);
    } else {
        m_mosq = mosquitto_new(id.constData(), true, this);
        if (!m_mosq) {
            qCWarning(lcApp) << "mqtt: the client cannot be created";
            return false;
        }
    }
    mosquitto_connect_callback_set(m_mosq, &MosquittoClient::onConnect);
    mosquitto_disconnect_callback_set(m_mosq, &MosquittoClient::onDisconnect);
    mosquitto_subscribe_callback_set(m_mosq, &MosquittoClient::onSubscribe);
    mosquitto_unsubscribe_callback_set(m_mosq, &MosquittoClient::onUnsubscribe);
    mosquitto_publish_callback_set(m_mosq, &MosquittoClient::onPublish);
    mosquitto_message_callback_set(m_mosq, &MosquittoClient::onMessage);
    mosquitto_log_callback_set(m_mosq, &MosquittoClient::onLog);
    if (!m_username.isEmpty()) {
        const QByteArray user = m_username.toUtf8();
        const QByteArray password = m_password;
        mosquitto_username_pw_set(m_mosq, user.constData(), password.isEmpty() ? nullptr : password.constData());
    }
    if (m_tls) {
        const QByteArray caFile = m_caFile.toLocal8Bit();
        const int rc = mosquitto_tls_set(m_mosq, caFile.isEmpty() ? nullptr : caFile.constData(),
                                         caFile.isEmpty() ? "/etc/ssl/certs" : nullptr, nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            qCWarning(lcApp) << "mqtt: TLS cannot be set up:" << mosquitto_strerror(rc);
            return false;
        }
        mosquitto_tls_opts_set(m_mosq, 1, nullptr, nullptr);
        mosquitto_tls_insecure_set(m_mosq, false);
    }
    return true;
}

void MosquittoClient::storeConnectProperties()
{
    // The broker sends no packet longer than this, so a long message is
    // never read. The library takes connect properties only in its blocking
    // connect: it stores them and then checks the other arguments, so a
    // keep-alive it refuses stores them without connecting, and the
    // asynchronous connect sends them. Should it not store them, the
    // connect goes out without them and long messages are dropped on
    // arrival.
    mosquitto_property* properties = nullptr;
    mosquitto_property_add_int32(&properties, MQTT_PROP_MAXIMUM_PACKET_SIZE, uint32_t(maxPacketBytes()));
    constexpr int RefusedKeepAlive = 1;
    const int rc = mosquitto_connect_bind_v5(m_mosq, "127.0.0.1", m_port, RefusedKeepAlive, nullptr, properties);
    mosquitto_property_free_all(&properties);
    if (rc != MOSQ_ERR_INVAL)
        qCWarning(lcApp) << "mqtt: the packet-size limit could not be set:" << mosquitto_strerror(rc);
}

int MosquittoClient::maxPacketBytes() const
{
    // Room for the topic and the packet's own fields.
    return m_maxPayload + 1024;
}

void MosquittoClient::connectToHost()
{
    m_wanted = true;
    m_v5 = true;
    m_connected = false;
    m_reconnectTimer->stop();
    m_backoff.reset();
    m_pendingSubscriptions.clear();
    m_pendingUnsubscriptions.clear();
    if (!configure()) {
        emit error(UnknownError);
        return;
    }
    startConnect();
}

void MosquittoClient::startConnect()
{
    if (!m_mosq)
        return;
    dropNotifiers();
    const QByteArray host = m_host.toUtf8();
    errno = 0;
    mosquitto_int_option(m_mosq, MOSQ_OPT_PROTOCOL_VERSION, m_v5 ? MQTT_PROTOCOL_V5 : MQTT_PROTOCOL_V311);
    int rc = MOSQ_ERR_SUCCESS;
    if (m_v5)
        storeConnectProperties();
    rc = mosquitto_connect_async(m_mosq, host.constData(), m_port, m_keepAlive);
    if (rc != MOSQ_ERR_SUCCESS) {
        libraryFailed(rc, true);
        return;
    }
    watchSocket();
    m_miscTimer->start();
}

void MosquittoClient::disconnectFromHost()
{
    m_wanted = false;
    m_reconnectTimer->stop();
    m_miscTimer->stop();
    if (!m_mosq)
        return;
    mosquitto_disconnect(m_mosq);
    // Sent at once where the socket takes it; the socket closes either way.
    mosquitto_loop_write(m_mosq, 1);
    dropNotifiers();
    const bool wasConnected = m_connected;
    m_connected = false;
    mosquitto_reinitialise(m_mosq, m_clientId.toUtf8().constData(), true, this);
    if (wasConnected)
        emit disconnected();
}

void MosquittoClient::subscribe(const QString& topic, quint8 qos)
{
    if (!m_mosq)
        return;
    int mid = 0;
    const int rc = mosquitto_subscribe(m_mosq, &mid, topic.toUtf8().constData(), qMin<int>(qos, 1));
    if (rc != MOSQ_ERR_SUCCESS) {
        libraryFailed(rc, false);
        return;
    }
    m_pendingSubscriptions.insert(mid, topic);
    updateWriteWatch();
}

void MosquittoClient::unsubscribe(const QString& topic)
{
    if (!m_mosq)
        return;
    int mid = 0;
    const int rc = mosquitto_unsubscribe(m_mosq, &mid, topic.toUtf8().constData());
    if (rc != MOSQ_ERR_SUCCESS) {
        libraryFailed(rc, false);
        return;
    }
    m_pendingUnsubscriptions.insert(mid, topic);
    updateWriteWatch();
}

void MosquittoClient::watchSocket()
{
    const int socket = m_mosq ? mosquitto_socket(m_mosq) : -1;
    if (socket == m_watchedSocket && m_readNotifier)
        return updateWriteWatch();
    dropNotifiers();
    if (socket < 0)
        return;
    m_watchedSocket = socket;
    m_lowWater = 1;
    m_readNotifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &MosquittoClient::socketReadable);
    m_writeNotifier = new QSocketNotifier(socket, QSocketNotifier::Write, this);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &MosquittoClient::socketWritable);
    updateWriteWatch();
}

void MosquittoClient::dropNotifiers()
{
    // Possibly called from a notifier's own signal: deleted later.
    for (QSocketNotifier* n : {m_readNotifier, m_writeNotifier}) {
        if (n) {
            n->setEnabled(false);
            n->deleteLater();
        }
    }
    m_readNotifier = nullptr;
    m_writeNotifier = nullptr;
    m_watchedSocket = -1;
    m_packetTimer->stop();
    m_packetOpen = false;
}

void MosquittoClient::updateWriteWatch()
{
    if (!m_mosq)
        return;
    if (mosquitto_socket(m_mosq) != m_watchedSocket) {
        watchSocket();
        return;
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(mosquitto_want_write(m_mosq));
}

void MosquittoClient::socketReadable()
{
    if (!m_mosq)
        return;
    if (m_tls)
        return readTls();
    if (!nextPacketReady()) {
        packetBegun();
        return;
    }
    packetEnded();
    libraryRead();
    updateWriteWatch();
}

void MosquittoClient::libraryRead()
{
    errno = 0;
    const int rc = mosquitto_loop_read(m_mosq, 1);
    if (rc != MOSQ_ERR_SUCCESS)
        qCDebug(lcApp) << "mqtt: read ended:" << mosquitto_strerror(rc);
}

void MosquittoClient::readTls()
{
    // The bytes are sealed: a packet has begun when a read that took new
    // bytes ends with no whole packet, or when more bytes follow the last
    // whole packet it read (the library reads on while the record holds some).
    const auto* ssl = static_cast<const SSL*>(mosquitto_ssl_get(m_mosq));
    int queued = 0;
    const bool fresh = (ssl && SSL_pending(ssl) > 0) || (::ioctl(m_watchedSocket, FIONREAD, &queued) == 0 && queued > 0);
    const quint64 before = m_packetsRead;
    m_moreFollows = false;
    libraryRead();
    // The link may have ended in the read; the handshake is no packet.
    ssl = static_cast<const SSL*>(mosquitto_ssl_get(m_mosq));
    if (m_watchedSocket >= 0 && ssl && SSL_is_init_finished(ssl) && (m_packetsRead != before ? m_moreFollows : fresh))
        packetBegun();
    updateWriteWatch();
}

void MosquittoClient::packetBegun()
{
    // Not when the link was just closed.
    if (m_watchedSocket < 0 || m_packetOpen)
        return;
    m_packetOpen = true;
    m_packetTimer->start(m_packetDeadlineMs);
}

void MosquittoClient::packetEnded()
{
    m_packetTimer->stop();
    m_packetOpen = false;
    ++m_packetsRead;
}

void MosquittoClient::tlsPacketRead()
{
    packetEnded();
    const auto* ssl = static_cast<const SSL*>(mosquitto_ssl_get(m_mosq));
    m_moreFollows = ssl && SSL_pending(ssl) > 0;
}

void MosquittoClient::packetOverdue()
{
    // The rest may have come, its wake-up waiting behind this one.
    const quint64 before = m_packetsRead;
    socketReadable();
    if (!m_packetOpen || m_packetsRead != before)
        return;
    logRefusal(QStringLiteral("mqtt: the broker began a packet and sent no more of it within %1 ms; "
                              "the link is closed")
                   .arg(m_packetDeadlineMs));
    closeUnread(SocketTimeoutError);
}

bool MosquittoClient::nextPacketReady()
{
    // A failed socket is left to the library: a peek would take its error.
    if (pendingEvents(m_watchedSocket, 0) & POLLERR)
        return true;
    unsigned char bytes[5];
    const ssize_t count = ::recv(m_watchedSocket, bytes, sizeof bytes, MSG_PEEK | MSG_DONTWAIT);
    if (count <= 0)
        return true;   // closed, failed or empty: the library finds out
    const PacketHead head = readHead(bytes, int(count));
    if (head.headerBytes == 0) {
        // A length of five bytes or more: the library refuses it after
        // reading those.
        return count >= 5 || waitForBytes(int(count) + 1);
    }
    if (head.remaining > quint32(maxPacketBytes())) {
        logRefusal(QStringLiteral("mqtt: the broker announced a packet of %1 bytes, over the limit of %2; "
                                  "the link is closed unread")
                       .arg(head.remaining)
                       .arg(maxPacketBytes()));
        closeUnread(SocketDatagramTooLargeError);
        return false;
    }
    if (isQos2Publish(bytes[0])) {
        // Never subscribed to: the library would hold it until its release
        // and meanwhile read several packets at a time, past this check.
        logRefusal(QStringLiteral("mqtt: the broker sent a message at QoS 2, above every subscription; "
                                  "the link is closed unread"));
        closeUnread(SocketDatagramTooLargeError);
        return false;
    }
    return waitForBytes(head.headerBytes + int(head.remaining));
}

void MosquittoClient::logRefusal(const QString& text)
{
    // A broker that offers the same packet again after every reconnect (a
    // retained message) is warned of once, until a message passes.
    if (m_refusalWarned) {
        qCDebug(lcApp).noquote() << text;
        return;
    }
    m_refusalWarned = true;
    qCWarning(lcApp).noquote() << text;
}

bool MosquittoClient::waitForBytes(int bytes)
{
    int queued = 0;
    if (::ioctl(m_watchedSocket, FIONREAD, &queued) == 0 && queued < bytes && !peerGone(m_watchedSocket)) {
        if (bytes != m_lowWater) {
            // The socket is reported readable again once they are all there.
            setLowWater(bytes);
        } else {
            // Reported early (the kernel does so when short of memory):
            // looked at again shortly rather than at once.
            QPointer<QSocketNotifier> notifier = m_readNotifier;
            notifier->setEnabled(false);
            QTimer::singleShot(EarlyWakeRetryMs, this, [this, notifier] {
                if (notifier && notifier == m_readNotifier)
                    notifier->setEnabled(true);
            });
        }
        return false;
    }
    setLowWater(1);
    return true;
}

void MosquittoClient::setLowWater(int bytes)
{
    if (bytes == m_lowWater)
        return;
    if (::setsockopt(m_watchedSocket, SOL_SOCKET, SO_RCVLOWAT, &bytes, sizeof bytes) != 0)
        qCWarning(lcApp) << "mqtt: the socket's low-water mark cannot be set:" << std::strerror(errno);
    m_lowWater = bytes;
}

void MosquittoClient::closeUnread(ClientError code)
{
    // A fresh client closes the socket with the packet still in it.
    configure();
    linkFailed(code, true);
}

void MosquittoClient::socketWritable()
{
    if (!m_mosq)
        return;
    errno = 0;
    const int rc = mosquitto_loop_write(m_mosq, 1);
    if (rc != MOSQ_ERR_SUCCESS)
        qCDebug(lcApp) << "mqtt: write ended:" << mosquitto_strerror(rc);
    updateWriteWatch();
}

void MosquittoClient::housekeeping()
{
    if (!m_mosq || mosquitto_socket(m_mosq) < 0)
        return;
    mosquitto_loop_misc(m_mosq);
    // TLS may hold a decrypted packet the socket no longer shows.
    if (m_tls && mosquitto_socket(m_mosq) >= 0)
        readTls();
    updateWriteWatch();
}

void MosquittoClient::scheduleReconnect()
{
    if (!m_wanted || !m_autoReconnect || m_reconnectTimer->isActive())
        return;
    const int delay = m_backoff.nextDelay(m_clock.elapsed());
    qCDebug(lcApp) << "mqtt: connecting again in" << delay << "ms";
    m_reconnectTimer->start(delay);
}

void MosquittoClient::libraryFailed(int result, bool fatal)
{
    const ClientError code = errorFromLibrary(result, errno);
    qCDebug(lcApp) << "mqtt:" << mosquitto_strerror(result);
    linkFailed(code, fatal);
}

void MosquittoClient::linkFailed(ClientError code, bool fatal)
{
    emit error(code);
    if (fatal) {
        dropNotifiers();
        const bool wasConnected = m_connected;
        m_connected = false;
        if (wasConnected)
            emit disconnected();
        scheduleReconnect();
    }
}

void MosquittoClient::onConnect(mosquitto*, void* self, int rc)
{
    auto* client = static_cast<MosquittoClient*>(self);
    if (client->m_v5 && (rc == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION || rc == 1)) {
        // A broker of MQTT 3.1.1 only: asked again in its version, which
        // has no packet-size limit; long messages are then dropped here.
        qCInfo(lcApp) << "mqtt: the broker does not take MQTT 5; connecting with MQTT 3.1.1";
        client->m_v5 = false;
        // After the library has closed the refused connection.
        QTimer::singleShot(0, client, [client] {
            client->m_reconnectTimer->stop();
            // A fresh client: MQTT 3.1.1 takes no connect properties.
            if (client->m_wanted && !client->m_connected && client->configure())
                client->startConnect();
        });
        return;
    }
    if (rc >= 128) {
        // The MQTT 5 reason codes of the same refusals.
        switch (rc) {
        case MQTT_RC_CLIENTID_NOT_VALID:
            rc = 2;
            break;
        case MQTT_RC_SERVER_UNAVAILABLE:
        case MQTT_RC_SERVER_BUSY:
            rc = 3;
            break;
        case MQTT_RC_BAD_USERNAME_OR_PASSWORD:
            rc = 4;
            break;
        case MQTT_RC_NOT_AUTHORIZED:
        case MQTT_RC_BANNED:
            rc = 5;
            break;
        default:
            rc = 0x100;
        }
    }
    if (rc != 0) {
        // The broker's refusal: 1 protocol version, 2 identifier, 3 server,
        // 4 user name or password, 5 not authorised.
        const int code = rc >= 1 && rc <= 5 ? MqttUnacceptableProtocolVersionError + rc - 1 : UnknownError;
        emit client->error(ClientError(code));
        return;
    }
    client->m_connected = true;
    client->m_backoff.linkUp(client->m_clock.elapsed());
    emit client->connected();
}

void MosquittoClient::onDisconnect(mosquitto*, void* self, int rc)
{
    auto* client = static_cast<MosquittoClient*>(self);
    const int savedErrno = errno;
    client->dropNotifiers();
    const bool wasConnected = client->m_connected;
    client->m_connected = false;
    if (rc != MOSQ_ERR_SUCCESS)
        emit client->error(errorFromLibrary(rc, savedErrno));
    if (wasConnected)
        emit client->disconnected();
    client->scheduleReconnect();
}

void MosquittoClient::onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted)
{
    auto* client = static_cast<MosquittoClient*>(self);
    const QString topic = client->m_pendingSubscriptions.take(mid);
    emit client->subscribed(topic, count > 0 ? quint8(granted[0]) : quint8(0));
}

void MosquittoClient::onUnsubscribe(mosquitto*, void* self, int mid)
{
    auto* client = static_cast<MosquittoClient*>(self);
    emit client->unsubscribed(client->m_pendingUnsubscriptions.take(mid));
}

void MosquittoClient::onPublish(mosquitto*, void* self, int mid)
{
    emit static_cast<MosquittoClient*>(self)->published(quint16(mid), 0);
}

void MosquittoClient::onMessage(mosquitto*, void* self, const mosquitto_message* message)
{
    auto* client = static_cast<MosquittoClient*>(self);
    if (message->payloadlen < 0 || message->payloadlen > client->m_maxPayload) {
        qCWarning(lcApp) << "mqtt: a message of" << message->payloadlen << "bytes is too long and is dropped";
        return;
    }
    client->m_refusalWarned = false;
    client->m_backoff.reset();
    MqttMessage m;
    m.topic = QString::fromUtf8(message->topic);
    m.payload = QByteArray(static_cast<const char*>(message->payload), message->payloadlen);
    emit client->received(m);
}

void MosquittoClient::onLog(mosquitto*, void* self, int level, const char* text)
{
    // The library logs each packet it has read whole, and has no callback
    // of its own for some (a ping's answer).
    if (level != MOSQ_LOG_DEBUG || !text || !std::strstr(text, " received "))
        return;
    auto* client = static_cast<MosquittoClient*>(self);
    if (client->m_tls)
        client->tlsPacketRead();
    if (std::strstr(text, "received PINGRESP"))
        emit client->pingresp();
}
