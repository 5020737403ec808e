// The sound modes' frames: the Zora brightness, bar and needle, and the
// Ternal Sound Control routines, at the levels where their shapes change.

#include "effects/ternalboxeffect.h"
#include "effects/ternalsoundeffects.h"
#include "effects/zorasoundeffects.h"
#include "settings/types.h"

#include <QtTest>

#include <memory>

namespace {

using Fan = TernalFanEffect;
using Leds = QList<int>;

// Zora port: LED i in red 10 + 20i, green 100, blue 200, at full brightness.
ZoraEffectSettings zoraPort(int colorMode)
{
    ZoraEffectSettings s;
    s.colorMode = colorMode;
    for (int i = 0; i < DezuLedCount; ++i) {
        s.rColor[i] = 10 + 20 * i;
        s.gColor[i] = 100;
        s.bColor[i] = 200;
        s.bright[i] = 1.0f;
    }
    s.singleR = 255;
    s.singleG = 40;
    s.singleB = 0;
    s.singleBright = 0.5f;
    return s;
}

Leds same(int value)
{
    return Leds::fromVector(QVector<int>(DezuLedCount, value));
}

Leds reds(const ZoraEffectState& e)
{
    return Leds(e.outR, e.outR + DezuLedCount);
}

// A Ternal fan whose position p has red p % 200, green 100 and blue 7.
std::unique_ptr<TernalBoxEffect> ternalBox(int fanType, std::array<int, 3> modes, int colorMode = CM_RGB)
{
    auto box = std::make_unique<TernalBoxEffect>();
    Fan& f = box->fans[0];
    f.fanType = fanType;
    f.ledCount = fanType == 0 ? 30 : fanType == 1 ? 18 : 180;
    for (int p = 0; p < Fan::Slots; ++p) {
        f.RColor[p] = p % 200;
        f.GColor[p] = 100;
        f.BColor[p] = 7;
        f.Bright[p] = 1.0f;
        f.outR[p] = f.outG[p] = f.outB[p] = 1;   // marks what a step leaves
    }
    for (int r = 0; r < 3; ++r) {
        f.lightMode[r] = modes[std::size_t(r)];
        f.colorMode[r] = colorMode;
    }
    return box;
}

// The positions first..last whose green is `green`.
QList<int> positionsWithGreen(const Fan& f, int green, int first, int last)
{
    QList<int> found;
    for (int p = first; p <= last; ++p)
        if (f.outG[p] == green)
            found << p;
    return found;
}

QList<int> range(int first, int last)
{
    QList<int> r;
    for (int p = first; p <= last; ++p)
        r << p;
    return r;
}

} // namespace

