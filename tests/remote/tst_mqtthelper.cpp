// The voice-assistant link against a real mosquitto broker on loopback:
// client id and subscription, messages, reconnection after a broker restart,
// and log-out; against a scripted broker: a protocol fallback, packets over
// the limit, the growing wait between refused links and a packet that stops
// halfway, over plain TCP and TLS.

#include "remote/mqtthelper.h"
#include "remote/voiceassistantsettings.h"
#include "settings/globals.h"

#include "httpsserver.h"
#include "mosquittobroker.h"
#include "testhome.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QByteArray remainingLength(quint32 n)
{
    QByteArray bytes;
    do {
        const char digit = char(n % 128);
        n /= 128;
        bytes += n > 0 ? char(digit | 0x80) : digit;
    } while (n > 0);
    return bytes;
}

// A PUBLISH's fixed header and variable header, for a payload of
// `payloadBytes` that follows.
QByteArray publishHead(const QByteArray& topic, quint32 payloadBytes, int qos, bool mqtt5)
{
    QByteArray rest = char(topic.size() >> 8) + (char(topic.size()) + topic);
    if (qos > 0)
        rest += QByteArray("\x00\x01", 2);   // packet id
    if (mqtt5)
        rest += '\0';                       // no properties
    return char(0x30 | qos << 1) + remainingLength(quint32(rest.size()) + payloadBytes) + rest;
}

const QString QuietRules = QStringLiteral("prismora.*.debug=false\nprismora.*.info=false");

// The program's warning and debug lines while it lives.
class LogLines
{
public:
    LogLines()
    {
        s_lines = &m_lines;
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=true\nprismora.*.info=false"));
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (s_lines)
                s_lines->append({type, text});
        });
    }
    ~LogLines()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QuietRules);
        s_lines = nullptr;
    }

    int count(QtMsgType type, const QString& part) const
    {
        return int(std::count_if(m_lines.begin(), m_lines.end(),
                                 [&](const Line& l) { return l.type == type && l.text.contains(part); }));
    }
    // The waits before each new attempt, as the link announced them.
    QList<int> reconnectWaits() const
    {
        static const QRegularExpression wait(QStringLiteral("connecting again in (\\d+) ms"));
        QList<int> waits;
        for (const Line& l : m_lines) {
            const QRegularExpressionMatch m = wait.match(l.text);
            if (m.hasMatch())
                waits << m.captured(1).toInt();
        }
        return waits;
    }

private:
    struct Line {
        QtMsgType type;
        QString text;
    };
    static inline QList<Line>* s_lines = nullptr;
    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
};

// A broker played by the test, over plain TCP or TLS: each CONNECT is
// answered with a CONNACK of MQTT 5 and then with `answer` (the socket and
// the connection's number, from 0).
class ScriptedBroker : public QTcpServer
{
public:
    std::function<void(QTcpSocket*, int)> answer;
    int connections = 0;
    QList<qint64> answeredAt;   // when each CONNECT was answered, on `clock`
    QList<qint64> closedAt;     // when the client closed a connection
    QElapsedTimer clock;

    bool start()
    {
        clock.start();
        return listen(QHostAddress::LocalHost, 0);
    }
    // TLS with a certificate for 127.0.0.1 kept in `folder` as cert.pem.
    bool startTls(const QString& folder)
    {
        m_tls = HttpsServer::makeCertificate(folder, &m_certificate, &m_key);
        return m_tls && start();
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket* s = m_tls ? new QSslSocket(this) : new QTcpSocket(this);
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        const int number = connections++;
        connect(s, &QTcpSocket::disconnected, this, [this] { closedAt << clock.elapsed(); });
        connect(s, &QTcpSocket::readyRead, s, [this, s, number] {
            const QByteArray in = s->readAll();
            if (in.size() < 9 || quint8(in[0]) != 0x10)
                return;   // only CONNECT is answered
            answeredAt << clock.elapsed();
            s->write(QByteArray("\x20\x03\x00\x00\x00", 5));
            answer(s, number);
        });
        if (m_tls) {
            auto* ssl = static_cast<QSslSocket*>(s);
            ssl->setLocalCertificate(m_certificate);
            ssl->setPrivateKey(m_key);
            ssl->startServerEncryption();
        }
    }

private:
    bool m_tls = false;
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace

class TestMqttHelper : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MosquittoBroker> m_broker;

