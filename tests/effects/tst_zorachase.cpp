#include "effects/zorachase.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

// Sixteen boxes of five ports, LED i of every port stored as (10 (i + 1), i,
// 200) and the single colour (1, 2, 3); every send is recorded as a text with
// the colours sent.
struct Port {
    bool connected = false;
    int mode = LM_Flow;
    int fanType = DFT_HalvoZora;
    int colorMode = CM_RGB;
    int r[12], g[12], b[12];
    int outR[12] = {}, outG[12] = {}, outB[12] = {};
    Port()
    {
        for (int i = 0; i < 12; ++i) {
            r[i] = 10 * (i + 1);
            g[i] = i;
            b[i] = 200;
        }
    }
};

QString joined(const int* v, int n = 12)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::number(v[i]);
    return out.join(QLatin1Char(','));
}

class FakeDevices : public ZoraChaseDevices
{
public:
    Port ports[BoxCount][DezuPortCount];
    QStringList sent;

    ChasePort port(int box, int port) override
    {
        ChasePort p;
        if (box < 0 || box >= BoxCount || port < 0 || port >= DezuPortCount)
            return p;
        Port& f = ports[box][port];
        p.connected = f.connected;
        p.lightMode = f.mode;
        p.fanType = f.fanType;
        p.colorMode = f.colorMode;
        p.rColor = f.r;
        p.gColor = f.g;
        p.bColor = f.b;
        p.singleR = 1;
        p.singleG = 2;
        p.singleB = 3;
        p.outR = f.outR;
        p.outG = f.outG;
        p.outB = f.outB;
        return p;
    }
    void sendPort(int box, int port) override
    {
        const Port& f = ports[box][port];
        sent << QStringLiteral("port %1 %2 %3").arg(box).arg(port).arg(joined(f.outR));
    }
    void turnOffPort(int box, int port) override { sent << QStringLiteral("off %1 %2").arg(box).arg(port); }
    void sendPowerSupply(const int* red, const int*, const int*, const float* brightness) override
    {
        int percent[12];
        for (int i = 0; i < 12; ++i)
            percent[i] = int(brightness[i] * 100);
        sent << QStringLiteral("psu %1 %2").arg(joined(red), joined(percent));
    }
    void sendKeyboard(const int* red, const int*, const int*) override
    {
        sent << QStringLiteral("keyboard %1").arg(joined(red));
    }
    void sendHeadset(int red, int green, int blue) override
    {
        sent << QStringLiteral("headset %1,%2,%3").arg(red).arg(green).arg(blue);
    }

    Port& use(int box, int port, int mode, int fanType = DFT_HalvoZora)
    {
        Port& f = ports[box][port];
        f.connected = true;
        f.mode = mode;
        f.fanType = fanType;
        return f;
    }
};

ZoraChase::Peripherals allPeripherals()
{
    ZoraChase::Peripherals p;
    p.powerSupply = p.keyboard = p.headset = p.ebonetMouse = p.mordalMouse = p.mousePad = true;
    return p;
}

// The reds of twelve LEDs: stored where `lit` holds the LED, 0 elsewhere.
QString redsLit(const QSet<int>& lit, bool darkStreak = false)
{
    int r[12];
    for (int i = 0; i < 12; ++i)
        r[i] = lit.contains(i) != darkStreak ? 10 * (i + 1) : 0;
    return joined(r);
}

} // namespace

