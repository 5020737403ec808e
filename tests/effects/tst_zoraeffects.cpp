/*
 * Drives the lighting effects one pass at a time and compares the twelve LEDs of the resulting
 * frame with worked-out values. Settings come from port(), while a local ZoraEffectState carries
 * both the output frame and the counters from call to call, so the number and order of calls
 * decide what a test sees. Some tests let startFrame prepare the frame first, others step a new
 * state directly or plant values in it. Effects that draw random numbers get a ScriptedRandom with
 * listed draws. Qt Test runs a slot once for each row of its matching _data slot.
 */
#include "effects/colorwheel.h"
#include "effects/zoraeffects.h"
#include "scriptedrandom.h"

#include <QtTest>

using Rgb = QVector<int>;

namespace {

// A port whose LED i has the colour (10 (i + 1), i, 200) at full brightness,
// and whose single colour is (200, 100, 0).
ZoraEffectSettings port(int fanType = DFT_HalvoZora, int colorMode = CM_RGB, int speed = LS_Extreme)
{
    ZoraEffectSettings s;
    s.fanType = fanType;
    s.colorMode = colorMode;
    s.lightSpeed = speed;
    // Each LED gets its own colour, so a copied colour reveals which LED it came from: LED 0 is
    // (10, 0, 200), LED 11 is (120, 11, 200). None is black, which lit() depends on.
    for (int i = 0; i < 12; ++i) {
        s.rColor[i] = 10 * (i + 1);
        s.gColor[i] = i;
        s.bColor[i] = 200;
        s.bright[i] = 1.0f;
    }
    s.singleR = 200;
    s.singleG = 100;
    s.singleB = 0;
    s.singleBright = 1.0f;
    return s;
}

Rgb led(const ZoraEffectState& e, int i)
{
    return {e.outR[i], e.outG[i], e.outB[i]};
}

// Must stay in step with the loop in port(). It leaves brightness out, so it equals an output only
// at brightness 1.
Rgb ledColour(int i)
{
    return {10 * (i + 1), i, 200};
}

const Rgb black{0, 0, 0};
const Rgb single{200, 100, 0};
// Differs from black, from the single colour and from the LED colours of port(), so an LED still
// showing it was not written by the effect.
const Rgb marker{1, 2, 3};

// LEDs that are not black.
QList<int> lit(const ZoraEffectState& e)
{
    // Indices come out in ascending order, so callers may use first() and last() as the ends of
    // the lit range. An LED still holding the marker colour counts as lit.
    QList<int> out;
    for (int i = 0; i < 12; ++i)
        if (led(e, i) != black)
            out << i;
    return out;
}

// Overwrites only the three output channels; the counters in the state keep their values.
void fillWith(ZoraEffectState& e, const Rgb& c)
{
    for (int i = 0; i < 12; ++i) {
        e.outR[i] = c[0];
        e.outG[i] = c[1];
        e.outB[i] = c[2];
    }
}

} // namespace

class TestZoraEffects : public QObject
{
    Q_OBJECT

private slots:
    // The rows walk round the wheel: red, yellow, green, cyan, blue, then white and magenta back
    // to red. From blue, red and green rise together, so the way to magenta leads through white. A
    // channel stops at 0 or 255 instead of overshooting, as in 250 + 25 giving 255.
    void wheelStep_data()
    {
        QTest::addColumn<Rgb>("start");
        QTest::addColumn<int>("d");
        QTest::addColumn<Rgb>("next");
        QTest::newRow("red: green up") << Rgb{255, 0, 0} << 25 << Rgb{255, 25, 0};
        QTest::newRow("green stops at 255") << Rgb{255, 250, 0} << 25 << Rgb{255, 255, 0};
        QTest::newRow("yellow: red down") << Rgb{255, 255, 0} << 12 << Rgb{243, 255, 0};
        QTest::newRow("green: blue up") << Rgb{0, 255, 0} << 3 << Rgb{0, 255, 3};
        QTest::newRow("cyan: green down") << Rgb{0, 255, 255} << 25 << Rgb{0, 230, 255};
        QTest::newRow("blue: red and green up") << Rgb{0, 0, 255} << 25 << Rgb{25, 25, 255};
        QTest::newRow("white: green down") << Rgb{255, 255, 255} << 25 << Rgb{255, 230, 255};
        QTest::newRow("magenta: blue down") << Rgb{255, 0, 255} << 25 << Rgb{255, 0, 230};
        QTest::newRow("blue stops at 0") << Rgb{255, 0, 10} << 25 << Rgb{255, 0, 0};
        QTest::newRow("black stays") << Rgb{0, 0, 0} << 25 << Rgb{0, 0, 0};
        QTest::newRow("off the wheel stays") << Rgb{100, 50, 20} << 25 << Rgb{100, 50, 20};
    }

