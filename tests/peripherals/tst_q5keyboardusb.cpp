/*
 * Checks the bytes that Q5KeyboardUsb writes to a simulated keyboard. Its calls write before they
 * return, so the tests read the recorded reports straight away without waiting. Helpers turn key
 * packets back into entries of LED code and colour, and the tests compare those with expected key
 * numbers passed through keyLedCode(). An error in that table would thus cancel out in the
 * gradient and bar tests, which is why it has a test with fixed codes at the end.
 */
#include "peripherals/q5keyboardusb.h"

#include "peripheraltesting.h"

#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// The led field holds the LED code from the packet, not a key number; compare it with led(key).
// QCOMPARE needs the operator for single entries and for lists of them.
struct Entry {
    int led, red, green, blue;
    bool operator==(const Entry& o) const
    {
        return led == o.led && red == o.red && green == o.green && blue == o.blue;
    }
};

// The key entries of every key packet, in order.
QList<Entry> entriesOf(const QList<QByteArray>& packets)
{
    QList<Entry> out;
    for (const QByteArray& p : packets) {
        // Skips packets that carry no keys, such as the end packet, which starts with C0 F0.
        if (quint8(p[0]) != 0xC0 || p[1] != 0x01)
            continue;
        // Byte 2 is the number of entries, and entry k takes the four bytes from 4 * k: the first
        // is at 4 to 7, the fifteenth at 60 to 63, the end of a 64-byte packet.
        for (int k = 1; k <= p[2]; ++k)
            out.append({quint8(p[4 * k]), quint8(p[4 * k + 1]), quint8(p[4 * k + 2]), quint8(p[4 * k + 3])});
    }
    return out;
}

// LED codes of the entries lit (not black), with their colour.
QList<Entry> litOf(const QList<QByteArray>& packets)
{
    // Keeps the order and the repeats, so a key that is sent lit twice is listed twice.
    QList<Entry> out;
    for (const Entry& e : entriesOf(packets))
        if (e.red || e.green || e.blue)
            out.append(e);
    return out;
}

int led(int key)
{
    return Q5KeyboardUsb::keyLedCode(key);
}

} // namespace


class TestQ5KeyboardUsb : public QObject
{
    Q_OBJECT

    simusb::SimPeripheralSet devices;
    std::unique_ptr<Q5KeyboardUsb> keyboard;

    // Everything since init(). Opening sends no report, so a test counts from zero.
    QList<QByteArray> sent() const { return wireOf(*devices.keyboard); }

private slots:
    void init()
    {
        simusb::reset();
        devices = simusb::addPeripherals();
        keyboard = std::make_unique<Q5KeyboardUsb>();
        // A failed check in init() makes Qt Test skip the test function, so no test runs on a
        // keyboard that is not open.
        QCOMPARE(keyboard->open(), 1);
    }

    void cleanup() { keyboard.reset(); }

    void opensTheLightingInterface()
    {
        keyboard->start();
        // Output report, id 0, on interface 1; the keys' interface is left alone.
        const auto r = devices.keyboard->reports();
        QCOMPARE(r.size(), std::size_t(1));
        QVERIFY(!r[0].feature);
        QCOMPARE(r[0].reportId, 0);
        QCOMPARE(wireOf(r[0]), bytesOf({0x41, 0x03}, 64));
        QCOMPARE(simusb::openHandleCount(devices.keyboardKeys->path), 0);

        // With the devices gone from the bus, open() reports 0 instead of 1.
        simusb::reset();
        Q5KeyboardUsb absent;
        QCOMPARE(absent.open(), 0);
    }

    void reopenClosesTheHandleItReplaces()
    {
        // The second open, as init() has made the first; the handle count must still be one.
        QCOMPARE(keyboard->open(), 1);
        QCOMPARE(simusb::openHandleCount(devices.keyboard->path), 1);
        keyboard.reset();
        QCOMPARE(simusb::openHandleCount(devices.keyboard->path), 0);
    }

    void keyPacketsGoOutWhenFull()
    {
        // Sixteen keys, one more than a packet holds. Red is above the range and green below it,
        // so 256 has to arrive as 255 and -1 as 0.
        for (int k = 0; k < 16; ++k)
            keyboard->putKey(k + 1, 256, -1, 7);
        QCOMPARE(sent().size(), 1);   // the sixteenth key waits for the next fifteen
        const QByteArray p = sent().first();
        QCOMPARE(p.left(4), bytesOf({0xC0, 0x01, 15, 0}, 4));
        // Colours clamped to 0..255.
        QCOMPARE(p.mid(4, 8), bytesOf({1, 255, 0, 7, 2, 255, 0, 7}, 8));
        QCOMPARE(p.mid(60, 4), bytesOf({15, 255, 0, 7}, 4));
    }

