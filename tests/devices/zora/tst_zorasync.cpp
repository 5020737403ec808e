/*
 * Checks both directions of ZoraSync: the status list built from the boxes, and windows of LED
 * entries applied to them. applyWindow changes the boxes' output colours and calls back with a box
 * and port for each frame to send; the tests copy the reds at that moment and compare the
 * sequence. The boxes and the list of frames are shared by the tests, so init() puts both back
 * before each one.
 */
#include "devices/zora/zorasync.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

// Device and sub type 0 are what applyWindow accepts here; other values serve to test that an
// entry is ignored. All three lightMode slots get the same mode.
SyncDevOrderStruct entry(int box, int port, int led, int mode, int on = 1, int device = 0, int sub = 0)
{
    SyncDevOrderStruct e;
    e.deviceType = device;
    e.subType = sub;
    e.boxIndex = box;
    e.fanIndex = port;
    e.ledIndex = led;
    e.lightMode[0] = e.lightMode[1] = e.lightMode[2] = mode;
    e.on = on;
    return e;
}

QString fields(const SyncDevOrderStruct& e)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
        .arg(e.deviceType)
        .arg(e.subType)
        .arg(e.fanType)
        .arg(e.boxIndex)
        .arg(e.fanIndex)
        .arg(e.ledIndex)
        .arg(e.lightMode[0])
        .arg(e.lightMode[1])
        .arg(e.lightMode[2])
        .arg(e.on);
}

// One sent frame: box, port and the red outputs at the time of sending.
struct Sent {
    int box, port;
    QList<int> red;
    bool operator==(const Sent& o) const { return box == o.box && port == o.port && red == o.red; }
};

} // namespace

namespace QTest {
// Lets QCOMPARE print the frames that differ. QtTest frees the returned text with delete[], hence
// qstrdup.
template <>
char* toString(const Sent& s)
{
    QStringList reds;
    for (int v : s.red)
        reds << QString::number(v);
    return qstrdup(QStringLiteral("box %1 port %2 red %3").arg(s.box).arg(s.port).arg(reds.join(',')).toUtf8());
}
} // namespace QTest

class TestZoraSync : public QObject
{
    Q_OBJECT

    HalvoDezuBox boxes[BoxCount];
    QList<Sent> sent;

    void apply(const SyncDevOrderList& window)
    {
        // The reds are copied inside the callback because later entries of the same window go on
        // changing outR; a kept pointer would show only the final colours.
        ZoraSync::applyWindow(boxes, window, [this](int b, int p) {
            const int* r = boxes[b].rainbowFan[p].outR;
            sent << Sent{b, p, QList<int>(r, r + DezuLedCount)};
        });
    }

