// The voice-assistant link against a real mosquitto broker on loopback:
// client id and subscription, messages, reconnection after a broker restart,
// and log-out; against a scripted broker: a protocol fallback and packets
// over the limit.

#include "remote/mqtthelper.h"
#include "remote/voiceassistantsettings.h"
#include "settings/globals.h"

#include "mosquittobroker.h"
#include "testhome.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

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

} // namespace

class TestMqttHelper : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MosquittoBroker> m_broker;

    void pointAt(quint16 port)
    {
        VoiceAssistantSettings s;
        s.brokerAddress = QStringLiteral("127.0.0.1");
        s.brokerPort = port;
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
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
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
    // link keeps trying every 100 ms.
    void refusedConnectionIsRetried()
    {
        const quint16 port = m_broker->port();
        m_broker->stop();
        mqttHelper link;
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
