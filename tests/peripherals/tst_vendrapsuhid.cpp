/*
 * Drives VendraPsuHid against a simulated power supply and compares the bytes that reach it with
 * hand-built 64-byte reports. Each test adds its own supply through simusb, opens a link and then
 * reads back the recorded reports, reads or handle counts. Opening itself sends two reports, so
 * tests that compare light frames clear the record after open(). Effect frames take their colours
 * from an earlier setLightData() call, while LED frames get them as arguments.
 */
#include "peripherals/vendrapsuhid.h"

#include "peripheraltesting.h"
#include "settings/config.h"

#include <QtTest>

namespace {

const int grey[13] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 200};
// Element 12 is the single colour's slot. Its brightness differs from the other twelve, so a frame
// built from the wrong slot shows up in the bytes.
const float full[13] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f};

// Values fill the report from byte 3, after the three header bytes, and whatever the list leaves
// out stays as bytesOf() padded it. At most 61 values fit.
QByteArray frame(int code, std::initializer_list<int> triplets)
{
    QByteArray f = bytesOf({0x30, 0x42, code}, 64);
    int i = 3;
    for (int v : triplets)
        f[i++] = char(v);
    return f;
}

// Twelve times the same (green, red, blue).
QByteArray uniform(int code, int g, int r, int b)
{
    // The twelve triplets take bytes 3 to 38: the last one, i = 11, starts at 3 + 33 = 36.
    QByteArray f = bytesOf({0x30, 0x42, code}, 64);
    for (int i = 0; i < 12; ++i) {
        f[3 + 3 * i] = char(g);
        f[4 + 3 * i] = char(r);
        f[5 + 3 * i] = char(b);
    }
    return f;
}

} // namespace