    // Expected reds of one port: `rest` everywhere except at the listed LED and value pairs.
    // reds({{2, 0}}, 100) is a port at 100 with LED 2 dark.
    static QList<int> reds(std::initializer_list<std::pair<int, int>> lit, int rest = 0)
    {
        QList<int> out;
        for (int i = 0; i < DezuLedCount; ++i)
            out << rest;
        for (const auto& l : lit)
            out[l.first] = l.second;
        return out;
    }

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("prismora.*=false")); }

    void init()
    {
        for (HalvoDezuBox& b : boxes)
            b = HalvoDezuBox();
        sent.clear();
        for (HalvoDezuFan& f : boxes[1].rainbowFan) {
            // Three values that can be told apart in a frame: 200 x 0.5 = 100 from the LED's own
            // colour, 90 x 1.0 = 90 from the single colour, and 7 for outputs nothing has touched.
            std::fill(std::begin(f.rColor), std::end(f.rColor), 200);
            std::fill(std::begin(f.bright), std::end(f.bright), 0.5f);
            f.singleR = 90;
            f.singleBright = 1.0f;
            f.fillOutput(7, 7, 7);
        }
    }

    void statusListsWatchedPortsOfConnectedBoxes()
    {
        QVERIFY(ZoraSync::status(boxes).isEmpty());

        boxes[4].connected = true;
        HalvoDezuFan* fans = boxes[4].rainbowFan;
        fans[0].lightMode = LM_Twinkle;
        fans[0].isTurnOffLed = true;                    // turned off still answers
        fans[1].monitor = false;
        fans[2].lightMode = LM_CopyColor;
        fans[3].fanType = DFT_SornZora;
        fans[3].lightMode = LM_BlackHole;
        fans[4].lightMode = LM_Flow;
        boxes[5].rainbowFan[0].lightMode = LM_Twinkle;  // not connected

        QStringList got;
        for (const SyncDevOrderStruct& e : ZoraSync::status(boxes))
            got << fields(e);
        // Port 1 is missing because it is not monitored, box 5 because it is not connected. Port 2
        // copies, so it answers with port 0's mode, 21. The LED field is -1, as an entry stands
        // for a whole port.
        QCOMPARE(got, QStringList({"0 0 0 4 0 -1 21 21 21 1", "0 0 0 4 2 -1 21 21 21 1", "0 0 7 4 3 -1 18 18 18 1",
                                   "0 0 0 4 4 -1 0 0 0 1"}));
    }

    void windowsLightAndDarkenTheNamedLeds()
    {
        boxes[1].rainbowFan[2].colorMode = CM_Single;
        boxes[1].rainbowFan[3].colorMode = CM_Off;
        apply({
            entry(1, 0, 4, LM_ShootingStar),            // port made dark, LED 4 lit
            entry(1, 0, 5, LM_ShootingStar, 0),         // the trailing LED stays dark, still a frame
            entry(1, 1, 2, LM_BlackHole),               // port lit, LED 2 dark
            entry(1, 2, 9, LM_Twinkle),                 // whole port lit in the single colour
            entry(1, 3, 6, LM_BlackHole),               // colour mode OFF keeps the outputs
            entry(1, 4, 0, LM_Flow),                    // other modes change nothing
        });
        // Six entries give six frames in entry order, even where nothing changed. The second frame
        // still has LED 4 lit: the port is made dark at its first entry only. On port 3 the mode
        // OFF leaves the 7s, yet the named LED 6 goes dark.
        QCOMPARE(sent, QList<Sent>({{1, 0, reds({{4, 100}})},
                                    {1, 0, reds({{4, 100}})},
                                    {1, 1, reds({{2, 0}}, 100)},
                                    {1, 2, reds({}, 90)},
                                    {1, 3, reds({{6, 0}}, 7)},
                                    {1, 4, reds({}, 7)}}));
    }

    void aPortNamedTwiceIsSentWithTheColoursSoFar()
    {
        apply({entry(1, 0, 0, LM_ShootingStar), entry(1, 0, 1, LM_ShootingStar)});
        QCOMPARE(sent, QList<Sent>({{1, 0, reds({{0, 100}})}, {1, 0, reds({{0, 100}, {1, 100}})}}));
    }

    // The scheduler's twinkle entry of a port names no LED.
    void twinkleEntryWithoutLedLightsThePort()
    {
        apply({entry(1, 0, -1, LM_Twinkle)});
        QCOMPARE(sent, QList<Sent>({{1, 0, reds({}, 100)}}));
    }

    // Box, port and LED numbers just past either end, then a foreign device type and a foreign sub
    // type. LED -1 is refused for Shooting Star, though Twinkle takes it.
    void entriesOutsideTheRecordsAndOtherDevicesAreIgnored()
    {
        apply({entry(16, 0, 0, LM_Twinkle), entry(-1, 0, 0, LM_Twinkle), entry(1, 5, 0, LM_Twinkle),
               entry(1, 0, 12, LM_ShootingStar), entry(1, 0, -1, LM_ShootingStar),
               entry(1, 0, 0, LM_Twinkle, 1, 1, 0), entry(1, 0, 0, LM_Twinkle, 1, 0, 1)});
        QVERIFY(sent.isEmpty());
        // No frame is not enough: an entry with a bad LED must also not have darkened the port
        // before being dropped, so the 7s have to be intact.
        QCOMPARE(QList<int>(boxes[1].rainbowFan[0].outR, boxes[1].rainbowFan[0].outR + DezuLedCount), reds({}, 7));
    }
};

QTEST_GUILESS_MAIN(TestZoraSync)
#include "tst_zorasync.moc"