class TestSoundModes : public QObject
{
    Q_OBJECT

private slots:
    // The bar: LEDs 0 and 1 always, LED k from its threshold, each in its
    // colour times the level; 100 and above or below 0 is dark.
    void zoraBar_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<Leds>("red");
        QTest::newRow("0: two LEDs at brightness 0") << 0 << same(0);
        QTest::newRow("7") << 7 << Leds({0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        QTest::newRow("8 lights LED 2") << 8 << Leds({0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        QTest::newRow("50") << 50 << Leds({5, 15, 25, 35, 45, 55, 65, 75, 0, 0, 0, 0});
        QTest::newRow("99 every LED") << 99 << Leds({9, 29, 49, 69, 89, 108, 128, 148, 168, 188, 207, 227});
        QTest::newRow("100 dark") << 100 << same(0);
        QTest::newRow("-1 dark") << -1 << same(0);
    }

    void zoraBar()
    {
        QFETCH(int, level);
        QFETCH(Leds, red);
        ZoraEffectState e;
        std::fill_n(e.outR, DezuLedCount, 1);
        ZoraSoundEffects::levelBar(zoraPort(CM_RGB), e, level);
        QCOMPARE(reds(e), red);
    }

    // The needle: a tenth of each colour, with LEDs k mod 6 and k mod 6 + 6
    // in full colour; outside 0..100 only the background.
    void zoraNeedle_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("lit");
        QTest::newRow("0") << 0 << QList<int>{0, 6};
        QTest::newRow("49") << 49 << QList<int>{5, 11};
        QTest::newRow("50") << 50 << QList<int>{0, 6};
        QTest::newRow("100") << 100 << QList<int>{5, 11};
        QTest::newRow("-1") << -1 << QList<int>{};
        QTest::newRow("101") << 101 << QList<int>{};
    }

    void zoraNeedle()
    {
        QFETCH(int, level);
        QFETCH(QList<int>, lit);
        ZoraEffectState e;
        e.frameCounter = 47;
        ZoraSoundEffects::levelNeedle(zoraPort(CM_RGB), e, level);
        for (int i = 0; i < DezuLedCount; ++i) {
            const int full = 10 + 20 * i;
            QCOMPARE(e.outR[i], lit.contains(i) ? full : full / 10);
            QCOMPARE(e.outB[i], lit.contains(i) ? 200 : 20);
        }
        QCOMPARE(e.frameCounter, 0);
    }

    // Brightness by colour mode: the LED colours or the single colour times
    // the level; OFF leaves the output; a negative level is black.
    void zoraBrightness()
    {
        ZoraEffectState e;
        ZoraSoundEffects::levelBrightness(zoraPort(CM_RGB), e, 50);
        QCOMPARE(reds(e), Leds({5, 15, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115}));
        ZoraSoundEffects::levelBrightness(zoraPort(CM_Single), e, 50);
        QCOMPARE(reds(e), same(63));   // 255 x 0.5 x 50 / 100
        QCOMPARE(e.outG[0], 10);
        ZoraSoundEffects::levelBrightness(zoraPort(CM_Off), e, 100);
        QCOMPARE(reds(e), same(63));
        ZoraSoundEffects::levelBrightness(zoraPort(CM_RGB), e, -1);
        QCOMPARE(reds(e), same(0));
    }

    // Level 0: Sound Control_1 black, _2 nothing lit, _3 the tenth with
    // lights at ring positions 0 and n / 2.
    void ternalLevelZero()
    {
        auto box = ternalBox(0, {LM_SoundControl_1, LM_SoundControl_2, LM_SoundControl_3});
        TernalSoundEffects::softwareMusic_1(*box, 0, 30, 0);
        TernalSoundEffects::softwareMusic_2(*box, 0, 30, 0);
        TernalSoundEffects::softwareMusic_3(*box, 0, 30, 0);
        const Fan& f = box->fans[0];
        QCOMPARE(positionsWithGreen(f, 0, 0, 23), range(0, 23));
        // Ring 2 has six LEDs: lights at ring positions 0 and 3.
        QCOMPARE(positionsWithGreen(f, 100, 24, 35), QList<int>({24, 27}));
        QCOMPARE(positionsWithGreen(f, 10, 24, 35).size(), 10);
    }

    // Sound Control_2 on rings: ring 0 alone full at 100 with the other
    // rings untouched; at 47 ring positions 0..9 with 9 repeating 8; the
    // six-LED ring full from 48.
    void ternalRingBar()
    {
        auto box = ternalBox(0, {LM_SoundControl_2, LM_Flow, LM_Flow});
        TernalSoundEffects::softwareMusic_2(*box, 0, 30, 100);
        const Fan& f = box->fans[0];
        QCOMPARE(positionsWithGreen(f, 100, 0, 35), range(0, 11));
        QCOMPARE(positionsWithGreen(f, 1, 0, 35), range(12, 35));

        TernalSoundEffects::softwareMusic_2(*box, 0, 30, 47);
        QCOMPARE(positionsWithGreen(f, 47, 0, 11), range(0, 9));
        QCOMPARE(f.outR[8], 3);   // 8 x 47 / 100
        QCOMPARE(f.outR[9], 3);
        QCOMPARE(f.outR[7], 3);
        QCOMPARE(f.outR[9], f.outR[8]);

        auto six = ternalBox(0, {LM_Flow, LM_Flow, LM_SoundControl_2});
        TernalSoundEffects::softwareMusic_2(*six, 0, 30, 48);
        QCOMPARE(positionsWithGreen(six->fans[0], 48, 24, 35), range(24, 29));
    }

    // The whole fan as one bar, and the 180-LED chain: lit up to the level's
    // position and never past the chain.
    void ternalWholeBar_data()
    {
        QTest::addColumn<int>("fanType");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("lastLit");
        QTest::newRow("30 LEDs at 100") << 0 << 100 << 33;
        QTest::newRow("18 LEDs at 100") << 1 << 100 << 20;
        QTest::newRow("30 LEDs at 2") << 0 << 2 << -1;
        QTest::newRow("180 LEDs at 95") << 2 << 95 << 179;
        QTest::newRow("180 LEDs at 10") << 2 << 10 << 19;
    }

    void ternalWholeBar()
    {
        QFETCH(int, fanType);
        QFETCH(int, level);
        QFETCH(int, lastLit);
        auto box = ternalBox(fanType, {LM_SoundControl_2, LM_SoundControl_2, LM_SoundControl_2});
        const Fan& f = box->fans[0];
        TernalSoundEffects::softwareMusic_2(*box, 0, f.ledCount, level);
        const int green = 100 * level / 100;
        QCOMPARE(positionsWithGreen(f, green, 0, Fan::Slots - 1), lastLit < 0 ? QList<int>{} : range(0, lastLit));
    }

    // Sound Control_3: lights at ring positions 6 and 0 at level 50; the
    // chain lights the level's position and the one 90 further.
    void ternalNeedle()
    {
        auto box = ternalBox(0, {LM_SoundControl_3, LM_Flow, LM_Flow});
        TernalSoundEffects::softwareMusic_3(*box, 0, 30, 50);
        QCOMPARE(positionsWithGreen(box->fans[0], 100, 0, 35), QList<int>({0, 6}));
        QCOMPARE(box->fans[0].outR[5], 0);   // 5 x 0.1

        auto chain = ternalBox(2, {LM_SoundControl_3, LM_SoundControl_3, LM_SoundControl_3});
        TernalSoundEffects::softwareMusic_3(*chain, 0, 180, 100);
        QCOMPARE(positionsWithGreen(chain->fans[0], 100, 0, 179), QList<int>({10, 100}));
        QCOMPARE(positionsWithGreen(chain->fans[0], 10, 0, 179).size(), 178);

        // A level outside 0..100 is held to it: no write past the chain.
        TernalSoundEffects::softwareMusic_3(*chain, 0, 180, 500);
        TernalSoundEffects::softwareMusic_3(*chain, 0, 180, -20);
        QCOMPARE(positionsWithGreen(chain->fans[0], 100, 0, 179), QList<int>({0, 90}));
    }
};

QTEST_GUILESS_MAIN(TestSoundModes)
#include "tst_soundmodes.moc"
