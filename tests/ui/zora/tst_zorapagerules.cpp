// The Zora page's rules without widgets: colour modes per light mode, the
// light-mode and light-speed arrows, LED places per device type, the
// palette hit test and the number forms.

#include "settings/types.h"
#include "ui/zora/zoradevicelayouts.h"
#include "ui/zora/zorapagerules.h"

#include <QtTest>

using namespace ZoraPageRules;
namespace Layouts = ZoraDeviceLayouts;

using Points = QVector<QPoint>;

// Exercises the Zora page's decision functions with plain numbers and compares the modes, texts,
// points and switch tables they return. ZoraPageRules answers which mode, wording or control state
// comes next, while ZoraDeviceLayouts answers where things lie for a device type. A slot with a
// _data partner runs once per table row, fetching its columns by name. The tests share no members,
// so they do not depend on each other's order. Ports, LEDs and device types count from zero, and
// the colour modes are 0 for RGB, 1 for Single and 2 for OFF.
class TestZoraPageRules : public QObject
{
    Q_OBJECT

private slots:
    // A colour mode through the left arrow, the right arrow, the refresh
    // and the window-message entry.
    void colorModes_data()
    {
        QTest::addColumn<int>("light");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("refresh");
        QTest::addColumn<int>("message");
        // With only RGB and Single to choose from, both arrows lead to the same place: from 0
        // either one gives 1, and from 1 either one gives 0.
        QTest::newRow("Blink RGB") << 3 << 0 << 1 << 1 << 0 << 0;
        QTest::newRow("Blink Single") << 3 << 1 << 0 << 0 << 1 << 1;
        // Neither arrow leads to OFF in Blink, but a page can still hold it from another mode.
        // From 2 the left arrow steps down to 1, the right arrow wraps to 0, and the refresh falls
        // back to 0.
        QTest::newRow("Blink OFF") << 3 << 2 << 1 << 0 << 0 << 0;
        QTest::newRow("Firefly OFF kept by the refresh") << 24 << 2 << 1 << 0 << 2 << 2;
        // Cross is not symmetrical: from RGB the left arrow stays at 0 and only the right one
        // reaches Single, so the Blink results cannot be reused here.
        QTest::newRow("Cross from Single") << 15 << 1 << 0 << 0 << 1 << 1;
        QTest::newRow("Cross from RGB") << 15 << 0 << 0 << 1 << 0 << 0;
        QTest::newRow("Ripple") << 2 << 0 << 1 << 1 << 1 << 1;
        QTest::newRow("Flow") << 0 << 0 << 2 << 2 << 2 << 2;
        QTest::newRow("Copy counts as Flow") << 7 << 1 << 2 << 2 << 2 << 2;
        QTest::newRow("Wave") << 5 << 1 << 0 << 0 << 0 << 0;
        // The entry points may disagree for one light mode. In Aurora the arrows and the refresh
        // force OFF, yet a message leaves RGB at 0, so merging these functions would change
        // behaviour.
        QTest::newRow("Aurora, message unchanged") << 19 << 0 << 2 << 2 << 2 << 0;
        QTest::newRow("Gaming kept by the refresh") << 22 << 0 << 2 << 2 << 0 << 0;
        QTest::newRow("Mobile kept") << 12 << 2 << 0 << 0 << 2 << 2;
        // The opposite split to Aurora's: here the refresh turns OFF into RGB, while the message
        // keeps the 2.
        QTest::newRow("Shooting Star OFF") << 17 << 2 << 1 << 0 << 0 << 2;
        QTest::newRow("Music OFF by message") << 8 << 2 << 1 << 0 << 0 << 0;
    }
    void colorModes()
    {
        QFETCH(int, light);
        QFETCH(int, colour);
        // QTEST compares the result with the named column of the current row, so the expected
        // columns need no QFETCH of their own.
        QTEST(colorModeArrow(light, colour, true), "left");
        QTEST(colorModeArrow(light, colour, false), "right");
        QTEST(colorModeRefresh(light, colour), "refresh");
        QTEST(colorModeMessage(light, colour), "message");
    }

