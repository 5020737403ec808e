// The voice-command interpreter: message in, actions out, in order; and
// the queue that merges actions arriving faster than they are carried out.

#include "remote/mqttanalysis.h"
#include "remote/voiceactionqueue.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// "weather 1", "demo 0", "colour 255 0 0", "rainbow x80", "mode 23", joined by "; ".
QString describe(const QVector<VoiceAction>& actions)
{
    // Rainbow records are counted rather than printed, so a full rainbow reads as one entry. `box`
    // and `fan` hold the position expected for the next record.
    QStringList parts;
    int rainbow = 0;
    int box = 0, fan = 0;
    bool ordered = true;
    for (const VoiceAction& a : actions) {
        if (a.kind == VoiceAction::RainbowRecord) {
            // Boxes 0..15, and fans 0..4 within each, in that order.
            ordered = ordered && a.box == box && a.fan == fan;
            // Fan 4 wraps to 0, and only that wrap moves on to the next box: the fifth record is
            // box 0 fan 4, the sixth box 1 fan 0. Sixteen boxes of five fans make the 80 records
            // the rows below expect.
            fan = (fan + 1) % 5;
            box += fan == 0;
            ++rainbow;
            continue;
        }
        // Any other kind of action ends the run. Its count has to be written before that action's
        // own text, or the string would show the wrong order.
        if (rainbow) {
            parts << QStringLiteral("rainbow x%1%2").arg(rainbow).arg(ordered ? "" : " (out of order)");
            rainbow = 0;
        }
        switch (a.kind) {
        case VoiceAction::SetupWeather: parts << QStringLiteral("weather %1").arg(a.value); break;
        case VoiceAction::SetupDemo: parts << QStringLiteral("demo %1").arg(a.value); break;
        case VoiceAction::SpeechColor: parts << QStringLiteral("colour %1 %2 %3").arg(a.red).arg(a.green).arg(a.blue); break;
        case VoiceAction::SpeechMode: parts << QStringLiteral("mode %1").arg(a.value); break;
        // Not reached, because rainbow records leave the loop body above.
        case VoiceAction::RainbowRecord: break;
        }
    }
    // A run at the very end has no later action to write it out. An empty list gives an empty
    // string, which is how the rows below say "no actions".
    if (rainbow)
        parts << QStringLiteral("rainbow x%1").arg(rainbow);
    return parts.join(QStringLiteral("; "));
}

} // namespace

