#pragma once
// A small MQTT client over libmosquitto that lives in the graphical thread:
// the library's socket is watched by socket notifiers and its housekeeping
// (keep-alive pings) runs on a timer, so the library starts no thread of its
// own and every signal is emitted from the thread that owns the object.
//
// The client only listens: it subscribes and receives. While auto-reconnect
// is on, a lost or failed link is tried again after `autoReconnectInterval`
// ms, twice as long after each link that failed or ended early, up to
// `autoReconnectMaxInterval` (ReconnectBackoff); once a link has held for
// `LinkHeldMs` or a message has passed, the short wait holds again.
// It speaks MQTT 5 and asks the broker for packets of at most
// `maxPayloadBytes` and a topic, so a longer message is never sent to it; a
// broker of MQTT 3.1.1 only is asked again in that version. Over plain TCP
// the library reads only whole packets that are in the socket already: the
// client peeks at each packet's fixed header first, and a packet announcing
// more than the limit, or a message at QoS 2 (subscriptions are at most QoS
// 1), closes the link unread, whatever the broker speaks. Over TLS the bytes
// cannot be seen before the library reads them: there the broker's
// certificate and the MQTT 5 limit are what hold, and a longer message that a
// certified broker sends anyway is dropped after reading, with a log line.
// A packet that has begun must be whole within `packetDeadline` ms; a broker
// that stops halfway is warned of, and the link is closed and tried again.
//
// Do not delete the client from a slot of its own signals; use deleteLater.

#include "reconnectbackoff.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;
struct mosquitto;
struct mosquitto_message;

struct MqttMessage {
    QString topic;
    QByteArray payload;
};
Q_DECLARE_METATYPE(MqttMessage)

class MosquittoClient : public QObject
{
    Q_OBJECT

public:
    // Socket errors 0..23, then the broker's refusals and a lost ping.
    enum ClientError {
        UnknownError = 0,
        SocketConnectionRefusedError,
        SocketRemoteHostClosedError,
        SocketHostNotFoundError,
        SocketAccessError,
        SocketResourceError,
        SocketTimeoutError,
        SocketDatagramTooLargeError,
        SocketNetworkError,
        SocketAddressInUseError,
        SocketAddressNotAvailableError,
        SocketUnsupportedSocketOperationError,
        SocketUnfinishedSocketOperationError,
        SocketProxyAuthenticationRequiredError,
        SocketSslHandshakeFailedError,
        SocketProxyConnectionRefusedError,
        SocketProxyConnectionClosedError,
        SocketProxyConnectionTimeoutError,
        SocketProxyNotFoundError,
        SocketProxyProtocolError,
        SocketOperationError,
        SocketSslInternalError,
        SocketSslInvalidUserDataError,
        SocketTemporaryError,
        MqttUnacceptableProtocolVersionError,
        MqttIdentifierRejectedError,
        MqttServerUnavailableError,
        MqttBadUserNameOrPasswordError,
        MqttNotAuthorizedError,
        MqttNoPingResponseError,
    };
    Q_ENUM(ClientError)

    static constexpr int DefaultMaxPayloadBytes = 64 * 1024;
    static constexpr int MiscIntervalMs = 500;
    static constexpr int EarlyWakeRetryMs = 10;
    static constexpr int DefaultReconnectIntervalMs = 5000;
    static constexpr int DefaultReconnectMaxIntervalMs = 60000;
    static constexpr int LinkHeldMs = 30000;
    static constexpr int DefaultPacketDeadlineMs = 5000;

    explicit MosquittoClient(QObject* parent = nullptr);
    ~MosquittoClient() override;

    // The socket errors' names for 0..23; an empty text for any other code.
    static QString errorName(int code);
    // The error of a failed library call, from its result and errno.
    static ClientError errorFromLibrary(int result, int errnoValue);

    void setHost(const QString& host) { m_host = host; }
    QString host() const { return m_host; }
    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    void setClientId(const QString& id) { m_clientId = id; }
    QString clientId() const { return m_clientId; }
    void setUsername(const QString& name) { m_username = name; }
    void setPassword(const QByteArray& password) { m_password = password; }
    // TLS with the peer verified against the system's certificates, or
    // against the certificates in `caFile` when it is named.
    void setTls(bool on, const QString& caFile = QString());
    void setKeepAlive(int seconds) { m_keepAlive = seconds; }
    void setAutoReconnect(bool on);
    bool autoReconnect() const { return m_autoReconnect; }
    // The first wait before a link is tried again, and the longest.
    void setAutoReconnectInterval(int ms) { m_backoff.setLimits(ms, m_backoff.cap()); }
    int autoReconnectInterval() const { return m_backoff.base(); }
    void setAutoReconnectMaxInterval(int ms) { m_backoff.setLimits(m_backoff.base(), ms); }
    int autoReconnectMaxInterval() const { return m_backoff.cap(); }
    // How long the rest of a packet that has begun may take.
    void setPacketDeadline(int ms) { m_packetDeadlineMs = qMax(1, ms); }
    int packetDeadline() const { return m_packetDeadlineMs; }
    // At most a few MiB: a packet waits whole in the socket's buffer.
    void setMaxPayloadBytes(int bytes) { m_maxPayload = bytes; }