    // The right arrow's cycle on the first port skips Copy; the other
    // ports pass through it; the left arrow runs it backwards.
    void lightModeCycle()
    {
        const QList<int> first{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 14, 15, 17, 18, 19, 21, 24, 25, 26, 27, 28};
        // Index and value happen to coincide: position 7 lies between modes 6 and 8, which is
        // where Copy, mode 7, belongs.
        QList<int> other = first;
        other.insert(7, 7);
        for (int port : {0, 3}) {
            const QList<int>& cycle = port == 0 ? first : other;
            for (int i = 0; i < cycle.size(); ++i) {
                // The modulo closes the ring, so after the last entry, 28, the expected mode is 0.
                // Checking the left arrow from that same neighbour proves the two directions are
                // inverses at each step, the wrap included.
                const int next = cycle.at((i + 1) % cycle.size());
                QCOMPARE(lightModeArrow(port, cycle.at(i), false), next);
                QCOMPARE(lightModeArrow(port, next, true), cycle.at(i));
            }
        }
        // From modes outside the cycle to the nearest mode in the direction.
        const int outside[][4] = {{12, 10, 14, 2}, {16, 15, 17, 2}, {20, 19, 21, 2}, {22, 21, 24, 2},
                                  {23, 21, 24, 2}, {7, 6, 8, 0}};
        // Each row holds the starting mode, the left result, the right result and the port. The
        // last row starts from Copy on port 0, where it is not part of the cycle: left gives 6 and
        // right gives 8.
        for (const auto& o : outside) {
            QCOMPARE(lightModeArrow(o[3], o[0], true), o[1]);
            QCOMPARE(lightModeArrow(o[3], o[0], false), o[2]);
        }
        // A stored value far outside the list lands inside it.
        QVERIFY(lightModeArrow(1, 90, false) >= 0 && lightModeArrow(1, 90, false) <= 28);
        // Only the bounds are checked here, so the exact mode chosen for such a value is not fixed
        // by this test.
        QVERIFY(lightModeArrow(1, -9, true) >= 0 && lightModeArrow(1, -9, true) <= 28);
    }

    void lightModeMessageAndSpeed()
    {
        // The message path also keeps Copy off the first port, moving 7 on to 8, while port 2
        // accepts 7 unchanged.
        QCOMPARE(lightModeMessage(0, 7), 8);
        QCOMPARE(lightModeMessage(2, 7), 7);
        QCOMPARE(lightModeMessage(2, 12), 14);
        // Mode 14 is accepted as it is, but 15 and 28 go back to 0, although the arrows can reach
        // both. A message therefore covers a shorter range than the arrows.
        QCOMPARE(lightModeMessage(2, 15), 0);
        QCOMPARE(lightModeMessage(2, 28), 0);
        QCOMPARE(lightModeMessage(2, 14), 14);
        // The left arrow raises the number and the right arrow lowers it, wrapping within 0 to 3:
        // left from 3 gives 0, right from 0 gives 3. The out-of-range 9 comes back as 3 instead of
        // 8.
        QCOMPARE(lightSpeedArrow(3, true), 0);
        QCOMPARE(lightSpeedArrow(1, true), 2);
        QCOMPARE(lightSpeedArrow(0, false), 3);
        QCOMPARE(lightSpeedArrow(2, false), 1);
        QCOMPARE(lightSpeedArrow(9, false), 3);
    }

