/*
 * Runs SocketClientHelper against real TCP servers on the loopback address: the test plays the
 * companion application, takes the client's connection with acceptNext, and checks the records and
 * power type signals that pass. Client and server objects live in the test's own thread, so the
 * waits must run the event loop for either end to make progress. init and cleanup open and close
 * the shared server around each test and each data row. The check of who owns the serving socket
 * is tried on a fixed table text and against a forked child running as another user.
 */
#include "loopbackpeer.h"
#include "core/socketclienthelper.h"
#include "core/socketowner.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QtTest>
#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Finds the socket through the QObject tree, so the helper must keep it as a child. Callers use
// the result without a null check.
QTcpSocket* socketOf(SocketClientHelper& client)
{
    return client.findChild<QTcpSocket*>();
}

// Accepts the next connection of a companion client.
QTcpSocket* acceptNext(QTcpServer& server)
{
    // Runs the event loop for up to five seconds; a timeout gives null, which the callers test
    // with QVERIFY.
    if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000))
        return nullptr;
    // The returned socket is a child of the server and is deleted with it.
    return server.nextPendingConnection();
}


// The system picks a free port for the probe, and the probe gives it up on return. The port is
// free at that moment but not reserved.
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
        // No port is given, so the system chooses one; tests must ask serverPort() for it.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }
    void cleanup()
    {
        // listen() fails on a server that is already listening, so the next init depends on this
        // close.
        m_server.close();
    }

    void recordsAreWrittenAsTheyCome()
    {
        SocketClientHelper client(nullptr, m_server.serverPort());
        QTcpSocket* peer = acceptNext(m_server);
        QVERIFY(peer);
        client.testSendCommand("eyJhIjoxfQ==&");
        QTRY_COMPARE(socketOf(client)->state(), QAbstractSocket::ConnectedState);
        client.testSendCommand("eyJiIjoyfQ==&");
        // Two records of 13 characters each make 26 bytes, in the order sent and with nothing
        // added between them.
        QCOMPARE(readAtLeast(peer, 26), QByteArray("eyJhIjoxfQ==&eyJiIjoyfQ==&"));
    }

    // One client losing its connection while the other keeps its own: the
    // first one connects again and its record still arrives.
    void eachClientFollowsItsOwnConnection()
    {
        SocketClientHelper first(nullptr, m_server.serverPort());
        // Accepted before the second client exists, so that each peer is known to belong to its
        // client.
        QTcpSocket* firstPeer = acceptNext(m_server);
        SocketClientHelper second(nullptr, m_server.serverPort());
        QTcpSocket* secondPeer = acceptNext(m_server);
        QVERIFY(firstPeer && secondPeer);
        QTRY_COMPARE(socketOf(second)->state(), QAbstractSocket::ConnectedState);

        firstPeer->close();
        // The client must have noticed the loss before the next send, otherwise the record could
        // go into the old connection.
        QTRY_COMPARE(socketOf(first)->state(), QAbstractSocket::UnconnectedState);

        first.testSendCommand("Zmlyc3Q=&");
        QTcpSocket* again = acceptNext(m_server);
        QVERIFY(again);
        QCOMPARE(readAtLeast(again, 9), QByteArray("Zmlyc3Q=&"));
        second.testSendCommand("c2Vjb25k&");
        QCOMPARE(readAtLeast(secondPeer, 9), QByteArray("c2Vjb25k&"));
    }

    void powerTypeFromReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("powerType");
        // "!" separates fields and "&" ends a record. A powerType of 0 stands for no signal at
        // all, not for a signal carrying 0.
        QTest::newRow("VoRivaz with more fields") << QByteArray("VoRivaz!1.0.2!x&") << 1;
        QTest::newRow("DeZuroz_12OZE without terminator") << QByteArray("DeZuroz_12OZE") << 2;
        QTest::newRow("only the first record counts") << QByteArray("DeZuroz_12OZE!a&VoRivaz&") << 2;
        QTest::newRow("first field only") << QByteArray("x!VoRivaz&") << 0;
        QTest::newRow("letter case matters") << QByteArray("vorivaz&") << 0;
        QTest::newRow("longer name") << QByteArray("VoRivazX&") << 0;
        // The explicit length of 12 keeps the zero byte and "junk" in the array; without it the
        // text would stop at the zero.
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
        // Waits on the read because rows with type 0 have no signal to wait for. The type is
        // compared straight afterwards, so the helper must emit it while handling that read.
        QTRY_VERIFY(reads.count() > 0);
        if (powerType == 0) {
            QCOMPARE(types.count(), 0);
        } else {
            QCOMPARE(types.count(), 1);
            QCOMPARE(types.first().first().toInt(), powerType);
        }
    }

    // Without a companion application every send tries to connect again and
    // nothing breaks; the refusal is a debug line, never said at a normal
    // start's log level. Once the companion listens the next record goes out.
    void companionNotListening()
    {
        // Static because the message handler is a plain function pointer, so its lambda can
        // capture nothing.
        static QStringList lines;
        lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false"));
        const QtMessageHandler shown = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; });
        // A failed check returns from the function early; the guard puts the handler and the
        // filter rules back on that path as well.
        const auto restore = qScopeGuard([shown] {
            qInstallMessageHandler(shown);
            QLoggingCategory::setFilterRules(QString());
        });
        const auto refusals = [] { return lines.filter(QRegularExpression("^Companion application connection: .*refused")).size(); };

        const quint16 port = unusedPort();
        SocketClientHelper other(nullptr, port);
        SocketClientHelper client(nullptr, port);
        QSignalSpy errors(socketOf(client), &QTcpSocket::errorOccurred);
        QTRY_COMPARE(socketOf(other)->state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(socketOf(client)->state(), QAbstractSocket::UnconnectedState);
        for (int attempt = 1; attempt <= 3; ++attempt) {
            client.testSendCommand("bG9zdA==&");
            QTRY_COMPARE(errors.count(), attempt);
            // The next send must start from UnconnectedState, so that each one begins a connection
            // attempt of its own.
            QTRY_COMPARE(socketOf(client)->state(), QAbstractSocket::UnconnectedState);
        }
        QCOMPARE(refusals(), 0);

        {
            QTcpServer companion;
            QVERIFY(companion.listen(QHostAddress::LocalHost, port));
            client.testSendCommand("YmFjaw==&");
            QTcpSocket* peer = acceptNext(companion);
            QVERIFY(peer);
            // The records sent while nobody listened are dropped, not queued: the first nine bytes
            // to arrive are the new record.
            QCOMPARE(readAtLeast(peer, 9), QByteArray("YmFjaw==&"));
            peer->close();
            QTRY_COMPARE(socketOf(client)->state(), QAbstractSocket::UnconnectedState);
        }
        // Counted afresh because the companion closing its end also raises a socket error.
        const int before = errors.count();
        for (int attempt = 1; attempt <= 2; ++attempt) {
            client.testSendCommand("bG9zdA==&");
            QTRY_COMPARE(errors.count(), before + attempt);
            QTRY_COMPARE(socketOf(client)->state(), QAbstractSocket::UnconnectedState);
        }
        QCOMPARE(refusals(), 0);

        // With the debug lines on (--verbose) each refusal is said.
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=true"));
        client.testSendCommand("bG9zdA==&");
        QTRY_COMPARE(errors.count(), before + 3);
        QCOMPARE(refusals(), 1);
    }

    // A record over 64 KiB ends the connection; the socket never holds more.
    void overlongRecordDropsTheConnection()
    {
        SocketClientHelper client(nullptr, m_server.serverPort());
        QTcpSocket* peer = acceptNext(m_server);
        QVERIFY(peer);
        QTRY_COMPARE(socketOf(client)->state(), QAbstractSocket::ConnectedState);
        QSignalSpy types(&client, &SocketClientHelper::sendPowerType);
        // Must be registered before the data is sent; the test also fails if the warning never
        // comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("record over 65536 bytes; connection dropped"));
        const QByteArray chunk(16 * 1024, 'x');
        // No chunk holds "&", so all of it is one record. Four chunks make exactly 65536 bytes and
        // the fifth goes over; eight leave room to spare.
        for (int i = 0; i < 8 && socketOf(client)->state() == QAbstractSocket::ConnectedState; ++i) {
            peer->write(chunk);
            QTest::qWait(20);   // the client reads what arrived
            // One byte above the limit is enough to tell an overlong record from one that just
            // fits.
            QVERIFY(socketOf(client)->bytesAvailable() <= SocketClientHelper::MaxRecordSize + 1);
        }
        QTRY_COMPARE(socketOf(client)->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(types.count(), 0);
    }

    // The owner of the serving socket, from the kernel's socket table: the
    // connection's server end first, else the listener.
    void socketOwnerFromTheTable()
    {
        const QByteArray table =
            "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
            "   0: 0100007F:1570 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1001        0 1 1\n"
            "   1: 0100007F:1570 0100007F:9C40 01 00000000:00000000 00:00000000 00000000  1002        0 2 1\n"
            "   2: 0100007F:9C40 0100007F:1570 01 00000000:00000000 00:00000000 00000000     0        0 3 1\n";
        // Row 1 has this exact pair of ports, giving 1002. Row 2 is the same connection seen from
        // the client's end, and its user 0 must not be taken.
        QCOMPARE(SocketOwner::ownerOfServer(table, 0x1570, 0x9C40), 1002L);
        // No row pairs the server port with 9C41, so the answer falls back to the listener in row
        // 0.
        QCOMPARE(SocketOwner::ownerOfServer(table, 0x1570, 0x9C41), 1001L);
        QCOMPARE(SocketOwner::ownerOfServer(table, 0x1571, 0x9C40), -1L);
        QCOMPARE(SocketOwner::ownerOfServer(QByteArray("garbage\n1: x"), 0x1570, 0), -1L);
        // This process's own listener belongs to this user.
        QCOMPARE(SocketOwner::ownerOfServer(m_server.serverPort(), 0), long(::getuid()));
    }

    // Another user who listens on the companion port first gets no record
    // and is not heard.
    void listenerOfAnotherUserIsRefused()
    {
        if (::getuid() != 0)
            QSKIP("making a listener of another user needs root");
        // The child's port is chosen by the system, so the child reports it through this pipe.
        int ports[2];
        QVERIFY(::pipe(ports) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // The other user: listens, answers every connection with a
            // power-supply name and keeps what it is sent.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(1);
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t len = sizeof a;
            if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 4) != 0
                || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
                ::_exit(2);
            const quint16 port = ntohs(a.sin_port);
            // Written only after listen() has succeeded, so once the parent has the port it can
            // connect.
            if (::write(ports[1], &port, sizeof port) != sizeof port)
                ::_exit(3);
            // Runs until the parent kills it and never closes an accepted connection, so a
            // connection that ends was ended by the client.
            for (;;) {
                const int c = ::accept(fd, nullptr, nullptr);
                if (c >= 0 && ::write(c, "VoRivaz&", 8) != 8)
                    ::_exit(4);
            }
        }
        quint16 port = 0;
        QCOMPARE(int(::read(ports[0], &port, sizeof port)), int(sizeof port));
        ::close(ports[0]);
        ::close(ports[1]);
        // Confirms the owner first, so that the refusal below is known to be about the user.
        QCOMPARE(SocketOwner::ownerOfServer(port, 0), 65534L);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("served by user 65534 rather than this user"));
        SocketClientHelper client(nullptr, port);
        QSignalSpy types(&client, &SocketClientHelper::sendPowerType);
        client.testSendCommand("c2VjcmV0&");
        // Nothing is expected to happen, so there is no condition to wait for; the fixed time
        // gives the child's "VoRivaz&" a chance to arrive.
        QTest::qWait(300);   // nothing is taken from the wrong owner
        QCOMPARE(types.count(), 0);
        QVERIFY(socketOf(client)->state() != QAbstractSocket::ConnectedState);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }

private:
    // Listens only between init and cleanup, and owns the sockets accepted from it.
    QTcpServer m_server;
};

QTEST_GUILESS_MAIN(TestSocketClientHelper)
#include "tst_socketclienthelper.moc"