    // Twelve inputs become 22 outputs: output 2i is input i, and the one after it is the first
    // neighbour plus half the difference, truncated towards zero. So 0 to 127 gives 63, but 127 to
    // 0 gives 127 - 63 = 64. The last output is the twelfth input itself and not a midpoint, as
    // the 9 shows.
    void interpolation_data()
    {
        QTest::addColumn<QList<int>>("in");
        QTest::addColumn<QList<int>>("out");
        QTest::newRow("0 then 127 gives 63") << QList<int>{0, 127, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}
                                             << QList<int>{0, 63, 127, 64, 0, 0, 0, 0, 0, 0, 0,
                                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
        QTest::newRow("255 then 127 gives 191") << QList<int>{255, 127, 127, 255, 0, 0, 0, 0, 0, 0, 0, 0}
                                                << QList<int>{255, 191, 127, 127, 127, 191, 255, 128, 0, 0, 0,
                                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }

    void interpolation()
    {
        QFETCH(QList<int>, in);
        QFETCH(QList<int>, out);
        // The function returns a new array that the caller has to free. The temporary vector lives
        // until the end of this statement, long enough for the call.
        std::unique_ptr<int[]> got(Q5KeyboardUsb::interpolateColours(in.toVector().constData()));
        QList<int> values;
        for (int i = 0; i < 22; ++i)
            values.append(got[i]);
        QCOMPARE(values, out);
    }

    void gradientOfOneColourLightsEveryKey()
    {
        int r[12], g[12], b[12];
        std::fill(std::begin(r), std::end(r), 10);
        std::fill(std::begin(g), std::end(g), 20);
        std::fill(std::begin(b), std::end(b), 30);
        keyboard->sendGradient(r, g, b);
        const QList<QByteArray> packets = sent();
        // 109 entries in eight packets: seven full, then four.
        QCOMPARE(packets.size(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(int(packets[i][2]), i < 7 ? 15 : 4);
        // A set, because one key is sent twice: 108 different keys make up the 109 entries.
        QSet<int> leds;
        for (const Entry& e : entriesOf(packets)) {
            // The LED code is compared with itself, so this checks the colour alone; the codes are
            // checked as a set below.
            QCOMPARE(e, (Entry{e.led, 10, 20, 30}));
            leds.insert(e.led);
        }
        // Every key but 104 and 105.
        QSet<int> expected;
        for (int key = 0; key < 110; ++key)
            if (key != 104 && key != 105)
                expected.insert(led(key));
        QCOMPARE(leds, expected);
    }

    void gradientColumnsFollowTheColours()
    {
        int r[12], g[12] = {}, b[12] = {};
        // Steps of 20 between inputs make steps of 10 between columns, so the red of an entry
        // divided by 10 is its column.
        for (int i = 0; i < 12; ++i)
            r[i] = 20 * i;
        keyboard->sendGradient(r, g, b);
        const QList<Entry> entries = entriesOf(sent());
        // Column 1 lies between inputs 0 and 1; key 26 is sent in column 13
        // and again, last, in column 14 (input 7).
        QCOMPARE(entries[7], (Entry{led(14), 10, 0, 0}));
        QList<int> of26;
        for (const Entry& e : entries)
            if (e.led == led(26))
                of26.append(e.red);
        // Both entries go out, and 140 is the later of the two.
        QCOMPARE(of26, (QList<int>{130, 140}));
        // The twelfth input is not shown: column 20 is input 10.
        QCOMPARE(entries.last(), (Entry{led(101), 200, 0, 0}));
    }

    // Each row gives the expected packets and the lit keys in the order they are sent. Fewer than
    // eleven levels are filled up with zeros by volumeBars().
    void volumeBars_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("packets");   // with the end packet
        QTest::addColumn<int>("entries");   // keys sent, lit or black
        QTest::addColumn<QList<int>>("litKeys");
        QTest::addColumn<QList<int>>("litColour");   // by lit key
        const QList<int> red{255, 0, 0};
        QTest::newRow("equaliser: 17 lights the bottom row only")
            << 0 << QList<int>{17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 19 << 110 << QList<int>{66, 67} << red;
        // The empty colour list switches the colour check off, since each of the six rows has its
        // own colour; barColoursByRow() checks those.
        QTest::newRow("equaliser: 100 lights six rows")
            << 0 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100} << 19 << 110 << QList<int>{103, 100, 101, 97, 93, 94, 89, 90,
                                                                                      108, 109}
            << QList<int>{};
        QTest::newRow("rows: 100 lights columns 0 to 8")
            << 1 << QList<int>{100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 19 << 109 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}
            << QList<int>{255, 0, 255};
        QTest::newRow("rows: bottom row skips gaps")
            << 1 << QList<int>{0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0} << 19 << 109 << QList<int>{66, 67, 68, 69, 70, 71, 72, 73}
            << red;
        // The steps spread from the middle in pairs: 49 and 50, then 48 and 51, then 47 and 52.
        QTest::newRow("mirrored: 25 lights three steps")
            << 2 << QList<int>{0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0} << 25 << 101 << QList<int>{49, 50, 48, 51, 47, 52}
            << QList<int>{0, 255, 0};
        // Key 69 is listed four times because it is sent lit four times in this row and repeats
        // are kept.
        QTest::newRow("mirrored: bottom row") << 2 << QList<int>{0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0} << 25 << 101
                                              << QList<int>{70, 71, 69, 72, 69, 73, 69, 69, 84, 85, 68, 86, 67, 102,
                                                            66}
                                              << red;
        // All 110 keys still go out, in black, or the bars of an earlier frame would stay lit.
        QTest::newRow("silence sends every key black")
            << 0 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 19 << 110 << QList<int>{} << QList<int>{};
        // Not even the end packet is sent in a mode that draws nothing.
        QTest::newRow("mode 3 draws nothing") << 3 << QList<int>{100} << 0 << 0 << QList<int>{} << QList<int>{};
        QTest::newRow("mode 5 draws nothing") << 5 << QList<int>{100} << 0 << 0 << QList<int>{} << QList<int>{};
    }

    void volumeBars()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, levels);
        QFETCH(int, packets);
        QFETCH(int, entries);
        QFETCH(QList<int>, litKeys);
        QFETCH(QList<int>, litColour);
        // The call gets a bare pointer without a length, so the list must have exactly eleven
        // values.
        levels = levels.mid(0, 11);
        while (levels.size() < 11)
            levels.append(0);
        keyboard->setBarMode(mode);
        keyboard->sendVolumeBars(levels.toVector().constData());
        const QList<QByteArray> got = sent();
        QCOMPARE(got.size(), packets);
        // last() below must not be called on an empty list.
        if (!packets)
            return;
        QCOMPARE(got.last(), bytesOf({0xC0, 0xF0}, 64));
        QCOMPARE(entriesOf(got).size(), entries);
        QList<int> lit;
        for (const Entry& e : litOf(got)) {
            lit.append(e.led);
            if (!litColour.isEmpty())
                QCOMPARE((QList<int>{e.red, e.green, e.blue}), litColour);
        }
        QList<int> expected;
        for (int key : litKeys)
            expected.append(led(key));
        // Compared as lists, so the order of sending has to match as well as the keys.
        QCOMPARE(lit, expected);
    }

    void barColoursByRow()
    {
        // Equaliser band 10 at 100: bottom row red up to magenta at the top.
        int levels[11] = {};
        // This level lights ten keys in six rows. The loop picks one key of each row, and the
        // colours come out from the bottom row upwards because that is the order of sending.
        levels[10] = 100;
        keyboard->setBarMode(0);
        keyboard->sendVolumeBars(levels);
        QList<QList<int>> colours;
        for (const Entry& e : litOf(sent()))
            if (e.led == led(103) || e.led == led(101) || e.led == led(97) || e.led == led(94) || e.led == led(90)
                || e.led == led(109))
                colours.append({e.red, e.green, e.blue});
        QCOMPARE(colours, (QList<QList<int>>{{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255},
                                             {255, 0, 255}}));
    }

    void nullLevelsDrawNothing()
    {
        // Mode 0 draws for any real levels, even silence, so the empty result is due to the null
        // pointers.
        keyboard->setBarMode(0);
        keyboard->sendVolumeBars(nullptr);
        keyboard->sendGradient(nullptr, nullptr, nullptr);
        QVERIFY(sent().isEmpty());
    }

    // The codes do not follow the key numbers. Key 13 has code 0, so 0 is a real LED and cannot
    // serve as a mark for no key.
    void keyLedCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::newRow("first") << 0 << 96;
        QTest::newRow("row start 13") << 13 << 0;
        QTest::newRow("space row 69") << 69 << 93;
        QTest::newRow("right block 104") << 104 << 109;
        QTest::newRow("last") << 109 << 126;
        // Numbers outside 0 to 109 are not refused but come back unchanged.
        QTest::newRow("outside passes through") << 110 << 110;
        QTest::newRow("negative passes through") << -3 << -3;
    }

    void keyLedCodes()
    {
        QFETCH(int, key);
        QFETCH(int, code);
        QCOMPARE(Q5KeyboardUsb::keyLedCode(key), code);
    }
};

QTEST_GUILESS_MAIN(TestQ5KeyboardUsb)
#include "tst_q5keyboardusb.moc"
