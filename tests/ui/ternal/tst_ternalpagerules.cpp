// The Ternal page's plain rules: LED places, arrow steps, fixed modes, the
// speed text, font sizes and the bound on values that index the name lists.

#include "ui/ternal/ternalpagerules.h"

#include <QRegularExpression>
#include <QtTest>

using namespace TernalPageRules;

// Pins the page's stateless lookups and stepping functions to tables written out by hand, so a
// shifted mode number, LED place or font size fails in a named row. Each function gets all it
// needs as arguments and the slots share nothing, so they can run in any order. A slot whose name
// ends in _data fills the columns, and the slot of the same name then runs once per row. Colour
// modes are 0 for RGB, 1 for Single and 2 for OFF throughout.
class TestTernalPageRules : public QObject
{
    Q_OBJECT

private slots:
    void ledPlaces()
    {
        // The corners the page has always drawn, by LED.
        const QPoint threeRings[LedButtons] = {
            {624, 64},  {664, 105}, {680, 161}, {664, 217}, {623, 257}, {567, 273}, {511, 257}, {471, 216},
            {456, 160}, {471, 104}, {512, 64},  {568, 49},  {642, 32},  {696, 87},  {716, 161}, {696, 235},
            {641, 289}, {567, 309}, {493, 289}, {439, 234}, {420, 160}, {439, 86},  {494, 32},  {568, 13},
            {589, 123}, {611, 161}, {589, 198}, {546, 198}, {525, 160}, {546, 123}};
        for (int i = 0; i < LedButtons; ++i) {
            QCOMPARE(ledBasePosition(i, ThreeRings), threeRings[i]);
            QVERIFY(ledShown(i, ThreeRings));
        }
        // Two rings: the second ring's six LEDs take the inner circle, the
        // rest are hidden.
        for (int i = 0; i < LedButtons; ++i) {
            // With two rings, LEDs 12 to 17 borrow entries 24 to 29 of the table: LED 12 is
            // expected at (589, 123), the place LED 24 has with three rings.
            const QPoint expected = i >= 12 && i < 18 ? threeRings[i + 12] : threeRings[i];
            // Only the 18 shown LEDs have their place compared; for the hidden ones the test fixes
            // no position.
            if (i < 18)
                QCOMPARE(ledBasePosition(i, TwoRings), expected);
            QCOMPARE(ledShown(i, TwoRings), i < 18);
        }
        // 30 is one past the last LED and -1 lies before the first; both give a null point instead
        // of reading outside the table.
        QCOMPARE(ledBasePosition(30, ThreeRings), QPoint());
        QCOMPARE(ledBasePosition(-1, TwoRings), QPoint());
    }

    // The ring column counts from 0 while the row names count from 1, and ring1 holds the light
    // mode that ring 1 is in. On fan 0, ring 0 steps right from 6 to 8 and leaves out 7, but on
    // fan 1 the same step gives 7.
    void lightModeArrow_data()
    {
        QTest::addColumn<int>("fan");
        QTest::addColumn<int>("ring");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("ring1");
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("expected");
        QTest::newRow("fan 0 ring 1 skips Copy right") << 0 << 0 << 6 << 6 << false << 8;
        QTest::newRow("fan 0 ring 1 skips Copy left") << 0 << 0 << 8 << 8 << true << 6;
        QTest::newRow("fan 1 ring 1 takes Copy") << 1 << 0 << 6 << 6 << false << 7;
        QTest::newRow("ring 2 of fan 0 takes Copy") << 0 << 1 << 6 << 5 << false << 7;
        QTest::newRow("Mobile skipped right") << 2 << 0 << 10 << 10 << false << 14;
        QTest::newRow("Mobile skipped left") << 2 << 0 << 14 << 14 << true << 10;
        QTest::newRow("Q.V skipped right") << 2 << 0 << 15 << 15 << false << 17;
        QTest::newRow("Q.V skipped left") << 2 << 0 << 17 << 17 << true << 15;
        QTest::newRow("Q5 sync skipped right") << 2 << 0 << 19 << 19 << false << 21;
        QTest::newRow("Q5 sync skipped left") << 2 << 0 << 21 << 21 << true << 19;
        // The skipped modes 22 and 23 lie between the two ends, so a step from 21 lands on 24, and
        // the way back must leave out the same two.
        QTest::newRow("Gaming and Weather skipped right") << 2 << 0 << 21 << 21 << false << 24;
        QTest::newRow("Gaming and Weather skipped left") << 2 << 0 << 24 << 24 << true << 21;
        QTest::newRow("wrap right") << 2 << 0 << 28 << 28 << false << 0;
        QTest::newRow("wrap left") << 2 << 0 << 0 << 0 << true << 28;
        // Ring 2 stepping right from 21 does not get a number of its own: the result is ring 1's
        // mode, 26 in this row and 0 in the next.
        QTest::newRow("ring 2 onto Firefly takes ring 1's Stack") << 0 << 1 << 21 << 26 << false << 26;
        QTest::newRow("ring 2 onto Firefly with ring 1 in Flow") << 0 << 1 << 21 << 0 << false << 0;
        // From 0 to the left, ring 3 lands on 21 and not on 28 as ring 1 does, so it stays below
        // the whole-fan modes that start at 24.
        QTest::newRow("ring 3 wrapping left stops at Twinkle") << 0 << 2 << 0 << 0 << true << 21;
    }

