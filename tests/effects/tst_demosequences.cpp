/*
 * Pins the frame lists that demoEffectFrames returns for the demonstration effects, by length, by
 * single LEDs and by a sweep over their frames. Qt Test pairs a slot with the function of the same
 * name ending in _data and runs it once per row, so a wrong number fails its own named row. The
 * frame numbers are absolute positions in a sequence: adding or removing a step moves the later
 * rows of that effect, its length and, for HelloZoveze, the exempt range in brightnessOfLitLeds.
 * These have to change together.
 */
#include "effects/demoeffects.h"
#include "effects/qvnumberone.h"

#include <QtTest>

// Lets QVariant carry the enum, which addColumn and QFETCH depend on. It has to stand at global
// scope and before the first use in the class.
Q_DECLARE_METATYPE(DemoEffect)

class TestDemoSequences : public QObject
{
    Q_OBJECT

private slots:
    void frameCounts_data()
    {
        QTest::addColumn<DemoEffect>("effect");
        QTest::addColumn<int>("frames");
        QTest::newRow("HelloQV") << DE_HelloQV << 216;
        QTest::newRow("HelloZeviv") << DE_HelloZeviv << 70;
        QTest::newRow("HelloZUZ") << DE_HelloZUZ << 173;
        QTest::newRow("HelloZoveze") << DE_HelloZoveze << 86;
        QTest::newRow("HelloVAZIROZ") << DE_HelloVAZIROZ << 96;
        QTest::newRow("HelloDedaridu") << DE_HelloDedaridu << 48;
        QTest::newRow("HelloZAV") << DE_HelloZAV << 120;
        QTest::newRow("WelcomeToVOV") << DE_WelcomeToVOV << 60;
        QTest::newRow("QVNumberOne") << DE_QVNumberOne << 102;
    }
    void frameCounts()
    {
        // QFETCH looks up the column by the variable's name and type, so both must match the
        // addColumn call exactly.
        QFETCH(DemoEffect, effect);
        QFETCH(int, frames);
        QCOMPARE(demoEffectFrames(effect).size(), frames);
    }

    void unknownEffectGivesNoFrames()
    {
        // The expectation must be set before the call that warns. The test also fails if the
        // message never comes, so the value 9 has to stay outside the known effects.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown demonstration effect 9"));
        QVERIFY(demoEffectFrames(9).isEmpty());
    }

