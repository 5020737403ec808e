/*
 * Drives the timed light effects of HalvoDezuCommandHelper by calling their methods directly, one
 * call per tick, and checks what reaches the ports, the simulated controller and the peripheral
 * links. A typical test adds the simulated device, builds the helper, lets it settle and clears
 * the recorded writes, so that what is recorded afterwards comes from the ticks. Modes and colours
 * are set straight in boxArray; results are read from the same fans, from signal spies or from the
 * written reports. Much of this state is global, so init() resets it before each test and data
 * row.
 */
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/screenpixelsource.h"

#include "testhome.h"
#include "zoraservicetesting.h"

#include <QSignalSpy>
#include <QtTest>

using simusb::SimZora;

namespace {

// Returns one colour for whatever point is asked and records the point. The cursor is reported at
// (5, 5), away from the point the desktop test expects, so a sample taken at the cursor would show
// up in asked.
class FixedPixels : public DesktopPixelSource
{
public:
    QColor colour;
    QList<QPoint> asked;
    QPoint cursorPos() override { return QPoint(5, 5); }
    QColor pixelAt(const QPoint& position) override
    {
        asked << position;
        return colour;
    }
};

// Builds a frame whose channels can be told apart. frameOf(10, 100) has red 10 to 21, green 0 to
// 11 and blue 200 throughout, so a swapped channel or shifted LED changes the comparison.
LedFrame frameOf(int red, int brightness)
{
    LedFrame f;
    for (int k = 0; k < 12; ++k) {
        f.red[k] = red + k;
        f.green[k] = k;
        f.blue[k] = 200;
        f.brightness[k] = brightness;
    }
    return f;
}

QList<int> entry(const HalvoDezuCommandHelper& s, int i)
{
    return {s.bigWaveR[i], s.bigWaveG[i], s.bigWaveB[i]};
}

} // namespace

