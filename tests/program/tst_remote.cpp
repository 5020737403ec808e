// The mobile application's requests through the real main window: a client
// on loopback, the server, the dispatcher and the Zora service, down to the
// bytes the simulated controller receives.

#include "app/qvhalvorainbow.h"
#include "core/base64text.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuthread.h"
#include "remote/sockethelper.h"
#include "settings/config.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "ui/mainview/mainview.h"

#include "loopbackpeer.h"
#include "programworld.h"
#include "simzora.h"
#include "testhome.h"

#include <QJsonDocument>
#include <QSettings>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using simusb::SimZora;

namespace {

QByteArray record(const QString& json)
{
    return toBase64String(json).toLatin1() + '&';
}

bool isLedFrame(const simusb::Bytes& d, int port)
{
    return d.size() >= 5 + 36 && d[1] == 0x32 && d[2] == 0x52 && d[3] == port + 1 && d[4] == 0x18;
}

// Whether the twelve LEDs of an LED frame all show green, red, blue.
bool shows(const simusb::Bytes& d, int red, int green, int blue)
{
    bool all = true;
    for (int led = 0; led < DezuLedCount && all; ++led)
        all = d[5 + 3 * led] == green && d[6 + 3 * led] == red && d[7 + 3 * led] == blue;
    return all;
}

// Whether an LED frame of port `port` showed the colour.
bool hasFrame(int box, int port, int red, int green, int blue)
{
    for (const auto& w : simusb::writesTo(SimZora::pathFor(box)))
        if (isLedFrame(w.data, port) && shows(w.data, red, green, blue))
            return true;
    return false;
}

// Whether the latest LED frame of port `port` shows the colour.
bool lastFrameShows(int box, int port, int red, int green, int blue)
{
    const auto writes = simusb::writesTo(SimZora::pathFor(box));
    for (auto w = writes.crbegin(); w != writes.crend(); ++w)
        if (isLedFrame(w->data, port))
            return shows(w->data, red, green, blue);
    return false;
}

// One reply of the server, decoded.
QVariantMap readReply(QTcpSocket* client)
{
    QByteArray received;
    (void)QTest::qWaitFor(   // a missing reply decodes to an empty map
        [&] {
            received += client->readAll();
            return received.contains('&');
        },
        5000);
    const QString text = fromBase64String(QString::fromLatin1(received.left(received.indexOf('&'))));
    return QJsonDocument::fromJson(text.toUtf8()).toVariant().toMap();
}

// Connects to the window's server and reads the greeting.
bool connectPhone(QTcpSocket& client)
{
    client.connectToHost(QHostAddress::LocalHost, socketHelper->serverPort());
    return client.waitForConnected(5000) && readAtLeast(&client, 20).startsWith("QvRainbowFan#Ver.");
}

} // namespace