    void lightModeArrow()
    {
        QFETCH(int, fan);
        QFETCH(int, ring);
        QFETCH(int, mode);
        QFETCH(int, ring1);
        QFETCH(bool, left);
        QFETCH(int, expected);
        // The namespace must be written out here: inside the class the plain name finds this slot,
        // which hides the function under test.
        QCOMPARE(TernalPageRules::lightModeArrow(fan, ring, mode, ring1, left), expected);
    }

    // A light mode with a fixed colour ignores both the current colour and the direction. Blink
    // steps between 0 and 1 only, so right from 1 passes over 2 and gives 0, while Copy goes
    // through all three and left from 0 gives 2.
    void colorModeArrow_data()
    {
        QTest::addColumn<int>("lightMode");
        QTest::addColumn<int>("colorMode");
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("expected");
        QTest::newRow("Flow forces OFF") << 0 << 2 << false << 2;
        QTest::newRow("Weather forces OFF") << 23 << 0 << true << 2;
        QTest::newRow("Ripple forces Single") << 2 << 1 << false << 1;
        QTest::newRow("Wave forces RGB") << 5 << 0 << true << 0;
        QTest::newRow("Blink right RGB to Single") << 3 << 0 << false << 1;
        QTest::newRow("Blink right skips OFF") << 3 << 1 << false << 0;
        QTest::newRow("Blink left skips OFF") << 3 << 0 << true << 1;
        QTest::newRow("Swirl left skips OFF") << 28 << 0 << true << 1;
        QTest::newRow("Copy cycles onto OFF") << 7 << 0 << true << 2;
        QTest::newRow("Copy cycles off OFF") << 7 << 2 << false << 0;
    }

    void colorModeArrow()
    {
        QFETCH(int, lightMode);
        QFETCH(int, colorMode);
        QFETCH(bool, left);
        QFETCH(int, expected);
        QCOMPARE(TernalPageRules::colorModeArrow(lightMode, colorMode, left), expected);
    }

    void fixedModesAndSpeeds()
    {
        for (int m = 0; m < LightModeCount; ++m) {
            const int fixed = fixedColorMode(m);
            // -1 stands for a mode whose colour the user may change; the other values are the
            // colour mode it is tied to.
            const int expected = (m == 0 || m == 1 || m == 7 || m == 14 || m == 19) ? 2 : m == 2 ? 1 : m == 5 ? 0 : -1;
            QCOMPARE(fixed, expected);
            const ColorRule rule = stepColorRule(m);
            QCOMPARE(rule.fixed, expected >= 0);
            // A free mode reports colour 0 as well, the same value as mode 5, which is fixed to
            // RGB. Only the fixed flag tells the two apart, so it has to be read first.
            QCOMPARE(rule.colorMode, expected >= 0 ? expected : 0);
            // Modes 15 and 24 onwards fall outside both ranges and keep an adjustable speed.
            QCOMPARE(speedFixed(m), (m >= 6 && m <= 14) || (m >= 16 && m <= 23));
            QCOMPARE(wholeFanMode(m), m >= 24);
        }
        // Left is slower; both ends wrap.
        QCOMPARE(lightSpeedArrow(3, true), 0);
        // A higher number is a slower speed: left from 2 gives 3, and one more step left wraps to
        // 0.
        QCOMPARE(lightSpeedArrow(2, true), 3);
        QCOMPARE(lightSpeedArrow(0, false), 3);
        QCOMPARE(lightSpeedArrow(2, false), 1);
    }

    // The pwm column picks the scale: values run from 0 to 10 without it and from 0 to 5 with it,
    // and only the two ends carry a name. The separator goes between Silent and its figure;
    // Performance is followed by a line break even when the separator is a space.
    void speedText_data()
    {
        QTest::addColumn<bool>("pwm");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("duty");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number 0 from the slider") << false << 0 << 30 << " " << "Silent 30 %";
        QTest::newRow("number 10") << false << 10 << 100 << " " << "Performance\n100 %";
        QTest::newRow("number 7") << false << 7 << 79 << " " << "79 %";
        QTest::newRow("level 0 from the slider") << true << 0 << 50 << " " << "Silent 50 %";
        QTest::newRow("level 0 after PWM") << true << 0 << 30 << "\n" << "Silent\n30 %";
        QTest::newRow("level 3") << true << 3 << 80 << "\n" << "80 %";
        // The name follows the slider value and not the duty, so level 5 reads Performance even at
        // 30 %.
        QTest::newRow("level 5, a cool CPU") << true << 5 << 30 << "\n" << "Performance\n30 %";
    }

