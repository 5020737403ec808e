// The Ternal effect engine on plain box state: flags, Copy Color, resets,
// paces and the frames each light mode draws.

#include "effects/colorwheel.h"
#include "effects/randomsource.h"
#include "effects/ternalboxeffect.h"
#include "effects/ternaleffectengine.h"
#include "settings/types.h"

#include <QtTest>

#include <array>
#include <deque>
#include <memory>

namespace {

using Engine = TernalEffectEngine;
using Fan = TernalFanEffect;
using Modes = std::array<int, 3>;

class ScriptedRandom : public RandomSource
{
public:
    void reseed() override { ++reseeds; }
    int draw() override
    {
        if (script.empty())
            return fallback;
        const int value = script.front();
        script.pop_front();
        return value;
    }
    std::deque<int> script;
    int fallback = 0;
    int reseeds = 0;
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

char* toString(const Rgb& c)
{
    return QTest::toString(QStringLiteral("(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b));
}

// A box whose fans carry a distinct colour per LED, so a drawn position
// tells where its colour came from.
struct Box {
    std::unique_ptr<TernalBoxEffect> state = std::make_unique<TernalBoxEffect>();
    ScriptedRandom random;

    Box()
    {
        for (Fan& f : state->fans) {
            for (int p = 0; p < Fan::Slots; ++p) {
                f.RColor[p] = p % 200;
                f.GColor[p] = 100;
                f.BColor[p] = 200 - p % 200;
            }
            for (int r = 0; r < 3; ++r) {
                f.singleRValue[r] = 10 + r;
                f.singleGValue[r] = 20 + r;
                f.singleBValue[r] = 30 + r;
            }
        }
    }
    Fan& fan(int f = 0) { return state->fans[f]; }
    Rgb at(int pos, int f = 0) { return {fan(f).outR[pos], fan(f).outG[pos], fan(f).outB[pos]}; }
    Rgb own(int pos, int f = 0) { return {fan(f).RColor[pos], fan(f).GColor[pos], fan(f).BColor[pos]}; }
    Rgb single(int ring) { return {10 + ring, 20 + ring, 30 + ring}; }

    // What a light-settings command does: new ring settings, flags of the
    // effective modes, then the reset.
    bool apply(int f, Modes modes, Modes colour = {0, 0, 0}, Modes speeds = {0, 0, 0})
    {
        Fan& x = fan(f);
        std::fill(x.flags, x.flags + Fan::ModeCount, false);
        state->spectrumPending = false;
        for (int r = 0; r < 3; ++r) {
            x.lightMode[r] = modes[std::size_t(r)];
            x.colorMode[r] = colour[std::size_t(r)];
            x.lightSpeed[r] = speeds[std::size_t(r)];
        }
        for (int r = 0; r < 3; ++r)
            Engine::setLightModeFlag(x, Engine::resolveCopyMode(*state, f, r));
        return Engine::resetEffect(*state, f, random);
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            Engine::tick(*state, random);
    }
    void fill(int f, Rgb c)
    {
        for (int p = 0; p < Fan::Slots; ++p)
            fan(f).setColour(p, c.r, c.g, c.b);
    }
    bool black(int first, int last, int f = 0)
    {
        for (int p = first; p <= last; ++p)
            if (!(at(p, f) == Rgb{0, 0, 0}))
                return false;
        return true;
    }
    int lit(int first, int last, int f = 0)
    {
        int n = 0;
        for (int p = first; p <= last; ++p)
            n += at(p, f) == Rgb{0, 0, 0} ? 0 : 1;
        return n;
    }
};

} // namespace

Q_DECLARE_METATYPE(Rgb)

class TestTernalEffects : public QObject
{
    Q_OBJECT

private slots:
    void colourWheelStep_data();
    void colourWheelStep();
    void flagsOfLightModes();
    void copyColorFollowsRingZeroOrFanZero();
    void resetRestartsTickAndTheTickWraps();
    void threeModesOnOneFanRunSideBySide();
    void turnedOffFanRunsNoStep();
    void unflaggedModesKeepTheFrame();
    void longFanKeepsOnlyRingZerosEffect();
    void flowCarriesTheColourAlongTheRing();
    void rgbSpectrumCyclesEachRing();
    void blinkPace_data();
    void blinkPace();
    void pulseCycle();
    void rippleComets();
    void waveRotatesTheUsersColours();
    void crossOnBothRingsOfAPelkFan();
    void crossRunsTwoLightsPerRing();
    void thermalMovesOneUnitPerFanAndTick();
    void auroraWheelStepsOncePerTick();
    void heartbeatRepaintsEveryRing();
    void staticFramesOfShootingStarBlackHoleTwinkle();
    void fireflyPopulation();
    void fireflyInOffModeAgesUnseen();
    void stackLandsAtTheTop();
    void roundaboutStartsOnPositionZero();
    void swirlSparks_data();
    void swirlSparks();
    void strayValuesStillStep();
};

void TestTernalEffects::colourWheelStep_data()
{
    QTest::addColumn<Rgb>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<Rgb>("to");
    QTest::newRow("red to yellow") << Rgb{255, 0, 0} << 25 << Rgb{255, 25, 0};
    QTest::newRow("yellow to green") << Rgb{255, 255, 0} << 25 << Rgb{230, 255, 0};
    QTest::newRow("green to cyan") << Rgb{0, 255, 250} << 25 << Rgb{0, 255, 255};
    QTest::newRow("cyan to blue") << Rgb{0, 255, 255} << 20 << Rgb{0, 235, 255};
    QTest::newRow("blue to white") << Rgb{0, 0, 255} << 20 << Rgb{20, 20, 255};
    QTest::newRow("white to magenta") << Rgb{255, 255, 255} << 20 << Rgb{255, 235, 255};
    QTest::newRow("magenta to red") << Rgb{255, 0, 10} << 20 << Rgb{255, 0, 0};
    QTest::newRow("black stays") << Rgb{0, 0, 0} << 20 << Rgb{0, 0, 0};
    QTest::newRow("off the wheel stays") << Rgb{100, 50, 20} << 20 << Rgb{100, 50, 20};
}

void TestTernalEffects::colourWheelStep()
{
    QFETCH(Rgb, from);
    QFETCH(int, step);
    QFETCH(Rgb, to);
    colorWheelStep(from.r, from.g, from.b, step);
    QCOMPARE(from, to);

    // Thirteen steps of 20 take blue to white.
    Rgb c{0, 0, 255};
    for (int i = 0; i < 13; ++i)
        colorWheelStep(c.r, c.g, c.b, 20);
    QCOMPARE(c, (Rgb{255, 255, 255}));
}

void TestTernalEffects::flagsOfLightModes()
{
    using MR = Engine::MusicRequest;
    Fan fan;
    for (int mode : {int(LM_CopyColor), int(LM_Q5RGBSync), -1, 29}) {
        QCOMPARE(Engine::setLightModeFlag(fan, mode), MR::None);
        QVERIFY(std::none_of(fan.flags, fan.flags + Fan::ModeCount, [](bool b) { return b; }));
    }
    QCOMPARE(Engine::setLightModeFlag(fan, LM_SoundControl_2), MR::SoundAndMusic);
    QCOMPARE(Engine::setLightModeFlag(fan, LM_Mobile_1), MR::MusicOnly);
    QCOMPARE(Engine::setLightModeFlag(fan, LM_Firefly), MR::None);
    QVERIFY(fan.flags[LM_SoundControl_2] && fan.flags[LM_Mobile_1] && fan.flags[LM_Firefly]);

    // The reset tells whether the music tick is still needed.
    Box box;
    QVERIFY(!box.apply(0, {LM_SoundControl_1, LM_Flow, LM_Flow}));
    QVERIFY(box.apply(0, {LM_Mobile_1, LM_Flow, LM_Flow}));
}

void TestTernalEffects::copyColorFollowsRingZeroOrFanZero()
{
    Box box;
    // Fan 0: ring 0 Copy Color resolves to itself and runs nothing; the
    // other rings keep their own modes.
    box.apply(0, {LM_CopyColor, LM_Blink, LM_Wave}, {1, 0, 0}, {3, 1, 2});
    QCOMPARE(box.fan(0).effectiveMode[0], int(LM_CopyColor));
    QCOMPARE(box.fan(0).effectiveMode[1], int(LM_Blink));
    QVERIFY(box.fan(0).flags[LM_Blink] && box.fan(0).flags[LM_Wave]);

    // Another fan with ring 0 Copy Color follows fan 0 ring by ring, taking
    // colour mode and speed; its ring 0 follows fan 0's ring 0.
    box.apply(0, {LM_Pulse, LM_Blink, LM_CopyColor}, {1, 0, 2}, {3, 1, 2});
    box.apply(2, {LM_CopyColor, LM_Flow, LM_Flow});
    const Fan& f = box.fan(2);
    QCOMPARE(f.effectiveMode[0], int(LM_Pulse));
    QCOMPARE(f.effectiveMode[1], int(LM_Blink));
    QCOMPARE(f.effectiveMode[2], int(LM_Pulse));   // fan 0's ring 2 copies, so its ring 0 is taken
    QCOMPARE(f.colorMode[1], 0);
    QCOMPARE(f.lightSpeed[1], 1);
    QCOMPARE(f.colorMode[2], 1);
    QCOMPARE(f.lightSpeed[2], 3);
    QVERIFY(f.flags[LM_Pulse] && f.flags[LM_Blink] && !f.flags[LM_Flow]);

    // A ring set to Copy Color on a fan whose ring 0 is not follows ring 0.
    box.apply(3, {LM_Ripple, LM_CopyColor, LM_Flow}, {1, 0, 0}, {2, 0, 0});
    QCOMPARE(box.fan(3).effectiveMode[1], int(LM_Ripple));
    QCOMPARE(box.fan(3).colorMode[1], 1);
    QCOMPARE(box.fan(3).lightSpeed[1], 2);
}

void TestTernalEffects::resetRestartsTickAndTheTickWraps()
{
    Box box;
    box.apply(1, {LM_Flow, LM_Flow, LM_Flow});
    box.tick(95);
    QCOMPARE(box.fan(1).effectTick, 95);
    box.tick();
    QCOMPARE(box.fan(1).effectTick, 0);
    box.tick(7);
    QCOMPARE(box.fan(1).effectTick, 7);
    box.apply(1, {LM_Blink, LM_Blink, LM_Blink});
    QCOMPARE(box.fan(1).effectTick, 0);
    QCOMPARE(box.fan(0).effectTick, (95 + 1 + 7) % 96);   // other fans keep counting
}

void TestTernalEffects::threeModesOnOneFanRunSideBySide()
{
    Box box;
    // Ring 0 Flow at speed 1 (every 2 ticks), ring 1 Blink at speed 0
    // (every 4 ticks), ring 2 Pulse at speed 0, all in Single colour.
    box.apply(0, {LM_Flow, LM_Blink, LM_Pulse}, {1, 1, 1}, {1, 0, 0});
    const Fan& f = box.fan(0);
    QVERIFY(f.flags[LM_Flow] && f.flags[LM_Blink] && f.flags[LM_Pulse]);
    QCOMPARE(box.at(0), (Rgb{255, 0, 0}));
    QCOMPARE(box.at(12), box.single(1));
    QCOMPARE(box.at(24), box.single(2));

    box.tick();   // tick 0: Flow moves, Blink shows black, Pulse at full
    QCOMPARE(f.flowIndex[0], 1);
    QCOMPARE(box.at(1), (Rgb{255, 25, 0}));
    QVERIFY(box.black(12, 23));
    QCOMPARE(box.at(24), box.single(2));
    box.tick();   // tick 1: Flow waits, Blink waits, Pulse dims
    QCOMPARE(f.flowIndex[0], 1);
    QVERIFY(box.black(12, 23));
    QCOMPARE(box.at(24), (Rgb{int(12 * 0.9f), int(22 * 0.9f), int(32 * 0.9f)}));
    box.tick(3);  // ticks 2..4: Flow twice more, Blink shows again at 4
    QCOMPARE(f.flowIndex[0], 3);
    QCOMPARE(box.at(12), box.single(1));
}

void TestTernalEffects::turnedOffFanRunsNoStep()
{
    Box box;
    box.apply(0, {LM_Ripple, LM_Ripple, LM_Ripple}, {1, 1, 1});
    box.fan(0).isTurnOffLed = true;
    const Rgb head = box.at(0);
    box.tick(10);
    QCOMPARE(box.at(0), head);
    QCOMPARE(box.fan(0).effectTick, 10);
    box.fan(0).isTurnOffLed = false;
    box.tick(1);
    QCOMPARE(box.at(1), head);   // the steps resume
}

void TestTernalEffects::unflaggedModesKeepTheFrame()
{
    // Modes without a step leave what the frame held.
    for (Modes modes : {Modes{LM_Q5RGBSync, LM_Q5RGBSync, LM_Q5RGBSync}, Modes{LM_Mobile_1, LM_Gaming, LM_Weather}}) {
        Box box;
        box.fill(0, {1, 2, 3});
        box.apply(0, modes);
        box.tick(5);
        QVERIFY2(box.lit(0, Fan::Slots - 1) == Fan::Slots && box.at(17) == (Rgb{1, 2, 3}),
                 qPrintable(QString::number(modes[0])));
    }
    // Flow and Cross on the 180-LED type draw nothing past their reset.
    Box box;
    box.fan(0).fanType = Fan::LongType;
    box.fan(0).ledCount = 180;
    box.fill(0, {1, 2, 3});
    box.apply(0, {LM_Cross, LM_Q5RGBSync, LM_Q5RGBSync});
    box.tick(5);
    QCOMPARE(box.at(100), (Rgb{1, 2, 3}));
    box.apply(0, {LM_Flow, LM_Flow, LM_Flow});
    box.tick(5);
    QVERIFY(box.black(0, 179));
}

void TestTernalEffects::longFanKeepsOnlyRingZerosEffect()
{
    Box box;
    box.fan(1).fanType = Fan::LongType;
    box.fan(1).ledCount = 180;
    box.state->spectrumPending = true;
    // Ring 0 Blink wins over Ripple and Pulse on the other rings.
    box.apply(1, {LM_Blink, LM_Ripple, LM_Pulse}, {0, 0, 0});
    const Fan& f = box.fan(1);
    QVERIFY(f.flags[LM_Blink]);
    QVERIFY(!f.flags[LM_Ripple] && !f.flags[LM_Pulse]);
    QCOMPARE(box.at(150, 1), box.own(150, 1));
    // A ring-0 mode without such a reset keeps the others that come after it.
    box.apply(1, {LM_Heartbeat, LM_Ripple, LM_Flow});
    QVERIFY(!f.flags[LM_Ripple] && !f.flags[LM_Flow] && f.flags[LM_Heartbeat]);
}

void TestTernalEffects::flowCarriesTheColourAlongTheRing()
{
    Box box;
    // Ring 2 alone: the six-LED ring runs 24..29 and wraps.
    box.apply(0, {LM_FullLighted, LM_FullLighted, LM_Flow}, {1, 1, 0});
    QCOMPARE(box.at(24), (Rgb{255, 0, 0}));
    QVERIFY(box.black(25, 35));
    box.tick(6);
    QCOMPARE(box.fan(0).flowIndex[2], 0);
    QCOMPARE(box.at(24), (Rgb{255, 150, 0}));   // six steps of 25
    QCOMPARE(box.at(29), (Rgb{255, 125, 0}));
    QCOMPARE(box.at(0), box.single(0));          // the other rings stay lit

    // All three rings: one red position that runs 0..29 as a chain.
    box.apply(0, {LM_Flow, LM_Flow, LM_Flow}, {0, 0, 0}, {0, 0, 0});
    QCOMPARE(box.lit(0, 35), 1);
    box.tick(30);
    QCOMPARE(box.fan(0).flowIndex[0], 0);
    QCOMPARE(box.at(29), (Rgb{0, 255, 175}));    // 29 wheel steps on from red
}

void TestTernalEffects::rgbSpectrumCyclesEachRing()
{
    Box box;
    box.apply(0, {LM_RGBSpectrum, LM_RGBSpectrum, LM_Flow}, {0, 0, 0}, {0, 3, 0});
    box.tick();
    QCOMPARE(box.at(11), (Rgb{255, 12, 0}));   // speed 0: step 12, whole ring
    QCOMPARE(box.at(23), (Rgb{255, 3, 0}));    // speed 3: step 3

    // Ring 0's own mode with rings 1 and 2 following: one speed for all.
    box.apply(0, {LM_RGBSpectrum, LM_CopyColor, LM_CopyColor}, {0, 0, 0}, {1, 3, 3});
    box.tick();
    QCOMPARE(box.at(35), (Rgb{255, 9, 0}));

    // The 180-LED type cycles fifteen groups of twelve.
    box.fan(1).fanType = Fan::LongType;
    box.fan(1).ledCount = 180;
    box.apply(1, {LM_RGBSpectrum, LM_Flow, LM_Flow}, {0, 0, 0}, {2, 0, 0});
    box.tick();
    QCOMPARE(box.fan(1).spectrumRingList.size(), std::size_t(15));
    QCOMPARE(box.at(179, 1), (Rgb{255, 6, 0}));
}

void TestTernalEffects::blinkPace_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("period");
    QTest::newRow("ring fan, speed 0") << 0 << 0 << 4;
    QTest::newRow("ring fan, speed 2") << 0 << 2 << 12;
    QTest::newRow("180-LED fan, speed 0") << 2 << 0 << 1;
    QTest::newRow("180-LED fan, speed 3") << 2 << 3 << 4;
}

void TestTernalEffects::blinkPace()
{
    QFETCH(int, type);
    QFETCH(int, speed);
    QFETCH(int, period);
    Box box;
    box.fan(0).fanType = type;
    box.fan(0).ledCount = type == 2 ? 180 : 30;
    box.apply(0, {LM_Blink, LM_Blink, LM_Blink}, {1, 1, 1}, {speed, 0, 0});
    const int probe = type == 2 ? 170 : 5;
    QCOMPARE(box.at(probe), box.single(0));
    // The first paced tick shows black, the next paced one the colour.
    QList<bool> shown;
    for (int i = 0; i < 2 * period + 1; ++i) {
        box.tick();
        shown << !(box.at(probe) == Rgb{0, 0, 0});
    }
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(shown.at(i), i >= period && i < 2 * period);
    QCOMPARE(box.at(25), box.at(5));   // with all rings Blink they blink together
}

void TestTernalEffects::pulseCycle()
{
    Box box;
    box.apply(0, {LM_Pulse, LM_Flow, LM_Pulse}, {1, 0, 1}, {3, 0, 0});
    QList<int> red;
    for (int i = 0; i < 82; ++i) {
        box.tick();
        red << box.at(0).r;
    }
    // Speed 3: full, dark at tick 40, full again at tick 80, over 81 ticks.
    QCOMPARE(red.at(0), 10);
    QCOMPARE(red.at(40), 0);
    QCOMPARE(red.at(80), 10);
    QCOMPARE(red.at(81), 10);
    QCOMPARE(red.at(20), int(10.0f * 0.5f));
    // Ring 2 at speed 0 runs its own 21-tick cycle.
    box.apply(0, {LM_Pulse, LM_Flow, LM_Pulse}, {1, 0, 1}, {3, 0, 0});
    box.tick(11);
    QCOMPARE(box.at(24).r, 0);
    QCOMPARE(box.at(0).r, int(10.0f * (30.0f / 40.0f)));

    // All rings Pulse: every ring follows ring 0's factor.
    box.apply(0, {LM_Pulse, LM_Pulse, LM_Pulse}, {1, 1, 1}, {3, 0, 0});
    box.tick(11);
    QCOMPARE(box.at(24).r, int(12.0f * (30.0f / 40.0f)));
}

void TestTernalEffects::rippleComets()
{
    Box box;
    box.fan(0).singleRValue[0] = 240;
    box.fan(0).singleBrValue[0] = 0.5f;   // head 120
    box.apply(0, {LM_Ripple, LM_Ripple, LM_Ripple}, {1, 1, 1}, {0, 0, 0});
    QCOMPARE(box.at(0).r, 120);
    QCOMPARE(box.at(29).r, 100);
    QCOMPARE(box.at(25).r, 20);
    QCOMPARE(box.lit(0, 29), 6);
    box.tick(5);   // one 30-position comet: the head is at 5, the tail wraps 0..4
    QCOMPARE(box.at(5).r, 120);
    QCOMPARE(box.at(4).r, 100);
    QCOMPARE(box.at(0).r, 20);
    QCOMPARE(box.lit(0, 29), 6);

    // Ring 2 alone: a three-position comet over 24..29.
    box.apply(0, {LM_Flow, LM_Flow, LM_Ripple}, {0, 0, 1}, {0, 0, 1});
    QCOMPARE(box.at(27), box.single(2));
    QCOMPARE(box.at(26), (Rgb{12 * 2 / 3, 22 * 2 / 3, 32 * 2 / 3}));
    QCOMPARE(box.at(25), (Rgb{12 / 3, 22 / 3, 32 / 3}));
    box.tick(6);   // speed 1: three steps, the head wraps from 29 to 24
    QCOMPARE(box.at(24), box.single(2));
    QCOMPARE(box.at(29).r, 12 * 2 / 3);
    QVERIFY(box.black(30, 35));

    // The 180-LED comet's tail is cut from the untruncated product.
    box.fan(1).fanType = Fan::LongType;
    box.fan(1).ledCount = 180;
    box.fan(1).singleRValue[0] = 255;
    box.fan(1).singleBrValue[0] = 0.3f;
    box.apply(1, {LM_Ripple, LM_Flow, LM_Flow}, {1, 0, 0});
    QCOMPARE(box.at(0, 1).r, int(255 * 0.3f));
    QCOMPARE(box.at(179, 1).r, int(255 * 0.3f * 5 / 6.0f));
}

void TestTernalEffects::waveRotatesTheUsersColours()
{
    Box box;
    box.fan(0).fanType = 1;
    box.fan(0).ledCount = 18;
    // Both rings of a Pelk fan in Wave rotate as one chain of 18, in the
    // users' colours whatever the colour mode.
    box.apply(0, {LM_Wave, LM_Wave, LM_Flow}, {2, 1, 0}, {0, 0, 0});
    QCOMPARE(box.at(3), box.own(3));
    box.tick();
    QCOMPARE(box.at(0), box.own(17));
    QCOMPARE(box.at(4), box.own(3));
}

void TestTernalEffects::crossOnBothRingsOfAPelkFan()
{
    Box box;
    box.fan(0).fanType = 1;
    box.fan(0).ledCount = 18;
    box.apply(0, {LM_Cross, LM_Cross, LM_Flow}, {0, 0, 0}, {0, 0, 0});
    box.tick();
    // p = 0: the mirror 18 - 0 lies past the fan's last LED and is not drawn.
    QCOMPARE(box.at(0), box.own(0));
    QCOMPARE(box.lit(0, 23), 1);
    box.tick(4);
    QCOMPARE(box.at(4), box.own(4));
    QCOMPARE(box.at(14), box.own(14));
    QCOMPARE(box.lit(0, 17), 2);

    // A ring copying ring 0 lights in ring 0's colours at the same place.
    box.apply(0, {LM_Cross, LM_CopyColor, LM_Flow}, {0, 0, 0}, {0, 0, 0});
    box.tick(13);
    QCOMPARE(box.at(12), box.own(0));
    QCOMPARE(box.at(6), box.own(6));   // the mirror keeps its own colour
}

void TestTernalEffects::crossRunsTwoLightsPerRing()
{
    Box box;
    box.apply(0, {LM_Cross, LM_Flow, LM_Cross}, {1, 0, 1}, {0, 0, 0});
    box.tick(2);
    QCOMPARE(box.at(1), box.single(0));
    QCOMPARE(box.at(10), box.single(0));
    QCOMPARE(box.lit(0, 11), 2);
    QCOMPARE(box.at(25), box.single(2));   // six-LED ring: 1 and 4
    QCOMPARE(box.at(28), box.single(2));
    QCOMPARE(box.lit(24, 35), 2);
    box.tick(34);
    QCOMPARE(box.fan(0).crossPosition[0], 0);   // past 35 it starts again
}

void TestTernalEffects::thermalMovesOneUnitPerFanAndTick()
{
    Box box;
    box.state->temperature = 65;   // target red
    box.apply(0, {LM_Thermal, LM_Flow, LM_Flow});
    box.apply(3, {LM_Flow, LM_Thermal, LM_Flow});
    box.tick();
    QCOMPARE(box.state->thermalR, 2);
    QCOMPARE(box.state->thermalB, 253);
    QCOMPARE(box.at(11, 0), (Rgb{1, 0, 254}));   // fan 0 drew before fan 3 stepped
    QCOMPARE(box.at(12, 3), (Rgb{2, 0, 253}));
    box.tick(300);
    QCOMPARE(box.at(23, 3), (Rgb{255, 0, 0}));
}

void TestTernalEffects::auroraWheelStepsOncePerTick()
{
    Box box;
    box.apply(0, {LM_Aurora, LM_Flow, LM_Flow});
    box.apply(4, {LM_Aurora, LM_Aurora, LM_Flow});
    QVERIFY(box.state->spectrumPending);
    const int start = box.state->spectrumB[10];   // (0, 0, 255) in the wheel
    QCOMPARE(start, 255);
    box.tick();
    QCOMPARE(box.state->spectrumR[10], 20);
    QCOMPARE(box.state->spectrumG[10], 20);
    box.tick();
    QCOMPARE(box.state->spectrumR[10], 40);
    Engine::runSoftwareEffect(*box.state, 0, box.random);
    Engine::runSoftwareEffect(*box.state, 4, box.random);
    // Ring position k takes entry 7f + (4,5,6,5,4,3,2,1,0,1,2,3)[k], red and green swapped.
    QCOMPARE(box.at(8, 0), (Rgb{box.state->spectrumG[0], box.state->spectrumR[0], box.state->spectrumB[0]}));
    QCOMPARE(box.at(14, 4), (Rgb{box.state->spectrumG[34], box.state->spectrumR[34], box.state->spectrumB[34]}));
}

void TestTernalEffects::heartbeatRepaintsEveryRing()
{
    Box box;
    box.apply(0, {LM_Flow, LM_Heartbeat, LM_FullLighted}, {1, 1, 2}, {0, 0, 0});
    box.fan(0).setColour(30, 7, 7, 7);
    QCOMPARE(box.fan(0).heartbeatCounter[0], 16);
    box.tick();
    // Ring 0 is Flow but Heartbeat paints it with its factor |10 - 16| / 10.
    QCOMPARE(box.at(5), (Rgb{int(10 * 0.6f), int(20 * 0.6f), int(30 * 0.6f)}));
    QCOMPARE(box.at(12), (Rgb{int(11 * 0.8f), int(21 * 0.8f), int(31 * 0.8f)}));
    QCOMPARE(box.at(30), (Rgb{7, 7, 7}));   // an OFF ring is left alone
    QCOMPARE(box.fan(0).heartbeatCounter[2], 1);
}

void TestTernalEffects::staticFramesOfShootingStarBlackHoleTwinkle()
{
    Box box;
    box.fill(0, {9, 9, 9});
    box.apply(0, {LM_ShootingStar, LM_BlackHole, LM_Twinkle}, {0, 1, 0});
    QVERIFY(box.black(0, 11));
    QCOMPARE(box.at(20), box.single(1));
    QVERIFY(box.black(24, 35));
    box.tick(3);
    QCOMPARE(box.at(20), box.single(1));
}

void TestTernalEffects::fireflyPopulation()
{
    Box box;
    // Counts 6, 6 and 3 with the draw `n` giving n mod 6 + 1 or n mod 3 + 1.
    box.random.script = {5, 0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11, 2, 0, 1, 1};
    box.apply(0, {LM_Firefly, LM_Firefly, LM_Firefly}, {1, 1, 1}, {0, 0, 0});
    const Fan& f = box.fan(0);
    QCOMPARE(f.fireflyCount[0], 6);
    QCOMPARE(f.fireflyCount[1], 6);
    QCOMPARE(f.fireflyCount[2], 3);
    // Ring 2's three draws hit two positions: a count is a number of draws.
    QCOMPARE(f.fireflyLedList.size(), std::size_t(6 + 6 + 2));
    QCOMPARE(f.fireflyPhaseList.size(), f.fireflyLedList.size());
    QVERIFY(box.black(0, 35));

    box.random.fallback = 0;   // the ended fireflies' draws: 0 mod 6 - count + 2
    QList<int> red;
    for (int i = 0; i < 21; ++i) {
        box.tick();
        red << box.at(0).r;
    }
    // Drawn for 21 steps from phase 0.0 to 2.0, brightest at the eleventh.
    QCOMPARE(red.front(), 0);
    QCOMPARE(red.at(5), 5);
    QCOMPARE(*std::max_element(red.begin(), red.end()), red.at(10));
    QVERIFY(red.at(10) >= 9);
    QCOMPARE(red.back(), 0);
    // After its 21st step each firefly ends, its ring count drops by one and 0 - count + 2 new
    // draws of the ring's first position are made; a listed one is skipped.
    QCOMPARE(f.fireflyLedList, std::vector<int>({0, 12, 24}));
    QCOMPARE(f.fireflyCount[0], 1);
    QCOMPARE(box.random.reseeds, 22);
}

void TestTernalEffects::fireflyInOffModeAgesUnseen()
{
    Box box;
    box.random.script = {0, 3};   // one firefly on ring 0 at position 3
    box.apply(0, {LM_Firefly, LM_Flow, LM_Flow}, {2, 0, 0}, {0, 0, 0});
    box.fan(0).setColour(3, 5, 5, 5);
    box.random.fallback = 7;      // the replacement lands on position 7
    box.tick(22);
    QCOMPARE(box.at(3), (Rgb{0, 0, 0}));   // blackened every step, never drawn
    QCOMPARE(box.fan(0).fireflyLedList, std::vector<int>({7}));
    QCOMPARE(box.fan(0).fireflyCount[0], 1);
}

void TestTernalEffects::stackLandsAtTheTop()
{
    Box box;
    box.apply(0, {LM_Stack, LM_Q5RGBSync, LM_Q5RGBSync}, {0, 0, 0}, {0, 0, 0});
    QVERIFY(box.black(0, 11));
    box.tick(29);
    QCOMPARE(box.fan(0).stackPosition, 29);
    QVERIFY(box.fan(0).stackList.empty());
    QCOMPARE(box.at(28), box.own(29));   // the block of three falls in the top colours
    QCOMPARE(box.at(26), box.own(27));
    QVERIFY(box.black(0, 25));
    box.tick();   // the 30th step lands the block on 27..29
    QCOMPARE(box.fan(0).stackList, std::vector<int>({29, 28, 27}));
    QCOMPARE(box.fan(0).stackPosition, 0);
    box.tick(27);   // the next block lands below it
    QCOMPARE(box.fan(0).stackList.size(), std::size_t(6));
    QCOMPARE(box.at(29), box.own(29));
    QCOMPARE(box.at(26), box.own(26));
    box.tick(24 + 21 + 18 + 15 + 12 + 9 + 6 + 3);   // the tenth landing empties the stack
    QVERIFY(box.fan(0).stackList.empty());
    QCOMPARE(box.fan(0).stackPosition, 0);
}

void TestTernalEffects::roundaboutStartsOnPositionZero()
{
    Box box;
    box.apply(0, {LM_Roundabout, LM_Flow, LM_Flow}, {1, 0, 0}, {0, 0, 0});
    box.tick();
    QCOMPARE(box.at(0), box.single(0));
    QCOMPARE(box.lit(0, 29), 1);   // all three lights on position 0
    box.tick(2);
    QCOMPARE(box.lit(0, 29), 3);
    box.tick(29);   // the leading one stays two steps on position 29
    QCOMPARE(box.fan(0).sunnyPosition[0], 32);
    QCOMPARE(box.at(29), box.own(29));
    QCOMPARE(box.lit(27, 29), 2);
}

void TestTernalEffects::swirlSparks_data()
{
    QTest::addColumn<int>("colourMode");
    QTest::addColumn<Rgb>("spark");
    QTest::newRow("RGB") << 0 << Rgb{7, 100, 193};
    QTest::newRow("Single") << 1 << Rgb{10, 20, 30};
    QTest::newRow("OFF") << 2 << Rgb{4, 4, 4};
}

void TestTernalEffects::swirlSparks()
{
    QFETCH(int, colourMode);
    QFETCH(Rgb, spark);
    Box box;
    box.apply(0, {LM_Swirl, LM_Flow, LM_Flow}, {colourMode, 0, 0}, {0, 0, 0});
    QVERIFY(box.black(0, 35));
    box.fan(0).setColour(0, 4, 4, 4);
    box.random.script = {5, 7, 1};   // a spark (from position 7 in RGB), then none
    box.tick();
    QCOMPARE(box.at(0), spark);
    QCOMPARE(box.at(1), spark);
    box.tick();
    QCOMPARE(box.at(0), (Rgb{0, 0, 0}));
    QCOMPARE(box.at(2), spark);
}

void TestTernalEffects::strayValuesStillStep()
{
    // Speeds and LED counts from a broken file: the pace holds to 0..3 and
    // the chain to the frame, so nothing divides by zero or leaves the frame.
    Box box;
    box.fan(0).ledCount = 0;
    box.apply(0, {LM_Pulse, LM_Pulse, LM_Pulse}, {1, 1, 1}, {-1, 9, -7});
    box.fan(1).ledCount = 500;
    box.apply(1, {LM_Cross, LM_Cross, LM_Cross}, {1, 1, 1}, {-3, 0, 0});
    box.apply(2, {LM_Flow, LM_Flow, LM_Flow}, {0, 0, 0}, {-1, 0, 0});
    box.fan(2).ledCount = -4;
    box.tick(11);
    QCOMPARE(box.at(0).r, 0);   // speed -1 pulses as speed 0: dark at tick 10
    QCOMPARE(box.fan(1).crossPosition[0], 11);
    QCOMPARE(box.fan(2).flowIndex[0], 0);
}

QTEST_GUILESS_MAIN(TestTernalEffects)
#include "tst_ternaleffects.moc"
