/*
 * Drives four USB lighting links against simulated devices and compares the bytes, report kinds,
 * timing and handle counts that result. init() resets the simulation and adds the devices anew
 * before each test. A data row names a link by number; run() opens that link, sends one known
 * colour pattern and returns the open result, and the link is gone again before the recorded
 * reports are compared. The pattern and the builder of expected reports follow the same formula,
 * so a wrong LED order or zone number shows up as different bytes.
 */
#include "peripherals/ebonetmouseusb.h"
#include "peripherals/mordalmouseusb.h"
#include "peripherals/mousepadusb.h"
#include "peripherals/talvinheadsetusb.h"

#include "peripheraltesting.h"

#include <QtTest>

#include <chrono>

namespace {

// LED i is (10 + i, 20 + i, 30 + i); LED 3's red is 256, sent clamped.
struct Colours {
    int red[12], green[12], blue[12];
    Colours()
    {
        for (int i = 0; i < 12; ++i) {
            red[i] = 10 + i;
            green[i] = 20 + i;
            blue[i] = 30 + i;
        }
        red[3] = 256;
    }
};

// The red byte expected on the wire: LED 2 gives 12, LED 3 gives 255 in place of 256. Green and
// blue need no such helper, since they reach 31 and 41 at most.
int redOf(int led)
{
    return led == 3 ? 255 : 10 + led;
}

// Builds one expected report in either of two layouts. With trailingZero, kind is the third byte
// and a zero ends the report. Without it the third and fourth bytes are fixed, the zone and colour
// sit one byte later, and kind is ignored, so callers pass 0. Zone 1 with LED 7 then reads C4 03
// 04 01 01 11 1B 25.
QByteArray zoneReport(int kind, int zone, int led, bool trailingZero)
{
    return trailingZero ? bytesOf({0xC4, 0x03, kind, zone, redOf(led), 20 + led, 30 + led, 0}, 8)
                        : bytesOf({0xC4, 0x03, 0x04, 0x01, zone, redOf(led), 20 + led, 30 + led}, 8);
}

enum Link { Headset, Ebonet, Mordal, Pad };

} // namespace

class TestReportLinks : public QObject
{
    Q_OBJECT

    simusb::SimPeripheralSet devices;

    std::shared_ptr<simusb::SimPeripheral> deviceOf(int link) const
    {
        switch (link) {
        case Headset:
            return devices.headset;
        case Ebonet:
            return devices.ebonet;
        case Mordal:
            return devices.mordal;
        default:
            return devices.mousePad;
        }
    }

    // Opens the link, sends the test colours and gives the open result.
    template <class L>
    int send(L& link, const Colours& c)
    {
        // The colours are sent even when open() fails; the absent-device test needs this to show
        // that such a link writes nothing.
        const int opened = link.open();
        link.setColors(c.red, c.green, c.blue);
        return opened;
    }

    int run(int link, const Colours& c)
    {
        if (link == Headset) {
            TalvinHeadsetUsb headset;
            const int opened = headset.open();
            // The headset takes a single colour. LED 3's is used so that its red goes through the
            // clamp: (256, 23, 33) is sent as (255, 23, 33).
            headset.setColor(c.red[3], c.green[3], c.blue[3]);
            return opened;
        }
        if (link == Ebonet) {
            EbonetMouseUsb mouse;
            return send(mouse, c);
        }
        if (link == Mordal) {
            MordalMouseUsb mouse;
            return send(mouse, c);
        }
        MousePadUsb pad;
        return send(pad, c);
    }

private slots:
    void init()
    {
        simusb::reset();
        devices = simusb::addPeripherals();
    }