    void speedText()
    {
        QFETCH(bool, pwm);
        QFETCH(int, value);
        QFETCH(int, duty);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(speedModeText(pwm, value, duty, QStringLiteral("Silent"), QStringLiteral("Performance"), separator),
                 expected);
    }

    // The duty a slider value gives, as the service computes it; values
    // beyond the slider are held to its ends.
    void slidersDuty()
    {
        // The steps are 30 + 7 * v, so value 7 gives 79. The PWM scale below runs from 50 to 100
        // in tens.
        const QVector<int> numbers{30, 37, 44, 51, 58, 65, 72, 79, 86, 93, 100};
        for (int v = 0; v <= 10; ++v)
            QCOMPARE(speedDuty(false, v), numbers[v]);
        for (int v = 0; v <= 5; ++v)
            QCOMPARE(speedDuty(true, v), (v + 5) * 10);
        // 11 is held to 10 and gives 100; -1 is held to 0, which on the PWM scale is 50.
        QCOMPARE(speedDuty(false, 11), 100);
        QCOMPARE(speedDuty(true, -1), 50);
    }

    // The first argument is the language and the second the light mode, since longer names need
    // smaller type.
    void fontSizes()
    {
        // English: Spectrum 8, Full Lighted 10, Copy 12, Wave 14.
        QCOMPARE(lightModeFontSize(0, 1), 8);
        QCOMPARE(lightModeFontSize(0, 6), 10);
        QCOMPARE(lightModeFontSize(0, 7), 12);
        QCOMPARE(lightModeFontSize(0, 5), 14);
        QCOMPARE(lightModeFontSize(42, 5), 14);   // an unknown language reads as English
        QCOMPARE(lightModeFontSize(2, 19), 14);
        QCOMPARE(lightModeFontSize(3, 5), 9);
        QCOMPARE(lightModeFontSize(3, 21), 12);
        QCOMPARE(lightModeFontSize(4, 7), 7);
        QCOMPARE(lightModeFontSize(4, 28), 12);
        QCOMPARE(lightModeFontSize(6, 9), 7);
        QCOMPARE(lightModeFontSize(6, 0), 11);
        QCOMPARE(ringCaptionFontSize(3), 8);
        QCOMPARE(ringCaptionFontSize(4), 9);
        QCOMPARE(ringCaptionFontSize(6), 10);
        const SpeedFonts th = speedFonts(6);
        QCOMPARE(th.performance, 8);
        QCOMPARE(th.silent, 8);
        QCOMPARE(th.captions, 10);
        // An unknown language falls back to default sizes instead of failing.
        const SpeedFonts other = speedFonts(-1);
        QCOMPARE(other.performance, 10);
        QCOMPARE(other.silent, 12);
        QCOMPARE(other.captions, 10);
    }

    // The bound returns the nearest valid index and logs a warning: 40 becomes 28, the count less
    // one, and -1 becomes 0. Each ignoreMessage() must stand before its call, and the test fails
    // if the announced warning never comes.
    void valuesOutsideTheListsAreHeld()
    {
        QCOMPARE(bounded(28, LightModeCount, "light mode"), 28);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("light mode 40 is outside")));
        QCOMPARE(bounded(40, LightModeCount, "light mode"), 28);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("colour mode -1 is outside")));
        QCOMPARE(bounded(-1, ColorModeCount, "colour mode"), 0);
    }

    // The whole sheet is compared character by character, spaces included. Each corner radius is
    // half the button's side, 10 px for 20 and 15 px for 30, which makes the buttons round.
    void ledStyle()
    {
        QCOMPARE(ledButtonStyle(1, 2, 3, QSize(20, 20), QSize(30, 30)),
                 QStringLiteral("QPushButton {font-size: 13px; color: black; gray;border-radius:10px;background:"
                                "qradialgradient(cx: 0.5, cy: 0.5,fx : 0.5, fy : 0.5,radius : 0.5,stop : 0.2 white, "
                                "stop: 1 rgb(1,2, 3));}QPushButton:checked{font-size:18px;border-radius:15px; "
                                "background: qradialgradient(cx: 0.5, cy: 0.5,fx : 0.5, fy : 0.5,radius : 0.5,"
                                "stop : 0.2 white, stop: 1 rgb(1,2, 3));}"));
    }
};

// No GUI application is started, so the rules under test must get by without widgets or pixmaps.
QTEST_GUILESS_MAIN(TestTernalPageRules)
#include "tst_ternalpagerules.moc"