    void brightnessForms()
    {
        // In single precision 0.7 shows 7; in double it would show 6.
        QCOMPARE(shownBrightness(0.7f), 7);
        // The float nearest 0.7 is slightly below it, about 0.69999999. Times ten in double stays
        // under 7 and truncates to 6, while the single-precision product rounds to exactly 7.
        QCOMPARE(int(double(0.7f) * 10.0), 6);
        // Each tenth must survive the trip from slider step to stored float and back, or a refresh
        // would show a different step from the one set.
        for (int v = 0; v <= 10; ++v)
            QCOMPARE(shownBrightness(float(v) / 10.0f), v);
        QCOMPARE(brightnessText(1.0f), QStringLiteral("1"));
        QCOMPARE(brightnessText(0.5f), QStringLiteral("0.5"));
        QCOMPARE(brightnessText(0.0f), QStringLiteral("0"));
        QCOMPARE(brightnessText(0.7f), QStringLiteral("0.7"));
        // The uneven spacing, with a blank after the second comma only, is part of the expected
        // text. The page's tests search style sheets for this exact form.
        QCOMPARE(colorText(255, 0, 10), QStringLiteral("rgb(255,0, 10)"));
    }

    void ledFaces()
    {
        // The radii are half of each size, which makes the buttons round: 20 px gives 10 px
        // unchecked, and 34 px gives 17 px checked.
        const QString ordinary = ledFaceStyle(colorText(1, 2, 3), QSize(20, 20), QSize(34, 34), false, false);
        QVERIFY(ordinary.startsWith(QStringLiteral("QPushButton {font-size: 13px;color: black; border-radius:10px; "
                                                   "background: qradialgradient(")));
        QVERIFY(ordinary.contains(QStringLiteral("stop : 0.2 white, stop: 1 rgb(1,2, 3));}QPushButton:checked{"
                                                 "font-size:18px;border-radius:17px;")));
        // Odd sizes halve downwards: 17 gives 8 and 31 gives 15. Both flags are set together here,
        // so this case does not tell their effects apart.
        const QString rim = ledFaceStyle(colorText(255, 255, 255), QSize(17, 17), QSize(31, 31), true, true);
        QVERIFY(rim.startsWith(QStringLiteral("QPushButton {font-size: 13px; color: black; gray;border-radius:8px; ;")));
        QVERIFY(rim.contains(QStringLiteral("stop : 0.9 white, stop: 1 black")));
        QVERIFY(rim.contains(QStringLiteral("border-radius:15px")));
    }

