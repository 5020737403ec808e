// The voice-assistant link against a real mosquitto broker on loopback:
// client id and subscription, messages, reconnection after a broker restart,
// and log-out.

#include "app/mqtthelper.h"
#include "app/voiceassistantsettings.h"
#include "settings/globals.h"

#include "mosquittobroker.h"
#include "testhome.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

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
        // Over 64 KiB: dropped by the link.
        QVERIFY(m_broker->publish("f_id.7", QByteArray(64 * 1024 + 1, 'x')));
        QVERIFY(m_broker->publish("f_id.7", u8R"({"comm":"flow","color":"röd"})"));
        QVERIFY(messages.wait(5000));
        QTest::qWait(100);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral(u"{\"comm\":\"flow\",\"color\":\"röd\"}"));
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
        QTest::qWait(500);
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
        QTest::qWait(500);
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
