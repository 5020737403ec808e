// What a fan-speed report does: the alarm, the per-fan warning, the speed and
// the box warning, per family; and where the alert panel goes.

#include "app/fanalarm.h"

#include <QtTest>

using FanAlarm::Family;

// QTest keeps table cells as QVariant, so addColumn and QFETCH need the enum known to the
// meta-type system. The macro has to stand at global scope, outside the class.
Q_DECLARE_METATYPE(FanAlarm::Family)

class TestFanAlarm : public QObject
{
    Q_OBJECT

private slots:
    // Each row streams its values in the order of the addColumn calls; QTest matches them by
    // position and type, so a new column means a new value at the same place in every row.
    void decide_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("fan");
        QTest::addColumn<int>("rpm");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<bool>("monitored");
        // Expected, as letters: A alarm, F per-fan call, W its warning on,
        // S speed shown, B box warning set; "-" for nothing, "x" ignored.
        QTest::addColumn<QString>("effects");
        const Family z = Family::Zora;
        const Family t = Family::Ternal;
        // The selected box is 2.
        QTest::newRow("Zora fan stops") << z << 2 << 1 << 0 << 0 << false << true << "AFWSB";
        // A speed of -1 counts as stopped, just like 0. Type 7 warns in this family, while the
        // Ternal row with type 7 only shows its speed.
        QTest::newRow("Sorn Zora fan stops") << z << 2 << 4 << -1 << 7 << false << true << "AFWSB";
        // An earlier warning suppresses just the alarm; the per-fan call is repeated with its
        // warning on.
        QTest::newRow("already warned") << z << 2 << 1 << 0 << 0 << true << true << "FWSB";
        // Without monitoring the per-fan call is still made, but with its warning off: F without
        // W.
        QTest::newRow("not watched") << z << 2 << 1 << 0 << 0 << false << false << "FSB";
        QTest::newRow("pump type 3 stops") << z << 2 << 1 << 0 << 3 << false << true << "FS";
        // F and B also appear at 1200 rpm, so only A and W tell a stopped fan from a turning one.
        QTest::newRow("turning fan") << z << 2 << 1 << 1200 << 0 << false << true << "FSB";
        // Box 5 is not the selected box 2, so what belongs to the visible page (F, W, S) drops
        // out, while the alarm and the box warning remain.
        QTest::newRow("other box") << z << 5 << 1 << 0 << 0 << false << true << "AB";
        QTest::newRow("other box, pump") << z << 5 << 1 << 0 << 3 << false << true << "-";
        // No Ternal row expects F or W: this family makes no per-fan call.
        QTest::newRow("Ternal fan stops") << t << 2 << 1 << 0 << 0 << false << true << "ASB";
        QTest::newRow("Ternal Pelk stops") << t << 2 << 0 << 0 << 1 << false << true << "ASB";
        QTest::newRow("Ternal type 7 stops") << t << 2 << 0 << 0 << 7 << false << true << "S";
        // Valid boxes are 0 to 15 and valid fans 0 to 4. The four "x" rows lie one step outside
        // each limit, and the last row is the highest pair still accepted.
        QTest::newRow("box 16") << z << 16 << 0 << 0 << 0 << false << true << "x";
        QTest::newRow("box -1") << t << -1 << 0 << 0 << 0 << false << true << "x";
        QTest::newRow("fan 5") << z << 2 << 5 << 0 << 0 << false << true << "x";
        QTest::newRow("fan -1") << t << 2 << -1 << 0 << 0 << false << true << "x";
        QTest::newRow("box 15, fan 4") << z << 15 << 4 << 0 << 0 << false << true << "AB";
    }

    // Rebuilds the letter string from the decision. The letters are appended in the fixed order A,
    // F, W, S, B, so the expected strings must use that order too.
    void decide()
    {
        QFETCH(Family, family);
        QFETCH(int, box);
        QFETCH(int, fan);
        QFETCH(int, rpm);
        QFETCH(int, type);
        QFETCH(bool, warned);
        QFETCH(bool, monitored);
        QFETCH(QString, effects);
        const FanAlarm::Decision d = FanAlarm::decide(family, {box, fan, rpm, type, warned, monitored, true}, 2);
        QString got;
        if (!d.accepted) {
            got = QStringLiteral("x");
        } else {
            if (d.raiseAlarm)
                got += QLatin1Char('A');
            if (d.setFanWarning)
                got += QLatin1Char('F');
            // W depends on F: a warning value without the call that delivers it would have no
            // effect and is not reported.
            if (d.fanWarning && d.setFanWarning)
                got += QLatin1Char('W');
            if (d.showSpeed)
                got += QLatin1Char('S');
            if (d.setBoxWarning)
                got += QLatin1Char('B');
            // Keeps an accepted report without effects ("-") apart from a rejected one ("x").
            if (got.isEmpty())
                got = QStringLiteral("-");
        }
        QCOMPARE(got, effects);
    }

    void panelPosition_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QPoint>("at");
        // The hidden rows fit width - 448 and height - 298: 1920 gives 1472 and 1080 gives 782.
        // The shown rows fit (width - 428) / 2 and (height - 248) / 2, giving 746 and 416.
        QTest::newRow("hidden, full HD") << QSize(1920, 1080) << false << QPoint(1472, 782);
        QTest::newRow("shown, full HD") << QSize(1920, 1080) << true << QPoint(746, 416);
        // Halves are cut toward zero.
        QTest::newRow("shown, odd size") << QSize(1365, 767) << true << QPoint(468, 259);
        // The position is not clamped to the screen: 400 - 448 is -48.
        QTest::newRow("hidden, tiny screen") << QSize(400, 200) << false << QPoint(-48, -98);
    }

    void panelPosition()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, shown);
        QFETCH(QPoint, at);
        QCOMPARE(FanAlarm::panelPosition(screen, shown), at);
    }
};

QTEST_GUILESS_MAIN(TestFanAlarm)
#include "tst_fanalarm.moc"
