/*
 * Runs the companion client against real TCP connections on loopback, with a QTcpServer in the
 * test playing the companion application. A client starts connecting when it is constructed, so
 * the server has to listen first; the test then accepts the peer end, sends records through the
 * client and reads them there, or writes replies for the client to interpret. Both ends share one
 * thread, so every wait must keep the event loop running. The server member is opened and closed
 * around each test.
 */
#include "app/socketclienthelper.h"
#include "loopbackpeer.h"

#include <QtTest>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// Relies on the socket being a QObject child of the client; the result is null if there is none.
QTcpSocket* socketOf(SocketClientHelper& client)
{
    return client.findChild<QTcpSocket*>();
}

// Accepts the next connection of a companion client.
QTcpSocket* acceptNext(QTcpServer& server)
{
    // Pending connections show up only while events are processed, which qWaitFor does. After five
    // seconds the result is null, so callers check it. The returned socket is a child of the
    // server and is not deleted by the tests.
    if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000))
        return nullptr;
    return server.nextPendingConnection();
}


// Listening without a port number lets the system choose a free one. The probe closes when it goes
// out of scope, so connections to the returned port are refused.
quint16 unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
} // namespace

class TestSocketClientHelper : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The system picks the port here as well, so tests ask serverPort() instead of assuming a
        // number.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }
    void cleanup()
    {
        m_server.close();
    }

    void recordsAreWrittenAsTheyCome()
    {
        SocketClientHelper client(nullptr, m_server.serverPort());
        QTcpSocket* peer = acceptNext(m_server);
        QVERIFY(peer);
        // The peer is accepted, but the client may not have noticed its connection yet. The first
        // record is sent in that state and the second once connected; both must arrive in order,
        // 13 bytes each.
        client.testSendCommand("eyJhIjoxfQ==&");
        QTRY_COMPARE(socketOf(client)->state(), QAbstractSocket::ConnectedState);
        client.testSendCommand("eyJiIjoyfQ==&");
        QCOMPARE(readAtLeast(peer, 26), QByteArray("eyJhIjoxfQ==&eyJiIjoyfQ==&"));
    }

    // One client losing its connection while the other keeps its own: the
    // first one connects again and its record still arrives.
    void eachClientFollowsItsOwnConnection()
    {
        // The first connection is accepted before the second client exists; otherwise it would be
        // unclear which peer belongs to which client.
        SocketClientHelper first(nullptr, m_server.serverPort());
        QTcpSocket* firstPeer = acceptNext(m_server);
        SocketClientHelper second(nullptr, m_server.serverPort());
        QTcpSocket* secondPeer = acceptNext(m_server);
        QVERIFY(firstPeer && secondPeer);
        QTRY_COMPARE(socketOf(second)->state(), QAbstractSocket::ConnectedState);

        firstPeer->close();
        // Waits until the client has seen the loss, so the next send really starts from a closed
        // connection.
        QTRY_COMPARE(socketOf(first)->state(), QAbstractSocket::UnconnectedState);

        first.testSendCommand("Zmlyc3Q=&");
        QTcpSocket* again = acceptNext(m_server);
        QVERIFY(again);
        QCOMPARE(readAtLeast(again, 9), QByteArray("Zmlyc3Q=&"));
        // The second record has to arrive on the peer accepted at the start, which shows that this
        // connection was left alone.
        second.testSendCommand("c2Vjb25k&");
        QCOMPARE(readAtLeast(secondPeer, 9), QByteArray("c2Vjb25k&"));
    }

    // Power type 0 means that no signal is expected. The name is the text up to the first & and,
    // within that, up to the first !, compared exactly: "DeZuroz_12OZE!a&VoRivaz&" gives
    // DeZuroz_12OZE, hence 2.
    void powerTypeFromReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("powerType");
        QTest::newRow("VoRivaz with more fields") << QByteArray("VoRivaz!1.0.2!x&") << 1;
        QTest::newRow("DeZuroz_12OZE without terminator") << QByteArray("DeZuroz_12OZE") << 2;
        QTest::newRow("only the first record counts") << QByteArray("DeZuroz_12OZE!a&VoRivaz&") << 2;
        QTest::newRow("first field only") << QByteArray("x!VoRivaz&") << 0;
        QTest::newRow("letter case matters") << QByteArray("vorivaz&") << 0;
        QTest::newRow("longer name") << QByteArray("VoRivazX&") << 0;
        // The length is explicit (7 + 1 + 4 = 12) because the constructor would otherwise stop at
        // the zero byte and drop the rest.
        QTest::newRow("zero byte ends the text") << QByteArray("VoRivaz\0junk", 12) << 1;
    }
    void powerTypeFromReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, powerType);
        SocketClientHelper client(nullptr, m_server.serverPort());
        QTcpSocket* peer = acceptNext(m_server);
        QVERIFY(peer);
        QSignalSpy types(&client, &SocketClientHelper::sendPowerType);
        QSignalSpy reads(socketOf(client), &QTcpSocket::readyRead);
        peer->write(reply);
        // Without this wait the rows expecting no signal would pass before the reply had even
        // arrived.
        QTRY_VERIFY(reads.count() > 0);
        if (powerType == 0) {
            QCOMPARE(types.count(), 0);
        } else {
            QCOMPARE(types.count(), 1);
            QCOMPARE(types.first().first().toInt(), powerType);
        }
    }

    // Without a companion application every send tries to connect again,
    // says that it failed, and nothing breaks; once the companion listens the
    // next record goes out.
    void companionNotListening()
    {
        const quint16 port = unusedPort();
        // Expected messages must be registered before they are logged, and one that never comes
        // fails the test.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("Companion application connection: .*refused$"));
        SocketClientHelper client(nullptr, port);
        QSignalSpy errors(socketOf(client), &QTcpSocket::errorOccurred);
        QTRY_COMPARE(socketOf(client)->state(), QAbstractSocket::UnconnectedState);

        for (int attempt = 1; attempt <= 2; ++attempt) {
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression("refused \\(status records dropped\\)"));
            client.testSendCommand("bG9zdA==&");
            // The count is exact: one error per send. The failed attempt made at construction must
            // not be among them.
            QTRY_COMPARE(errors.count(), attempt);
            // The next send must find the socket idle again to start a fresh attempt.
            QTRY_COMPARE(socketOf(client)->state(), QAbstractSocket::UnconnectedState);
        }

        QTcpServer companion;
        QVERIFY(companion.listen(QHostAddress::LocalHost, port));
        client.testSendCommand("YmFjaw==&");
        QTcpSocket* peer = acceptNext(companion);
        QVERIFY(peer);
        // Only the new record arrives; the two sent while nobody listened are not repeated.
        QCOMPARE(readAtLeast(peer, 9), QByteArray("YmFjaw==&"));
    }

private:
    QTcpServer m_server;
};

QTEST_GUILESS_MAIN(TestSocketClientHelper)
#include "tst_socketclienthelper.moc"