// Each `_data` slot fills a table, and Qt Test runs the slot of the same name once per row. Action
// lists are compared as text, so a failing row prints both sequences in full.
class TestMqttAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void messages_data()
    {
        // Column names and types must match the QFETCH calls in messages().
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("actions");
        QTest::newRow("flow") << QByteArray(R"({"comm":"flow"})") << "mode 0";
        QTest::newRow("capital Blink") << QByteArray(R"({"comm":"set Blink please"})") << "mode 3";
        QTest::newRow("rgb spectrum") << QByteArray(R"({"comm":"RGB Spectrum"})") << "mode 1";
        QTest::newRow("shooting start") << QByteArray(R"({"comm":"shooting start"})") << "mode 17";
        QTest::newRow("aurora") << QByteArray(R"({"comm":"aurora"})") << "mode 19";
        QTest::newRow("hello qv") << QByteArray(R"({"comm":"Hello QV"})") << "demo 0; mode 16";
        QTest::newRow("thunderstorms") << QByteArray(R"({"comm":"thunderstorms"})") << "weather 3; mode 23";
        QTest::newRow("snow") << QByteArray(R"({"comm":"snow"})") << "weather 6; mode 23";
        // "rain" is tested before the colour word rainbow could matter.
        QTest::newRow("comm rainbow is rain") << QByteArray(R"({"comm":"rainbow"})") << "weather 1; mode 23";
        // A weather word in `comm` wins over `weatherType`: rain gives 1, where Snow would have
        // given 6.
        QTest::newRow("weather and rain") << QByteArray(R"({"comm":"weather rain","weatherType":"Snow"})")
                                          << "weather 1; mode 23";
        QTest::newRow("weather key") << QByteArray(R"({"comm":"weather","weatherType":"thunderstorm"})")
                                     << "weather 3; mode 23";
        // A type that is not known, or is missing as in the next row, still switches to the
        // weather mode, with weather 0.
        QTest::newRow("weather unknown type") << QByteArray(R"({"comm":"weather","weatherType":"fog"})")
                                              << "weather 0; mode 23";
        QTest::newRow("weather no type") << QByteArray(R"({"comm":"weather"})") << "weather 0; mode 23";
        // Two colour words give one colour action, and here green wins although blue stands first
        // in the text.
        QTest::newRow("blue and green") << QByteArray(R"({"color":"blue green"})") << "colour 0 255 0";
        QTest::newRow("indigo") << QByteArray(R"({"color":"Indigo"})") << "colour 23 124 176";
        QTest::newRow("flow red: colour first") << QByteArray(R"({"comm":"flow","color":"red"})")
                                                << "colour 255 0 0; mode 0";
        // The colour goes between the weather setup and its mode, so the mode change stays last.
        QTest::newRow("weather with colour") << QByteArray(R"({"comm":"clouds","color":"white"})")
                                             << "weather 4; colour 255 255 255; mode 23";
        QTest::newRow("rainbow alone") << QByteArray(R"({"color":"rainbow"})") << "rainbow x80; mode -1";
        // Mode 4 stands twice, the first time where the row above ends in -1. The interpreter
        // leaves such repeats in; dropping them is the queue's part.
        QTest::newRow("rainbow with effect") << QByteArray(R"({"comm":"pulse","color":"rainbow"})")
                                             << "rainbow x80; mode 4; mode 4";
        QTest::newRow("unknown words") << QByteArray(R"({"comm":"dance","color":""})") << "";
        QTest::newRow("not json") << QByteArray("flow red") << "";
        QTest::newRow("json array") << QByteArray("[\"flow\"]") << "";
        // Values of the wrong JSON type count as absent, even when an array holds a known word.
        QTest::newRow("not strings") << QByteArray("{\"comm\":5,\"color\":[\"red\"]}") << "";
        QTest::newRow("other keys") << QByteArray(R"({"f_id":7,"helloqv":"hello qv"})") << "";
    }

    void messages()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, actions);
        QCOMPARE(describe(MqttAnalysis::analyse(message)), actions);
    }

    // A message over 64 KiB is dropped whole, even with known words.
    void oversizeMessageIsIgnored()
    {
        QByteArray message = "{\"comm\":\"flow\",\"pad\":\"";
        // The padding alone has the maximum length, so the text around it takes the message over
        // the limit.
        message += QByteArray(MqttAnalysis::MaxMessageBytes, 'x') + "\"}";
        QVERIFY(MqttAnalysis::analyse(message).isEmpty());
        // The same shape with short padding is accepted, which shows that size alone caused the
        // refusal.
        QCOMPARE(describe(MqttAnalysis::analyse(R"({"comm":"flow","pad":"x"})")), QStringLiteral("mode 0"));
    }

    // Messages in a row, merged: what a later action sets again is dropped,
    // the rest keep their order.
    void merged_data()
    {
        QTest::addColumn<QByteArrayList>("messages");
        QTest::addColumn<QString>("actions");
        QTest::newRow("colour after colour") << QByteArrayList{R"({"color":"red"})", R"({"color":"blue"})"}
                                             << "colour 0 0 255";
        QTest::newRow("mode, then colour") << QByteArrayList{R"({"comm":"flow"})", R"({"color":"red"})"}
                                           << "mode 0; colour 255 0 0";
        // The second rainbow replaces the first one's 80 records and its mode -1, so 80 remain
        // rather than 160, and red moves to the front.
        QTest::newRow("rainbow, colour, rainbow")
            << QByteArrayList{R"({"color":"rainbow"})", R"({"color":"red"})", R"({"color":"rainbow"})"}
            << "colour 255 0 0; rainbow x80; mode -1";
        QTest::newRow("a mode keeps a later LEDs-on")
            << QByteArrayList{R"({"comm":"blink"})", R"({"color":"rainbow"})"} << "mode 3; rainbow x80; mode -1";
        // The reverse of the row above: a real mode replaces an earlier -1, while a later -1
        // leaves the mode before it in place.
        QTest::newRow("LEDs-on before a mode goes")
            << QByteArrayList{R"({"color":"rainbow"})", R"({"comm":"blink"})"} << "rainbow x80; mode 3";
        // Weather 6 and 4 and the first two of three modes 23 are dropped. White came with the
        // second message and nothing replaces it, so it now leads.
        QTest::newRow("weather after weather")
            << QByteArrayList{R"({"comm":"snow"})", R"({"comm":"clouds","color":"white"})", R"({"comm":"thunderstorms"})"}
            << "colour 255 255 255; weather 3; mode 23";
    }

    void merged()
    {
        QFETCH(QByteArrayList, messages);
        QFETCH(QString, actions);
        QVector<VoiceAction> all;
        for (const QByteArray& m : messages)
            all += MqttAnalysis::analyse(m);
        QCOMPARE(describe(VoiceActionQueue::merged(all)), actions);
    }

    // A flood is handed on as a few merged batches, the newest state last.
    void floodIsMerged()
    {
        VoiceActionQueue queue(nullptr, 50);
        // The spy has to exist before the first add, or an early batch would go uncounted.
        QSignalSpy batches(&queue, &VoiceActionQueue::ready);
        const QByteArrayList words{"red", "orange", "yellow", "green", "blue"};
        for (int i = 0; i < 10000; ++i) {
            queue.add(MqttAnalysis::analyse(R"({"comm":"blink","color":")" + words.at(i % 5) + R"("})"));
            // One colour and one mode are the most that can wait, however many messages came
            // before. The last pass has i = 9999, and 9999 % 5 = 4 picks blue.
            QVERIFY(queue.pending() <= 2);
        }
        queue.add(MqttAnalysis::analyse(R"({"color":"rainbow"})"));
        // QTRY_COMPARE runs the event loop while it waits, so queued work can be delivered.
        QTRY_COMPARE(queue.pending(), 0);
        QVERIFY(batches.size() <= 2);
        // Timing decides between two valid results. With one batch, the flood's last colour and
        // mode are merged with the rainbow; with two, the first has already taken them and the
        // last holds the rainbow alone.
        QCOMPARE(describe(batches.last().at(0).value<QVector<VoiceAction>>()),
                 batches.size() == 1 ? QStringLiteral("colour 0 0 255; mode 3; rainbow x80; mode -1")
                                     : QStringLiteral("rainbow x80; mode -1"));
    }
};

QTEST_GUILESS_MAIN(TestMqttAnalysis)
#include "tst_mqttanalysis.moc"
