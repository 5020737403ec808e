// End to end: a mobile-application client on loopback drives prismora_sim
// with one simulated Zora controller; the controller's LED frame takes the
// colour the request names.

#include "simremote.h"

#include <QtTest>

class TestSimRemote : public QObject
{
    Q_OBJECT

private slots:
    void colourRequestReachesTheController()
    {
        SimRemote sim;
        QVERIFY2(sim.start(QStringLiteral(PRISMORA_SIM_BINARY), {QStringLiteral("--zora"), QStringLiteral("0")}),
                 qPrintable(sim.error()));
        QVERIFY(sim.greeting().startsWith("QvRainbowFan#Ver."));

        sim.send(R"({"command":5,"Data":{"BoxNum":"1","FanNum":"01","Status":0}})");
        sim.send(R"({"command":0,"Data":{"BoxNum":"1","FanNum":"01","LightMode":6,"ColorMode":0}})");
        qint64 from = 0;
        sim.send(R"({"command":1,"Data":{"BoxNum":"1","FanNum":"01","RColor":10,"GColor":20,"BColor":30,"LED1":"111111111111"}})");
        // Port index 1, every LED green 20, red 10, blue 30.
        const QString frame = QStringLiteral(" 0 zora write 00 32 52 02 18") + QString(" 14 0a 1e").repeated(12);
        bool seen = false;
        QTRY_VERIFY_WITH_TIMEOUT(seen = seen || sim.logHas(frame, from), 10000);
    }

    // Default lighting with the full-light mode: port 2, first lit in one
    // colour and switched off, shows the colour wheel with its LEDs on.
    void defaultLightingReachesTheController()
    {
        SimRemote sim;
        QVERIFY2(sim.start(QStringLiteral(PRISMORA_SIM_BINARY), {QStringLiteral("--zora"), QStringLiteral("0")}),
                 qPrintable(sim.error()));

        sim.send(R"({"command":5,"Data":{"BoxNum":"1","FanNum":"001","Status":0}})");
        sim.send(R"({"command":0,"Data":{"BoxNum":"1","FanNum":"001","LightMode":6,"ColorMode":0}})");
        sim.send(R"({"command":1,"Data":{"BoxNum":"1","FanNum":"001","RColor":10,"GColor":20,"BColor":30,"LED1":"111111111111"}})");
        qint64 from = 0;
        bool seen = false;
        const QString lit = QStringLiteral(" 0 zora write 00 32 52 03 18") + QString(" 14 0a 1e").repeated(12);
        QTRY_VERIFY_WITH_TIMEOUT(seen = seen || sim.logHas(lit, from), 10000);
        sim.send(R"({"command":5,"Data":{"BoxNum":"1","FanNum":"001","Status":1}})");

        sim.send(R"({"command":8,"Data":{"BoxNum":"1","FanNum":"001","LightMode":6}})");
        const int wheel[12][3] = {{0, 127, 255}, {0, 255, 255}, {0, 255, 127}, {0, 255, 0},
                                  {127, 255, 0}, {255, 255, 0}, {255, 127, 0}, {255, 0, 0},
                                  {255, 0, 127}, {255, 0, 255}, {127, 0, 255}, {0, 0, 255}};
        QString frame = QStringLiteral(" 0 zora write 00 32 52 03 18");
        for (const auto& led : wheel)  // green, red, blue
            frame += QString::asprintf(" %02x %02x %02x", led[1], led[0], led[2]);
        seen = false;
        QTRY_VERIFY_WITH_TIMEOUT(seen = seen || sim.logHas(frame, from), 10000);
    }
};

QTEST_GUILESS_MAIN(TestSimRemote)
#include "tst_simremote.moc"
