/*
 * Runs a weather light effect on a frame of twelve LEDs and compares the resulting colours with
 * values worked out by hand. Random draws come from a script that a test fills before a step, so
 * the order and number of draws are part of what is pinned down. A step changes the colour arrays
 * in place, and the next step starts from what the last one left, which is how the tests follow an
 * animation over time. The static start frame is tested apart from the steps.
 */
#include "effects/weathereffect.h"
#include "settings/types.h"
#include "scriptedrandom.h"

#include <QtTest>

#include <deque>

// Lets a QVariant carry an int*, which value<int*>() needs when the spied signal's arguments are
// read back.
Q_DECLARE_METATYPE(int*)

namespace {
struct Frame {
    int red[12] = {};
    int green[12] = {};
    int blue[12] = {};

    QVector<int> led(int i) const { return {red[i], green[i], blue[i]}; }
    void set(int i, int r, int g, int b)
    {
        red[i] = r;
        green[i] = g;
        blue[i] = b;
    }
};

struct Weather {
    // The unique_ptr takes ownership of the source, so the raw pointer must not be deleted here;
    // it is kept only to reach the script. It has to be declared before effect, since members are
    // initialised in declaration order and effect is built from it.
    Weather() : random(new ScriptedRandom), effect(std::unique_ptr<RandomSource>(random)) {}
    void step(Frame& frame, int type) { effect.computeWeatherEffect(0, 0, 0, frame.red, frame.green, frame.blue, type, 0); }

    ScriptedRandom* random;
    WeatherEffect effect;
};
} // namespace

