// One smoothing step of the sound level, at the edges of its rules: where a
// rise starts halfway and where it jumps, how the half step truncates, and
// where a fall jumps.

#include "inputs/soundlevel.h"

#include <QtTest>

class TestSoundLevel : public QObject
{
    Q_OBJECT

private slots:
    void step_data()
    {
        QTest::addColumn<int>("smoothed");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("next");
        QTest::newRow("rise from 1 goes halfway") << 1 << 60 << 30;
        QTest::newRow("rise from 1 by one stays") << 1 << 2 << 1;
        QTest::newRow("rise of an odd distance truncates") << 3 << 8 << 5;
        QTest::newRow("rise from 99 to 100 stays") << 99 << 100 << 99;
        QTest::newRow("rise from 0 jumps") << 0 << 7 << 7;
        QTest::newRow("rise from a failed read jumps") << -1 << 50 << 50;
        QTest::newRow("level kept") << 40 << 40 << 40;
        QTest::newRow("fall from 100 goes halfway") << 100 << 1 << 50;
        QTest::newRow("fall to a failed read") << 9 << -1 << 4;
        QTest::newRow("fall from above 100 jumps") << 101 << 30 << 30;
    }

    void step()
    {
        QFETCH(int, smoothed);
        QFETCH(int, target);
        QFETCH(int, next);
        QCOMPARE(SoundLevel::smooth(smoothed, target), next);
    }
};

QTEST_GUILESS_MAIN(TestSoundLevel)
#include "tst_soundlevel.moc"