    // Corners of the unchecked LED buttons per device type.
    void ledPlaces_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Points>("corners");   // LEDs 0..11; (-1, -1) for a hidden LED
        const QPoint h(-1, -1);
        QTest::newRow("Halvo Zora") << 0
            << Points{{241, 206}, {273, 239}, {285, 283}, {273, 327}, {240, 359}, {196, 371},
                      {152, 359}, {120, 326}, {109, 282}, {120, 238}, {153, 206}, {197, 195}};
        // Only the odd-numbered LEDs show on this type, six of the twelve. The hidden ones keep
        // their slots so that the index still equals the LED number.
        QTest::newRow("Frennel") << 1
            << Points{h, {199, 65}, h, {247, 149}, h, {198, 232}, h, {102, 232}, h, {55, 148}, h, {103, 65}};
        QTest::newRow("MZ31-Q7") << 3
            << Points{{199, 66}, {234, 101}, {247, 149}, {234, 196}, {199, 231}, {151, 244},
                      {104, 231}, {69, 196}, {57, 148}, {69, 101}, {104, 66}, {152, 54}};
        QTest::newRow("N6") << 4
            << Points{{183, 69}, {240, 126}, {246, 159}, {240, 191}, {183, 248}, {150, 254},
                      {118, 248}, {61, 191}, {56, 158}, {61, 126}, {118, 69}, {151, 64}};
        QTest::newRow("Velu") << 6
            << Points{{55, 202}, {49, 167}, {55, 133}, {72, 102}, {100, 79}, {133, 67},
                      {168, 67}, {202, 79}, {229, 102}, {246, 133}, {253, 168}, {246, 202}};
        QTest::newRow("Sorn") << 7
            << Points{{197, 195}, {253, 215}, {283, 267}, {273, 327}, {227, 365}, {166, 365},
                      {120, 326}, {110, 267}, {140, 215}, h, h, h};
        Points kv, gravik;
        // Both rows use a 21 px pitch but run in opposite directions: the first goes from x = 29
        // to 260, the second from 266 down to 35.
        for (int i = 0; i < 12; ++i) {
            kv << QPoint(29 + 21 * i, 220);
            gravik << QPoint(266 - 21 * i, 218);
        }
        QTest::newRow("KV440 row") << 2 << kv;
        QTest::newRow("Gravik row, LED 0 at the right") << 5 << gravik;
    }
    void ledPlaces()
    {
        QFETCH(int, type);
        QFETCH(Points, corners);
        // LED places are worked out from the palette's corner, so the test takes that corner from
        // the same layout; moving a palette in the table moves its expected LEDs too.
        const QRect palette = Layouts::layout(type).palette.rect;
        for (int i = 0; i < 12; ++i) {
            const bool shown = corners.at(i) != QPoint(-1, -1);
            QCOMPARE(Layouts::ledShown(type, i), shown);
            if (!shown)
                continue;
            // The 7 px shift between the two states is half of the 14 px a button gains when
            // checked, as from 20 to 34, so its centre stays put.
            QCOMPARE(Layouts::ledPosition(type, i, false, palette.x(), palette.y()), corners.at(i));
            // A checked button lies 7 px further up and left.
            QCOMPARE(Layouts::ledPosition(type, i, true, palette.x(), palette.y()), corners.at(i) - QPoint(7, 7));
        }
    }

    void ledTextsAndLayouts()
    {
        // The caption counts visible LEDs, not indices: type 1 shows only odd indices, so 11 is
        // the sixth and reads 6. Type 7 shows its LEDs without gaps, so index 8 reads 9.
        QCOMPARE(Layouts::ledText(1, 11), QStringLiteral("6"));
        QCOMPARE(Layouts::ledText(1, 1), QStringLiteral("1"));
        QCOMPARE(Layouts::ledText(7, 8), QStringLiteral("9"));
        QCOMPARE(Layouts::typeNames().size(), 8);
        QCOMPARE(Layouts::typeOf(QStringLiteral("Velu Zora")), 6);
        QCOMPARE(Layouts::typeOf(QString()), -1);
        // Eight names mean valid types are 0 to 7, so 8 is the first value past the end and yields
        // an empty name.
        QCOMPARE(Layouts::nameOf(8), QString());
        const Layouts::Layout gravik = Layouts::layout(5);
        QCOMPARE(gravik.palette.rect, QRect(53, 120, 215, 90));
        QCOMPARE(gravik.icon.rect, QRect(0, 28, 32, 15));
        QCOMPARE(Layouts::layout(6).icon.rect, QRect(10, 11, 8, 49));
        QCOMPARE(Layouts::layout(1).logo.rect, QRect(49, 54, 45, 36));
        QCOMPARE(Layouts::layout(2).turnOff, QPoint(277, 165));
        QCOMPARE(Layouts::layout(4).brightnessY, 277);
        QVERIFY(Layouts::layout(7).fan);
        QVERIFY(!Layouts::layout(3).fan);
        QCOMPARE(Layouts::ringSide(2), 139);
        QCOMPARE(Layouts::ringSide(4), 155);
        for (int t : {0, 5, 7})
            QCOMPARE(Layouts::ringSide(t), 0);
    }

    // KV440 picks up to 64 px from the centre, the others up to 72 px;
    // the wide Gravik band excludes its borders.
    void paletteHitTest()
    {
        const QRect kv(97, 63, 128, 128);
        // The palette is 128 px wide, so its centre is 64 px from the corner, and the accepted
        // radius reaches just to the edge.
        const QPoint kvCentre(97 + 64, 63 + 64);
        QVERIFY(Layouts::insidePalette(2, kvCentre.x() + 64, kvCentre.y(), 97, 63, kv));
        QVERIFY(!Layouts::insidePalette(2, kvCentre.x() + 65, kvCentre.y(), 97, 63, kv));
        // 64.9 px away (a 3-4-5 style point: 39, 52 gives 65; 45, 46 gives 64.35)
        QVERIFY(Layouts::insidePalette(2, kvCentre.x() + 45, kvCentre.y() + 46, 97, 63, kv));
        // The fraction of the distance does not count: 64.35 px passes as 64, while exactly 65 px
        // fails. The 72.1 px point below passes the 72 px limit for the same reason.
        QVERIFY(!Layouts::insidePalette(2, kvCentre.x() + 39, kvCentre.y() + 52, 97, 63, kv));
        const QRect halvo(135, 221, 144, 144);
        QVERIFY(Layouts::insidePalette(0, 135 + 72 + 72, 221 + 72, 135, 221, halvo));
        QVERIFY(!Layouts::insidePalette(0, 135 + 72 + 73, 221 + 72, 135, 221, halvo));
        QVERIFY(Layouts::insidePalette(0, 135 + 72 + 51, 221 + 72 + 51, 135, 221, halvo));   // 72.1 px
        const QRect g(53, 120, 215, 90);
        // The first accepted point is one pixel in from the corner. Column 53 is refused although
        // QRect::contains would accept it by default, and 268 and 210 already lie past the far
        // edges.
        QVERIFY(Layouts::insidePalette(5, 54, 121, 53, 120, g));
        QVERIFY(!Layouts::insidePalette(5, 53 + 215, 150, 53, 120, g));
        QVERIFY(!Layouts::insidePalette(5, 100, 120 + 90, 53, 120, g));
        QVERIFY(!Layouts::insidePalette(5, 53, 150, 53, 120, g));
    }

    void controlTables()
    {
        const Controls copy = arrowControls(7, false);
        QCOMPARE(copy.done, Switch::Off);
        QCOMPARE(copy.slider, Switch::Off);
        const Controls music = arrowControls(9, false);
        // Keep means the control is left as it was, which differs from On: the same mode gives
        // Keep or On for Done depending on the second argument.
        QCOMPARE(music.done, Switch::Keep);
        QVERIFY(music.showColorBlueOnly);
        QCOMPARE(arrowControls(9, true).showColor, Switch::On);
        QCOMPARE(arrowControls(5, false).done, Switch::Keep);
        QCOMPARE(arrowControls(5, true).done, Switch::On);
        QCOMPARE(stateControls(14, true).done, Switch::Off);
        QCOMPARE(stateControls(14, false).done, Switch::On);
        // This table turns the speed arrows on for mode 21, while speedArrows(21) below turns them
        // off. Whichever is applied last wins, so the order of calls in the page matters.
        QCOMPARE(stateControls(21, false).speedArrows, Switch::On);
        QCOMPARE(lightModeWord(7), QStringLiteral("btn_copy"));
        QCOMPARE(lightModeWord(10), QStringLiteral("btn_music"));
        QCOMPARE(lightModeWord(11), QStringLiteral("btn_done"));
        // The two greyed labels are independent: mode 21 greys the speed label and mode 0 the
        // colour label, matching Flow's colour mode being fixed at OFF.
        const SpeedArrows twinkle = speedArrows(21);
        QVERIFY(!twinkle.arrowsEnabled && twinkle.speedLabelGrey && !twinkle.colorLabelGrey);
        const SpeedArrows flow = speedArrows(0);
        QVERIFY(flow.arrowsEnabled && !flow.speedLabelGrey && flow.colorLabelGrey);
    }
};

// No application object is created, so code tested here must not need widgets or an event loop.
QTEST_APPLESS_MAIN(TestZoraPageRules)
#include "tst_zorapagerules.moc"
