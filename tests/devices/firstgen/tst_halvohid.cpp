/*
 * Checks the bytes HalvoHid sends to a controller and how it reads the answers, with a simulated
 * controller at box 2 instead of hardware. Before each test function and data row, init builds a
 * fresh USB world, opens a handle and empties the write log. The sending tests then make one call
 * and compare the whole log, so an extra or missing report fails as much as a wrong byte. Colour
 * scaling, speed answers and level smoothing are checked on their results alone.
 */
#include "devices/firstgen/halvohid.h"
#include "devices/firstgen/halvorules.h"

#include "reportbytes.h"
#include "simfirstgen.h"

#include <hidapi.h>

#include <QtTest>

#include <cmath>
#include <limits>

using simusb::Bytes;
using simusb::SimFirstGen;

namespace {

QList<QByteArray> written(int box)
{
    return writtenTo(SimFirstGen::pathFor(box));
}

} // namespace

class TestHalvoHid : public QObject
{
    Q_OBJECT

    std::shared_ptr<SimFirstGen> m_device;
    hid_device* m_handle = nullptr;

private slots:
    void init()
    {
        simusb::reset();
        m_device = simusb::addFirstGen(2);
        m_handle = HalvoHid::open(2);
        QVERIFY(m_handle);
        // Whatever opening the device wrote would otherwise count as output of the command under
        // test.
        simusb::clearWrites();
    }

    void cleanup()
    {
        if (m_handle)
            hid_close(m_handle);
        m_handle = nullptr;
    }

