// The mobile application's TCP server, through real loopback sockets.

#include "core/base64text.h"
#include "remote/mobileserversettings.h"
#include "remote/remoterecord.h"
#include "remote/sockethelper.h"

#include "settings/globals.h"
#include "settings/inihelper.h"

#include "loopbackpeer.h"
#include "testhome.h"

#include <QHostInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>

#include <sys/socket.h>

namespace {

QByteArray record(const QString& text)
{
    return toBase64String(text).toLatin1() + '&';
}

QByteArray request(int command, const QString& tag = QString())
{
    return record(QStringLiteral(R"({"command":%1,"Data":{"Tag":"%2"}})").arg(command).arg(tag));
}

QString tagOf(const QVariantMap& request)
{
    return request.value("Data").toMap().value("Tag").toString();
}

} // namespace

class TestSocketHelper : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SocketHelper> m_server;

    // A connected client whose greeting has been read, from the loopback
    // address `from` (127.0.0.2 and up stand for other peers).
    std::unique_ptr<QTcpSocket> connectClient(const QString& from = QStringLiteral("127.0.0.1"))
    {
        auto client = std::make_unique<QTcpSocket>();
        if (!client->bind(QHostAddress(from)))
            return nullptr;
        client->connectToHost(QHostAddress::LocalHost, m_server->serverPort());
        if (!client->waitForConnected(5000))
            return nullptr;
        const QByteArray greeting = readAtLeast(client.get(), m_server->greeting().size());
        if (greeting != m_server->greeting())
            return nullptr;
        return client;
    }

    QTcpSocket* serverSide(const QTcpSocket& client) const
    {
        for (QTcpSocket* s : m_server->findChildren<QTcpSocket*>())
            if (s->peerPort() == client.localPort())
                return s;
        return nullptr;
    }

    static QString decodeReplies(const QByteArray& bytes)
    {
        QStringList texts;
        for (const QByteArray& part : bytes.split('&'))
            if (!part.isEmpty())
                texts << fromBase64String(QString::fromLatin1(part));
        return texts.join('|');
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
        SocketHelper::setListenPort(0);
    }

    void init()
    {
        m_server = std::make_unique<SocketHelper>(MobileServerSettings{});
        QVERIFY(m_server->isListening());
    }

    void cleanup() { m_server.reset(); }

    void greeting_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("expected");
        const QString start = "QvRainbowFan#Ver." + programVersion + "!" + QHostInfo::localHostName();
        QTest::newRow("lock off") << false << start + "&";
        QTest::newRow("lock on") << true << start + "!0427&";
    }

    void greeting()
    {
        QFETCH(bool, locked);
        QFETCH(QString, expected);
        m_server->setPassword("0427");
        m_server->setPasswordEnabled(locked);
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, m_server->serverPort());
        QVERIFY(client.waitForConnected(5000));
        QCOMPARE(QString::fromUtf8(readAtLeast(&client, expected.toUtf8().size())), expected);
        QTRY_COMPARE(m_server->clientCount(), 1);
    }

    // The decoded record forms, without a socket.
    void records_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("request");  // as compact JSON
        using K = RemoteRecord::Kind;
        QTest::newRow("volume") << "07x45" << int(K::Request)
                                << R"({"Data":{"Status":"1","Volume":"45"},"command":"7"})";
        QTest::newRow("volume cut after one digit") << "07x4" << int(K::Request)
                                                    << R"({"Data":{"Status":"1","Volume":"40"},"command":"7"})";
        QTest::newRow("stop") << "07x45@@" << int(K::Request) << R"({"Data":{"Status":"0"},"command":"7"})";
        QTest::newRow("first-generation volume")
            << "08:9a" << int(K::Request) << R"({"Data":{"Status":"1","Volume":"90"},"DeviceType":"0","command":"7"})";
        QTest::newRow("request") << R"({"command":1})" << int(K::Request) << R"({"command":1})";
        QTest::newRow("box query as text") << R"({"command":"10"})" << int(K::BoxQuery) << "";
        QTest::newRow("not JSON") << "garbage" << int(K::Ignored) << "";
        QTest::newRow("JSON, not an object") << "[10]" << int(K::Ignored) << "";
        QTest::newRow("empty") << "" << int(K::Ignored) << "";
    }

    // Every record that is not a request says why in the log, except the
    // empty one, which some peers send over and over.
    void records()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, request);
        static QStringList lines;
        lines.clear();
        QLoggingCategory::setFilterRules(QString());
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& line) { lines << line; });
        const RemoteRecord::Parsed parsed = RemoteRecord::parse(toBase64String(text).toLatin1());
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
        QCOMPARE(int(parsed.kind), kind);
        QCOMPARE(lines.isEmpty(), kind != int(RemoteRecord::Kind::Ignored) || text.isEmpty());
        if (kind == int(RemoteRecord::Kind::Request))
            QCOMPARE(QString::fromUtf8(QJsonDocument::fromVariant(parsed.request).toJson(QJsonDocument::Compact)),
                     request);
    }

    // Records split over writes, several in one write, the box query in the
    // middle of a write, and a record that is not a JSON object.
    void stream()
    {
        m_server->setBoxNumResponse("0100000000000000");
        QSignalSpy spy(m_server.get(), &SocketHelper::socketHelperSendData);
        auto client = connectClient();
        QVERIFY(client);

        // The server's side of the connection: once it has read the start
        // of a record, nothing is dispatched yet.
        QTcpSocket* served = nullptr;
        QTRY_VERIFY((served = serverSide(*client)));
        QSignalSpy read(served, &QIODevice::readyRead);
        const QByteArray first = request(1, "a");
        client->write(first.left(7));
        client->flush();
        QVERIFY(read.wait(5000));
        QCOMPARE(spy.count(), 0);
        client->write(first.mid(7));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(tagOf(spy.at(0).at(0).toMap()), QStringLiteral("a"));

        client->write(request(2, "b") + record("[1]") + record("{") + request(10) + request(3, "c") +
                      request(4, "d").left(5));
        QTRY_COMPARE(spy.count(), 3);
        QCOMPARE(tagOf(spy.at(1).at(0).toMap()), QStringLiteral("b"));
        QCOMPARE(tagOf(spy.at(2).at(0).toMap()), QStringLiteral("c"));
        const QString boxReply = decodeReplies(readAtLeast(client.get(), 10));
        QCOMPARE(QJsonDocument::fromJson(boxReply.toUtf8()).toVariant().toMap(),
                 QVariantMap({{"ResType", 10}, {"BoxNumStr", "0100000000000000"}}));
        QVERIFY(boxReply.contains('\n'));  // the indented form
        client->write(request(4, "d").mid(5));
        QTRY_COMPARE(spy.count(), 4);
    }

    // Each client gets the replies to its own requests.
    void repliesGoToTheRequester()
    {
        connect(m_server.get(), &SocketHelper::socketHelperSendData, this,
                [this](const QVariantMap& r) { m_server->sendToClient("reply " + tagOf(r)); });
        auto first = connectClient();
        auto second = connectClient();
        QVERIFY(first && second);
        first->write(request(1, "first"));
        second->write(request(1, "second"));
        QCOMPARE(decodeReplies(readAtLeast(first.get(), 16)), QStringLiteral("reply first"));
        QCOMPARE(decodeReplies(readAtLeast(second.get(), 16)), QStringLiteral("reply second"));
    }

    // A client that has left gets nothing written; one whose connection
    // drops while its request is handled loses its reply, nobody else gets
    // it, and the rest of its write is not handled.
    void requesterLeavesMidDispatch()
    {
        auto other = connectClient();
        auto leaving = connectClient();
        auto gone = connectClient();
        QVERIFY(other && leaving && gone);
        gone->disconnectFromHost();
        QTRY_COMPARE(m_server->clientCount(), 2);
        int handled = 0;
        connect(m_server.get(), &SocketHelper::socketHelperSendData, this, [&](const QVariantMap&) {
            ++handled;
            for (QTcpSocket* s : m_server->findChildren<QTcpSocket*>())
                if (s->peerPort() == leaving->localPort())
                    s->abort();
            QTest::qWait(20);   // the event loop runs inside the handler
            m_server->sendToClient("late reply");
        });
        leaving->write(request(1) + request(2));
        QTRY_COMPARE(handled, 1);
        QTRY_COMPARE(m_server->clientCount(), 1);
        QTest::qWait(100);   // nothing more is handled or sent
        QCOMPARE(handled, 1);
        QCOMPARE(other->bytesAvailable(), 0);
        QCOMPARE(leaving->bytesAvailable(), 0);
    }

    // Records sent right before a close or a half-close are all handled, in
    // order, and the slot is given up once they are; only the unterminated
    // tail is dropped.
    void recordsBeforeAClose_data()
    {
        addCloseRows({1, 2, 20, 1000});
    }

    void recordsBeforeAClose()
    {
        QFETCH(int, count);
        QFETCH(bool, halfClose);
        QStringList handled;
        connect(m_server.get(), &SocketHelper::socketHelperSendData, this,
                [&](const QVariantMap& r) { handled << tagOf(r); });
        auto client = connectClient();
        QVERIFY(client);
        QStringList sent;
        QByteArray bytes;
        for (int i = 0; i < count; ++i) {
            sent << QString::number(i);
            bytes += request(1, sent.last());
        }
        client->write(bytes + request(1, "tail").left(9));
        QVERIFY(endAfterWrite(client.get(), halfClose));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->clientCount(), 0, 30000);
        QCOMPARE(handled, sent);
    }

    // A client that never ends a record is cut off at 64 KiB.
    void oversizedRecordDisconnects()
    {
        auto client = connectClient();
        QVERIFY(client);
        QTRY_COMPARE(m_server->clientCount(), 1);
        client->write(QByteArray(RecordStream::MaxTail, 'A'));
        QTest::qWait(100);   // at the limit, not over it: still connected
        QCOMPARE(m_server->clientCount(), 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("without a record end; disconnecting it$"));
        client->write(QByteArray(16, 'A'));
        QTRY_COMPARE(m_server->clientCount(), 0);
        QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
    }

    // One address holds at most 12 slots: beyond them it gives up its own
    // client idle longest. With all 16 taken, the address holding the most
    // gives one up, so a peer's connections never push the phone out.
    // Records that ask for nothing (empty, not a request, a command without
    // a handler) are not activity. Every client socket keeps TCP keep-alive.
    void slotsPerAddress()
    {
        QSignalSpy spy(m_server.get(), &SocketHelper::socketHelperSendData);
        auto phone = connectClient();
        QVERIFY(phone);
        phone->write(request(1));
        QTRY_COMPARE(spy.count(), 1);

        std::vector<std::unique_ptr<QTcpSocket>> peer;
        for (int i = 0; i < SocketHelper::MaxClientsPerAddress; ++i) {
            peer.push_back(connectClient("127.0.0.2"));
            QVERIFY(peer.back());
        }
        QTRY_COMPARE(m_server->clientCount(), 1 + SocketHelper::MaxClientsPerAddress);
        for (QTcpSocket* s : m_server->findChildren<QTcpSocket*>()) {
            int on = 0;
            socklen_t size = sizeof on;
            QCOMPARE(getsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_KEEPALIVE, &on, &size), 0);
            QCOMPARE(on, 1);
        }
        // Only peer[3]'s request counts: peers 0, 1, 2 stay idle longest.
        peer[0]->write("&&");
        peer[1]->write(request(6) + record(R"({"command":12,"DeviceType":0})"));
        peer[2]->write(record("not a request"));
        peer[3]->write(request(1));
        QTRY_COMPARE(spy.count(), 4);

        for (int i = 0; i < 4; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("127.0.0.2 already holds 12 slots; its client idle"));
        for (int i = 0; i < 4; ++i) {
            peer.push_back(connectClient("127.0.0.2"));
            QVERIFY(peer.back());
        }
        for (int i : {0, 1, 2, 4})
            QTRY_COMPARE(peer[i]->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(peer[3]->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(m_server->clientCount(), 1 + SocketHelper::MaxClientsPerAddress);

        // A third address fills the last slots; its next client takes a slot
        // of the address holding the most, not the phone's.
        std::vector<std::unique_ptr<QTcpSocket>> third;
        for (int i = 0; i < SocketHelper::MaxClients - 1 - SocketHelper::MaxClientsPerAddress; ++i) {
            third.push_back(connectClient("127.0.0.3"));
            QVERIFY(third.back());
        }
        QTRY_COMPARE(m_server->clientCount(), SocketHelper::MaxClients);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("all 16 slots taken; a client of [:f]*127.0.0.2, "
                                                              "which holds 12 of them, idle for"));
        third.push_back(connectClient("127.0.0.3"));
        QVERIFY(third.back());
        QTRY_COMPARE(peer[5]->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(m_server->clientCount(), SocketHelper::MaxClients);
        QCOMPARE(phone->state(), QAbstractSocket::ConnectedState);
        for (const auto& c : third)
            QCOMPARE(c->state(), QAbstractSocket::ConnectedState);
    }

    // A client that sends no request for the idle time-out is cut off, also
    // when it keeps sending empty records.
    void idleClients()
    {
        MobileServerSettings shortIdle;
        shortIdle.idleTimeoutMs = 300;
        m_server = std::make_unique<SocketHelper>(shortIdle);
        auto silent = connectClient();
        auto chatty = connectClient();
        QVERIFY(silent && chatty);
        QTimer empty;
        connect(&empty, &QTimer::timeout, this, [&] {
            if (chatty->state() == QAbstractSocket::ConnectedState)
                chatty->write("&");
        });
        empty.start(50);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sent no request for 0.3 s; disconnecting it$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sent no request for 0.3 s; disconnecting it$"));
        QTRY_COMPARE(silent->state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(chatty->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(m_server->clientCount(), 0);
    }

    // One write of many requests is handled a slice at a time: timers and
    // other clients' requests go between, and every request is still
    // handled, in order.
    void floodIsHandledInSlices()
    {
        constexpr int count = 200;
        auto flooding = connectClient();
        auto other = connectClient();
        QVERIFY(flooding && other);
        QStringList handled;
        int handledWhenTimerFired = -1;
        connect(m_server.get(), &SocketHelper::socketHelperSendData, this, [&](const QVariantMap& r) {
            if (handled.isEmpty()) {
                QTimer::singleShot(0, this, [&] { handledWhenTimerFired = handled.size(); });
                other->write(request(1, "other"));
                other->flush();
            }
            handled << tagOf(r);
            QElapsedTimer work;  // what a page refresh costs
            work.start();
            while (work.elapsed() < 1) {
            }
        });
        QByteArray flood;
        for (int i = 0; i < count; ++i)
            flood += request(1, QString::number(i));
        flooding->write(flood);
        QTRY_COMPARE_WITH_TIMEOUT(handled.size(), count + 1, 30000);
        QVERIFY2(handledWhenTimerFired > 0 && handledWhenTimerFired < count / 2,
                 qPrintable(QString::number(handledWhenTimerFired)));
        QVERIFY(handled.indexOf("other") < count / 2);
        handled.removeAll("other");
        for (int i = 0; i < count; ++i)
            QCOMPARE(handled.at(i), QString::number(i));
    }

    // A client that never reads its replies is cut off once they pile up.
    void unreadRepliesDisconnect()
    {
        connect(m_server.get(), &SocketHelper::socketHelperSendData, this,
                [this](const QVariantMap&) { m_server->sendToClient(QString(256 * 1024, 'x')); });
        auto client = connectClient();
        QVERIFY(client);
        client->setReadBufferSize(1);  // reads nothing more
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bytes of replies unread; disconnecting it$"));
        QByteArray requests;
        for (int i = 0; i < 200; ++i)
            requests += request(9);
        client->write(requests);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->clientCount(), 0, 30000);
    }

    // A taken port is tried again, with one warning, until it is free.
    void busyPortIsTriedAgain()
    {
        QTcpServer squatter;
        QVERIFY(squatter.listen(QHostAddress::Any));
        const quint16 port = squatter.serverPort();
        SocketHelper::setListenPort(port);
        MobileServerSettings fastRetry;
        fastRetry.listenRetryMs = 20;
        static QStringList lines;
        lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.info=false"));
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                lines << QString::number(int(type)) + ' ' + text;
            });
        SocketHelper server(fastRetry);
        const bool triedAgain = QTest::qWaitFor([] { return lines.filter("still cannot listen").size() >= 3; }, 10000);
        squatter.close();
        const bool listening = QTest::qWaitFor([&] { return server.isListening(); }, 10000);
        qInstallMessageHandler(previous);
        SocketHelper::setListenPort(0);
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
        QVERIFY2(triedAgain, qPrintable(lines.join("\n")));
        QVERIFY(listening);
        QCOMPARE(server.serverPort(), port);
        const QStringList warnings = lines.filter(QRegularExpression(QStringLiteral("^%1 ").arg(int(QtWarningMsg))));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().endsWith("trying again every 0.02 s"), qPrintable(warnings.first()));
    }

    // The two settings of the group "MobileServer" in Device.ini.
    void settings_data()
    {
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("reachedOn");
        QTest::newRow("no group: on, any address") << "" << "" << true << "127.0.0.1";
        QTest::newRow("switched off") << "0" << "" << false << "";
        QTest::newRow("bound to the loopback address") << "1" << "127.0.0.1" << true << "127.0.0.1";
        QTest::newRow("not an address: closed") << "1" << "my laptop" << false << "";
    }

    void settings()
    {
        QFETCH(QString, enabled);
        QFETCH(QString, address);
        QFETCH(bool, listening);
        QFETCH(QString, reachedOn);
        TestHome home;
        {
            QSettings file(IniHelper::deviceIniPath(), QSettings::IniFormat);
            file.setValue("Main/Password", "1234");
            if (!enabled.isEmpty())
                file.setValue("MobileServer/Enabled", enabled);
            if (!address.isEmpty())
                file.setValue("MobileServer/BindAddress", address);
        }
        if (address == "my laptop")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not an address; not listening$"));
        SocketHelper server;
        QCOMPARE(server.isListening(), listening);
        if (!listening)
            return;
        QTcpSocket client;
        client.connectToHost(QHostAddress(reachedOn), server.serverPort());
        QVERIFY(client.waitForConnected(5000));
    }
};

QTEST_GUILESS_MAIN(TestSocketHelper)
#include "tst_sockethelper.moc"