class TestHalvoDezuEffects : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    void init() { resetZoraWorld(); }

    // Each row gives a colour and what it must be after one and after two ticks. A tick moves a
    // channel by 20, and the rule is chosen afresh from the colour reached.
    void bigWaveMovesAlongTheHue_data()
    {
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<QList<int>>("first");
        QTest::addColumn<QList<int>>("second");
        QTest::newRow("red: green up") << QList<int>{255, 0, 0} << QList<int>{255, 20, 0} << QList<int>{255, 40, 0};
        QTest::newRow("yellow: red down") << QList<int>{255, 255, 0} << QList<int>{235, 255, 0}
                                          << QList<int>{215, 255, 0};
        QTest::newRow("green: blue up") << QList<int>{0, 255, 10} << QList<int>{0, 255, 30} << QList<int>{0, 255, 50};
        // Green has only 10 left, so it stops at 0 instead of going to -10. That leaves pure blue,
        // and the second tick already raises red and green together.
        QTest::newRow("cyan: green down") << QList<int>{0, 10, 255} << QList<int>{0, 0, 255}
                                          << QList<int>{20, 20, 255};
        QTest::newRow("blue: red and green up") << QList<int>{0, 0, 255} << QList<int>{20, 20, 255}
                                                << QList<int>{40, 40, 255};
        QTest::newRow("white: green down") << QList<int>{255, 255, 255} << QList<int>{255, 235, 255}
                                           << QList<int>{255, 215, 255};
        QTest::newRow("magenta: blue down") << QList<int>{255, 0, 30} << QList<int>{255, 0, 10}
                                            << QList<int>{255, 0, 0};
    }

    void bigWaveMovesAlongTheHue()
    {
        QFETCH(QList<int>, start);
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, second);
        HalvoDezuCommandHelper s;
        s.bigWaveR[20] = start[0];
        s.bigWaveG[20] = start[1];
        s.bigWaveB[20] = start[2];
        s.receiveBigWave();
        QCOMPARE(entry(s, 20), first);
        s.receiveBigWave();
        QCOMPARE(entry(s, 20), second);
    }

    // Covers both outcomes of a wave tick: with no port using the wave it asks for its timer to be
    // closed, with an Aurora port it asks for the sync and sends frames.
    void bigWaveReachesAuroraPorts()
    {
        auto zora = simusb::addZora(0);
        HalvoDezuCommandHelper s;
        QSignalSpy closeTimer(&s, &HalvoDezuCommandHelper::sendCloseBigWaveTimer);
        QSignalSpy sync(&s, &HalvoDezuCommandHelper::sendSyncRGB);
        s.receiveBigWave();
        QCOMPARE(closeTimer.size(), 1);
        QCOMPARE(sync.size(), 0);

        QVERIFY(settle(s));

        simusb::clearWrites();
        HalvoDezuFan* fans = s.boxArray[0].rainbowFan;
        fans[0].lightMode = LM_Aurora;
        fans[2].lightMode = LM_CopyColor;
        s.receiveBigWave();
        // The spy adds up over the whole test, so 1 means that the second tick asked for no
        // further close.
        QCOMPARE(closeTimer.size(), 1);
        QCOMPARE(sync.size(), 1);
        QCOMPARE(sync.at(0).at(0).toInt(), int(LM_Aurora));

        // Port 2 shows steps 14..20: LED 0 step 4, LED 8 step 0. Red comes
        // from the second table and green from the first.
        const int order[12] = {4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3};
        int red[12], green[12], blue[12];
        // The step peaks at LED 2 and falls off on both sides: LED 2 reads entry 14 + 6 = 20, LEDs
        // 1 and 3 both read entry 19. The tables are read after the tick, so the frame must match
        // their advanced state.
        for (int k = 0; k < 12; ++k) {
            red[k] = s.bigWaveG[14 + order[k]];
            green[k] = s.bigWaveR[14 + order[k]];
            blue[k] = s.bigWaveB[14 + order[k]];
        }
        QCOMPARE(listOf(fans[2].outR), listOf(red));
        QVERIFY(simusb::waitForWrites(zora->path, 2, 3000));
        QCOMPARE(toArray(simusb::writesTo(zora->path).at(1).data), ledFrame(2, red, green, blue));
    }

    // Plays three frames over four ticks, so the fourth must wrap round to the first frame. Port 4
    // is in the same mode as port 3 but must not add any writes.
    void demoFramesPlayInTurn()
    {
        auto zora = simusb::addZora(1);
        HalvoDezuCommandHelper s;
        PeripheralRecorder links;
        s.setPeripheralLinks(&links);
        QSignalSpy stop(&s, &HalvoDezuCommandHelper::sendEffectTimerStop);
        s.receiveEffect();
        QCOMPARE(stop.size(), 1);                       // nothing to play

        QVERIFY(settle(s));

        simusb::clearWrites();
        s.demoFrameList = {frameOf(10, 100), frameOf(20, 50), frameOf(30, 0)};
        HalvoDezuFan* fans = s.boxArray[1].rainbowFan;
        fans[3].lightMode = LM_QV;
        fans[4].lightMode = LM_QV;
        fans[4].isTurnOffLed = true;                    // dark ports are skipped
        for (int tick = 0; tick < 4; ++tick) {
            s.receiveEffect();
            QVERIFY(settle(s));
        }
        QCOMPARE(stop.size(), 1);

        QList<QByteArray> expected;
        for (int red : {10, 20, 30, 10}) {
            const LedFrame f = frameOf(red, 0);
            expected << ledFrame(3, f.red, f.green, f.blue);   // brightness not applied
        }
        QVERIFY(simusb::waitForWrites(zora->path, 4, 3000));
        QCOMPARE(writtenTo(zora->path), expected);
        QVERIFY(links.calls.isEmpty());                 // no peripheral present
    }

    // Runs without a simulated controller. The first tick finds port 0 in LM_QV and reaches each
    // connected peripheral; before the second the port leaves that mode, and a single call
    // remains.
    void demoFramesReachThePeripherals()
    {
        HalvoDezuCommandHelper s;
        PeripheralRecorder links;
        s.setPeripheralLinks(&links);
        s.demoFrameList = {frameOf(10, 100), frameOf(20, 50)};
        isVendraConnect = isQ5Connect = isTalvinConnect = isEbonetConnect = isMordalConnect = isMousePadConnect = true;
        MainSettings::isSyncVendra = true;
        s.boxArray[0].rainbowFan[0].lightMode = LM_QV;
        s.receiveEffect();
        s.boxArray[0].rainbowFan[0].lightMode = LM_Flow;   // only the power supply follows now
        s.receiveEffect();

        const QString red = "10,11,12,13,14,15,16,17,18,19,20,21";
        const QString green = "0,1,2,3,4,5,6,7,8,9,10,11";
        const QString blue = "200,200,200,200,200,200,200,200,200,200,200,200";
        const QString colours = red + ' ' + green + ' ' + blue;
        QCOMPARE(links.calls,
                 QStringList({"vendraSendLedFrame 0 " + colours + " 100,100,100,100,100,100,100,100,100,100,100,100",
                              "q5SendGradient " + colours, "talvinSetColor 10 0 200",
                              "syncSendLedBuffer -1 24 " + colours, "syncSendLedBuffer -1 30 " + colours,
                              "syncSendLedBuffer -1 30 " + colours,
                              // A brightness below 100 leaves the power supply dark.
                              "vendraSendLedFrame 0 " + QString(colours).replace("10,11,12,13,14,15,16,17,18,19,20,21",
                                                                                 "20,21,22,23,24,25,26,27,28,29,30,31")
                                  + " 0,0,0,0,0,0,0,0,0,0,0,0"}));
    }

    // Follows the falling effect through 144 ticks. Port 0 supplies the colours and port 1 shows
    // them; the first colour enters at LED 11 and has come down to LED 1 by tick 11.
    void spectrumFallsLedByLed()
    {
        auto zora = simusb::addZora(0);
        HalvoDezuCommandHelper s;
        // Speed queries are written to the same device, so they are stopped to let the test expect
        // exactly one write.
        stopSpeedPoll(s);
        const int own = ownHandle(zora->path);
        QVERIFY(settle(s));
        simusb::clearWrites();
        HalvoDezuFan* fans = s.boxArray[0].rainbowFan;
        for (int k = 0; k < 12; ++k) {
            fans[0].rColor[k] = 10 + k;
            fans[0].gColor[k] = 100 + k;
            fans[0].bColor[k] = 200 + k;
        }
        fans[1].lightMode = LM_QV;
        QSignalSpy closeTimer(&s, &HalvoDezuCommandHelper::sendCloseSpecTimer);

        s.receiveSpec();
        QVERIFY(settle(s));
        int red[12] = {}, green[12] = {}, blue[12] = {};
        red[11] = 10;
        green[11] = 100;
        blue[11] = 200;
        const auto writes = simusb::writesTo(zora->path);
        QCOMPARE(int(writes.size()), 1);
        QCOMPARE(writes[0].handle, own);
        QCOMPARE(toArray(writes[0].data), ledFrame(1, red, green, blue));

        for (int tick = 2; tick <= 11; ++tick)
            s.receiveSpec();
        QCOMPARE(listOf(s.desktopR), QList<int>({0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

        // LED k's colour stops at LED k + 1; LED 0 stays dark, LED 11's colour never shows.
        fans[1].lightMode = LM_Flow;
        for (int tick = 12; tick <= 143; ++tick)
            s.receiveSpec();
        QCOMPARE(listOf(s.desktopR), QList<int>({0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
        s.receiveSpec();
        QCOMPARE(listOf(s.desktopR), QList<int>(QVector<int>(12, 0).toList()));
        // One close request for each tick since port 1 left the mode: ticks 12 to 144 make 133.
        QCOMPARE(closeTimer.size(), 133);
    }

    void desktopColourFollowsTheScreen()
    {
        auto zora = simusb::addZora(2);
        HalvoDezuCommandHelper s;
        stopSpeedPoll(s);
        FixedPixels pixels;
        pixels.colour = QColor(201, 100, 51);
        s.setPixelSource(&pixels);
        computerVolumeValue = 50;
        QVERIFY(settle(s));
        simusb::clearWrites();

        s.receiveDesktopColor();
        QVERIFY(settle(s));
        QCOMPARE(pixels.asked, QList<QPoint>({QPoint(100, 100)}));
        int red[12], green[12], blue[12];
        // The colour is scaled by the volume of 50 percent and fractions are dropped: 201 gives
        // 100.5 and so 100, 51 gives 25.
        std::fill(std::begin(red), std::end(red), 100);
        std::fill(std::begin(green), std::end(green), 50);
        std::fill(std::begin(blue), std::end(blue), 25);
        QList<QByteArray> expected;
        for (int p = 0; p < DezuPortCount; ++p)
            expected << ledFrame(p, red, green, blue);
        QCOMPARE(writtenTo(zora->path), expected);
    }

    void missingSoundCaptureWarnsSoundPorts()
    {
        HalvoDezuCommandHelper s;
        SelectBoxIndex = 4;
        s.boxArray[4].rainbowFan[1].lightMode = LM_SoundControl_2;
        s.boxArray[4].rainbowFan[3].lightMode = LM_Mobile_1;   // the mobile level needs no capture
        s.boxArray[5].rainbowFan[0].lightMode = LM_SoundControl_1;
        QSignalSpy warnings(&s, &HalvoDezuCommandHelper::sendVolWarning);
        s.getVolumeValue(0);
        // Only the sound-mode port of the selected box is warned about.
        QVERIFY(!warnings.isEmpty());
        // How many warnings arrive is left open, so each is checked. The test for an empty list
        // above is needed, as this loop would pass without any warning.
        for (const QVariantList& w : warnings)
            QCOMPARE(w, QVariantList({4, 1}));
        QCOMPARE(computerVolumeValue.load(), 100);      // a failed read keeps the last level
    }

    // Puts a frame and its step number into a port's output fields and expects no signal, so
    // storing a frame and announcing it stay separate steps.
    void softwareThreadSetsOutputsOnly()
    {
        simusb::addZora(0);
        HalvoDezuCommandHelper s;
        QSignalSpy frames(&s, &HalvoDezuCommandHelper::ThreadPulseThreadData);
        int colours[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        s.receiveSoftwareThread(0, 4, colours, colours, colours, 9);
        QCOMPARE(listOf(s.boxArray[0].rainbowFan[4].outB), listOf(colours));
        QCOMPARE(s.boxArray[0].rainbowFan[4].effectStep, 9);
        QCOMPARE(frames.size(), 0);
    }

    // Types 1 and 6 start from black, and type 2 lights LED 2 in red and green alone, which makes
    // it yellow. Types 4 and 9 leave the 77 that the test fills in beforehand.
    void weatherTypeGivesStartFrames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("red");   // red of port 3 of the connected box afterwards
        QTest::addColumn<QList<int>>("green");
        QList<int> black, sun, kept;
        for (int k = 0; k < 12; ++k) {
            black << 0;
            sun << (k == 2 ? 255 : 0);
            kept << 77;
        }
        QTest::newRow("rain") << 1 << black << black;
        QTest::newRow("clear shows the sun") << 2 << sun << sun;
        QTest::newRow("clouds keep the frame") << 4 << kept << kept;
        QTest::newRow("snow") << 6 << black << black;
        QTest::newRow("unknown type") << 9 << kept << kept;
    }
    void weatherTypeGivesStartFrames()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, red);
        QFETCH(QList<int>, green);
        simusb::addZora(1);
        HalvoDezuCommandHelper s;
        // Both boxes get the same fill, so a 77 left in box 2 shows that an absent box is passed
        // over even for types that black out port 3.
        for (int box : {1, 2})                           // box 2 is absent
            s.boxArray[box].rainbowFan[3].fillOutput(77, 77, 77);
        QSignalSpy frames(&s, &HalvoDezuCommandHelper::ThreadPulseThreadData);

        s.setupWeatherType(type);
        QCOMPARE(s.weatherType, type);
        const HalvoDezuFan& f = s.boxArray[1].rainbowFan[3];
        QCOMPARE(listOf(f.outR), red);
        QCOMPARE(listOf(f.outG), green);
        // Blue has no column of its own: it follows red where the frame is kept and is 0
        // otherwise.
        QCOMPARE(listOf(f.outB), type == 4 || type == 9 ? red : QList<int>(QVector<int>(12, 0).toList()));
        QCOMPARE(s.boxArray[2].rainbowFan[3].outR[0], 77);
        QCOMPARE(frames.size(), 0);                      // the effect pass sends them
    }
};

QTEST_MAIN(TestHalvoDezuEffects)
#include "tst_halvodezueffects.moc"
