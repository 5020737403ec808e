// The mobile application's requests through the real main window: a client
// on loopback, the server, the dispatcher and the Zora service, down to the
// bytes the simulated controller receives.

#include "app/base64text.h"
#include "app/qvhalvorainbow.h"
#include "app/sockethelper.h"
#include "plus/halvodezucommandhelper.h"
#include "settings/globals.h"

#include "loopbackpeer.h"
#include "programworld.h"
#include "simzora.h"
#include "testhome.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using simusb::SimZora;

namespace {

QByteArray record(const QString& json)
{
    return toBase64String(json).toLatin1() + '&';
}

// An LED frame of port `port` whose twelve LEDs all show green, red, blue.
bool hasFrame(int box, int port, int red, int green, int blue)
{
    for (const auto& w : simusb::writesTo(SimZora::pathFor(box))) {
        const auto& d = w.data;
        if (d.size() < 5 + 36 || d[1] != 0x32 || d[2] != 0x52 || d[3] != port + 1 || d[4] != 0x18)
            continue;
        bool all = true;
        for (int led = 0; led < DezuLedCount && all; ++led)
            all = d[5 + 3 * led] == green && d[6 + 3 * led] == red && d[7 + 3 * led] == blue;
        if (all)
            return true;
    }
    return false;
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

    void colourReachesTheController()
    {
        simusb::addZora(1);
        QvHalvoRainbow window;
        QVERIFY(socketHelper->isListening());
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, socketHelper->serverPort());
        QVERIFY(client.waitForConnected(5000));
        QVERIFY(readAtLeast(&client, 20).startsWith("QvRainbowFan#Ver."));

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
};

QTEST_MAIN(TestRemote)
#include "tst_remote.moc"
