/*
 * Checks the report layer of the controller against a simulated USB device: which bytes a call
 * writes, how replies turn into fan speeds and a firmware text, and what happens when opening or
 * answering fails. The functions under test are static and reach their state by box number, so
 * init() has to clear it before each test and data row. Tests that judge a single call open the
 * box first and then clear or count what opening itself caused.
 */
#include "devices/zora/halvodezuhid.h"

#include "reportbytes.h"
#include "simzora.h"

#include <QtTest>

using simusb::Bytes;

namespace {

// The leading :: is needed: this overload hides the global writtenTo, which takes a path, from
// unqualified calls inside the namespace.
QList<QByteArray> writtenTo(int box)
{
    return ::writtenTo(simusb::SimZora::pathFor(box));
}

const float full[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

enum Operation { OpLedFrame, OpPresetWheel, OpDuty, OpSpeedQuery };

} // namespace

class TestHalvoDezuHid : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        for (int n = 0; n < BoxCount; ++n)
            HalvoDezuHid::resetState(n);
        simusb::reset();
        simusb::setBlockingReadLimit(2000);
    }

    void textConversions_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // hexTextToInt skips the first character and gives the next four fixed weights of 4096,
        // 256, 16 and 1. Without the blank, 00FF loses its first 0 and reads as 0x0FF0 = 4080; a
        // lone 1 reads as 4096.
        QTest::newRow("blank then 00FF") << true << " 00FF" << 255;
        QTest::newRow("no separator shifts by a digit") << true << "00FF" << 4080;
        QTest::newRow("lower case counts 0") << true << " 00ff" << 0;
        QTest::newRow("speed bytes 12 34") << true << " 1234" << 4660;
        QTest::newRow("short text") << true << " 1" << 4096;
        // hexWordToInt has no fixed weights: it reads up to four characters and missing ones do
        // not count, so 12 gives 0x12 = 18.
        QTest::newRow("word mixed case") << false << "1a2B" << 6699;
        QTest::newRow("word of two digits") << false << "12" << 18;
        QTest::newRow("word skips a full stop") << false << ".1" << 1;
        QTest::newRow("word reads four characters") << false << "12345" << 0x1234;
        QTest::newRow("empty word") << false << "" << 0;
    }

    void textConversions()
    {
        QFETCH(bool, wide);
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(wide ? hexTextToInt(text) : hexWordToInt(text), value);
    }

    void bytesToHexTextWritesUpperCasePairs()
    {
        const unsigned char bytes[] = {0x0A, 0xF3};
        // Two bytes need four digits and a terminator. The x filling makes a missing terminator
        // visible, and a count of 0 must still write one, which cuts off the text of the first
        // call.
        char out[5] = {'x', 'x', 'x', 'x', 'x'};
        bytesToHexText(out, bytes, 2);
        QCOMPARE(QByteArray(out), QByteArray("0AF3"));
        bytesToHexText(out, bytes, 0);
        QCOMPARE(QByteArray(out), QByteArray(""));
    }

    void openHandshakesAndReadsFirmware()
    {
        auto zora = simusb::addZora(2);
        zora->firmwareMajor = 4;
        zora->firmwareMinor = 5;
        zora->firmwarePatch = 6;
        QVERIFY(HalvoDezuHid::open(2));
        QVERIFY(HalvoDezuHid::controller(2)->connected);
        QCOMPARE(writtenTo(2), QList<QByteArray>({reportOf({0x00, 0xFE, 0x33}), reportOf({0x00, 0x33, 0x50})}));
        QCOMPARE(HalvoDezuHid::firmwareVersionText(2), QString("4.5.6"));

        // Opening again replaces the handle and closes the old one.
        QVERIFY(HalvoDezuHid::open(2));
        QCOMPARE(simusb::openHandleCount(zora->path), 1);
        QCOMPARE(simusb::totalOpens(zora->path), 2);
    }

    // The failure number picks the fault: 0 adds no device, 1 fails the open, 2 fails the write, 3
    // keeps the device silent. In none of these cases is a firmware number stored, so the text
    // stays 0.0.0.
    void openFailures_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("writes");
        QTest::newRow("absent") << 3 << 0 << false << 0;
        QTest::newRow("open fails") << 4 << 1 << false << 0;
        QTest::newRow("write fails") << 5 << 2 << false << 0;
        // The handshake counts when the write succeeds, whatever the answer.
        QTest::newRow("never answers") << 6 << 3 << true << 2;
    }

    void openFailures()
    {
        QFETCH(int, box);
        QFETCH(int, failure);
        QFETCH(bool, opened);
        QFETCH(int, writes);
        if (failure > 0) {
            auto zora = simusb::addZora(box);
            zora->failOpen = failure == 1;
            zora->failWrite = failure == 2;
            zora->silent = failure == 3;
        }
        QCOMPARE(HalvoDezuHid::open(box), opened);
        QCOMPARE(bool(HalvoDezuHid::controller(box)->connected), opened);
        QCOMPARE(writtenTo(box).size(), writes);
        QCOMPARE(HalvoDezuHid::firmwareVersionText(box), QString("0.0.0"));
    }

    void reportBytes_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("expected");

        QByteArray led = reportOf({0x00, 0x32, 0x52, 0x02, 0x18});
        // LED k: red 10 + k, green 20 + k, blue 30 + k; LED 1 is red 300 and
        // green -7 (clamped to 255 and 0), LED 2 at brightness 0.5 of 255 gives 127.
        for (int k = 0; k < 12; ++k) {
            // Colours go out as green, red, blue from byte 5 on, so LED 1 fills bytes 8 to 10 with
            // 0, 255 and 31. The port in the header counts from 1: port 1 is sent as 2.
            led[5 + 3 * k] = char(20 + k);
            led[6 + 3 * k] = char(10 + k);
            led[7 + 3 * k] = char(30 + k);
        }
        led[6 + 3] = char(255);
        led[5 + 3] = char(0);
        led[5 + 6] = char(127);
        led[6 + 6] = char(127);
        led[7 + 6] = char(127);
        QTest::newRow("LED frame") << int(OpLedFrame) << 1 << led;

        const QByteArray wheel = reportOf({0x00, 0x32, 0x52, 0x05, 0x16, 0x7F, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF,
                                           0x00, 0x7F, 0xFF, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0xFF, 0xFF, 0x00, 0x7F,
                                           0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0xFF, 0xFF, 0x00,
                                           0x7F, 0xFF, 0x00, 0x00, 0xFF});
        QTest::newRow("preset wheel") << int(OpPresetWheel) << 4 << wheel;
        QTest::newRow("duty 356 is clamped to 100") << int(OpDuty) << 0 << reportOf({0x00, 0x32, 0x51, 0x01, 0x01, 0x64});
        QTest::newRow("speed query") << int(OpSpeedQuery) << 3 << reportOf({0x00, 0x33, 0x51, 0x04});
    }

    void reportBytes()
    {
        QFETCH(int, operation);
        QFETCH(int, port);
        QFETCH(QByteArray, expected);
        simusb::addZora(7);
        QVERIFY(HalvoDezuHid::open(7));
        // Opening has already written two reports, which would break the comparison with a single
        // expected one.
        simusb::clearWrites();

        int red[12], green[12], blue[12];
        float bright[12];
        for (int k = 0; k < 12; ++k) {
            red[k] = 10 + k;
            green[k] = 20 + k;
            blue[k] = 30 + k;
            bright[k] = 1.0f;
        }
        red[1] = 300;
        green[1] = -7;
        red[2] = green[2] = blue[2] = 255;
        bright[2] = 0.5f;

        switch (operation) {
        case OpLedFrame: HalvoDezuHid::sendLedFrame(7, port, red, green, blue, bright); break;
        case OpPresetWheel: QCOMPARE(HalvoDezuHid::sendPresetWheel(7, port), 65); break;
        case OpDuty: HalvoDezuHid::setFanSpeed(7, port, 356); break;
        case OpSpeedQuery: HalvoDezuHid::queryFanSpeed(7, port); break;
        }
        QCOMPARE(writtenTo(7), QList<QByteArray>({expected}));
    }

    // A speed reply starts with 0x33 0x51 and the port counted from 1, and holds the speed in
    // bytes 5 and 6, high byte first: 0x12 0x34 gives 4660. Rejected full-length replies carry 9
    // and 0, which would read as 2304, so a remaining 77 shows that nothing was stored.
    void speedReplies_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("reply");   // empty: the controller's own answer
        QTest::addColumn<int>("rpm");
        QTest::newRow("query 0x1234") << int(OpSpeedQuery) << QByteArray() << 4660;
        QTest::newRow("after an LED frame") << int(OpLedFrame) << QByteArray() << 4660;
        QTest::newRow("after a duty") << int(OpDuty) << QByteArray() << 4660;
        QTest::newRow("65535") << int(OpSpeedQuery) << reportOf({0x33, 0x51, 0x02, 0, 0, 0xFF, 0xFF}) << 65535;
        QTest::newRow("port byte 0 ignored") << int(OpSpeedQuery) << reportOf({0x33, 0x51, 0x00, 0, 0, 9, 0}) << 77;
        QTest::newRow("port byte 6 ignored") << int(OpSpeedQuery) << reportOf({0x33, 0x51, 0x06, 0, 0, 9, 0}) << 77;
        QTest::newRow("other reply ignored") << int(OpLedFrame) << reportOf({0x32, 0x52, 0x02, 0, 0, 9, 0}) << 77;
        QTest::newRow("short reply ignored") << int(OpSpeedQuery) << QByteArray("\x33\x51\x02", 3) << 77;
        QTest::newRow("stopped fan") << int(OpSpeedQuery) << reportOf({0x33, 0x51, 0x02}) << 0;
    }

    // Takes the reading through the three calls that can bring one: LED frames and duty changes
    // pick up a speed reply just as the query does. Index 1 here matches port byte 2 in the
    // replies.
    void speedReplies()
    {
        QFETCH(int, operation);
        QFETCH(QByteArray, reply);
        QFETCH(int, rpm);
        auto zora = simusb::addZora(8);
        QVERIFY(HalvoDezuHid::open(8));
        HalvoDezuHid::controller(8)->ports[1].rpm = 77;
        zora->rpm[1] = 0x1234;
        zora->speedAfterFrame = true;
        if (!reply.isEmpty())
            zora->responder = [reply](const Bytes&) { return std::vector<Bytes>{Bytes(reply.begin(), reply.end())}; };

        const int colour[12] = {};
        switch (operation) {
        case OpLedFrame: HalvoDezuHid::sendLedFrame(8, 1, colour, colour, colour, full); break;
        case OpDuty: HalvoDezuHid::setFanSpeed(8, 1, 50); break;
        case OpSpeedQuery: HalvoDezuHid::queryFanSpeed(8, 1); break;
        }
        QCOMPARE(HalvoDezuHid::fanRpm(8, 1), rpm);
        QCOMPARE(HalvoDezuHid::fanRpm(8, 0), 1);   // never read: counts as turning
    }

    // The device is present but not opened, so the calls must stop before writing. Box 16 and port
    // 5, one past the last port, are tried as well, and sendPresetWheel reports the refusal as -1.
    void closedControllerIsLeftAlone()
    {
        auto zora = simusb::addZora(9);
        const int colour[12] = {};
        HalvoDezuHid::sendLedFrame(9, 0, colour, colour, colour, full);
        HalvoDezuHid::setFanSpeed(9, 0, 40);
        HalvoDezuHid::queryFanSpeed(9, 0);
        HalvoDezuHid::readFirmwareVersion(9);
        QCOMPARE(HalvoDezuHid::sendPresetWheel(9, 0), -1);
        HalvoDezuHid::sendLedFrame(16, 0, colour, colour, colour, full);
        HalvoDezuHid::sendLedFrame(9, 5, colour, colour, colour, full);
        QVERIFY(writtenTo(9).isEmpty());
    }

    void silentControllerCostsOneBoundedWait()
    {
        auto zora = simusb::addZora(10);
        QVERIFY(HalvoDezuHid::open(10));
        // Silence starts after opening, so the handshake is not affected, and the reads made by
        // open() are taken out through before. The query may then cost one read with the fixed
        // timeout, without a retry, and the old speed of 900 stays.
        zora->silent = true;
        HalvoDezuHid::controller(10)->ports[2].rpm = 900;
        const std::size_t before = simusb::readsFrom(zora->path).size();
        HalvoDezuHid::queryFanSpeed(10, 2);
        const auto reads = simusb::readsFrom(zora->path);
        QCOMPARE(reads.size(), before + 1);
        QCOMPARE(reads.back().timeoutMs, HalvoDezuHid::ReplyTimeoutMs);
        QCOMPARE(HalvoDezuHid::fanRpm(10, 2), 900);
    }
};

QTEST_GUILESS_MAIN(TestHalvoDezuHid)
#include "tst_halvodezuhid.moc"