    void reports_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("feature");
        QTest::addColumn<int>("reportId");
        QTest::addColumn<QList<QByteArray>>("wire");
        QTest::newRow("headset: colour, then apply")
            << int(Headset) << false << 0xFF
            << QList<QByteArray>{bytesOf({0xFF, 0x04, 0, 0, 255, 23, 33}, 16), bytesOf({0xFF, 0x01}, 16)};
        QList<QByteArray> ebonet;
        // Zone z shows LED ebonetLeds[z]: zone 0 takes LED 1, then zones 1 to 6 count down from
        // LED 7 to LED 2.
        const int ebonetLeds[7] = {1, 7, 6, 5, 4, 3, 2};
        for (int z = 0; z < 7; ++z)
            ebonet << zoneReport(0, z, ebonetLeds[z], false);
        // LED 0 as the base channels: 0A, 14, 1E.
        ebonet << bytesOf({0xC4, 0x03, 0x01, 0, 10}, 8) << bytesOf({0xC4, 0x03, 0x01, 1, 20}, 8)
               << bytesOf({0xC4, 0x03, 0x01, 2, 30}, 8);
        QTest::newRow("Ebonet: seven zones, three base channels") << int(Ebonet) << true << 0 << ebonet;
        QList<QByteArray> mordal;
        // Pairs of zone and LED in sending order. The order matters, because the whole list is
        // compared in sequence.
        const int mordalZones[8][2] = {{1, 1}, {3, 2}, {7, 3}, {5, 4}, {0, 9}, {2, 8}, {6, 7}, {4, 6}};
        for (const auto& z : mordalZones)
            mordal << zoneReport(0, z[0], z[1], false);
        mordal << zoneReport(0x07, 8, 5, true) << zoneReport(0x07, 9, 0, true);
        QTest::newRow("Mordal: eight zones, groups 8 and 9") << int(Mordal) << true << 0 << mordal;
        QList<QByteArray> pad;
        for (int z = 0; z < 9; ++z)
            pad << zoneReport(0x01, z, z, true);
        QTest::newRow("pad: nine zones") << int(Pad) << true << 0 << pad;
    }

    void reports()
    {
        QFETCH(int, link);
        QFETCH(bool, feature);
        QFETCH(int, reportId);
        QFETCH(QList<QByteArray>, wire);
        QCOMPARE(run(link, Colours()), 1);
        const auto device = deviceOf(link);
        QCOMPARE(wireOf(*device), wire);
        for (const auto& r : device->reports()) {
            QCOMPARE(r.feature, feature);
            QCOMPARE(r.reportId, reportId);
        }
        // Handles close with their link.
        QCOMPARE(simusb::openHandleCount(device->path), 0);
        QCOMPARE(simusb::totalOpens(device->path), 1);
    }

    void headsetUsesItsLightingInterface()
    {
        run(Headset, Colours());
        QCOMPARE(simusb::totalOpens(devices.headsetAudio->path), 0);
    }

    void absentDevicesSendNothing_data()
    {
        QTest::addColumn<int>("link");
        QTest::newRow("headset") << int(Headset);
        QTest::newRow("Ebonet") << int(Ebonet);
        QTest::newRow("Mordal") << int(Mordal);
        QTest::newRow("pad") << int(Pad);
    }

    void absentDevicesSendNothing()
    {
        QFETCH(int, link);
        // Takes away the devices that init() added, so that open() finds none.
        simusb::reset();
        QCOMPARE(run(link, Colours()), 0);
        QVERIFY(simusb::writes().empty());
    }

    void padPausesAfterEachZone()
    {
        MousePadUsb pad;
        QCOMPARE(pad.open(), 1);
        const Colours c;
        const auto started = std::chrono::steady_clock::now();
        pad.setColors(c.red, c.green, c.blue);
        const auto ended = std::chrono::steady_clock::now();
        const auto r = devices.mousePad->reports();
        QCOMPARE(r.size(), std::size_t(9));
        for (std::size_t i = 1; i < r.size(); ++i)
            QVERIFY(r[i].when - r[i - 1].when >= std::chrono::milliseconds(3));
        // The pause after the last zone too.
        QVERIFY(ended - r.back().when >= std::chrono::milliseconds(3));
        // Nine pauses of 3 ms make 27 ms, all spent inside setColors(), which holds up its caller
        // for that long.
        QVERIFY(ended - started >= std::chrono::milliseconds(27));
    }

    void reopenClosesTheHandleItReplaces()
    {
        EbonetMouseUsb mouse;
        QCOMPARE(mouse.open(), 1);
        QCOMPARE(mouse.open(), 1);
        QCOMPARE(simusb::totalOpens(devices.ebonet->path), 2);
        QCOMPARE(simusb::openHandleCount(devices.ebonet->path), 1);
        // A device that is gone: the open fails and the old handle is closed.
        simusb::unplug(devices.ebonet->path);
        QCOMPARE(mouse.open(), 0);
        QVERIFY(!mouse.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestReportLinks)
#include "tst_reportlinks.moc"