class TestRemote : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        resetProgramWorld();
        SocketHelper::setListenPort(0);
    }

    // With the lock on, the greeting tells the phone the PIN the window asks
    // for: the stored one, or the default where none or a malformed one is
    // stored.
    void greetingCarriesThePinInForce_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("told");
        const QString byDefault = QString::fromLatin1(Config::defaultLockPin);
        QTest::newRow("four digits") << QStringLiteral("0427") << QStringLiteral("0427");
        QTest::newRow("none stored") << QString() << byDefault;
        QTest::newRow("malformed") << QStringLiteral("12a4") << byDefault;
    }

    void greetingCarriesThePinInForce()
    {
        QFETCH(QString, stored);
        QFETCH(QString, told);
        {
            QSettings file(IniHelper::deviceIniPath(), QSettings::IniFormat);
            file.setValue(QStringLiteral("Main/OpenPassword"), QStringLiteral("1"));
            if (!stored.isNull())
                file.setValue(QStringLiteral("Main/Password"), stored);
        }
        QvHalvoRainbow window;
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, socketHelper->serverPort());
        QVERIFY(client.waitForConnected(5000));
        const QByteArray end = '!' + told.toLatin1() + '&';
        QByteArray greeting;
        QVERIFY(QTest::qWaitFor([&] { return (greeting += client.readAll()).contains('&'); }, 5000));
        QVERIFY2(greeting.endsWith(end), greeting.constData());
        QCOMPARE(mainView->password(), told);
    }

    void colourReachesTheController()
    {
        simusb::addZora(1);
        QvHalvoRainbow window;
        QVERIFY(socketHelper->isListening());
        QTcpSocket client;
        QVERIFY(connectPhone(client));

        // The box query, answered from the presence map.
        client.write(record(R"({"command":10})"));
        const QString reply = fromBase64String(QString::fromLatin1(readAtLeast(&client, 40)));
        QCOMPARE(QJsonDocument::fromJson(reply.toUtf8()).toVariant().toMap().value("BoxNumStr").toString(),
                 QStringLiteral("0100000000000000"));

        // LEDs on, full light, one colour on every LED of port 2; then a
        // phone volume beyond its range.
        client.write(record(R"({"command":5,"Data":{"BoxNum":"01","FanNum":"001","Status":0}})")
                     + record(R"({"command":0,"Data":{"BoxNum":"01","FanNum":"001","LightMode":6,"ColorMode":0}})")
                     + record(R"({"command":1,"Data":{"BoxNum":"01","FanNum":"001","RColor":10,"GColor":20,"BColor":30,"LED1":"111111111111"}})")
                     + record(R"({"command":7,"Data":{"Status":"1","Volume":"300"}})"));
        QTRY_VERIFY_WITH_TIMEOUT(hasFrame(1, 2, 10, 20, 30), 3000);
        QCOMPARE(mobileVolumeValue.load(), 100);
        const auto& port = window.dezuHelper->boxArray[1].rainbowFan[2];
        QCOMPARE(port.lightMode, int(LM_FullLighted));
        QCOMPARE(port.rColor[11], 10);
    }

    // Colours the phone sends right before it closes, or half-closes, its
    // connection all reach the controller: the last one stays on the wire.
    void coloursBeforeAClose_data()
    {
        addCloseRows({1, 2, 20, 1000});
    }

    void coloursBeforeAClose()
    {
        QFETCH(int, count);
        QFETCH(bool, halfClose);
        simusb::addZora(0);
        QvHalvoRainbow window;
        QTcpSocket client;
        QVERIFY(connectPhone(client));

        const auto colour = [](int i, int last) {
            return record(QStringLiteral(R"({"command":1,"Data":{"BoxNum":"1000000000000000","FanNum":"10000",)"
                                         R"("RColor":%1,"GColor":%2,"BColor":%3,"LED1":"111111111111"}})")
                              .arg(i == last ? 250 : i % 200)
                              .arg(i == last ? 251 : 7)
                              .arg(i == last ? 252 : 9));
        };
        QByteArray bytes = record(R"({"command":0,"Data":{"BoxNum":"1","FanNum":"1","LightMode":6,"ColorMode":0}})");
        for (int i = 0; i < count; ++i)
            bytes += colour(i, count - 1);
        client.write(bytes);
        QVERIFY(endAfterWrite(&client, halfClose));
        QTRY_VERIFY_WITH_TIMEOUT(lastFrameShows(0, 0, 250, 251, 252), 30000);
        QTRY_COMPARE(socketHelper->clientCount(), 0);
        QCOMPARE(window.dezuHelper->boxArray[0].rainbowFan[0].rColor[0], 250);
    }

    // Fan-speed requests flooding in while two controllers do not answer:
    // each port keeps at most one duty waiting for its worker, and once the
    // controllers answer the last duty asked for is the one they get.
    void fanSpeedFloodOnSilentControllers()
    {
        std::shared_ptr<SimZora> zoras[] = {simusb::addZora(0), simusb::addZora(1)};
        QvHalvoRainbow window;
        HalvoDezuCommandHelper& s = *window.dezuHelper;
        for (int box = 0; box < 2; ++box)
            for (HalvoDezuFan& f : s.boxArray[box].rainbowFan)
                f.pwm = false;   // the fans run at the number asked for
        QTRY_VERIFY(s.worker(0)->idle() && s.worker(1)->idle());
        for (auto& z : zoras)
            z->silent = true;
        QTcpSocket client;
        QVERIFY(connectPhone(client));

        constexpr int count = 300;
        int handled = 0;
        connect(socketHelper, &SocketHelper::socketHelperSendData, this, [&handled] { ++handled; });
        QByteArray bytes;
        for (int i = 0; i < count; ++i)   // fan-speed numbers 9, 8, 9, 8, ..., then 7
            bytes += record(QStringLiteral(R"({"command":19,"Data":{"FanSpeed":%1}})").arg(i == count - 1 ? 7 : 9 - i % 2));
        client.write(bytes);
        int mostWaiting = 0;
        QVERIFY(QTest::qWaitFor([&] {
            client.readAll();
            for (int box = 0; box < 2; ++box)
                mostWaiting = std::max(mostWaiting, s.worker(box)->backlog());
            return handled == count;
        }, 30000));
        // A frame, a duty and a speed query per port at most.
        QVERIFY2(mostWaiting <= 3 * DezuPortCount, qPrintable(QString::number(mostWaiting)));

        for (auto& z : zoras)
            z->silent = false;
        const auto lastDuties = [](const SimZora& z) {
            QVector<int> last(DezuPortCount, -1);
            for (const auto& d : z.duties())
                last[d.first] = d.second;
            return last;
        };
        for (auto& z : zoras)
            QTRY_COMPARE(lastDuties(*z), QVector<int>(DezuPortCount, 79));   // number 7
    }

    // The profile reply reads the Zora service's records; a voice phrase
    // starts a demonstration on the Zora ports and the demonstration tick.
    void profileDataAndVoiceThroughTheWindow()
    {
        simusb::addZora(1);
        QvHalvoRainbow window;
        QTcpSocket client;
        QVERIFY(connectPhone(client));

        HalvoDezuBox& box = window.dezuHelper->boxArray[1];
        box.rainbowFan[0].lightMode = LM_FullLighted;
        box.rainbowFan[0].Speed_Num = 7;
        box.rainbowFan[0].rColor[12] = 200;
        box.rainbowFan[3].monitor = false;
        box.savedProfile = 4;
        client.write(record(R"({"command":15,"Data":{"BoxNum":"01"}})"));
        QVariantMap reply = readReply(&client);
        QCOMPARE(reply.value("Profile").toInt(), 4);
        const QVariantMap fan = reply.value("Fan1").toMap();
        QCOMPARE(fan.value("lightMode").toInt(), int(LM_FullLighted));
        QCOMPARE(fan.value("fanSpeed_Num").toInt(), 7);
        QVERIFY(fan.value("RColor").toString().endsWith(",200"));
        QCOMPARE(fan.value("isOpenFan").toString(), QStringLiteral("11101"));

        QVERIFY(!window.effectTimer->isActive());
        client.write(record(R"({"command":18,"Data":{"Voice":"Hello ROG"}})"));
        reply = readReply(&client);
        QCOMPARE(reply.value("ResType").toInt(), 18);
        QCOMPARE(reply.value("isSuccess").toInt(), 1);
        QCOMPARE(box.rainbowFan[0].lightMode, int(LM_QV));
        QVERIFY(!window.dezuHelper->demoFrameList.isEmpty());
        QVERIFY(window.effectTimer->isActive());
    }
};

QTEST_MAIN(TestRemote)
#include "tst_remote.moc"