// Qt Test calls a slot's _data partner first, then the slot once per row.
class TestVendraPsuHid : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so no supply or recorded report carries over from
    // one to the next.
    void init()
    {
        simusb::reset();
        simusb::setBlockingReadLimit(2000);
    }

    void openChecksTheModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("supported");
        QTest::newRow("listed") << "VX850G" << true;
        QTest::newRow("dashes dropped") << "VX-850-G" << true;
        QTest::newRow("last of the list") << "VX1200P" << true;
        QTest::newRow("other model") << "VX900X" << false;
        QTest::newRow("case counts") << "vx850g" << false;
        QTest::newRow("empty name") << "" << false;
    }

    void openChecksTheModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, supported);
        auto psu = simusb::addPeripherals(model.toStdString()).psu;
        VendraPsuHid link;
        // open() answers whether the model is supported, not whether a handle exists; isOpen()
        // tells the latter, and the two differ for the rejected rows.
        QCOMPARE(link.open(), supported);
        // Greeting, then the model query, each a 65-byte report with id 0.
        const auto sent = psu->reports();
        QCOMPARE(sent.size(), std::size_t(2));
        QCOMPARE(sent[0].reportId, 0);
        QVERIFY(!sent[0].feature);
        QCOMPARE(wireOf(sent[0]), bytesOf({0xFE, 0x31}, 64));
        QCOMPARE(wireOf(sent[1]), bytesOf({0x31, 0x3D}, 64));
        // An unknown model keeps its handle: frames still reach it.
        QVERIFY(link.isOpen());
        QCOMPARE(link.sendLedFrame(0, grey, grey, grey, full), 64);
        QCOMPARE(psu->reports().size(), std::size_t(3));
    }

    void modelNameFromAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name");
        // The length is given explicitly because the text holds a zero byte, at which a plain
        // C-string constructor would stop and lose "junk".
        QTest::newRow("ends at zero") << QByteArray("\x31\x3DVX850G\0junk", 14) << "VX850G";
        QTest::newRow("dashes skipped") << QByteArray("\x31\x3D-VX-850G-", 12) << "VX850G";
        QTest::newRow("short answer") << QByteArray("\x31\x3D", 2) << "";
        QTest::newRow("nothing read") << QByteArray() << "";
    }

    void modelNameFromAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        QCOMPARE(VendraPsuHid::modelNameFromAnswer(reinterpret_cast<const std::uint8_t*>(answer.constData()),
                                                   answer.size()),
                 name);
    }

    void openFails()
    {
        VendraPsuHid link;
        QVERIFY(!link.open());   // absent
        QVERIFY(!link.isOpen());
        link.turnOff();          // nothing to send to, no harm
        QCOMPARE(link.sendEffectFrame(0, 0, 0), 0);

        auto psu = simusb::addPeripherals().psu;
        psu->failWrite = true;   // the greeting cannot be written
        // The same link object is tried again after the absent device. Unlike a rejected model, a
        // failed greeting must leave no handle behind.
        QVERIFY(!link.open());
        QVERIFY(!link.isOpen());
        QCOMPARE(simusb::openHandleCount(psu->path), 0);
    }

    void frames_data()
    {
        QTest::addColumn<int>("op");   // 0 LED frame, 1 effect frame, 2 turn off
        QTest::addColumn<int>("lightMode");
        QTest::addColumn<int>("colourMode");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("colour");
        QTest::addColumn<float>("brightness");
        QTest::addColumn<QByteArray>("sent");
        // Scaling drops the fraction instead of rounding: 255 x 0.5 = 127.5 gives 127, and 99 x
        // 0.33 = 32.67 gives 32.
        QTest::newRow("255 x 0.5 is 127") << 0 << 0 << 0 << 0 << 255 << 0.5f << uniform(0x18, 127, 127, 127);
        QTest::newRow("truncated toward zero") << 0 << 0 << 0 << 0 << 99 << 0.33f << uniform(0x18, 32, 32, 32);
        QTest::newRow("above 255 clamped") << 0 << 0 << 0 << 0 << 300 << 1.0f << uniform(0x18, 255, 255, 255);
        QTest::newRow("negative clamped") << 0 << 0 << 0 << 0 << -40 << 1.0f << uniform(0x18, 0, 0, 0);
        // The expected codes fit 4 x mode + speed up to mode 5 (4 x 3 + 2 = 14, 4 x 5 + 3 = 23)
        // and mode + 18 from mode 6 on (6 + 18 = 24, 28 + 18 = 46), where speed no longer counts:
        // speed 3 still gives 24.
        QTest::newRow("mode 3 speed 2: code 14") << 1 << 3 << 0 << 2 << 200 << 1.0f << uniform(14, 200, 200, 200);
        QTest::newRow("mode 5 speed 3: code 23") << 1 << 5 << 0 << 3 << 200 << 1.0f << uniform(23, 200, 200, 200);
        QTest::newRow("mode 6: code 24") << 1 << 6 << 0 << 3 << 200 << 1.0f << uniform(24, 200, 200, 200);
        QTest::newRow("swirl 28: code 46") << 1 << 28 << 0 << 0 << 200 << 1.0f << uniform(46, 200, 200, 200);
        QTest::newRow("turn off") << 2 << 0 << 0 << 0 << 200 << 1.0f << uniform(0x18, 0, 0, 0);
    }

    void frames()
    {
        QFETCH(int, op);
        QFETCH(int, lightMode);
        QFETCH(int, colourMode);
        QFETCH(int, speed);
        QFETCH(int, colour);
        QFETCH(float, brightness);
        QFETCH(QByteArray, sent);
        auto psu = simusb::addPeripherals().psu;
        VendraPsuHid link;
        QVERIFY(link.open());
        // Drops the greeting and the model query, leaving just the frame under test for the
        // comparison at the end.
        psu->clearReports();
        int c[13];
        float f[13];
        std::fill(std::begin(c), std::end(c), colour);
        std::fill(std::begin(f), std::end(f), brightness);
        if (op == 0) {
            QCOMPARE(link.sendLedFrame(0, c, c, c, f), 64);
        } else if (op == 1) {
            link.setLightData(c, c, c, f);
            QCOMPARE(link.sendEffectFrame(lightMode, colourMode, speed), 64);
        } else {
            // Stores a non-zero colour first, so the zeros expected on the wire prove that
            // turnOff() ignores the stored light data.
            link.setLightData(c, c, c, f);
            link.turnOff();
        }
        // Comparing whole lists also checks that exactly one report went out.
        QCOMPARE(wireOf(*psu), QList<QByteArray>{sent});
    }

    void tripletsAreGreenRedBlue()
    {
        auto psu = simusb::addPeripherals().psu;
        VendraPsuHid link;
        QVERIFY(link.open());
        psu->clearReports();
        // The initialisers leave elements 2 to 11 at zero, which matches the padding in frame().
        // The three channels have distinct values, so a swapped order cannot pass.
        int red[13] = {1, 2}, green[13] = {11, 12}, blue[13] = {21, 22};
        red[12] = 100, green[12] = 200, blue[12] = 50;
        link.sendLedFrame(0, red, green, blue, full);
        link.setLightData(red, green, blue, full);
        link.sendEffectFrame(2, 0, 1);
        // Colour mode 1 repeats element 12 for all twelve triplets, scaled by 0.5: green 200 to
        // 100, red 100 to 50, blue 50 to 25.
        link.sendEffectFrame(2, 1, 1);   // the single colour (element 12) at its brightness
        QCOMPARE(wireOf(*psu), (QList<QByteArray>{frame(0x18, {11, 1, 21, 12, 2, 22}), frame(9, {11, 1, 21, 12, 2, 22}),
                                                  uniform(9, 100, 50, 25)}));
    }

    void silentSupplyWaitsBoundedTime()
    {
        auto psu = simusb::addPeripherals().psu;
        psu->silent = true;
        VendraPsuHid link;
        QVERIFY(!link.open());   // no model answered
        // The send reports 0 here, against 64 from a supply that answers, so its result depends on
        // the reply and not just on the write.
        QCOMPARE(link.sendLedFrame(0, grey, grey, grey, full), 0);
        // Three reads, each given up after the link's time-out.
        const auto reads = simusb::readsFrom(psu->path);
        QCOMPARE(reads.size(), std::size_t(3));
        for (const simusb::ReadRecord& r : reads)
            QCOMPARE(r.timeoutMs, Config::peripheralReadTimeoutMs);
    }

    void reopenClosesTheHandleItReplaces()
    {
        auto psu = simusb::addPeripherals().psu;
        {
            // The inner scope ends the link's life before the last check, which shows that the
            // destructor closes the remaining handle.
            VendraPsuHid link;
            QVERIFY(link.open());
            QVERIFY(link.open());
            QCOMPARE(simusb::totalOpens(psu->path), 2);
            QCOMPARE(simusb::openHandleCount(psu->path), 1);
        }
        QCOMPARE(simusb::openHandleCount(psu->path), 0);
    }
};

// Needs no display. The class with Q_OBJECT lives in a source file, so its generated meta-object
// code has to be included below, or linking fails.
QTEST_GUILESS_MAIN(TestVendraPsuHid)
#include "tst_vendrapsuhid.moc"
