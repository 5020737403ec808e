/*
 * Checks the bytes that pass between HalvoXHid and a controller, with a simulated device recording
 * the writes and reads. A test adds a controller, opens the box so that it counts as connected,
 * calls the report functions on a HID handle of its own and compares the recorded reports, or the
 * speed and version taken from replies. Replies come from the simulator's settings or from a
 * responder the test installs; one that returns nothing plays a silent controller. The controller
 * table and the simulator are shared between tests and reset in init().
 */
#include "devices/ternal/halvoxhid.h"

#include "reportbytes.h"
#include "simternal.h"

#include "settings/config.h"

#include <hidapi.h>

#include <QtTest>

#include <vector>

namespace {

// The leading :: is needed: without it lookup stops at this function, which takes a box index, and
// never reaches the shared helper that takes a path.
QList<QByteArray> writtenTo(int box)
{
    return ::writtenTo(simusb::SimTernal::pathFor(box));
}

// An open box 1 with a handle of the caller's own, as the worker holds it.
struct OpenBox {
    // Initialised before the constructor body runs, since hid_open() needs the device to be there.
    std::shared_ptr<simusb::SimTernal> sim = simusb::addTernal(1);
    hid_device* handle = nullptr;
    OpenBox()
    {
        handle = hid_open(Config::makerVendorId, Config::ternalProductBase + 1, nullptr);
        HalvoXHid::open(1);
        // The handshake of the opening is dropped from the records, so a test's first report is
        // its own.
        simusb::clearWrites();
        sim->clearReceived();
    }
    // Closes the caller's handle alone; the one made by HalvoXHid::open() belongs to its table. As
    // the destructor closes it, a copy of this struct would close the same handle twice.
    ~OpenBox() { hid_close(handle); }
};

QByteArray ledBytes(const QByteArray& report, int from, int count)
{
    return report.mid(from, count);
}

} // namespace