    // Single LEDs of chosen frames: comet tails where positions meet, the
    // head carried on between comet sections, frames drawn over the previous
    // one, pair steps, and the dark (brightness 0) background.
    void pinnedLeds_data()
    {
        QTest::addColumn<DemoEffect>("effect");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("led");
        QTest::addColumn<QVector<int>>("rgbBrightness");

        QTest::newRow("QVNumberOne 0, LED 0") << DE_QVNumberOne << 0 << 0 << QVector<int>{0, 127, 255, 100};
        QTest::newRow("QVNumberOne 0, LED 6") << DE_QVNumberOne << 0 << 6 << QVector<int>{255, 127, 0, 100};
        // LEDs 0 and 6 stand in full colour while the others are dimmed to a tenth in the colour
        // itself: 255 / 10 gives 25 and 127 / 10 gives 12, with brightness still 100.
        QTest::newRow("QVNumberOne 0, LED 1") << DE_QVNumberOne << 0 << 1 << QVector<int>{0, 25, 25, 100};
        QTest::newRow("QVNumberOne 0, LED 4") << DE_QVNumberOne << 0 << 4 << QVector<int>{12, 25, 0, 100};
        // The first LED falls from 11 at frame 24 to 0 at frame 35, twelve frames, and the second
        // starts at 36. With each fall one frame shorter, 12 + 11 + ... + 1 = 78 frames follow the
        // first 24, which agrees with the length of 102.
        QTest::newRow("QVNumberOne fill starts on top") << DE_QVNumberOne << 24 << 11 << QVector<int>{0, 0, 255, 100};
        QTest::newRow("QVNumberOne falling LED leaves") << DE_QVNumberOne << 25 << 11 << QVector<int>{0, 0, 0, 0};
        QTest::newRow("QVNumberOne first LED landed") << DE_QVNumberOne << 35 << 0 << QVector<int>{0, 127, 255, 100};
        QTest::newRow("QVNumberOne landed LED stays") << DE_QVNumberOne << 36 << 0 << QVector<int>{0, 127, 255, 100};
        QTest::newRow("QVNumberOne second fall") << DE_QVNumberOne << 36 << 11 << QVector<int>{0, 0, 255, 100};

        // Head on LED 3 with five tail LEDs behind it, wrapping from 0 to 11 and 10. Each LED
        // keeps its own hue, scaled by 5/6 down to 1/6 and truncated: LED 2 has 255 x 5/6 = 212
        // and 127 x 5/6 = 105, LED 10 has 127 / 6 = 21 and 255 / 6 = 42.
        QTest::newRow("WelcomeToVOV 14, LED 3") << DE_WelcomeToVOV << 14 << 3 << QVector<int>{0, 255, 0, 100};
        QTest::newRow("WelcomeToVOV 14, LED 2") << DE_WelcomeToVOV << 14 << 2 << QVector<int>{0, 212, 105, 100};
        QTest::newRow("WelcomeToVOV 14, LED 1") << DE_WelcomeToVOV << 14 << 1 << QVector<int>{0, 170, 170, 100};
        QTest::newRow("WelcomeToVOV 14, LED 0") << DE_WelcomeToVOV << 14 << 0 << QVector<int>{0, 63, 127, 100};
        QTest::newRow("WelcomeToVOV 14, LED 11") << DE_WelcomeToVOV << 14 << 11 << QVector<int>{0, 0, 85, 100};
        QTest::newRow("WelcomeToVOV 14, LED 10") << DE_WelcomeToVOV << 14 << 10 << QVector<int>{21, 0, 42, 100};
        QTest::newRow("WelcomeToVOV 14, black") << DE_WelcomeToVOV << 14 << 7 << QVector<int>{0, 0, 0, 100};
        // 212 is 255 x 5/6, a comet tail shade still showing where the thirds have not yet been
        // drawn.
        QTest::newRow("WelcomeToVOV thirds over comet") << DE_WelcomeToVOV << 24 << 11 << QVector<int>{0, 0, 212, 100};
        QTest::newRow("WelcomeToVOV first third") << DE_WelcomeToVOV << 24 << 0 << QVector<int>{255, 0, 0, 100};
        QTest::newRow("WelcomeToVOV turning, LED 0") << DE_WelcomeToVOV << 36 << 0 << QVector<int>{255, 255, 255, 100};
        QTest::newRow("WelcomeToVOV turning, LED 11") << DE_WelcomeToVOV << 36 << 11 << QVector<int>{255, 0, 0, 100};

        // The first comet step: head on LED 1, the whole tail on LED 0, the
        // last tail position's shade wins.
        QTest::newRow("HelloZUZ comet head") << DE_HelloZUZ << 49 << 1 << QVector<int>{0, 255, 0, 100};
        // 42 is 255 / 6, the faintest of the five tail shades.
        QTest::newRow("HelloZUZ comet tail") << DE_HelloZUZ << 49 << 0 << QVector<int>{0, 42, 0, 100};
        QTest::newRow("HelloZUZ comet over dark") << DE_HelloZUZ << 49 << 5 << QVector<int>{0, 0, 0, 0};
        QTest::newRow("HelloZUZ dark after comet") << DE_HelloZUZ << 50 << 1 << QVector<int>{0, 0, 0, 0};
        QTest::newRow("HelloZUZ orange comet goes on") << DE_HelloZUZ << 73 << 1 << QVector<int>{255, 95, 0, 100};
        // By now the tail is spread out, so LED 0 holds the shade next to the head: 255 x 5/6 =
        // 212 and 95 x 5/6 = 79.
        QTest::newRow("HelloZUZ orange tail") << DE_HelloZUZ << 73 << 0 << QVector<int>{212, 79, 0, 100};
        QTest::newRow("HelloZUZ checker") << DE_HelloZUZ << 1 << 0 << QVector<int>{255, 95, 0, 100};
        QTest::newRow("HelloZUZ checker swapped") << DE_HelloZUZ << 3 << 0 << QVector<int>{0, 0, 0, 0};
        // The mean of orange and green, truncated: (255 + 0) / 2 = 127 and (95 + 255) / 2 = 175.
        QTest::newRow("HelloZUZ pair single") << DE_HelloZUZ << 97 << 0 << QVector<int>{127, 175, 0, 100};
        QTest::newRow("HelloZUZ pair mirror") << DE_HelloZUZ << 98 << 10 << QVector<int>{0, 255, 0, 100};
        QTest::newRow("HelloZUZ pulse top, odd LED") << DE_HelloZUZ << 133 << 1 << QVector<int>{228, 84, 0, 100};
        QTest::newRow("HelloZUZ pulse, even LED") << DE_HelloZUZ << 134 << 0 << QVector<int>{0, 156, 0, 100};

        // The second comet's head goes on from the first one's; its tail
        // positions 4 and 5 start on LED 0.
        QTest::newRow("HelloZAV comet head") << DE_HelloZAV << 96 << 1 << QVector<int>{255, 0, 0, 100};
        // The fifth tail shade, 255 / 6 = 42, covers the 212 that the LED next to the head would
        // otherwise show. LEDs 11 and 9 keep the second and fourth shades, 170 and 85.
        QTest::newRow("HelloZAV comet LED 0") << DE_HelloZAV << 96 << 0 << QVector<int>{42, 0, 0, 100};
        QTest::newRow("HelloZAV comet LED 11") << DE_HelloZAV << 96 << 11 << QVector<int>{170, 0, 0, 100};
        QTest::newRow("HelloZAV comet LED 9") << DE_HelloZAV << 96 << 9 << QVector<int>{85, 0, 0, 100};
        QTest::newRow("HelloZAV short comet on red") << DE_HelloZAV << 23 << 10 << QVector<int>{0, 0, 0, 100};
        QTest::newRow("HelloZAV short comet, red rest") << DE_HelloZAV << 23 << 9 << QVector<int>{255, 0, 0, 100};

        QTest::newRow("HelloVAZIROZ comet over white") << DE_HelloVAZIROZ << 0 << 5 << QVector<int>{255, 255, 255, 100};
        QTest::newRow("HelloDedaridu pair single") << DE_HelloDedaridu << 24 << 0 << QVector<int>{127, 48, 127, 100};
        QTest::newRow("HelloDedaridu alternating") << DE_HelloDedaridu << 47 << 1 << QVector<int>{0, 0, 255, 100};
        QTest::newRow("HelloZeviv pair mirror") << DE_HelloZeviv << 2 << 10 << QVector<int>{255, 255, 255, 100};
        QTest::newRow("HelloZeviv blue swell top") << DE_HelloZeviv << 43 << 4 << QVector<int>{0, 0, 228, 100};
        // This comet dims both colour and brightness, which is why brightnessOfLitLeds exempts it.
        // Frame 61 in the next row is the last exempt one.
        QTest::newRow("HelloZoveze short comet") << DE_HelloZoveze << 50 << 1 << QVector<int>{0, 76, 0, 50};
        QTest::newRow("HelloZoveze short comet end") << DE_HelloZoveze << 61 << 11 << QVector<int>{0, 25, 0, 25};
        QTest::newRow("HelloQV red runner tail") << DE_HelloQV << 84 << 11 << QVector<int>{76, 0, 0, 100};
        QTest::newRow("HelloQV half wheel, odd") << DE_HelloQV << 168 << 1 << QVector<int>{0, 255, 255, 100};
        QTest::newRow("HelloQV half wheel, even") << DE_HelloQV << 168 << 2 << QVector<int>{0, 0, 0, 100};
        QTest::newRow("HelloQV half wheel turned") << DE_HelloQV << 170 << 0 << QVector<int>{0, 255, 255, 100};
    }
    void pinnedLeds()
    {
        QFETCH(DemoEffect, effect);
        QFETCH(int, frame);
        QFETCH(int, led);
        QFETCH(QVector<int>, rgbBrightness);
        // Taken as a copy, so the frame does not depend on how long the returned list lives. The
        // row's frame must lie below the length given in frameCounts_data.
        const LedFrame f = demoEffectFrames(effect).at(frame);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QVector<int>{f.red[led], f.green[led], f.blue[led], f.brightness[led]}), rgbBrightness);
    }

    // Every lit LED is at full brightness, except the dimmed tail of the
    // short green comet; colours stay within a byte.
    void brightnessOfLitLeds()
    {
        // Relies on consecutive enumerators with these two as first and last; an effect added
        // outside them would go unchecked.
        for (int effect = DE_HelloQV; effect <= DE_QVNumberOne; ++effect) {
            const QList<LedFrame> frames = demoEffectFrames(effect);
            for (int i = 0; i < frames.size(); ++i) {
                // Covers frames 48 to 61 and lifts only the brightness check; the colour range is
                // still tested there.
                const bool dimmedTail = effect == DE_HelloZoveze && i >= 48 && i < 62;
                for (int led = 0; led < 12; ++led) {
                    const LedFrame& f = frames[i];
                    for (int c : {f.red[led], f.green[led], f.blue[led]})
                        QVERIFY2(c >= 0 && c <= 255, qPrintable(QString("effect %1 frame %2").arg(effect).arg(i)));
                    // A black LED may have either brightness: WelcomeToVOV frame 14 has black at
                    // 100, HelloZUZ frame 49 has it at 0.
                    if ((f.red[led] || f.green[led] || f.blue[led]) && !dimmedTail)
                        QVERIFY2(f.brightness[led] == 100,
                                 qPrintable(QString("effect %1 frame %2 LED %3").arg(effect).arg(i).arg(led)));
                }
            }
        }
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDemoSequences)
#include "tst_demosequences.moc"
