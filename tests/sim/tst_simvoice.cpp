// End to end: prismora_sim logs in by itself with an account stored by an
// older version, links to the broker, and a voice message published there
// reaches the simulated Zora controller as an LED frame.

#include "simvoice.h"

#include <QtTest>

class TestSimVoice : public QObject
{
    Q_OBJECT

private slots:
    void voiceMessageReachesTheController()
    {
        SimRemote sim;
        SimVoice voice;
        QVERIFY2(voice.start(sim, QStringLiteral(PRISMORA_SIM_BINARY)), qPrintable(voice.error()));
        QVERIFY(voice.broker.logHas("as QVPrismora!5!f_id.7"));
        QCOMPARE(voice.account.requests.size(), 1);

        qint64 from = sim.logSize();
        QVERIFY(voice.broker.publish("f_id.7", R"({"comm":"full light","color":"blue"})"));
        // Port 0 of box 0, every LED blue (green, red, blue order).
        const QString frame = QStringLiteral(" 0 zora write 00 32 52 01 18") + QString(" 00 00 ff").repeated(12);
        bool seen = false;
        QTRY_VERIFY_WITH_TIMEOUT(seen = seen || sim.logHas(frame, from), 10000);
    }
};

QTEST_GUILESS_MAIN(TestSimVoice)
#include "tst_simvoice.moc"