    // Starts connecting with the settings given; a connection in place is
    // closed first. The result comes as connected() or error().
    void connectToHost();
    // Closes the connection (and stops reconnecting until the next
    // connectToHost); disconnected() follows when the link was up.
    void disconnectFromHost();
    bool isConnectedToHost() const { return m_connected; }

    // At QoS 0 or 1; a higher QoS is asked as 1.
    void subscribe(const QString& topic, quint8 qos = 0);
    void unsubscribe(const QString& topic);

signals:
    void connected();
    void disconnected();
    void error(MosquittoClient::ClientError error);
    void subscribed(const QString& topic, quint8 qos);
    void unsubscribed(const QString& topic);
    void published(quint16 id, quint8 qos);
    void pingresp();
    void received(const MqttMessage& message);

private:
    static void onConnect(mosquitto*, void* self, int rc);
    static void onDisconnect(mosquitto*, void* self, int rc);
    static void onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted);
    static void onUnsubscribe(mosquitto*, void* self, int mid);
    static void onPublish(mosquitto*, void* self, int mid);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message);
    static void onLog(mosquitto*, void* self, int level, const char* text);

    bool configure();
    int maxPacketBytes() const;
    void storeConnectProperties();
    void startConnect();
    void watchSocket();
    void dropNotifiers();
    void updateWriteWatch();
    void socketReadable();
    void libraryRead();
    // Over TLS the library reads what has arrived, whole packets or not.
    void readTls();
    // A packet has begun and is not whole yet: its deadline starts.
    void packetBegun();
    // A whole packet goes to the library: no packet is open.
    void packetEnded();
    // Over TLS, the library has read a whole packet.
    void tlsPacketRead();
    // The deadline of an open packet has passed.
    void packetOverdue();
    // Over plain TCP: whether the next packet is whole in the socket and
    // may be read; a packet over the limit closes the link.
    bool nextPacketReady();
    // Whether `bytes` are queued; if not, the socket is watched until they are.
    bool waitForBytes(int bytes);
    void setLowWater(int bytes);
    // Takes the link down without reading what waits, reports `code` and
    // tries again.
    void closeUnread(ClientError code);
    void socketWritable();
    void housekeeping();
    void scheduleReconnect();
    // A failed library call: the error is reported, and the link is taken
    // down (and tried again) when `fatal`.
    void libraryFailed(int result, bool fatal);
    void linkFailed(ClientError code, bool fatal);
    // Logs why a link is closed unread: a warning the first time until a
    // message passes, a debug line after.
    void logRefusal(const QString& text);

    mosquitto* m_mosq = nullptr;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    int m_watchedSocket = -1;
    int m_lowWater = 1;   // the watched socket's SO_RCVLOWAT
    bool m_refusalWarned = false;   // a refused packet was warned of
    QTimer* m_miscTimer = nullptr;
    QTimer* m_reconnectTimer = nullptr;
    QTimer* m_packetTimer = nullptr;   // the deadline of the open packet
    bool m_packetOpen = false;
    quint64 m_packetsRead = 0;         // whole packets handed to the library
    bool m_moreFollows = false;        // TLS: bytes followed the last whole packet
    int m_packetDeadlineMs = DefaultPacketDeadlineMs;
    ReconnectBackoff m_backoff{DefaultReconnectIntervalMs, DefaultReconnectMaxIntervalMs, LinkHeldMs};
    QElapsedTimer m_clock;
    QHash<int, QString> m_pendingSubscriptions;
    QHash<int, QString> m_pendingUnsubscriptions;

    QString m_host = QStringLiteral("127.0.0.1");
    quint16 m_port = 1883;
    QString m_clientId;
    QString m_username;
    QByteArray m_password;
    bool m_tls = false;
    QString m_caFile;
    int m_keepAlive = 60;
    bool m_autoReconnect = false;
    int m_maxPayload = DefaultMaxPayloadBytes;
    bool m_connected = false;
    bool m_wanted = false;   // between connectToHost and disconnectFromHost
    bool m_v5 = true;        // until the broker refuses MQTT 5
};