class TestWeatherEffect : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can only record arguments whose types are registered at run time, so this must
    // run before a spy is used.
    void initTestCase() { qRegisterMetaType<int*>(); }

    void knownTypesHandTheFrameBack_data()
    {
        QTest::addColumn<int>("type");
        // Relies on the type values running without gaps from WT_Rain to WT_Snow.
        for (int type = WT_Rain; type <= WT_Snow; ++type)
            QTest::addRow("type %d", type) << type;
    }
    void knownTypesHandTheFrameBack()
    {
        QFETCH(int, type);
        Weather w;
        Frame frame;
        QSignalSpy spy(&w.effect, &WeatherEffect::returnWeatherEffect);
        w.effect.computeWeatherEffect(3, 4, 1, frame.red, frame.green, frame.blue, type, 77);
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> args = spy.first();
        QCOMPARE(args.at(0).toInt(), 3);
        QCOMPARE(args.at(1).toInt(), 4);
        // Compares addresses, not colours: the signal must hand back the caller's own arrays
        // rather than copies.
        QCOMPARE(args.at(2).value<int*>(), frame.red);
        QCOMPARE(args.at(3).value<int*>(), frame.green);
        QCOMPARE(args.at(4).value<int*>(), frame.blue);
        QCOMPARE(args.at(5).toInt(), 77);
    }

    void unknownTypeDoesNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("nothing received yet") << 0;
        QTest::newRow("past the last type") << 7;
        QTest::newRow("negative") << -1;
    }
    void unknownTypeDoesNothing()
    {
        QFETCH(int, type);
        Weather w;
        Frame frame;
        // A lit LED among dark ones shows both kinds of unwanted change: clearing the frame and
        // painting it.
        frame.set(5, 10, 20, 30);
        QSignalSpy spy(&w.effect, &WeatherEffect::returnWeatherEffect);
        w.step(frame, type);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(frame.led(5), (QVector<int>{10, 20, 30}));
        QCOMPARE(frame.led(0), (QVector<int>{0, 0, 0}));
        QVERIFY(!WeatherEffect::startFrame(type, frame.red, frame.green, frame.blue));
    }

    void startFrame_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QVector<int>>("led2");
        QTest::newRow("rain") << int(WT_Rain) << true << QVector<int>{0, 0, 0};
        QTest::newRow("clear") << int(WT_Clear) << true << QVector<int>{255, 255, 0};
        QTest::newRow("thunderstorm") << int(WT_Thunderstorm) << false << QVector<int>{7, 7, 7};
        QTest::newRow("clouds") << int(WT_Clouds) << false << QVector<int>{7, 7, 7};
        QTest::newRow("drizzle") << int(WT_Drizzle) << false << QVector<int>{7, 7, 7};
        QTest::newRow("snow") << int(WT_Snow) << true << QVector<int>{0, 0, 0};
    }
    void startFrame()
    {
        QFETCH(int, type);
        QFETCH(bool, changed);
        QFETCH(QVector<int>, led2);
        Frame frame;
        // Grey 7 is neither black nor a start colour, so an untouched LED can be told from a
        // cleared one.
        for (int i = 0; i < 12; ++i)
            frame.set(i, 7, 7, 7);
        QCOMPARE(WeatherEffect::startFrame(type, frame.red, frame.green, frame.blue), changed);
        QCOMPARE(frame.led(2), led2);
        const QVector<int> others = changed ? QVector<int>{0, 0, 0} : QVector<int>{7, 7, 7};
        for (int i : {0, 1, 3, 11})
            QCOMPARE(frame.led(i), others);
    }

    // The sun's light runs both ways round the ring: after three passes LEDs
    // 5 and 11 carry the colour LED 2 had before the first.
    void clearSpreadsTheSun()
    {
        Weather w;
        Frame frame;
        WeatherEffect::startFrame(WT_Clear, frame.red, frame.green, frame.blue);
        // One draw per pass. The odd 1 dims LED 2 from 255, 255, 0 to 245, 245, 5, and the even 0
        // after it brings it back. The neighbours take LED 2's colour from before the change, so
        // the dimmed colour trails one LED behind the bright one and is at LEDs 4 and 0 after the
        // third pass.
        w.random->script = {1, 0, 0};
        w.step(frame, WT_Clear);
        QCOMPARE(frame.led(2), (QVector<int>{245, 245, 5}));
        QCOMPARE(frame.led(1), (QVector<int>{255, 255, 0}));
        QCOMPARE(frame.led(3), (QVector<int>{255, 255, 0}));
        w.step(frame, WT_Clear);
        w.step(frame, WT_Clear);
        QCOMPARE(frame.led(5), (QVector<int>{255, 255, 0}));
        QCOMPARE(frame.led(11), (QVector<int>{255, 255, 0}));
        QCOMPARE(frame.led(4), (QVector<int>{245, 245, 5}));
        QCOMPARE(frame.led(0), (QVector<int>{245, 245, 5}));
        for (int i : {6, 7, 8, 9, 10})
            QCOMPARE(frame.led(i), (QVector<int>{0, 0, 0}));
    }

    void sunFlickerStaysInRange_data()
    {
        QTest::addColumn<QVector<int>>("sun");
        QTest::addColumn<int>("draw");
        QTest::addColumn<QVector<int>>("after");
        QTest::newRow("even, at the top") << QVector<int>{250, 255, 3} << 4 << QVector<int>{255, 255, 0};
        // Red 5 less 10 stops at 0 and green 12 falls to 2, while blue 123 stops at 125 instead of
        // rising by 5 to 128.
        QTest::newRow("odd, at the bottom") << QVector<int>{5, 12, 123} << 3 << QVector<int>{0, 2, 125};
    }
    void sunFlickerStaysInRange()
    {
        QFETCH(QVector<int>, sun);
        QFETCH(int, draw);
        QFETCH(QVector<int>, after);
        Weather w;
        Frame frame;
        frame.set(2, sun[0], sun[1], sun[2]);
        w.random->script = {draw};
        w.step(frame, WT_Clear);
        QCOMPARE(frame.led(2), after);
    }

    // A drop lights up on a hit draw, grows to full colour, fades to black.
    void dropsGrowAndFade_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<int>>("levels");
        // Steps of 30 with both ends clamped: 240 + 30 gives 255, and 15 - 30 gives 0.
        QVector<int> rain{30, 60, 90, 120, 150, 180, 210, 240, 255, 225, 195, 165, 135, 105, 75, 45, 15, 0};
        QVector<int> snow;
        for (int v = 10; v <= 250; v += 10)
            snow << v;
        // Starts at 255 because 250 + 10 is capped; from there steps of 10 end on 15, not on a
        // multiple of ten.
        for (int v = 255; v >= 15; v -= 10)
            snow << v;
        snow << 0; // 15 - 10 is below 6: the flake goes out

        QTest::newRow("rain") << int(WT_Rain) << rain;
        QTest::newRow("snow") << int(WT_Snow) << snow;
    }
    void dropsGrowAndFade()
    {
        QFETCH(int, type);
        QFETCH(QVector<int>, levels);
        Weather w;
        Frame frame;
        // Dark LEDs draw in index order, so four misses come before the hit. The script is used up
        // after that, and the other LEDs must still stay dark.
        w.random->script = {1, 1, 1, 1, 50}; // LED 4 is hit in the first step
        for (int level : levels) {
            w.step(frame, type);
            const QVector<int> expected = type == WT_Rain ? QVector<int>{0, level, level} : QVector<int>{level, level, level};
            QCOMPARE(frame.led(4), expected);
            for (int i : {0, 3, 5, 11})
                QCOMPARE(frame.led(i), (QVector<int>{0, 0, 0}));
        }
    }

    void thunderstorm()
    {
        Weather w;
        Frame frame;
        frame.set(0, 5, 7, 9);      // glowing: small random steps
        frame.set(1, 60, 100, 249); // charged: flashes, capped
        frame.set(2, 255, 0, 0);    // after a flash: goes dark
        frame.set(3, 250, 30, 0);   // glowing with one part already bright
        // The draws are not in LED order: lit LEDs take theirs first, then the dark ones, among
        // them LED 2, which has just gone out without a draw. A glowing part gains 3 plus the draw
        // modulo 15, so 14 adds 17 and 15 adds 3; LED 3's 250 is capped at 255. For LED 1 a draw
        // of 0 adds 55, taking 60 to 115. A new glow takes its draws modulo 20: 21, 22, 39 give 1,
        // 2, 19.
        w.random->script = {0, 14, 15,      // LED 0
                            0, 199, 200,    // LED 1
                            14, 14, 14,     // LED 3
                            1,              // LED 2 stays dark
                            200, 21, 22, 39 // LED 4 starts to glow
        };
        w.step(frame, WT_Thunderstorm);
        QCOMPARE(frame.led(0), (QVector<int>{8, 24, 12}));
        QCOMPARE(frame.led(1), (QVector<int>{115, 255, 255}));
        QCOMPARE(frame.led(2), (QVector<int>{0, 0, 0}));
        QCOMPARE(frame.led(3), (QVector<int>{255, 47, 17}));
        QCOMPARE(frame.led(4), (QVector<int>{1, 2, 19}));
        QCOMPARE(frame.led(5), (QVector<int>{0, 0, 0}));
        QVERIFY(w.random->script.empty());
    }

    void cloudsAreGreys()
    {
        Weather w;
        Frame frame;
        // The second draw picks the direction. If it is odd, the first draw is added to 40; if
        // even, the first is dropped and a third is subtracted. LEDs therefore use two or three
        // draws, and one draw too many shifts all later greys.
        w.random->script = {5, 2, 7, // 40 - 7
                            19, 1,   // 40 + 19
                            0, 4, 19 // 40 - 19
        };
        w.step(frame, WT_Clouds);
        QCOMPARE(frame.led(0), (QVector<int>{33, 33, 33}));
        QCOMPARE(frame.led(1), (QVector<int>{59, 59, 59}));
        QCOMPARE(frame.led(2), (QVector<int>{21, 21, 21}));
        // LED 3 draws after the script has run out and comes to 40 + 1.
        QCOMPARE(frame.led(3), (QVector<int>{41, 41, 41}));
    }

    void drizzleKeepsTheFrame()
    {
        Weather w;
        Frame frame;
        frame.set(6, 1, 2, 3);
        w.random->script = {0, 0, 0, 0};
        w.step(frame, WT_Drizzle);
        QCOMPARE(frame.led(6), (QVector<int>{1, 2, 3}));
        // Three of the four draws are used although no colour changes.
        QCOMPARE(w.random->script.size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestWeatherEffect)
#include "tst_weathereffect.moc"