    void wheelStep()
    {
        QFETCH(Rgb, start);
        QFETCH(int, d);
        QFETCH(Rgb, next);
        // The step changes the channels in place, so it works on a copy of the fetched row.
        Rgb c = start;
        colorWheelStep(c[0], c[1], c[2], d);
        QCOMPARE(c, next);
    }

    // 48 passes divide evenly by 1, 2, 3 and 4, so each speed completes whole groups: speed 2 acts
    // once in three passes, 48 / 3 = 16 times. For the same reason a counter that wraps at 48 does
    // not disturb the spacing.
    void dividerActsOncePerSpeedPlusOnePasses()
    {
        // Out-of-range speeds are read as the nearest speed.
        const QList<QPair<int, int>> speedsAndActs = {{0, 48}, {1, 24}, {2, 16}, {3, 12}, {-5, 48}, {9, 12}};
        for (const auto& row : speedsAndActs) {
            ZoraEffectState e;
            int acts = 0;
            for (int pass = 0; pass < 48; ++pass)
                acts += ZoraEffects::dividerActs(row.first, e) ? 1 : 0;
            QCOMPARE(acts, row.second);
            QCOMPARE(e.frameCounter, 0);   // back to 0 after 47
        }
    }

    void startFrame_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("fanType");
        QTest::addColumn<QList<Rgb>>("first");   // LEDs 0, 1, ... ; the rest as listed last
        // Ripple: a ramp of the single colour, no brightness, integer division.
        QTest::newRow("ripple 12") << int(LM_Ripple) << int(DFT_HalvoZora)
                                   << QList<Rgb>{{40, 20, 0}, {80, 40, 0}, {120, 60, 0}, {160, 80, 0}, single, black};
        // The ramp length depends on the ring: five LEDs for twelve, four for nine, three for six.
        // Here red is 200 * 1 / 3 = 66, then 200 * 2 / 3 = 133, then the full 200.
        QTest::newRow("ripple 6") << int(LM_Ripple) << int(DFT_FrennelHalvoRGB)
                                  << QList<Rgb>{{66, 33, 0}, {133, 66, 0}, single, black};
        QTest::newRow("ripple 9") << int(LM_Ripple) << int(DFT_SornZora)
                                  << QList<Rgb>{{50, 25, 0}, {100, 50, 0}, {150, 75, 0}, single, black};
        QTest::newRow("flow") << int(LM_Flow) << int(DFT_HalvoZora) << QList<Rgb>{{255, 0, 0}, black};
        QTest::newRow("spectrum") << int(LM_RGBSpectrum) << int(DFT_HalvoZora) << QList<Rgb>{{255, 0, 0}};
        // Full Lighted, Wave and Black Hole show the LED colours at their brightness.
        QTest::newRow("full lighted") << int(LM_FullLighted) << int(DFT_HalvoZora) << QList<Rgb>{{5, 0, 100}};
        QTest::newRow("wave") << int(LM_Wave) << int(DFT_HalvoZora) << QList<Rgb>{{5, 0, 100}};
        QTest::newRow("black hole") << int(LM_BlackHole) << int(DFT_HalvoZora) << QList<Rgb>{{5, 0, 100}};
        QTest::newRow("stack") << int(LM_Stack) << int(DFT_HalvoZora) << QList<Rgb>{black};
        QTest::newRow("sound leaves the frame") << int(LM_SoundControl_1) << int(DFT_HalvoZora)
                                                << QList<Rgb>{marker};
    }

    void startFrame()
    {
        QFETCH(int, mode);
        QFETCH(int, fanType);
        QFETCH(QList<Rgb>, first);
        ZoraEffectSettings s = port(fanType);
        // Makes all twelve LEDs alike, so that one entry in the row can describe the whole frame:
        // (10, 0, 200) at brightness 0.5 gives (5, 0, 100).
        for (int i = 0; i < 12; ++i) {
            s.rColor[i] = 10;
            s.gColor[i] = 0;
            s.bright[i] = 0.5f;
        }
        ZoraEffectState e;
        // The frame and counters start from values that a fresh state would not show, so a reset
        // can be told from a field that was left alone.
        fillWith(e, marker);
        e.effectStep = e.frameCounter = e.stackPosition = 5;
        e.stackTop = 3;
        ZoraEffects::startFrame(mode, s, e);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(led(e, i), first.at(std::min(i, first.size() - 1)));
        if (mode != LM_SoundControl_1) {
            // This depends on the numeric order of the mode constants: modes from LM_FullLighted
            // upwards keep the step counter, as does LM_RGBSpectrum, and the others tested here
            // restart it at 0. Only LM_Stack moves stackTop, to the last LED.
            QCOMPARE(e.effectStep, mode == LM_RGBSpectrum || mode >= LM_FullLighted ? 5 : 0);
            QCOMPARE(e.stackTop, mode == LM_Stack ? 11 : 3);
        }
    }

    // What the page shows: the single colour in Single, each LED's own colour
    // otherwise, both at their brightness.
    void staticFramesFollowTheColourMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("colorMode");
        QTest::addColumn<bool>("single");
        QTest::newRow("full lighted, single") << int(LM_FullLighted) << int(CM_Single) << true;
        QTest::newRow("full lighted, RGB") << int(LM_FullLighted) << int(CM_RGB) << false;
        QTest::newRow("full lighted, off") << int(LM_FullLighted) << int(CM_Off) << false;
        QTest::newRow("wave, single") << int(LM_Wave) << int(CM_Single) << true;
        QTest::newRow("wave, RGB") << int(LM_Wave) << int(CM_RGB) << false;
    }

    void staticFramesFollowTheColourMode()
    {
        QFETCH(int, mode);
        QFETCH(int, colorMode);
        // This local flag hides the colour constant of the same name, which is why the expected
        // single colour is written out in numbers below.
        QFETCH(bool, single);
        ZoraEffectSettings s = port(DFT_HalvoZora, colorMode);
        // The two brightnesses differ so that using the wrong one shows: the single colour becomes
        // (200 * 0.3, 100 * 0.3, 0) = (60, 30, 0), while LED colours are halved. Halves are cut to
        // whole numbers, so LED 3 with green 3 gives 1.
        s.singleBright = 0.3f;
        for (int i = 0; i < 12; ++i)
            s.bright[i] = 0.5f;
        ZoraEffectState e;
        ZoraEffects::startFrame(mode, s, e);
        for (int i = 0; i < 12; ++i) {
            const Rgb own = ledColour(i);
            const Rgb want = single ? Rgb{60, 30, 0} : Rgb{own[0] / 2, own[1] / 2, own[2] / 2};
            QCOMPARE(led(e, i), want);
        }
    }

    // The colour is read after two steps from red. Green 24 means 12 a step at speed 0, and green
    // 6 means 3 a step at speed 3, so a higher speed number moves more slowly. The speed changes
    // the size of the step here, not how many passes act.
    void spectrumMovesAllLedsBySpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<Rgb>("second");
        QTest::newRow("speed 0") << 0 << Rgb{255, 24, 0};
        QTest::newRow("speed 3") << 3 << Rgb{255, 6, 0};
    }

    void spectrumMovesAllLedsBySpeed()
    {
        QFETCH(int, speed);
        QFETCH(Rgb, second);
        const ZoraEffectSettings s = port(DFT_HalvoZora, CM_RGB, speed);
        ZoraEffectState e;
        ZoraEffects::startFrame(LM_RGBSpectrum, s, e);
        ZoraEffects::spectrumStep(s, e);
        ZoraEffects::spectrumStep(s, e);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(led(e, i), second);
    }

    // Each step moves the head's colour on by 25, so the wrapped colour follows from the last LED.
    // With six LEDs, LED 5 has green 125 and LED 0 then gets 150. With twelve, green has already
    // reached 255 at LED 11, so the next step lowers red to 230.
    void flowFillsTheRing_data()
    {
        QTest::addColumn<int>("fanType");
        QTest::addColumn<int>("ring");
        QTest::addColumn<Rgb>("wrapped");   // LED 0 after the step past the ring's end
        QTest::newRow("six LEDs") << int(DFT_FrennelHalvoRGB) << 6 << Rgb{255, 150, 0};
        QTest::newRow("nine LEDs") << int(DFT_SornZora) << 9 << Rgb{255, 225, 0};
        QTest::newRow("twelve LEDs") << int(DFT_KV440Zora) << 12 << Rgb{230, 255, 0};
    }

    void flowFillsTheRing()
    {
        QFETCH(int, fanType);
        QFETCH(int, ring);
        QFETCH(Rgb, wrapped);
        const ZoraEffectSettings s = port(fanType, CM_RGB, LS_Fast);
        ZoraEffectState e;
        ZoraEffects::startFrame(LM_Flow, s, e);
        // At speed 1 every second pass steps; ring - 1 steps fill the ring.
        for (int pass = 0; pass < 2 * (ring - 1); ++pass)
            ZoraEffects::flowStep(s, e);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(led(e, i), (i < ring ? Rgb{255, std::min(25 * i, 255), 0} : black));
        // The next step wraps onto LED 0, and the head goes on from there.
        ZoraEffects::flowStep(s, e);
        // One call was enough because an even number of passes came before it, and the first pass
        // of each pair is the one that acts.
        QCOMPARE(led(e, 0), wrapped);
        QCOMPARE(led(e, 1), (Rgb{255, 25, 0}));
        // The counter runs on past the ring's end; it is the LED position that wraps, not the
        // count.
        QCOMPARE(e.effectStep, ring);
    }

    // Step k lights LEDs k and ring - k, both taken round the ring, for k from 0 to ring. With
    // nine LEDs, k = 4 and k = 5 give the same pair {4, 5}, so it appears twice, while an even
    // ring has a single opposite LED such as 6 of 12.
    void crossSequences_data()
    {
        QTest::addColumn<int>("fanType");
        QTest::addColumn<QList<QList<int>>>("sequence");
        QTest::newRow("twelve") << int(DFT_HalvoZora)
                                << QList<QList<int>>{{0},    {1, 11}, {2, 10}, {3, 9}, {4, 8},  {5, 7}, {6},
                                                     {5, 7}, {4, 8},  {3, 9},  {2, 10}, {1, 11}, {0}};
        QTest::newRow("nine") << int(DFT_SornZora)
                              << QList<QList<int>>{{0}, {1, 8}, {2, 7}, {3, 6}, {4, 5}, {4, 5}, {3, 6},
                                                   {2, 7}, {1, 8}, {0}};
        QTest::newRow("six") << int(DFT_FrennelHalvoRGB)
                             << QList<QList<int>>{{0}, {1, 5}, {2, 4}, {3}, {2, 4}, {1, 5}, {0}};
    }

    void crossSequences()
    {
        QFETCH(int, fanType);
        QFETCH(QList<QList<int>>, sequence);
        const ZoraEffectSettings s = port(fanType, CM_RGB, LS_Extreme);
        ZoraEffectState e;
        // Marker LEDs count as lit, so the first comparison also proves that the step blackens
        // everything else, including LEDs beyond a shorter ring.
        fillWith(e, marker);
        for (const QList<int>& expected : sequence) {
            ZoraEffects::crossStep(s, e);
            QCOMPARE(lit(e), expected);
            for (int i : expected)
                QCOMPARE(led(e, i), ledColour(i));   // each in its own LED colour
        }
    }

    // The tail fades backwards from the head and wraps below LED 0: with the head at 0, LEDs 11,
    // 10, 9 and 8 hold 160, 120, 80 and 40. Unlike the cross, the ripple leaves LEDs beyond the
    // ring untouched.
    void rippleTail_data()
    {
        QTest::addColumn<int>("fanType");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<int>>("reds");   // LEDs 0..11; -1 = left as it was
        QTest::newRow("twelve, head at 0")
            << int(DFT_HalvoZora) << 1 << QList<int>{200, 0, 0, 0, 0, 0, 0, 0, 40, 80, 120, 160};
        QTest::newRow("twelve, head at 6")
            << int(DFT_HalvoZora) << 7 << QList<int>{0, 0, 40, 80, 120, 160, 200, 0, 0, 0, 0, 0};
        QTest::newRow("six") << int(DFT_FrennelHalvoRGB) << 1 << QList<int>{200, 0, 0, 0, 66, 133, -1, -1, -1, -1, -1, -1};
        QTest::newRow("nine") << int(DFT_SornZora) << 1 << QList<int>{200, 0, 0, 0, 0, 0, 50, 100, 150, -1, -1, -1};
    }

    void rippleTail()
    {
        QFETCH(int, fanType);
        QFETCH(int, steps);
        QFETCH(QList<int>, reds);
        const ZoraEffectSettings s = port(fanType, CM_RGB, LS_Extreme);   // the single colour whatever the mode
        ZoraEffectState e;
        fillWith(e, marker);
        for (int k = 0; k < steps; ++k)
            ZoraEffects::rippleStep(s, e);
        // Green is half of red because the single colour is (200, 100, 0). Integer division agrees
        // with the ramp here: 133 / 2 and 100 * 2 / 3 are both 66.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(led(e, i), (reds[i] < 0 ? marker : Rgb{reds[i], reds[i] / 2, 0}));
    }

    void rippleStepWrapsWithoutBreakingThePattern()
    {
        const ZoraEffectSettings s = port(DFT_SornZora);
        ZoraEffectState e;
        // The last count before the wrap puts the head on LED 71 % 9 = 8, so LED 0 is the proper
        // next position. 72 is also a multiple of 6 and 12, so the other ring sizes would not jump
        // either.
        e.effectStep = 71;
        ZoraEffects::rippleStep(s, e);
        QCOMPARE(led(e, 71 % 9), single);
        QCOMPARE(e.effectStep, 0);
        ZoraEffects::rippleStep(s, e);
        QCOMPARE(led(e, 0), single);   // 72 is a whole number of turns
    }

    // The period is 4 * (speed + 1) passes, which gives 4, 8 and 16 for speeds 0, 1 and 3.
    void blinkStartsDarkAndSwitchesEveryPeriod_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("colorMode");
        QTest::addColumn<int>("period");
        QTest::newRow("speed 0") << 0 << int(CM_RGB) << 4;
        QTest::newRow("speed 3") << 3 << int(CM_RGB) << 16;
        QTest::newRow("speed 1 single") << 1 << int(CM_Single) << 8;
    }

    void blinkStartsDarkAndSwitchesEveryPeriod()
    {
        QFETCH(int, speed);
        QFETCH(int, colorMode);
        QFETCH(int, period);
        const ZoraEffectSettings s = port(DFT_HalvoZora, colorMode, speed);
        ZoraEffectState e;
        fillWith(e, marker);
        ZoraEffects::startFrame(LM_Blink, s, e);
        for (int pass = 0; pass < 4 * period; ++pass) {
            ZoraEffects::blinkStep(s, e);
            // With period 4, passes 0 to 3 give 0 and are dark, passes 4 to 7 give 1 and are lit.
            // Four periods therefore cover two full dark and lit rounds.
            const bool on = (pass / period) % 2 == 1;
            QCOMPARE(led(e, 3), on ? (colorMode == CM_Single ? single : ledColour(3)) : black);
        }
    }

    void pulseBreathes()
    {
        // Speed 0: T = 10; full, black at step 10, full at 20, then again.
        const ZoraEffectSettings s = port(DFT_HalvoZora, CM_Single, LS_Extreme);
        ZoraEffectState e;
        QList<int> reds;
        for (int pass = 0; pass < 23; ++pass) {
            ZoraEffects::pulseStep(s, e);
            reds << e.outR[11];
        }
        // At step n the red is 200 * |10 - n| / 10, so it falls by 20 a pass. Steps 20 and 0 are
        // both full, which is why two passes in a row show 200 where one breath meets the next.
        QCOMPARE(reds.mid(0, 3), (QList<int>{200, 180, 160}));
        QCOMPARE(reds.at(5), 100);
        QCOMPARE(reds.at(10), 0);
        QCOMPARE(reds.at(20), 200);
        QCOMPARE(reds.mid(21), (QList<int>{200, 180}));   // 2T + 1 passes a breath
    }

    void waveRotatesTheRing()
    {
        const ZoraEffectSettings s = port(DFT_SornZora);
        ZoraEffectState e;
        // Afterwards LEDs 0 to 8 hold reds 10 to 90. One step moves each colour one LED up, and
        // the last of the nine comes round to LED 0.
        ZoraEffects::startFrame(LM_Wave, s, e);
        e.outR[11] = 7;   // beyond the ring: untouched
        ZoraEffects::waveStep(s, e);
        QCOMPARE(e.outR[0], 90);   // former LED 8
        QCOMPARE(e.outR[1], 10);
        QCOMPARE(e.outR[8], 80);
        QCOMPARE(e.outR[11], 7);
    }

    void heartbeatBeats()
    {
        // The values fit a factor that starts at 0.1 and grows 1.4 times a pass, folded back as 2
        // - x above 1 and held at 0. The eighth is 2 - 1.0541 = 0.9459, the ninth 2 - 1.4758 =
        // 0.5242, and the tenth would be negative. The eleventh starts the next beat.
        const QList<double> g = {0.1, 0.14, 0.196, 0.2744, 0.3842, 0.5378, 0.753, 0.9459, 0.5242, 0, 0.1};
        const ZoraEffectSettings s = port(DFT_HalvoZora, CM_RGB, LS_Extreme);
        ZoraEffectState e;
        for (double expected : g) {
            ZoraEffects::heartbeatStep(s, e);
            // The tolerance of one unit covers both the rounded table and the whole-number output:
            // 200 * 0.196 is 39.2, which no integer can match.
            QVERIFY2(qAbs(e.outB[4] - 200 * expected) <= 1.0, qPrintable(QString::number(e.outB[4])));
        }
    }

    void heartbeatAndFireflyLeaveLedsInColourModeOff()
    {
        const ZoraEffectSettings s = port(DFT_HalvoZora, CM_Off);
        ScriptedRandom random;
        random.script = {0, 0, 0};
        ZoraEffectState e;
        fillWith(e, marker);
        ZoraEffects::heartbeatStep(s, e);
        ZoraEffects::fireflyStep(s, e, random);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(led(e, i), marker);
        // The phases advance although no LED was written, so the effects keep their timing while
        // the colour mode is off.
        QCOMPARE(e.heartbeatPhase, 1);
        QCOMPARE(e.fireflyPhase[0], 1);
    }

    void stackCycle()
    {
        const ZoraEffectSettings s = port(DFT_HalvoZora, CM_RGB, LS_Extreme);
        ZoraEffectState e;
        ZoraEffects::startFrame(LM_Stack, s, e);
        int done = 0;
        // Steps are counted from the start of the test, so the targets below must rise; a target
        // already passed does nothing.
        const auto stepTo = [&](int step) {
            while (done < step) {
                ZoraEffects::stackStep(s, e);
                ++done;
            }
        };
        stepTo(1);
        QCOMPARE(lit(e), QList<int>{0});
        QCOMPARE(led(e, 0), ledColour(11));   // in the colour of LED top
        stepTo(11);
        QCOMPARE(lit(e), QList<int>{10});
        stepTo(12);
        // With top at 11 the moving light spends 11 steps on LEDs 0 to 10. The step that fixes LED
        // 11 also starts the next light at LED 0, now in the colour of LED 10.
        QCOMPARE(lit(e), (QList<int>{0, 11}));
        QCOMPARE(led(e, 0), ledColour(10));
        QCOMPARE(led(e, 11), ledColour(11));
        // Each round is one step shorter than the last, so a cycle takes 11 + 10 + ... + 1 = 66
        // steps.
        stepTo(66);   // the last step of a cycle: LEDs 2..11 stacked, LED 0 lit
        QCOMPARE(lit(e), (QList<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        // The top is already reset for the next cycle while the frame still shows the full stack;
        // the following step clears it.
        QCOMPARE(e.stackTop, 11);
        stepTo(67);   // the stack starts again
        QCOMPARE(lit(e), QList<int>{0});
        QCOMPARE(led(e, 0), ledColour(11));
    }

    void roundaboutSweeps()
    {
        const ZoraEffectSettings s = port(DFT_HalvoZora, CM_Single, LS_Extreme);
        ZoraEffectState e;
        QList<int> starts;
        for (int pass = 0; pass < 18; ++pass) {
            ZoraEffects::roundaboutStep(s, e);
            const QList<int> on = lit(e);
            // lit() returns distinct ascending indices, so four of them spanning a distance of 3
            // must be neighbours.
            QCOMPARE(on.size(), 4);
            QCOMPARE(on.last() - on.first(), 3);
            starts << on.first();
        }
        // The block's start turns at 8 because 8 + 3 is the last LED. A sweep takes 17 passes, and
        // 0 appears twice at the end because it closes one sweep and opens the next.
        QCOMPARE(starts, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
    }

    void fireflyRisesAndFalls()
    {
        const ZoraEffectSettings s = port(DFT_HalvoZora, CM_Single, LS_Fast);
        ScriptedRandom random;
        random.script = {0};   // LED 0 starts to glow; the filler starts none
        ZoraEffectState e;
        QList<int> reds;
        for (int pass = 0; pass < 42; ++pass) {
            ZoraEffects::fireflyStep(s, e, random);
            // Even passes are the ones that act, so entry k holds the red after step k + 1, and 42
            // passes give 21 entries.
            if (pass % 2 == 0)
                reds << e.outR[0];
            QCOMPARE(e.outR[1], 0);
        }
        QCOMPARE(random.reseeds, 21);   // once per step, every second pass at speed 1
        QCOMPARE(reds.mid(0, 3), (QList<int>{20, 40, 60}));
        QCOMPARE(reds.at(9), 200);      // full at step 10
        QCOMPARE(reds.at(10), 180);
        QCOMPARE(reds.at(18), 20);
        QCOMPARE(reds.at(19), 0);       // dark at step 20
        QCOMPARE(reds.at(20), 0);
        // Phase 0 means not glowing. The extra step 21 shows that the LED stays dark until another
        // draw starts it.
        QCOMPARE(e.fireflyPhase[0], 0);
    }

    void swirlFeedsLedZeroAndShifts()
    {
        const ZoraEffectSettings s = port(DFT_HalvoZora, CM_RGB, LS_Extreme);
        ScriptedRandom random;
        random.script = {3, 5, 2};   // lit in LED 5's colour, then dark
        ZoraEffectState e;
        fillWith(e, marker);
        ZoraEffects::swirlStep(s, e, random);
        // LED 0 is fed before the shift, so the new colour is on LEDs 0 and 1 after the same step,
        // and the old LED 1 has moved to LED 2.
        QCOMPARE(led(e, 0), ledColour(5));
        QCOMPARE(led(e, 1), ledColour(5));
        QCOMPARE(led(e, 2), marker);
        ZoraEffects::swirlStep(s, e, random);
        // A dark step uses one draw, a lit one two: the second is the LED whose colour is taken.
        // The earlier colour moves on to LED 2.
        QCOMPARE(led(e, 0), black);
        QCOMPARE(led(e, 1), black);
        QCOMPARE(led(e, 2), ledColour(5));
        QCOMPARE(led(e, 3), marker);
        QCOMPARE(random.reseeds, 2);
    }

    void outOfRangeSettingsStayInRange()
    {
        ZoraEffectSettings s = port(DFT_HalvoZora, CM_RGB, 99);
        s.rColor[0] = 900;
        s.bright[0] = -2.0f;
        s.gColor[0] = 100;
        s.singleBright = 7.0f;
        ZoraEffectState e;
        // In C++ the remainder of a negative number is not positive, so -13 % 12 is -1 and could
        // not serve as an LED index. The stack top and the roundabout position likewise start
        // outside the twelve LEDs.
        e.effectStep = -13;
        e.stackTop = 40;
        e.roundaboutPosition = -4;
        ScriptedRandom random;
        random.script = {-3, -7};
        // All modes share one state without startFrame between them, so each also has to cope with
        // the counters and frame its predecessor left. The loop relies on the mode constants from
        // LM_Flow to LM_Swirl being consecutive.
        for (int mode = LM_Flow; mode <= LM_Swirl; ++mode) {
            ZoraEffects::step(mode, s, e, random);
            for (int i = 0; i < 12; ++i)
                QVERIFY(e.outR[i] >= 0 && e.outR[i] <= 255 && e.outG[i] >= 0 && e.outG[i] <= 255);
        }
    }
};

// This main creates no application object, which is enough because the tests only make direct
// calls and need no event loop. The include after it is needed because a class with Q_OBJECT is
// defined in this source file.
QTEST_APPLESS_MAIN(TestZoraEffects)
#include "tst_zoraeffects.moc"