    void pointAt(quint16 port, const QString& tlsCaFile = QString())
    {
        VoiceAssistantSettings s;
        s.brokerAddress = QStringLiteral("127.0.0.1");
        s.brokerPort = port;
        s.brokerTls = !tlsCaFile.isEmpty();
        s.brokerCaFile = tlsCaFile;
        s.write();
    }

    // A link that is up and subscribed as account 5, fan 7.
    bool connectAs57(mqttHelper& link)
    {
        m_id = 5;
        fan_id = 7;
        QSignalSpy up(&link, &mqttHelper::mqttConnSuccess);
        link.setConnect(true);
        // Subscribed once the broker logs the subscription.
        return up.wait(5000) && QTest::qWaitFor([this] { return m_broker->logHas("f_id.7 (QoS 0)"); }, 5000);
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QuietRules);
    }

    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_broker = std::make_unique<MosquittoBroker>();
        QVERIFY(m_broker->start());
        pointAt(m_broker->port());
    }

    void cleanup()
    {
        m_broker.reset();
        m_home.reset();
        m_id = 0;
        fan_id = 0;
    }

    void clientIdTopicAndMessages()
    {
        mqttHelper link;
        QVERIFY(connectAs57(link));
        QVERIFY(m_broker->logHas("as QVPrismora!5!f_id.7"));
        QSignalSpy messages(&link, &mqttHelper::mqttHelperToMain);
        QVERIFY(m_broker->publish("f_id.8", R"({"comm":"other account"})"));
        // Far over 64 KiB: the link asked the broker for no such packet, so
        // it never reads it (the broker drops it; nothing is logged here).
        static int dropLines = 0;
        dropLines = 0;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& t) {
            if (t.contains("too long"))
                ++dropLines;
        });
        const bool published = m_broker->publish("f_id.7", QByteArray(8 * 1024 * 1024, 'x'))
            && m_broker->publish("f_id.7", u8R"({"comm":"flow","color":"röd"})");
        // A later message marks the end: nothing else came before it.
        const bool marked = published && m_broker->publish("f_id.7", R"({"comm":"end"})");
        const bool arrived = QTest::qWaitFor([&messages] { return messages.size() >= 2; }, 5000);
        qInstallMessageHandler(previous);
        QVERIFY(marked && arrived);
        QCOMPARE(dropLines, 0);
        QVERIFY(m_broker->logHas("as QVPrismora!5!f_id.7 (p5,"));
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral(u"{\"comm\":\"flow\",\"color\":\"röd\"}"));
        QCOMPARE(messages.at(1).at(0).toString(), QStringLiteral("{\"comm\":\"end\"}"));
    }

    // A broker of MQTT 3.1.1 only refuses the MQTT 5 connect; the client
    // asks again in 3.1.1.
    void olderBrokerGetsMqtt311()
    {
        QTcpServer broker;
        QVERIFY(broker.listen(QHostAddress::LocalHost));
        QList<int> levels;
        connect(&broker, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = broker.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, &levels] {
                // 0x10, a one-byte length, 0 4 "MQTT", the protocol level.
                const QByteArray connectPacket = s->readAll();
                if (connectPacket.size() < 9 || quint8(connectPacket[0]) != 0x10)
                    return;
                const int level = connectPacket[8];
                levels << level;
                s->write(level == 4 ? QByteArray("\x20\x02\x00\x00", 4) : QByteArray("\x20\x02\x00\x01", 4));
                if (level != 4)
                    s->disconnectFromHost();
            });
        });
        pointAt(broker.serverPort());
        mqttHelper link;
        QSignalSpy up(&link, &mqttHelper::mqttConnSuccess);
        m_id = 5;
        fan_id = 7;
        link.setConnect(true);
        QVERIFY2(up.wait(5000), qPrintable(QString::number(levels.size())));
        QCOMPARE(levels, QList<int>({5, 4}));
    }

    // After a broker restart the link comes back by itself and subscribes
    // again, to the fan id current then; the client id keeps the ids of the
    // last connect.
    void reconnectAfterBrokerRestart()
    {
        mqttHelper link;
        // However long the broker takes to start, it is tried every 400 ms.
        link.client()->setAutoReconnectMaxInterval(400);
        QVERIFY(connectAs57(link));
        QSignalSpy down(&link, &mqttHelper::mqttDisConnect);
        QSignalSpy up(&link, &mqttHelper::mqttConnSuccess);
        const quint16 port = m_broker->port();
        m_broker->stop();
        QVERIFY(down.wait(5000));
        fan_id = 9;
        m_broker = std::make_unique<MosquittoBroker>();
        QVERIFY(m_broker->start(port));
        QVERIFY(!up.isEmpty() || up.wait(5000));
        QVERIFY(m_broker->logHas("as QVPrismora!5!f_id.7"));
        QVERIFY(QTest::qWaitFor([this] { return m_broker->logHas("f_id.9 (QoS 0)"); }, 5000));
        QSignalSpy messages(&link, &mqttHelper::mqttHelperToMain);
        QVERIFY(m_broker->publish("f_id.9", R"({"comm":"snow"})"));
        QVERIFY(messages.wait(5000));
    }

    // Log-out takes the link down: the broker sees the client go, and it
    // does not come back.
    void logoutDisconnects()
    {
        mqttHelper link;
        QVERIFY(connectAs57(link));
        QSignalSpy down(&link, &mqttHelper::mqttDisConnect);
        m_id = 0;
        fan_id = 0;
        link.setConnect(false);
        QCOMPARE(down.size(), 1);
        QVERIFY(QTest::qWaitFor([this] { return m_broker->logHas("Client QVPrismora!5!f_id.7 disconnected"); }, 5000));
        QTest::qWait(500);   // five retry periods: no new connection
        QCOMPARE(m_broker->logCount("New client connected"), 1);
        QVERIFY(!link.client()->isConnectedToHost());
    }

    // Nobody logged in, or no broker address: nothing connects.
    void noConnectWithoutAccountOrBroker()
    {
        mqttHelper link;
        QSignalSpy up(&link, &mqttHelper::mqttConnSuccess);
        m_id = 5;
        fan_id = 0;
        link.setConnect(true);
        m_id = 0;
        fan_id = 7;
        link.setConnect(true);
        m_id = 5;
        VoiceAssistantSettings().write();
        link.setConnect(true);
        QTest::qWait(500);   // time for a connection that must not come
        QCOMPARE(up.size(), 0);
        QVERIFY(!m_broker->logHas("New client connected"));
    }

    // A broker that refuses connections: the error is the socket's, and the
    // link keeps trying.
    void refusedConnectionIsRetried()
    {
        const quint16 port = m_broker->port();
        m_broker->stop();
        mqttHelper link;
        link.client()->setAutoReconnectMaxInterval(400);
        QSignalSpy errors(link.client(), &MosquittoClient::error);
        m_id = 5;
        fan_id = 7;
        link.setConnect(true);
        QVERIFY(QTest::qWaitFor([&] { return errors.size() >= 3; }, 3000));
        QCOMPARE(errors.at(0).at(0).value<MosquittoClient::ClientError>(), MosquittoClient::SocketConnectionRefusedError);
        QSignalSpy up(&link, &mqttHelper::mqttConnSuccess);
        m_broker = std::make_unique<MosquittoBroker>();
        QVERIFY(m_broker->start(port));
        QVERIFY(!up.isEmpty() || up.wait(5000));
    }

    // A broker that ignores the packet-size limit, or speaks MQTT 3.1.1 only,
    // announces a long message and streams it; or it sends a message at QoS
    // 2, which nothing subscribed to. The link closes without reading it and
    // connects again; offered again (a retained message), it is refused
    // again with no second warning; then a message under the limit, sent in
    // two parts, arrives.
    void packetOverLimitClosesTheLink_data()
    {
        QTest::addColumn<bool>("takesMqtt5");
        QTest::addColumn<int>("qos");
        QTest::addColumn<quint32>("payloadBytes");
        QTest::newRow("mqtt 5, limit ignored") << true << 0 << 100u * 1024 * 1024;
        QTest::newRow("mqtt 3.1.1") << false << 0 << 100u * 1024 * 1024;
        QTest::newRow("qos 2") << false << 2 << 10u;
    }

    void packetOverLimitClosesTheLink()
    {
        QFETCH(bool, takesMqtt5);
        QFETCH(int, qos);
        QFETCH(quint32, payloadBytes);
        const QByteArray good = "{\"comm\":\"flow\",\"pad\":\"" + QByteArray(60000, 'p') + "\"}";
        const QByteArray chunk(1024 * 1024, 'x');
        QTcpServer broker;
        QVERIFY(broker.listen(QHostAddress::LocalHost));
        int offers = 0;   // how often the long message was sent
        qint64 streamed = 0;
        connect(&broker, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = broker.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [&, s] {
                const QByteArray in = s->readAll();
                if (in.size() < 9 || quint8(in[0]) != 0x10)
                    return;   // only CONNECT is answered
                const bool v5 = in[8] == 5;
                if (v5 && !takesMqtt5) {
                    s->write(QByteArray("\x20\x02\x00\x01", 4));
                    s->disconnectFromHost();
                    return;
                }
                s->write(v5 ? QByteArray("\x20\x03\x00\x00\x00", 5) : QByteArray("\x20\x02\x00\x00", 4));
                if (offers == 2) {
                    const QByteArray packet = publishHead("f_id.7", quint32(good.size()), 0, v5) + good;
                    s->write(packet.left(packet.size() / 2));
                    QTimer::singleShot(50, s, [s, packet] { s->write(packet.mid(packet.size() / 2)); });
                    return;
                }
                ++offers;
                s->write(publishHead("f_id.7", payloadBytes, qos, v5));
                auto pump = [s, &streamed, &chunk, payloadBytes] {
                    while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < chunk.size()
                           && streamed < payloadBytes) {
                        const qint64 n = qMin<qint64>(chunk.size(), payloadBytes - streamed);
                        s->write(chunk.constData(), n);
                        streamed += n;
                    }
                };
                connect(s, &QTcpSocket::bytesWritten, s, pump);
                pump();
            });
        });
        pointAt(broker.serverPort());
        mqttHelper link;
        QSignalSpy errors(link.client(), &MosquittoClient::error);
        QSignalSpy messages(&link, &mqttHelper::mqttHelperToMain);
        m_id = 5;
        fan_id = 7;
        static int refusalWarnings = 0;
        refusalWarnings = 0;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& t) {
                if (type == QtWarningMsg && t.contains("closed unread"))
                    ++refusalWarnings;
            });
        link.setConnect(true);
        const bool arrived = QTest::qWaitFor([&messages] { return !messages.isEmpty(); }, 20000);
        qInstallMessageHandler(previous);
        QVERIFY(arrived);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString().toUtf8(), good);
        QCOMPARE(refusalWarnings, 1);
        QList<MosquittoClient::ClientError> codes;
        for (const QList<QVariant>& e : errors)
            codes << e.at(0).value<MosquittoClient::ClientError>();
        QCOMPARE(codes.count(MosquittoClient::SocketDatagramTooLargeError), 2);
        // The link was closed long before the whole message was read: had it
        // read on, the broker would have sent all of it. Only the link's own
        // behaviour bounds this, whatever the kernel's buffers take.
        if (payloadBytes > 1024 * 1024)
            QVERIFY2(streamed < payloadBytes / 2, qPrintable(QString::number(streamed)));
    }

    // A broker that sends a refused packet after every CONNACK is tried
    // again after twice the wait each time, up to the cap; a message that
    // passes makes the next wait the first one again.
    void refusedLinksBackOff()
    {
        ScriptedBroker broker;
        QVERIFY(broker.start());
        const QByteArray message = publishHead("f_id.7", 2, 0, true) + "{}";
        broker.answer = [&](QTcpSocket* s, int number) {
            if (number == 6)
                s->write(message);
            s->write(publishHead("f_id.7", 10, 2, true));
        };
        pointAt(broker.serverPort());
        mqttHelper link;
        link.client()->setAutoReconnectInterval(20);
        link.client()->setAutoReconnectMaxInterval(160);
        QSignalSpy messages(&link, &mqttHelper::mqttHelperToMain);
        m_id = 5;
        fan_id = 7;
        QList<int> waits;
        {
            LogLines log;
            link.setConnect(true);
            const bool tried = QTest::qWaitFor([&] { return broker.answeredAt.size() >= 8; }, 20000);
            waits = log.reconnectWaits();
            QVERIFY(tried);
        }
        link.setConnect(false);
        QCOMPARE(messages.size(), 1);
        const QList<int> expected{20, 40, 80, 160, 160, 160, 20};
        QCOMPARE(waits.mid(0, expected.size()), expected);
        // Each new attempt came no sooner than its wait after the refusal
        // (a coarse timer may end up to 5 % early).
        for (int i = 0; i + 1 < expected.size(); ++i) {
            const qint64 gap = broker.answeredAt.at(i + 1) - broker.answeredAt.at(i);
            QVERIFY2(gap * 10 >= expected.at(i) * 9, qPrintable(QStringLiteral("attempt %1 after %2 ms").arg(i + 2).arg(gap)));
        }
    }

    // A broker announces a message and sends the start of it (or of its
    // fixed header) and then nothing: once the deadline has passed the link
    // is closed with one warning and made again, and the next message
    // arrives. Over TLS the start may share a record with the CONNACK or
    // come in one of its own. A link that then stays quiet is left alone.
    void stalledPacketClosesTheLink_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<bool>("ownRecord");
        const QByteArray body = publishHead("f_id.7", 60000, 0, true) + QByteArray(100, 'x');
        QTest::newRow("plain, message") << false << body << false;
        QTest::newRow("plain, fixed header") << false << QByteArray("\x30\xe0", 2) << false;
        QTest::newRow("tls, behind the connack") << true << body << false;
        QTest::newRow("tls, a record of its own") << true << body << true;
    }

    void stalledPacketClosesTheLink()
    {
        QFETCH(bool, tls);
        QFETCH(QByteArray, start);
        QFETCH(bool, ownRecord);
        constexpr int Deadline = 1000;
        QTemporaryDir certificates;
        ScriptedBroker broker;
        QVERIFY(tls ? broker.startTls(certificates.path()) : broker.start());
        const QByteArray message = R"({"comm":"end"})";
        broker.answer = [&](QTcpSocket* s, int number) {
            if (number > 0)
                s->write(publishHead("f_id.7", quint32(message.size()), 0, true) + message);
            else if (!ownRecord)
                s->write(start);
            else
                QTimer::singleShot(50, s, [s, start] { s->write(start); });
        };
        pointAt(broker.serverPort(), tls ? certificates.filePath(QStringLiteral("cert.pem")) : QString());
        mqttHelper link;
        link.client()->setPacketDeadline(Deadline);
        QSignalSpy errors(link.client(), &MosquittoClient::error);
        QSignalSpy messages(&link, &mqttHelper::mqttHelperToMain);
        m_id = 5;
        fan_id = 7;
        LogLines log;
        link.setConnect(true);
        QVERIFY(QTest::qWaitFor([&] { return !messages.isEmpty() && !broker.closedAt.isEmpty(); }, 20000));
        QTest::qWait(Deadline * 3 / 2);
        QCOMPARE(broker.connections, 2);
        QCOMPARE(broker.closedAt.size(), 1);
        QVERIFY2(broker.closedAt.at(0) - broker.answeredAt.at(0) >= Deadline * 9 / 10,
                 qPrintable(QString::number(broker.closedAt.at(0) - broker.answeredAt.at(0))));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString().toUtf8(), message);
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("sent no more")), 1);
        QList<MosquittoClient::ClientError> codes;
        for (const QList<QVariant>& e : errors)
            codes << e.at(0).value<MosquittoClient::ClientError>();
        QCOMPARE(codes, QList<MosquittoClient::ClientError>{MosquittoClient::SocketTimeoutError});
    }

    void errorNames()
    {
        QCOMPARE(MosquittoClient::errorName(0), QStringLiteral("UnknownError"));
        QCOMPARE(MosquittoClient::errorName(14), QStringLiteral("SocketSslHandshakeFailedError"));
        QCOMPARE(MosquittoClient::errorName(23), QStringLiteral("SocketTemporaryError"));
        QCOMPARE(MosquittoClient::errorName(24), QString());
        QCOMPARE(MosquittoClient::errorFromLibrary(MOSQ_ERR_ERRNO, ECONNREFUSED),
                 MosquittoClient::SocketConnectionRefusedError);
    }
};

QTEST_GUILESS_MAIN(TestMqttHelper)
#include "tst_mqtthelper.moc"
