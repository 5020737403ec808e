#include "devices/zora/dutypolicy.h"
#include "devices/zora/zorarequestqueue.h"
#include "settings/temperaturecurve.h"

#include <QtTest>

#include <climits>

class TestDutyPolicy : public QObject
{
    Q_OBJECT

private slots:
    // Stored and remote values of any size give a duty in range, without
    // signed overflow on the way.
    void dutiesStayInRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("byNumber");
        QTest::addColumn<int>("byLevel");
        QTest::addColumn<int>("vykByNumber");
        QTest::newRow("INT_MIN") << INT_MIN << 30 << 50 << 0;
        QTest::newRow("-5") << -5 << 30 << 50 << 0;
        QTest::newRow("0") << 0 << 30 << 50 << 0;
        QTest::newRow("3") << 3 << 51 << 80 << 30;
        QTest::newRow("7") << 7 << 79 << 100 << 70;
        QTest::newRow("100") << 100 << 100 << 100 << 100;
        QTest::newRow("INT_MAX") << INT_MAX << 100 << 100 << 100;
    }
    void dutiesStayInRange()
    {
        QFETCH(int, value);
        QFETCH(int, byNumber);
        QFETCH(int, byLevel);
        QFETCH(int, vykByNumber);
        QCOMPARE(DutyPolicy::dutyOfSpeedNumber(value), byNumber);
        QCOMPARE(DutyPolicy::dutyOfSpeedLevel(value), byLevel);
        QCOMPARE(DutyPolicy::vykDutyOfSpeedNumber(value), vykByNumber);
        QCOMPARE(DutyPolicy::zoraTemperatureDuty(INT_MAX, value), byLevel);
        QCOMPARE(DutyPolicy::zoraTemperatureDuty(INT_MIN, value), DutyPolicy::MinimumDuty);
    }

    // The one temperature curve of the Zora, Vyk, Ternal and first-generation
    // fans, capped by the speed level.
    void temperatureDuty_data()
    {
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("capped");
        QTest::newRow("cool") << 41 << 5 << 30;
        QTest::newRow("first step") << 42 << 5 << 40;
        QTest::newRow("47 degrees") << 47 << 5 << 50;
        QTest::newRow("59 at level 2") << 59 << 2 << 70;
        QTest::newRow("59 at level 5") << 59 << 5 << 90;
        QTest::newRow("hot, capped by level 1") << 60 << 1 << 60;
        QTest::newRow("hot") << 60 << 5 << 100;
        QTest::newRow("95") << 95 << 5 << 100;
        QTest::newRow("level 0 caps") << 75 << 0 << 50;
        QTest::newRow("50 at level 3") << 50 << 3 << 60;
        QTest::newRow("70 at level 3") << 70 << 3 << 80;
        QTest::newRow("negative level caps as level 0") << 70 << -9 << 50;
        QTest::newRow("level past 5 caps as 5") << 70 << 40 << 100;
        QTest::newRow("INT_MIN degrees") << INT_MIN << 5 << 30;
        QTest::newRow("INT_MAX degrees") << INT_MAX << INT_MAX << 100;
    }
    void temperatureDuty()
    {
        QFETCH(int, temperature);
        QFETCH(int, level);
        QFETCH(int, capped);
        QCOMPARE(TemperatureCurve::cappedDuty(temperature, level), capped);
        QCOMPARE(DutyPolicy::zoraTemperatureDuty(temperature, level), capped);
        QCOMPARE(DutyPolicy::vykTemperatureDuty(temperature, level), capped);
    }

    void alarmRules_data()
    {
        QTest::addColumn<int>("boxType");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("fanType");
        QTest::addColumn<bool>("alarm");
        QTest::newRow("Zora port 0 fan stopped") << int(BoxTypeDezu) << 0 << int(DFT_HalvoZora) << true;
        QTest::newRow("Zora port 0 Sorn fan") << int(BoxTypeDezu) << 0 << int(DFT_SornZora) << false;
        QTest::newRow("Vyk port 0 Sorn fan") << int(BoxTypeVyk) << 0 << int(DFT_SornZora) << true;
        QTest::newRow("port 3 fan stopped") << int(BoxTypeVyk) << 3 << int(DFT_HalvoZora) << true;
        QTest::newRow("port 3 not a fan") << int(BoxTypeDezu) << 3 << int(DFT_KV440Zora) << false;
    }
    void alarmRules()
    {
        QFETCH(int, boxType);
        QFETCH(int, port);
        QFETCH(int, fanType);
        QFETCH(bool, alarm);
        HalvoDezuBox b;
        b.boxType = boxType;
        b.rainbowFan[port].fanType = fanType;
        b.rainbowFan[port].warned = true;
        QCOMPARE(DutyPolicy::boxInAlarm(b), alarm);
        b.rainbowFan[port].monitor = false;   // an unwatched port never alarms
        QCOMPARE(DutyPolicy::boxInAlarm(b), false);
    }

    // One request per key (slot and port): the newest setting replaces the
    // waiting one and goes to the end, a repeated query keeps the waiting
    // one's place; the rest keep their order.
    void queueKeepsTheNewestOfEachKeyAndTheOrder()
    {
        ZoraRequestQueue q;
        const auto frame = [](int port, int red) {
            ZoraRequest r{ZoraRequest::Frame, port};
            r.frame.red.fill(red);
            return r;
        };
        QVERIFY(q.push(frame(1, 10)));
        QVERIFY(q.push(ZoraRequest{ZoraRequest::Duty, 1, 40}));
        QVERIFY(q.push(ZoraRequest{ZoraRequest::SpeedQuery, 1}));
        QVERIFY(q.push(frame(2, 20)));
        QVERIFY(q.push(ZoraRequest{ZoraRequest::TurnOff, 1}));    // port 1 goes dark: its frame gives way
        QVERIFY(q.push(ZoraRequest{ZoraRequest::OwnSpeed, 1}));   // its duty gives way to the fixed speed
        QVERIFY(q.push(ZoraRequest{ZoraRequest::Duty, 1, 50}));   // and that to the newer duty
        QVERIFY(q.push(frame(1, 11)));                             // and the dark frame to the colours
        QVERIFY(q.push(ZoraRequest{ZoraRequest::SpeedQuery, 1}));  // asked already
        QVERIFY(!q.push(ZoraRequest{ZoraRequest::Duty, 5, 50}));   // no port 5
        QCOMPARE(int(q.size()), 4);

        QList<QVariantList> taken;
        ZoraRequest r;
        while (q.take(r))
            taken << QVariantList({int(r.kind), r.port, r.value, r.frame.red[0]});
        QCOMPARE(taken, QList<QVariantList>({{int(ZoraRequest::SpeedQuery), 1, 0, 0},
                                             {int(ZoraRequest::Frame), 2, 0, 20},
                                             {int(ZoraRequest::Duty), 1, 50, 0},
                                             {int(ZoraRequest::Frame), 1, 0, 11}}));
    }

    // However many requests wait, every key holds one, and the newest of
    // each is what the worker takes.
    void queueIsBoundedByItsKeys()
    {
        ZoraRequestQueue q;
        const ZoraRequest::Kind kinds[] = {ZoraRequest::Frame,      ZoraRequest::OwnFrame, ZoraRequest::TurnOff,
                                           ZoraRequest::Duty,       ZoraRequest::OwnSpeed, ZoraRequest::SpeedQuery,
                                           ZoraRequest::Firmware};
        for (int i = 0; i < 1000; ++i) {
            ZoraRequest r{kinds[i % 7], (i / 7) % DezuPortCount, i};
            QVERIFY(q.push(r));
            QVERIFY(q.size() <= ZoraRequestQueue::Capacity);
        }
        QCOMPARE(q.size(), ZoraRequestQueue::Capacity);
        QMap<QPair<int, int>, int> newest;
        ZoraRequest r;
        while (q.take(r))
            newest.insert({int(r.slot()), r.port}, r.value);
        QCOMPARE(newest.size(), int(ZoraRequestQueue::Capacity));
        // The last duty or fixed speed of port 2, the last frame of port 0.
        QCOMPARE(newest.value({int(ZoraRequest::FanSlot), 2}), 998);
        QCOMPARE(newest.value({int(ZoraRequest::LedSlot), 0}), 982);
    }
};

QTEST_GUILESS_MAIN(TestDutyPolicy)
#include "tst_dutypolicy.moc"