class TestHalvoXHid : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        HalvoXHid::resetTable();
        simusb::reset();
        simusb::setBlockingReadLimit(2000);
    }

    // The opening only handshakes: whoever opens never waits for a reply.
    void openOnlyHandshakes()
    {
        auto sim = simusb::addTernal(3);
        // No reply ever comes, so an opening that waited for one would leave a read with a timeout
        // above 0.
        sim->responder = [](const simusb::Bytes&) { return std::vector<simusb::Bytes>{}; };
        QVERIFY(HalvoXHid::open(3));
        QVERIFY(HalvoXHid::open(3));
        for (const simusb::ReadRecord& r : simusb::readsFrom(sim->path))
            QCOMPARE(r.timeoutMs, 0);
        QVERIFY(HalvoXHid::controller(3)->connected);
        QCOMPARE(writtenTo(3), QList<QByteArray>({reportOf({0x00, 0xFE, 0x33}), reportOf({0x00, 0xFE, 0x33})}));
        QCOMPARE(HalvoXHid::firmwareVersionText(3), QString("0.0.0"));
        QCOMPARE(simusb::openHandleCount(simusb::SimTernal::pathFor(3)), 1);  // the replaced handle is closed
    }

    void handshakeCountsWhenTheWriteDoesNotFail()
    {
        QVERIFY(!HalvoXHid::open(4));   // nothing there
        QVERIFY(!HalvoXHid::controller(4)->connected);

        auto sim = simusb::addTernal(4);
        sim->responder = [](const simusb::Bytes&) { return std::vector<simusb::Bytes>{}; };
        QVERIFY(HalvoXHid::open(4));    // a silent controller still counts as open

        // The box was connected a moment ago: a failed handshake must also take that mark back,
        // not just return false.
        sim->failWrite = true;
        QVERIFY(!HalvoXHid::open(4));
        QVERIFY(!HalvoXHid::controller(4)->connected);
    }

    // A silent controller costs one bounded wait per report: two LED pages
    // and a speed query.
    void silentControllerDoesNotHang()
    {
        OpenBox box;
        box.sim->responder = [](const simusb::Bytes&) { return std::vector<simusb::Bytes>{}; };
        const int r[36] = {};
        HalvoXHid::setPortLeds(box.handle, 1, 0, 36, r, r, r);
        HalvoXHid::queryFanSpeed(box.handle, 1, 0);
        QList<int> waits;
        for (const simusb::ReadRecord& rec : simusb::readsFrom(box.sim->path))
            waits << rec.timeoutMs;
        const int bound = HalvoXHid::ReplyTimeoutMs;
        QCOMPARE(waits, QList<int>({bound, bound, bound}));
        // A port reads 1 until a valid speed reply arrives, as the ignored rows of speedReplies()
        // show too.
        QCOMPARE(HalvoXHid::fanRpm(1, 0), 1);
    }

    void thirtySixLedFrameWritesTwoPages()
    {
        OpenBox box;
        int r[36], g[36], b[36];
        // The three channels use separate ranges, so swapped colour bytes cannot go unnoticed.
        for (int k = 0; k < 36; ++k) {
            r[k] = k;
            g[k] = 100 + k;
            b[k] = 200 + k;
        }
        r[0] = 300;   // held to 255
        b[1] = -4;    // held to 0
        HalvoXHid::setPortLeds(box.handle, 1, 2, 36, r, g, b);
        const QList<QByteArray> out = writtenTo(1);
        QCOMPARE(out.size(), 2);
        QCOMPARE(out[0].left(8), reportOf({0x00, 0x32, 0x52, 0x03, 0x24, 0x03, 0x01, 0x00}).left(8));
        QCOMPARE(out[1].left(8), reportOf({0x00, 0x32, 0x52, 0x03, 0x24, 0x03, 0x02, 0x00}).left(8));
        QCOMPARE(ledBytes(out[0], 8, 3), QByteArray("\x64\xFF\xC8", 3));   // G R B of LED 0, 300 as 255
        QCOMPARE(ledBytes(out[0], 11, 3), QByteArray("\x65\x01\x00", 3));  // LED 1, -4 as 0
        // A page holds 19 LEDs: 8 header bytes plus 19 * 3 make 65. LED 18 is therefore the last
        // of page 1, with 118, 18 and 218 as G, R, B.
        QCOMPARE(ledBytes(out[0], 8 + 3 * 18, 3), QByteArray("\x76\x12\xDA", 3));   // LED 18
        QByteArray expected;
        // Page 2 starts at LED 19 and sends 27 to 29 ahead of 24 to 26. These 11 LEDs fill 33
        // bytes up to offset 41; LEDs 30 to 35 are passed in but do not go out.
        for (int k : {19, 20, 21, 22, 23, 27, 28, 29, 24, 25, 26})
            expected.append(char(g[k])).append(char(r[k])).append(char(b[k]));
        QCOMPARE(ledBytes(out[1], 8, 33), expected);
        QCOMPARE(out[1].mid(41), QByteArray(24, '\0'));
    }

    void longFrameWritesTenPages()
    {
        OpenBox box;
        int r[180], g[180], b[180];
        for (int k = 0; k < 180; ++k) {
            r[k] = k;
            g[k] = 0;
            b[k] = 255 - k;
        }
        HalvoXHid::setPortLeds(box.handle, 1, 0, 180, r, g, b);
        const QList<QByteArray> out = writtenTo(1);
        // 180 LEDs at 19 a page need nine full pages and a tenth with the last 9, which ends at
        // byte 8 + 27 = 35.
        QCOMPARE(out.size(), 10);
        for (int page = 0; page < 10; ++page) {
            QCOMPARE(int(uchar(out[page][5])), 15);
            QCOMPARE(int(uchar(out[page][6])), page + 1);
        }
        // Red equals the LED index here, so the second colour byte tells which LED the page starts
        // with.
        QCOMPARE(int(uchar(out[8][8 + 1])), 19 * 8);   // page 9 starts at LED 152
        QByteArray last;
        for (int k = 171; k < 180; ++k)
            last.append(char(g[k])).append(char(r[k])).append(char(b[k]));
        QCOMPARE(ledBytes(out[9], 8, 27), last);
        QCOMPARE(out[9].mid(35), QByteArray(30, '\0'));
    }

    void speedReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("rpm");
        // The port counts from 1 in byte 2, and the speed is low byte first: 0x34 + 0x12 * 256 =
        // 4660. The explicit lengths are needed because the data contains zero bytes.
        QTest::newRow("0x1234") << QByteArray("\x33\x51\x02\x00\x00\x34\x12", 7) << 1 << 4660;
        QTest::newRow("0xFFFF") << QByteArray("\x33\x51\x05\x00\x00\xFF\xFF", 7) << 4 << 65535;
        QTest::newRow("port byte 0 ignored") << QByteArray("\x33\x51\x00\x00\x00\x34\x12", 7) << 0 << 1;
        QTest::newRow("port byte 6 ignored") << QByteArray("\x33\x51\x06\x00\x00\x34\x12", 7) << 4 << 1;
        QTest::newRow("short reply ignored") << QByteArray("\x33\x51\x01\x00\x00\x34", 6) << 0 << 1;
        QTest::newRow("other command ignored") << QByteArray("\x33\x50\x01\x00\x00\x34\x12", 7) << 0 << 1;
    }

    void speedReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, port);
        QFETCH(int, rpm);
        // Parsing needs no device, so box 6 is never opened. init() runs before each row, so a
        // speed from one row cannot pass for the result of the next.
        HalvoXHid::parseSpeedReply(reinterpret_cast<const unsigned char*>(reply.constData()), reply.size(), 6);
        QCOMPARE(HalvoXHid::fanRpm(6, port), rpm);
    }

    void repliesAfterPagesAndDuties()
    {
        OpenBox box;
        box.sim->rpm[3] = 0x0456;
        box.sim->speedAfterPage = true;
        // 0x164 is 356, of which 0x64, or 100, is sent. The reply read after the duty also updates
        // the speed.
        HalvoXHid::setFanSpeed(box.handle, 1, 3, 0x164);   // low 8 bits of the percent
        QCOMPARE(writtenTo(1).last(), reportOf({0x00, 0x32, 0x51, 0x04, 0x01, 0x64}));
        QCOMPARE(HalvoXHid::fanRpm(1, 3), 0x0456);

        box.sim->speedAfterPage = false;
        box.sim->responder = [](const simusb::Bytes&) {
            // A reply is sorted by its own command byte, not by the report before it: this one
            // follows an LED page and yet sets the version from bytes 2 to 4.
            return std::vector<simusb::Bytes>{simusb::report({0x33, 0x50, 9, 8, 7}, 65)};
        };
        HalvoXHid::sendLedPage(box.handle, 1, 0, 3, 0);
        QCOMPARE(HalvoXHid::firmwareVersionText(1), QString("9.8.7"));
    }

    void notConnectedWritesOnlyTheDefaultMode()
    {
        auto sim = simusb::addTernal(2);
        // The device is open through this handle, but HalvoXHid::open() was not called, so the box
        // is not connected and the three calls below write nothing.
        hid_device* handle = hid_open(Config::makerVendorId, Config::ternalProductBase + 2, nullptr);
        const int r[36] = {};
        HalvoXHid::setPortLeds(handle, 2, 0, 36, r, r, r);
        HalvoXHid::setFanSpeed(handle, 2, 0, 50);
        HalvoXHid::queryFanSpeed(handle, 2, 0);
        QVERIFY(writtenTo(2).isEmpty());
        QVERIFY(HalvoXHid::sendPortMode(handle, 2, 4) > 0);
        QCOMPARE(writtenTo(2), QList<QByteArray>({reportOf({0x00, 0x32, 0x52, 0x05, 0x4D, 0x03, 0x01, 0x00})}));
        hid_close(handle);
    }

    void rawPageGoesOutOnTheBoxHandle()
    {
        OpenBox box;
        int r[180], g[180], b[180];
        for (int k = 0; k < 180; ++k) {
            r[k] = 1;
            g[k] = 2;
            b[k] = k;
        }
        unsigned char page[HalvoXHid::RawPageSize];
        HalvoXHid::buildRawPage(page, 4, 9, r, g, b);
        QVERIFY(HalvoXHid::rawInterruptWrite(box.handle, page) > 0);
        const QList<QByteArray> out = writtenTo(1);
        QCOMPARE(out.size(), 1);
        QCOMPARE(out[0].size(), 65);
        QCOMPARE(out[0].left(8), QByteArray("\x00\x32\x52\x05\x24\x0F\x0A\x00", 8));
        // Page index 9 starts at LED 9 * 19 = 171, whose blue is 0xAB; port and page both go out
        // counted from 1.
        QCOMPARE(ledBytes(out[0], 8, 3), QByteArray("\x02\x01\xAB", 3));   // LED 171
        QCOMPARE(out[0].mid(35), QByteArray(30, '\0'));
        QCOMPARE(HalvoXHid::rawInterruptWrite(nullptr, page), -1);
    }
};

QTEST_GUILESS_MAIN(TestHalvoXHid)
#include "tst_halvoxhid.moc"