class TestZoraChase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false")); }

    void listsFollowModesAndPeripherals_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("fanType");
        QTest::addColumn<bool>("peripherals");
        QTest::addColumn<int>("chaseCount");
        QTest::addColumn<int>("twinkleCount");
        QTest::newRow("Shooting Star, 12 LEDs") << int(LM_ShootingStar) << int(DFT_HalvoZora) << false << 12 << 0;
        QTest::newRow("Black Hole, 6 LEDs") << int(LM_BlackHole) << int(DFT_FrennelHalvoRGB) << false << 6 << 0;
        QTest::newRow("Twinkle") << int(LM_Twinkle) << int(DFT_HalvoZora) << false << 0 << 2;
        QTest::newRow("another mode") << int(LM_Flow) << int(DFT_HalvoZora) << true << 0 << 0;
        // Power supply 12, keyboard 12, headset 1, mice 8 and 10, mouse pad 9.
        QTest::newRow("Shooting Star and peripherals")
            << int(LM_ShootingStar) << int(DFT_HalvoZora) << true << 12 + 52 << 0;
        QTest::newRow("Twinkle and peripherals") << int(LM_Twinkle) << int(DFT_HalvoZora) << true << 0 << 2 + 12;
    }

    void listsFollowModesAndPeripherals()
    {
        QFETCH(int, mode);
        QFETCH(int, fanType);
        QFETCH(bool, peripherals);
        QFETCH(int, chaseCount);
        QFETCH(int, twinkleCount);
        FakeDevices d;
        d.use(2, 0, mode, fanType);
        d.ports[3][1].mode = LM_ShootingStar;           // box not connected: not in the lists
        ZoraChase chase;
        for (int twice = 0; twice < 2; ++twice)         // a second rebuild replaces, never adds
            chase.rebuild(d, 2, peripherals ? allPeripherals() : ZoraChase::Peripherals());
        QCOMPARE(int(chase.chaseList().size()), chaseCount);
        QCOMPARE(int(chase.twinkleList().size()), twinkleCount);
        if (chaseCount > 0) {
            QCOMPARE(chase.chaseList().front(), (EffectDeviceEntry{CD_ZoraPort, 2, 0, 0}));
            if (peripherals) {
                QCOMPARE(chase.chaseList().at(12), (EffectDeviceEntry{CD_PowerSupply, -1, -1, 0}));
                QCOMPARE(chase.chaseList().at(36), (EffectDeviceEntry{CD_Headset, -1, -1, -1}));
                QCOMPARE(chase.chaseList().back(), (EffectDeviceEntry{CD_MousePad, -1, -1, 8}));
            }
            // The window starts with the first entry and the last three.
            const int n = chaseCount;
            QCOMPARE(chase.window()[0], chase.chaseList().at(0));
            QCOMPARE(chase.window()[1], chase.chaseList().at(n - 1));
            QCOMPARE(chase.window()[3], chase.chaseList().at(n - 3));
        }
        if (twinkleCount > 2)
            QCOMPARE(chase.twinkleList().at(12), (EffectDeviceEntry{CD_MousePad, -1, -1, 1}));
    }

    // Three consecutive LEDs lit with their colours over a dark port; the
    // head moves one LED per tick and wraps from LED 11 to LED 0.
    void shootingStarMovesOneLedPerTick()
    {
        FakeDevices d;
        d.use(0, 1, LM_ShootingStar);
        ZoraChase chase;
        chase.rebuild(d, 0, {});
        for (int tick = 1; tick <= 16; ++tick) {
            d.sent.clear();
            chase.tick(d, 0);
            QCOMPARE(d.sent.size(), 4);                 // once per window entry
            if (tick < 3)
                continue;                               // the window still holds the start entries
            const int head = (tick - 1) % 12;
            const QSet<int> lit{head, (head + 11) % 12, (head + 10) % 12};
            QCOMPARE(d.sent.last(), "port 0 1 " + redsLit(lit));
        }
    }

    // Colour modes of the head: the single colour, or (Off) the output as it was.
    void shootingStarHeadTakesTheColourMode()
    {
        FakeDevices d;
        d.use(0, 0, LM_ShootingStar).colorMode = CM_Single;
        ZoraChase chase;
        chase.rebuild(d, 0, {});
        for (int tick = 0; tick < 4; ++tick)
            chase.tick(d, 0);
        QCOMPARE(d.sent.last(), "port 0 0 0,1,1,1,0,0,0,0,0,0,0,0");
    }

    void fourEntriesOrFewerDoNotMove()
    {
        FakeDevices d;
        d.ports[0][0].mode = LM_ShootingStar;           // selected box's port 0, box absent
        ZoraChase::Peripherals headset;
        headset.headset = true;
        ZoraChase chase;
        chase.rebuild(d, 0, headset);
        QCOMPARE(int(chase.chaseList().size()), 1);
        chase.tick(d, 0);
        QVERIFY(d.sent.isEmpty());
        QCOMPARE(chase.chaseIndex(), 0);
    }

    // The power supply shows port 0's stored colours with a dark streak of
    // three LEDs passing over it.
    void blackHoleRunsOverThePowerSupply()
    {
        FakeDevices d;
        d.use(0, 0, LM_BlackHole);
        ZoraChase::Peripherals psu;
        psu.powerSupply = true;
        ZoraChase chase;
        chase.rebuild(d, 0, psu);
        QCOMPARE(int(chase.chaseList().size()), 24);
        for (int tick = 0; tick < 12 + 6; ++tick)
            chase.tick(d, 0);
        // The head now holds the power supply's LEDs 5, 4 and 3.
        const QString psuFrame = "psu " + redsLit({3, 4, 5}, true) + " 100,100,100,100,100,100,100,100,100,100,100,100";
        QCOMPARE(d.sent.mid(d.sent.size() - 4), QStringList() << psuFrame << psuFrame << psuFrame << psuFrame);
        // The port's last frame shows it whole again.
        QStringList portFrames = d.sent.filter(QStringLiteral("port "));
        QCOMPARE(portFrames.last(), "port 0 0 " + redsLit({}, true));
    }

    // Two ports: A lights, goes dark, B lights, goes dark, and again; the
    // power supply and headset take port 0's output of the selected box.
    void twinkleWalksDevicesInTurn()
    {
        FakeDevices d;
        d.use(1, 0, LM_Twinkle).colorMode = CM_Single;  // whatever the colour mode: stored colours
        d.use(1, 3, LM_Twinkle);
        ZoraChase::Peripherals p;
        p.powerSupply = p.headset = p.mousePad = true;
        ZoraChase chase;
        chase.rebuild(d, 1, p);
        for (int tick = 0; tick < 11; ++tick)
            chase.tick(d, 1);
        const QString stored = redsLit({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        const QString full = " 100,100,100,100,100,100,100,100,100,100,100,100";
        const QString psuOn = "psu " + stored + full;    // port 0's output, as its turn left it
        const QString psuOff = "psu " + redsLit({}) + full;
        QCOMPARE(d.sent, QStringList({"port 1 0 " + stored, "off 1 0", "port 1 3 " + stored, "off 1 3", psuOn, psuOff,
                                      "headset 10,0,200", "headset 0,0,0",
                                      // the mouse pad takes two ticks and gets nothing
                                      "port 1 0 " + stored}));
    }

    void auroraTakesThePortsSlice()
    {
        int first[35], second[35], third[35];
        for (int i = 0; i < 35; ++i) {
            first[i] = i;
            second[i] = 100 + i;
            third[i] = 200 + i;
        }
        int r[12], g[12], b[12];
        zoraAuroraFrame(2, first, second, third, r, g, b);
        QCOMPARE(joined(g), QStringLiteral("18,19,20,19,18,17,16,15,14,15,16,17"));   // LED 8: 14, LED 2: 20
        QCOMPARE(r[8], 114);                            // red from the second table
        QCOMPARE(b[2], 220);
    }
};

QTEST_GUILESS_MAIN(TestZoraChase)
#include "tst_zorachase.moc"
