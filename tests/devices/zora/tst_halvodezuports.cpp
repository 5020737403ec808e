/*
 * Checks how the service for Zora boxes turns requests about a box and port into stored fan state,
 * controller reports, signals and calls to a linked power supply. Tests that need hardware add a
 * simulated controller before the service is built, let the worker finish its start-up traffic and
 * clear the write log, so that just the reports caused by the requests are compared. Boxes with no
 * controller serve to test the state rules alone. The service, the selected box index, the
 * connection flags and the bridge handle table are shared state, so each test starts from a reset.
 */
#include "devices/zora/halvodezucommandhelper.h"

#include "simplatform.h"
#include "testhome.h"
#include "zoraservicetesting.h"
#include "bridge/zarnel.h"

#include <QSignalSpy>
#include <QtTest>

using simusb::SimZora;

namespace {

// Colours and brightness reach the service as lists of decimal strings, so the tests build their
// input as numbers and convert it here.
QStringList texts(const QList<int>& values)
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out;
}

// The default of 12 matches the LEDs in a port's light frame. Calls that fill the service's
// 13-entry colour lists pass 13. A step of 0 gives a constant list: counting(2, 0) is twelve times
// 2.
QList<int> counting(int from, int step = 1, int count = 12)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << from + step * i;
    return out;
}

} // namespace

// Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once for each row.
// The TestHome member is built before the first test runs and lives until the last one has ended.
class TestHalvoDezuPorts : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    // Qt Test calls this before every test and every data row. The tests change process-wide
    // values such as SelectBoxIndex and isVendraConnect, which would otherwise leak into the next
    // row.
    void init() { resetZoraWorld(); }

    // On an absent box, where no light mode is applied afterwards, the outputs
    // show the rule of the slot alone.
    void outputColours_data()
    {
        QTest::addColumn<int>("fanType");
        QTest::addColumn<bool>("rgbData");   // receiveRGBData, else changeLightMode
        QTest::addColumn<int>("lightMode");
        QTest::addColumn<int>("colorMode");
        QTest::addColumn<QList<int>>("red");
        QTest::addColumn<QList<int>>("green");

        const QList<int> dark = QList<int>() << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
        QList<int> flowRed = dark;
        flowRed[0] = 255;
        QTest::newRow("Flow: LED 0 red, the rest dark") << 0 << false << int(LM_Flow) << int(CM_RGB) << flowRed << dark;
        QTest::newRow("RGB Spectrum starts as Flow") << 0 << false << int(LM_RGBSpectrum) << int(CM_RGB) << flowRed
                                                     << dark;
        // The single colour is 200, 100 at brightness 1 here. Five LEDs rise in fifths of it: 200
        // gives 40, 80, 120, 160, 200 and 100 gives 20 to 100. The other seven stay dark.
        QTest::newRow("Ripple ramps the single colour")
            << 0 << false << int(LM_Ripple) << int(CM_RGB) << QList<int>({40, 80, 120, 160, 200, 0, 0, 0, 0, 0, 0, 0})
            << QList<int>({20, 40, 60, 80, 100, 0, 0, 0, 0, 0, 0, 0});
        // The single colour is 255, 100 at brightness 0.5. 255 * 0.5 = 127.5 is cut to 127, not
        // rounded, and 100 * 0.5 = 50.
        QTest::newRow("single colour at its brightness")
            << 0 << false << int(LM_Blink) << int(CM_Single) << counting(127, 0) << counting(50, 0);
        // Stored colours 10, 20, ... at brightness 0.5.
        QTest::newRow("colour mode OFF computes as RGB")
            << 0 << false << int(LM_Blink) << int(CM_Off) << counting(5, 5) << counting(2, 0);
        // Such a device takes its six values from the LEDs with odd index: stored reds 20, 40, ...
        // 120 at brightness 0.5 give 10, 20, ... 60. The 99s are the fill value set before the
        // mode change, which must survive in outputs 6 to 11.
        QTest::newRow("six-LED device keeps outputs 6 to 11")
            << int(DFT_FrennelHalvoRGB) << false << int(LM_Pulse) << int(CM_RGB)
            << QList<int>({10, 20, 30, 40, 50, 60, 99, 99, 99, 99, 99, 99})
            << QList<int>({2, 2, 2, 2, 2, 2, 99, 99, 99, 99, 99, 99});
        // The same six values as in the row above, but here they are written a second time into
        // outputs 6 to 11 instead of leaving those alone.
        QTest::newRow("colour data on a six-LED device repeats the odd LEDs")
            << int(DFT_FrennelHalvoRGB) << true << 0 << 0 << QList<int>({10, 20, 30, 40, 50, 60, 10, 20, 30, 40, 50, 60})
            << counting(2, 0);
        QTest::newRow("colour data: colour times brightness") << 0 << true << 0 << 0 << counting(5, 5) << counting(2, 0);
    }

    void outputColours()
    {
        QFETCH(int, fanType);
        QFETCH(bool, rgbData);
        QFETCH(int, lightMode);
        QFETCH(int, colorMode);
        QFETCH(QList<int>, red);
        QFETCH(QList<int>, green);

        HalvoDezuCommandHelper s;

        // No controller is added, so box 9 stays absent.
        addVykBridge(s);
        HalvoDezuFan& f = s.boxArray[9].rainbowFan[1];
        f.fanType = fanType;
        // The single colour differs by row: 255 at 0.5 shows the truncation in Single, while 200
        // at full brightness divides evenly into the five steps of Ripple.
        f.singleR = colorMode == CM_Single ? 255 : 200;
        f.singleG = 100;
        f.singleB = 50;
        f.singleBright = colorMode == CM_Single ? 0.5f : 1.0f;
        // Any value other than 0 will do: it shows whether the mode change restarts the effect.
        f.effectStep = 17;
        f.fillOutput(99, 99, 99);
        const QStringList reds = texts(counting(10, 10, 13));
        const QStringList greens = texts(counting(4, 0, 13));
        const QStringList halves = QStringList(QVector<QString>(13, QStringLiteral("0.5")).toList());
        // Both kinds of row need this call. With rgbData it is the call under test, otherwise it
        // only stores the per-LED colours that the mode change then computes from.
        s.receiveRGBData(9, reds, greens, greens, halves, 1, QStringLiteral("111111111111"));
        if (!rgbData) {
            // The call above has already written the outputs. Filling them again makes sure that
            // what is compared comes from the mode change, and shows which outputs it leaves
            // untouched.
            f.fillOutput(99, 99, 99);
            s.changeLightMode(9, 1, lightMode, colorMode, LS_Normal, false);
            QCOMPARE(f.lightMode, lightMode);
            QCOMPARE(f.colorMode, colorMode);
            QCOMPARE(f.lightSpeed, int(LS_Normal));
            // Modes up to LM_RGBSpectrum in the enum start their effect from step 0. The later
            // ones keep the step they had.
            QCOMPARE(f.effectStep, lightMode <= LM_RGBSpectrum ? 0 : 17);
        }
        QCOMPARE(listOf(f.outR), red);
        QCOMPARE(listOf(f.outG), green);
    }

    void lightChangesReachTheController()
    {
        // The simulated controller has to exist before the service is built, so that the service
        // finds it at start-up.
        auto zora = simusb::addZora(0);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        QVERIFY(settle(s));
        simusb::clearWrites();
        HalvoDezuFan* fans = s.boxArray[0].rainbowFan;
        fans[2].lightMode = LM_CopyColor;               // follows port 0
        fans[3].lightMode = LM_CopyColor;
        fans[3].monitor = false;                        // not refreshed by a mode change
        const QList<int> red = counting(100), green = counting(30), blue = counting(0, 20);
        // The lists hold a 13th entry, 255, 0, 0, which is stored but has no place in the 12-LED
        // frame. The light mode is not Full Lighted yet, so this call adds no frame to the
        // expected list.
        s.receiveRGBData(0, texts(red) << "255", texts(green) << "0", texts(blue) << "0",
                         QStringList(QVector<QString>(13, QStringLiteral("1")).toList()), 0,
                         QStringLiteral("111111111111"));
        QCOMPARE(listOf(fans[2].rColor), red);          // Copy Color ports take the colours

        // Each step is served before the next: a newer frame for a port
        // replaces an unsent older one.
        s.changeLightMode(0, 0, LM_FullLighted, CM_RGB, LS_Slow, false);
        QVERIFY(settle(s));
        s.receiveTurnLed(0, 0, 2);
        QVERIFY(fans[0].isTurnOffLed);
        QVERIFY(settle(s));
        s.receiveTurnLed(0, 0, 0);
        QVERIFY(!fans[0].isTurnOffLed);

        const QByteArray lit0 = ledFrame(0, red, green, blue);
        const QByteArray lit2 = ledFrame(2, red, green, blue);
        // The mode change lights ports 0 and 2 only, because port 3 is not monitored. Turning the
        // LEDs off and on again does reach port 3, so those two steps give three frames each: 2 +
        // 3 + 3 = 8 in all.
        const QList<QByteArray> expected = {lit0,         lit2, darkFrame(0), darkFrame(2),
                                            darkFrame(3), lit0, lit2,         ledFrame(3, red, green, blue)};
        QVERIFY(simusb::waitForWrites(zora->path, std::size_t(expected.size()), 3000));
        QCOMPARE(writtenTo(zora->path), expected);
        // Port 3 still records the mode it copies although the mode change sent it no frame, which
        // is why it can light up correctly in the last step.
        QCOMPARE(fans[3].copiedLightMode, int(LM_FullLighted));
    }

    // Full Lighted and Wave send what the page shows: the single colour in
    // Single, and each at the brightness of the slider.
    void fullLightedAndWaveFollowColourModeAndBrightness_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Full Lighted") << int(LM_FullLighted);
        QTest::newRow("Wave") << int(LM_Wave);
    }

    void fullLightedAndWaveFollowColourModeAndBrightness()
    {
        QFETCH(int, mode);
        auto zora = simusb::addZora(0);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        QVERIFY(settle(s));
        HalvoDezuFan& f = s.boxArray[0].rainbowFan[1];
        f.monitor = true;
        const QStringList full = texts(counting(1, 0, 13));
        // Each channel gets per-LED colours that differ from the single colour 200, 100, 40, so a
        // frame tells which of the two was used.
        s.receiveRGBData_V2(0, texts(counting(10, 10, 13)), texts(counting(5, 0, 13)), texts(counting(0, 0, 13)),
                            full, 1, QStringLiteral("111111111111"), 200, 100, 40, 1.0f);
        // Wave's frames go out on the effect tick (with the other ports'),
        // Full Lighted's at once.
        const auto lastFrameIs = [&](const QList<int>& red, const QList<int>& green, const QList<int>& blue) {
            // One call is one effect tick. The wait lets the tick's work end before the write log
            // is read.
            if (mode == LM_Wave) {
                s.softwareEffect();
                s.wait();
            }
            // The first five bytes of a light frame are the header, which differs by port.
            // Comparing only frames with this header leaves out those the tick sends for other
            // ports, and only the newest one has to match, as older ones may still show the
            // earlier colours.
            const QByteArray want = ledFrame(1, red, green, blue);
            return QTest::qWaitFor([&] {
                QByteArray last;
                for (const QByteArray& frame : writtenTo(zora->path))
                    if (frame.startsWith(want.left(5)))
                        last = frame;
                return last == want;
            }, 3000);
        };

        s.changeLightMode(0, 1, mode, CM_Single, LS_Normal, false);   // the page's "done" after a pick
        QVERIFY(lastFrameIs(counting(200, 0), counting(100, 0), counting(40, 0)));

        // In Single the last argument counts, not the list of ones: 200, 100, 40 at 0.5 becomes
        // 100, 50, 20.
        s.receiveDezuBright_V2(0, 1, full, 0.5f);                      // the slider in Single
        QVERIFY(lastFrameIs(counting(100, 0), counting(50, 0), counting(20, 0)));

        if (mode == LM_FullLighted) {
            // RGB: each LED its own colour at its own brightness.
            s.changeLightMode(0, 1, mode, CM_RGB, LS_Normal, false);
            // In RGB the list counts per LED. Red 10, 20, ... becomes 5, 10, ... and green 5 * 0.5
            // = 2.5 is cut to 2.
            s.receiveDezuBright_V2(0, 1, QStringList(QVector<QString>(13, QStringLiteral("0.5")).toList()), 0.5f);
            QVERIFY(lastFrameIs(counting(5, 5), counting(2, 0), counting(0, 0)));
        }
    }

    void shortListsAreReadAsFarAsTheyGo()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        HalvoDezuFan& f = s.boxArray[4].rainbowFan[3];
        // The colours a new fan starts with, kept so that the entries not covered by a short list
        // can be checked as unchanged.
        const QList<int> wheel = listOf(f.rColor, 13);
        // Each list is read on its own length: three reds, one green, no blue, two brightness
        // values. Entries past the end of a list keep their old value, so bright[2] is still 1.
        // The LED selection is different: "101" is filled up with zeros to 12 characters.
        s.receiveRGBData(4, {"1", "2", "x"}, {"7"}, {}, {"0.5", "0.25"}, 3, QStringLiteral("101"));
        QList<int> red = wheel;
        red[0] = 1;
        red[1] = 2;
        red[2] = 0;                                     // no number reads as 0
        QCOMPARE(listOf(f.rColor, 13), red);
        QCOMPARE(f.gColor[0], 7);
        QCOMPARE(f.bright[1], 0.25f);
        QCOMPARE(f.bright[2], 1.0f);
        QCOMPARE(f.selectLED, QStringLiteral("101000000000"));

        // Empty lists change no LED, but the single colour and its brightness are taken, and an
        // empty selection becomes twelve zeros.
        s.receiveRGBData_V2(4, {}, {}, {}, {}, 3, QString(), 9, 8, 7, 0.75f);
        QCOMPARE(listOf(f.rColor, 13), red);
        QCOMPARE(f.singleB, 7);
        QCOMPARE(f.selectLED, QStringLiteral("000000000000"));

        s.receiveDezuBright(4, 3, {"0.1"});
        s.receiveDezuBright_V2(4, 3, {}, 0.3f);
        QCOMPARE(f.bright[0], 0.1f);
        QCOMPARE(f.bright[1], 0.25f);
        QCOMPARE(f.singleBright, 0.3f);

        // Fourteen characters are cut to twelve, so the stored selection has the same length
        // whatever comes in.
        s.receiveDezuSelectLedBtn(4, 3, QStringLiteral("11111111111111"));
        QCOMPARE(f.selectLED, QStringLiteral("111111111111"));
    }

    void powerSupplyFollowsPortZero()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        PeripheralRecorder links;
        s.setPeripheralLinks(&links);
        HalvoDezuFan* fans = s.boxArray[2].rainbowFan;
        fans[0].lightMode = LM_Pulse;
        fans[0].colorMode = CM_Single;
        fans[0].lightSpeed = LS_Fast;
        const QStringList colours = texts(counting(1, 1, 13));
        const QStringList bright = QStringList(QVector<QString>(13, QStringLiteral("1")).toList());

        // Without the power supply present and synchronised nothing goes to it.
        isVendraConnect = true;
        s.receiveRGBData(2, colours, colours, colours, bright, 0, QString());
        QVERIFY(links.calls.isEmpty());

        MainSettings::isSyncVendra = true;
        s.receiveRGBData(2, colours, colours, colours, bright, 0, QString());
        s.receiveRGBData_V2(2, colours, colours, colours, bright, 0, QString(), 1, 2, 3, 1.0f);
        s.receiveDezuBright(2, 1, bright);              // only port 0 follows
        s.receiveDezuBright(2, 0, bright);
        s.receiveDezuBright_V2(2, 0, bright, 1.0f);
        // The power supply gets all 13 entries of each list, and brightness as a percentage: the
        // text "1" goes out as 100.
        const QString data = QStringLiteral("vendraSetLightData 1,2,3,4,5,6,7,8,9,10,11,12,13 "
                                            "1,2,3,4,5,6,7,8,9,10,11,12,13 1,2,3,4,5,6,7,8,9,10,11,12,13 "
                                            "100,100,100,100,100,100,100,100,100,100,100,100,100");
        // One data call for each of the two colour requests made with both flags set, and a single
        // effect call for the two brightness requests on port 0. The last number of the effect
        // call follows lightSpeed: 1 for LS_Fast here.
        QCOMPARE(links.calls, QStringList({data, data, QStringLiteral("vendraSendEffectFrame 4 1 1")}));
    }

    void fixedSpeedReport_data()
    {
        QTest::addColumn<int>("speedNum");
        QTest::addColumn<int>("value");   // low and high byte of the report
        // Within 0 to 10 the value is 400 + 100 * Speed_Num: 0 gives 0x0190 = 400, 5 gives 0x0384
        // = 900, 10 gives 0x0578 = 1400. A number just outside on either side gives 0.
        const int cases[][2] = {{0, 0x0190}, {1, 0x01F4}, {5, 0x0384}, {7, 0x044C}, {10, 0x0578}, {11, 0}, {-1, 0}};
        for (const auto& c : cases)
            QTest::addRow("Speed_Num %d", c[0]) << c[0] << c[1];
    }

    void fixedSpeedReport()
    {
        QFETCH(int, speedNum);
        QFETCH(int, value);
        auto zora = simusb::addZora(5);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        // The test counts reports exactly, so the regular speed traffic must not add any.
        stopSpeedPoll(s);
        const int own = ownHandle(zora->path);
        QVERIFY(settle(s));
        simusb::clearWrites();
        HalvoDezuFan& f = s.boxArray[5].rainbowFan[3];
        f.Speed_Num = speedNum;

        // Turning PWM on only changes the state. A report with the fixed speed goes out when PWM
        // is turned off, so the write log has to be empty until then.
        s.receiveDezuSwitchPWM(5, 3, true);
        QVERIFY(f.pwm);
        QVERIFY(settle(s));
        QVERIFY(simusb::writesTo(zora->path).empty());

        s.receiveDezuSwitchPWM(5, 3, false);
        QVERIFY(!f.pwm);
        QVERIFY(settle(s));
        const auto writes = simusb::writesTo(zora->path);
        QCOMPARE(int(writes.size()), 1);
        QCOMPARE(writes[0].handle, own);
        // The port is sent counted from one, so port 3 appears as 0x04. The speed follows low byte
        // first: 900 = 0x0384 is sent as 0x84, 0x03.
        QCOMPARE(toArray(writes[0].data), reportOf({0x00, 0x32, 0x51, 0x04, 0x02, 0x00, value & 0xFF, value >> 8}));
        QCOMPARE(zora->fixedSpeeds(), std::vector<SimZora::Setting>({{3, value}}));
    }

    void firmwareText()
    {
        simusb::addZora(1)->firmwareMinor = 7;
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        QVERIFY(settle(s));   // the worker reads the version
        QSignalSpy firmware(&s, &HalvoDezuCommandHelper::sendDezuFirmware);
        s.receiveDezuFirmware(1);
        // Box 2 has no controller, and the answer is the text "0" rather than silence.
        s.receiveDezuFirmware(2);
        QCOMPARE(firmware.at(0).at(0).toString(), QStringLiteral("1.7.3"));
        QCOMPARE(firmware.at(1).at(0).toString(), QStringLiteral("0"));
    }

    void viewRequests_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("boxType");
        QTest::addColumn<int>("resetPorts");   // ports sent by receiveResetViewRequest
        // A reset request depends on the box: five ports for a connected Zora box, three for a Vyk
        // box even when connected is false, otherwise none.
        QTest::newRow("Zora box") << true << int(BoxTypeDezu) << 5;
        QTest::newRow("Zora box not connected") << false << int(BoxTypeDezu) << 0;
        QTest::newRow("Vyk box") << false << int(BoxTypeVyk) << 3;
        QTest::newRow("no box") << false << int(BoxTypeNone) << 0;
    }

    void viewRequests()
    {
        QFETCH(bool, connected);
        QFETCH(int, boxType);
        QFETCH(int, resetPorts);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        SelectBoxIndex = 6;
        s.boxArray[6].connected = connected;
        s.boxArray[6].boxType = boxType;
        QSignalSpy view(&s, &HalvoDezuCommandHelper::sendResetMainView_V2);

        // The plain view request answers for all ports whatever the type or connection of the box.
        // The first two signal arguments are box and port, in port order.
        s.receiveViewRequest();
        QCOMPARE(view.size(), DezuPortCount);
        for (int p = 0; p < DezuPortCount; ++p)
            QCOMPARE(view.at(p).mid(0, 2), QVariantList({6, p}));
        view.clear();
        s.receiveResetViewRequest();
        QCOMPARE(view.size(), resetPorts);
    }

    void typeAndMonitorAreSaved()
    {
        simusb::addZora(0);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        // Choosing a fan type has to clear an earlier warning for that port.
        s.boxArray[0].rainbowFan[2].warned = true;
        s.receiveDezuFanType(0, 2, DFT_MZ31Q7Zora);
        QVERIFY(!s.boxArray[0].rainbowFan[2].warned);
        s.receiveDezuMonitor(0, 1, false);

        const DeviceIniTable table = IniHelper::readDeviceIni();
        // A table row belongs to a box and holds one comma-separated value per port, so type 3 for
        // port 2 is the third entry. The other ports keep type 0, and monitoring is on unless
        // switched off.
        QCOMPARE(table.at(0).at(IniHelper::deviceKeys.indexOf("FanType")), QStringLiteral("0,0,3,0,0"));
        QCOMPARE(table.at(0).at(IniHelper::deviceKeys.indexOf("Monitor")), QStringLiteral("1,0,1,1,1"));
    }

    void fullLightOnZoraAndVykBoxes()
    {
        SimPlatform platform;
        auto zora = simusb::addZora(1);
        auto chip = simusb::add<simusb::BridgeChip>("/dev/hidraw7");
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        const int own = ownHandle(zora->path);
        QVERIFY(settle(s));
        simusb::clearWrites();

        HalvoDezuFan& f = s.boxArray[1].rainbowFan[4];
        for (int k = 0; k < 12; ++k) {
            f.rColor[k] = 200;
            f.gColor[k] = 100 + k;
            f.bColor[k] = 0;
            f.bright[k] = 0.5f;
        }
        f.fillOutput(1, 1, 1);                          // the stored colours go out, not these

        // Two Vyk boxes: box 4 without an open bridge, box 6 on bridge slot 2.
        for (int box : {4, 6}) {
            s.boxArray[box].boxType = BoxTypeVyk;
            checkHalvoDezuV2.set(box, QLatin1Char('1'));
        }
        // This box points at the open slot as well, so if the presence mark were ignored its
        // commands would show up in the count below.
        s.boxArray[5].boxType = BoxTypeVyk;             // not marked present: skipped
        s.boxArray[5].vykHandleIndex = 2;
        s.boxArray[6].vykHandleIndex = 2;
        // The start-up detection opened the bridge into slot 0.
        std::swap(zr_handleArray[0], zr_handleArray[2]);
        QVERIFY(zr_handleArray[2] > 0);
        HalvoDezuFan& v = s.boxArray[6].rainbowFan[1];
        v.rColor[0] = 300;
        v.gColor[0] = 20;
        v.bColor[0] = 30;
        v.bright[0] = 0.5f;

        // Sends the stored colours to every port of the Zora box and to the Vyk box that can be
        // reached.
        s.resetAllToFullLight();
        QVERIFY(settle(s));

        const auto writes = simusb::writesTo(zora->path);
        QCOMPARE(int(writes.size()), DezuPortCount);
        for (const auto& w : writes)
            QCOMPARE(w.handle, own);
        QByteArray lit = reportOf({0x00, 0x32, 0x52, 0x05, 0x18});
        // Green comes before red in each group of three. Red is 200 * 0.5 = 100, green is (100 +
        // k) / 2 cut to a whole number, so k = 1 gives 50, and blue stays 0.
        for (int k = 0; k < 12; ++k) {
            lit[5 + 3 * k] = char((100 + k) / 2);
            lit[6 + 3 * k] = char(100);
        }
        QCOMPARE(toArray(writes[4].data), lit);

        // Exactly one command per port of box 6. Box 4 has no open bridge and box 5 is not marked
        // present, so neither adds one.
        QTRY_COMPARE(int(chip->commands().size()), VykPortCount);
        const auto commands = chip->commands();
        // Six header bytes and four for each of 12 LEDs: 6 + 4 * 12 = 54.
        simusb::Bytes expected(54, 0);
        const int head[] = {0x26, 0x4A, 0x20, 6 + 9, 0x22, 0x40, 255, 20, 30, 50};   // red 300 clamped
        std::copy(std::begin(head), std::end(head), expected.begin());
        // Unlike the Zora frame, an LED here is red, green, blue and then brightness as a
        // percentage. LEDs 1 to 11 were not touched and show the default colours at 100.
        for (int k = 1; k < 12; ++k) {
            expected[std::size_t(6 + 4 * k)] = std::uint8_t(ColorWheel::red[k]);
            expected[std::size_t(7 + 4 * k)] = std::uint8_t(ColorWheel::green[k]);
            expected[std::size_t(8 + 4 * k)] = std::uint8_t(ColorWheel::blue[k]);
            expected[std::size_t(9 + 4 * k)] = 100;
        }
        QCOMPARE(toArray(commands[1]), toArray(expected));
        // The low bits of this byte name the port one bit each: 0x21, 0x22 and 0x24 for ports 0, 1
        // and 2.
        QCOMPARE(int(commands[0][4]), 0x21);
        QCOMPARE(int(commands[2][4]), 0x24);
    }

    void valuesOutOfRangeAreDropped()
    {
        auto zora = simusb::addZora(0);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        stopSpeedPoll(s);
        QVERIFY(settle(s));
        simusb::clearWrites();
        QSignalSpy frames(&s, &HalvoDezuCommandHelper::ThreadPulseThreadData);
        QSignalSpy duties(&s, &HalvoDezuCommandHelper::setFanSpeed_Per);
        QSignalSpy firmware(&s, &HalvoDezuCommandHelper::sendDezuFirmware);
        QSignalSpy view(&s, &HalvoDezuCommandHelper::sendResetMainView_V2);
        QList<ProfileMap> before;
        // A snapshot of every box, since a wrong index could change a neighbouring box and not
        // just the one addressed.
        for (int box = 0; box < BoxCount; ++box)
            before << s.saveProfileMap(box);
        const QStringList list = texts(counting(1, 0, 13));

        // Box and port are each tried just below and just past their range, and once with a box
        // far outside it.
        const QList<QPair<int, int>> targets = {{16, 0}, {-1, 0}, {0, 5}, {0, -1}, {100000, 2}};
        for (const auto& t : targets) {
            const int box = t.first, port = t.second;
            s.changeLightMode(box, port, LM_FullLighted, CM_RGB, 0, false);
            s.receiveRGBData(box, list, list, list, list, port, QString());
            s.receiveRGBData_V2(box, list, list, list, list, port, QString(), 1, 1, 1, 1.0f);
            s.receiveDezuBright(box, port, list);
            s.receiveDezuBright_V2(box, port, list, 1.0f);
            s.receiveTurnLed(box, port, 1);
            s.receiveDezuFanType(box, port, 3);
            s.receiveDezuMonitor(box, port, false);
            s.receiveDezuSelectLedBtn(box, port, QString());
            s.receiveDezuSwitchPWM(box, port, false);
            s.receiveChangeFanSpeedNum(box, port, 3);
            s.receiveChangeFanSpeedPer(box, port, 3);
            // This call takes no port, so the port is folded into the index. Otherwise {0, 5}
            // would select box 0, which is valid; this way it asks for 500.
            s.setSelectBoxIndex(box + port * 100);
        }
        s.receiveDezuFirmware(16);
        // Set directly, because setSelectBoxIndex refuses such a value. The view requests must
        // therefore check the index themselves.
        SelectBoxIndex = 16;
        s.receiveViewRequest();
        s.receiveResetViewRequest();
        SelectBoxIndex = 0;

        // Sizes cannot be negative, so a sum of 0 means that none of the four signals was sent.
        QCOMPARE(frames.size() + duties.size() + firmware.size() + view.size(), 0);
        for (int box = 0; box < BoxCount; ++box)
            QCOMPARE(s.saveProfileMap(box), before.at(box));
        // The type and monitor requests normally save the device settings, so a refused one must
        // not create the file either.
        QVERIFY(!QFileInfo::exists(IniHelper::deviceIniPath()));
        QVERIFY(settle(s));
        QVERIFY(simusb::writesTo(zora->path).empty());
    }
};

// The tests need an event loop for signals and waiting but no windows, so they run without a GUI
// application.
QTEST_GUILESS_MAIN(TestHalvoDezuPorts)
#include "tst_halvodezuports.moc"