    // The op column is a fan level, or from 100 up a code that picks one of the other calls in
    // commandReports.
    void commandReports_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("expected");
        // A level is worth 20 %, so 3 gives 60. Levels are limited to 0..5 first, or 6 would ask
        // for 120 %.
        QTest::newRow("level 0 is 0 %") << 0 << reportOf({0, 0x32, 0x51, 2, 3, 0});
        QTest::newRow("level 5 is 100 %") << 5 << reportOf({0, 0x32, 0x51, 2, 3, 100});
        QTest::newRow("level 3 is 60 %") << 3 << reportOf({0, 0x32, 0x51, 2, 3, 60});
        QTest::newRow("level 6 counts as 5: 100 %") << 6 << reportOf({0, 0x32, 0x51, 2, 3, 100});
        QTest::newRow("level -1 is 0 %") << -1 << reportOf({0, 0x32, 0x51, 2, 3, 0});
        // 255 * 0.5 is 127.5, cut to 127; 128 * 0.5 is 64.
        QTest::newRow("static at half brightness") << 100 << reportOf({0, 0x32, 0x52, 2, 0, 127, 64, 0});
        QTest::newRow("cycle has no colour") << 101 << reportOf({0, 0x32, 0x52, 2, 1, 0, 0, 0});
        QTest::newRow("blink at full brightness") << 102 << reportOf({0, 0x32, 0x52, 2, 2, 255, 128, 0});
        QTest::newRow("duty above 100 is limited") << 103 << reportOf({0, 0x32, 0x51, 2, 3, 100});
        QTest::newRow("save") << 104 << reportOf({0, 0x32, 0x53});
    }

    void commandReports()
    {
        QFETCH(int, op);
        QFETCH(QByteArray, expected);
        switch (op) {
        case 100: HalvoHid::sendLedStatic(m_handle, 2, 1, 255, 128, 0, 0.5f); break;
        case 101: HalvoHid::sendLedCycle(m_handle, 2, 1); break;
        case 102: HalvoHid::sendLedBlink(m_handle, 2, 1, 255, 128, 0, 1.0f); break;
        case 103: HalvoHid::setFanDuty(m_handle, 2, 1, 250); break;
        case 104: HalvoHid::saveToDevice(m_handle, 2); break;
        default: HalvoHid::setFanLevel(m_handle, 2, 1, op); break;
        }
        QCOMPARE(written(2), QList<QByteArray>({expected}));
    }

    // Fans count from 0 to 2, so 3 and -1 are refused even on an open handle, and a null handle is
    // refused for a valid fan.
    void noHandleOrFanSendsNothing()
    {
        HalvoHid::sendLedStatic(nullptr, 2, 0, 1, 2, 3, 1.0f);
        HalvoHid::setFanLevel(nullptr, 2, 0, 5);
        HalvoHid::saveToDevice(nullptr, 2);
        HalvoHid::setFanDuty(m_handle, 2, 3, 50);
        HalvoHid::sendLedStatic(m_handle, 2, -1, 1, 2, 3, 1.0f);
        QVERIFY(simusb::writes().empty());
    }

    // Colour is limited to 0..255 and brightness to 0..1 before they are multiplied. Limiting only
    // the product would turn 200 at brightness 2 into 255.
    void colourBytes_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<float>("brightness");
        QTest::addColumn<int>("expected");
        QTest::newRow("unchanged at 1") << 200 << 1.0f << 200;
        QTest::newRow("truncated") << 255 << 0.5f << 127;
        QTest::newRow("dark at 0") << 255 << 0.0f << 0;
        QTest::newRow("colour above 255 is limited") << 256 << 1.0f << 255;
        QTest::newRow("negative colour is dark") << -1 << 1.0f << 0;
        QTest::newRow("brightness above 1 is limited") << 200 << 2.0f << 200;
        QTest::newRow("negative brightness is dark") << 200 << -1.0f << 0;
        // Comparisons with NaN are false, so a plain range check can let it through, and
        // converting it to an integer is undefined.
        QTest::newRow("NaN is dark") << 200 << std::numeric_limits<float>::quiet_NaN() << 0;
    }

    void colourBytes()
    {
        QFETCH(int, colour);
        QFETCH(float, brightness);
        QFETCH(int, expected);
        QCOMPARE(int(HalvoHid::colourByte(colour, brightness)), expected);
    }

    void firmwareAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        // 0xC8 has its top bit set: taken as a signed char it would read as -56, not 200.
        QTest::newRow("version") << QByteArray("\x33\x50\x01\x02\xC8", 5) << "1.2.200";
        QTest::newRow("short answer") << QByteArray("\x33\x50\x01", 3) << "0";
        QTest::newRow("other command") << QByteArray("\x33\x51\x01\x02\x03", 5) << "0";
        QTest::newRow("no answer") << QByteArray() << "0";
    }

    void firmwareAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        m_device->responder = [answer](const Bytes&) {
            if (answer.isEmpty())
                return std::vector<Bytes>();
            return std::vector<Bytes>{Bytes(answer.begin(), answer.end())};
        };
        QCOMPARE(HalvoHid::readFirmwareVersion(m_handle, 2), expected);
        // One query goes out whatever comes back; a bad answer does not lead to a second.
        QCOMPARE(written(2), QList<QByteArray>({reportOf({0, 0x33, 0x50})}));
    }

    // Byte 2 is the port, one above the fan number; bytes 5 and 6 are the speed, low byte first:
    // 0x34 + 0x12 * 256 = 52 + 4608 = 4660. Fan -1 marks an answer to be refused. The explicit
    // lengths keep the zero bytes, which would otherwise end the text.
    void speedAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("fan");
        QTest::addColumn<int>("rpm");
        QTest::newRow("fan 1 at 0x1234") << QByteArray("\x33\x51\x02\x00\x00\x34\x12", 7) << 1 << 4660;
        QTest::newRow("fan 2 stopped") << QByteArray("\x33\x51\x03\x00\x00\x00\x00", 7) << 2 << 0;
        QTest::newRow("port 0") << QByteArray("\x33\x51\x00\x00\x00\x34\x12", 7) << -1 << 0;
        QTest::newRow("port 4") << QByteArray("\x33\x51\x04\x00\x00\x34\x12", 7) << -1 << 0;
        QTest::newRow("port 5") << QByteArray("\x33\x51\x05\x00\x00\x34\x12", 7) << -1 << 0;
        QTest::newRow("other command") << QByteArray("\x33\x50\x02\x00\x00\x34\x12", 7) << -1 << 0;
        // Without bytes 5 and 6 the answer would read as a stopped fan.
        QTest::newRow("short answer") << QByteArray("\x33\x51\x02", 3) << -1 << 0;
    }

    void speedAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, fan);
        QFETCH(int, rpm);
        // Refused rows expect these starting values back, so parseSpeedReply must leave both
        // outputs alone when it returns false.
        int gotFan = -1, gotRpm = 0;
        const bool ok = HalvoHid::parseSpeedReply(reinterpret_cast<const unsigned char*>(answer.constData()),
                                                  answer.size(), &gotFan, &gotRpm);
        QCOMPARE(ok, fan >= 0);
        QCOMPARE(gotFan, fan);
        QCOMPARE(gotRpm, rpm);
    }

    // Both requests have to return by themselves, with 0 or "0", when no answer comes.
    void silentControllerEndsTheWait()
    {
        m_device->silent = true;
        unsigned char answer[HalvoHid::ReportSize];
        QCOMPARE(HalvoHid::querySpeed(m_handle, 0, answer), 0);
        QCOMPARE(HalvoHid::readFirmwareVersion(m_handle, 2), QStringLiteral("0"));
    }

    // A step is the average of present and target level, cut to a whole number: (10 + 100) / 2 =
    // 55, then (55 + 100) / 2 = 77. The cut lets a fall reach 0 but holds a rise at 99, as (99 +
    // 100) / 2 is 99 again. A start of 0 or above 100 is not averaged.
    void smoothing_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("fall 100 to 0") << 100 << 0 << QList<int>({50, 25, 12, 6, 3, 1, 0, 0});
        QTest::newRow("rise 10 to 100 stops below") << 10 << 100 << QList<int>({55, 77, 88, 94, 97, 98, 99, 99});
        QTest::newRow("0 jumps to the target") << 0 << 60 << QList<int>({60});
        QTest::newRow("above 100 jumps down") << 150 << 20 << QList<int>({20});
    }

    void smoothing()
    {
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(QList<int>, steps);
        QList<int> got;
        int p = start;
        for (int i = 0; i < steps.size(); ++i)
            got.append(p = HalvoRules::smoothLevel(p, target));
        QCOMPARE(got, steps);
    }
};

QTEST_GUILESS_MAIN(TestHalvoHid)
#include "tst_halvohid.moc"
