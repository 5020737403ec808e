/*
 * Checks the text that ZoraStatusMessage::pack builds from a fan's state, a command number and a
 * volume. Each packed frame is decoded back to its JSON text and compared character by character,
 * so spacing, key order and the choice between quoted and bare values are all pinned. A table
 * covers the short commands with one shared fan setup; the full state of command 8 has a test of
 * its own.
 */
#include "devices/zora/halvodezufan.h"
#include "devices/zora/zorastatusmessage.h"

#include "core/base64text.h"

#include <QtTest>

namespace {

// A frame is Base64 text closed by '&', which has to come off before decoding. Without it the
// result is a marked text that matches no expected message, so the failure names its cause.
QString decoded(const QString& frame)
{
    if (!frame.endsWith(QLatin1Char('&')))
        return QStringLiteral("no terminator: ") + frame;
    return fromBase64String(frame.chopped(1));
}

} // namespace

class TestZoraStatusMessage : public QObject
{
    Q_OBJECT

private slots:
    void messagesOfEveryCommand_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("colorMode");
        QTest::addColumn<int>("lightMode");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");

        const QString none = QStringLiteral("000000000000");
        QTest::newRow("0") << 0 << 0 << 0 << none << R"({ "Data": { "get": "0" }, "command": "0" })";
        QTest::newRow("1, Thermal shows as 6")
            << 1 << 1 << int(LM_Thermal) << none
            << R"({ "Data": { "ColorMode": "1", "LightMode": "6", "Speed": "2" }, "command": "1" })";
        QTest::newRow("2") << 2 << 0 << 0 << none << R"({ "Data": { "LightOn": "00" }, "command": "2" })";
        QTest::newRow("3") << 3 << 0 << 0 << none << R"({ "Data": { "setDefault": "00" }, "command": "3" })";
        // The mask marks LEDs 3 and 5, and the colours come from LED 3, the first. Its brightness
        // 0.555 gives 55: the percentage is cut, not rounded.
        QTest::newRow("4, RGB: the first marked LED")
            << 4 << 0 << 0 << "000101000000"
            << R"({ "Data": { "Brightness": "55", "LED": "000101000000", "bColor": "30", "gColor": "20", )"
               R"("music_model": "0", "rColor": "10" }, "command": "4" })";
        QTest::newRow("4, RGB, nothing marked: white")
            << 4 << 0 << 0 << none
            << R"({ "Data": { "Brightness": "100", "LED": "000000000000", "bColor": "255", "gColor": "255", )"
               R"("music_model": "0", "rColor": "255" }, "command": "4" })";
        // In Single mode the brightness is singleBright, 0.25 as 25, although LED 3 is marked and
        // has 0.555. No colours are sent.
        QTest::newRow("5, Single: the single colour")
            << 5 << 1 << 0 << "000100000000"
            << R"({ "Data": { "Brightness": "25", "LED": "000100000000", "music_model": "0" }, "command": "5" })";
        // A command without a message of its own still gives a frame, with empty Data and no
        // "command" key.
        QTest::newRow("6") << 6 << 0 << 0 << none << R"({ "Data": { } })";
        QTest::newRow("unknown") << 9 << 0 << 0 << none << R"({ "Data": { } })";
        QTest::newRow("below 0") << -1 << 0 << 0 << none << R"({ "Data": { } })";
        QTest::newRow("7, Mobile_2") << 7 << 0 << int(LM_Mobile_2) << none
                                     << R"({ "Data": { "Vol": "42", "music_model": "5" }, "command": "7" })";
    }

    // Only LED 3 is given colours and a brightness, so the values in a message show which LED was
    // read. The volume 42 goes to each row but shows up only in the text of command 7.
    void messagesOfEveryCommand()
    {
        QFETCH(int, command);
        QFETCH(int, colorMode);
        QFETCH(int, lightMode);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        HalvoDezuFan f;
        f.colorMode = colorMode;
        f.lightMode = lightMode;
        f.lightSpeed = LS_Normal;
        f.selectLED = mask;
        f.rColor[3] = 10;
        f.gColor[3] = 20;
        f.bColor[3] = 30;
        f.bright[3] = 0.555f;
        f.singleBright = 0.25f;
        QCOMPARE(decoded(ZoraStatusMessage::pack(command, f, 42)), text);
    }

    void fullStateCarriesNumbersListsAndABoolean()
    {
        HalvoDezuFan f;
        f.lightMode = LM_Wave;
        f.colorMode = CM_Single;
        f.lightSpeed = LS_Slow;
        f.isTurnOffLed = false;
        f.selectLED = QStringLiteral("100000000001");
        // One third becomes 33.3333, six significant digits, unlike the whole percentages of
        // command 4. Index 12 is set as well because the lists of command 8 have thirteen entries;
        // its 0.5 is the closing 50.
        f.bright[1] = 1.0f / 3.0f;
        f.bright[12] = 0.5f;
        const QString text = decoded(ZoraStatusMessage::pack(8, f, 0));
        // ColorMode and Speed are bare numbers here, while command 1 quotes them. LightOn is the
        // opposite of isTurnOffLed. The colour lists are those a new fan starts with, as the test
        // sets none.
        QCOMPARE(text, QStringLiteral(
                           R"({ "Data": { "Brightness": "100,33.3333,100,100,100,100,100,100,100,100,100,100,50", )"
                           R"("ColorMode": 1, "LED": "100000000001", "LightMode": "5", "LightOn": true, "Speed": 3, )"
                           R"("bColor": "255,255,127,0,0,0,0,0,127,255,255,255,0", )"
                           R"("gColor": "127,255,255,255,255,255,127,0,0,0,0,0,0", )"
                           R"("rColor": "0,0,0,0,127,255,255,255,255,255,127,0,255" }, "command": "8" })"));
    }
};

QTEST_GUILESS_MAIN(TestZoraStatusMessage)
#include "tst_zorastatusmessage.moc"
