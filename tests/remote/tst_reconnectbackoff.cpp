// The wait before a broker link is tried again: doubling up to the cap, and
// back to the base after a link that held or a message.

#include "remote/reconnectbackoff.h"

#include <QtTest>

#include <climits>

class TestReconnectBackoff : public QObject
{
    Q_OBJECT

private slots:
    // A script of events: "f" a link or attempt ended (its wait is taken),
    // "u" a link came up, "m" a message passed, "+N" N ms went by.
    void waits_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("cap");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("waits");
        QTest::newRow("doubles up to the cap") << 100 << 1000 << "f f f f f f" << QList<int>{100, 200, 400, 800, 1000, 1000};
        QTest::newRow("a cap between two steps") << 300 << 1000 << "f f f f" << QList<int>{300, 600, 1000, 1000};
        QTest::newRow("links that end early keep doubling")
            << 100 << 60000 << "f u +50 f u +29999 f" << QList<int>{100, 200, 400};
        QTest::newRow("a link that held starts again at the base")
            << 100 << 60000 << "f f f u +30000 f f" << QList<int>{100, 200, 400, 100, 200};
        QTest::newRow("a held link counts once") << 100 << 60000 << "u +30000 f +60000 f" << QList<int>{100, 200};
        QTest::newRow("a message starts again at the base")
            << 100 << 60000 << "f f f f u m f f" << QList<int>{100, 200, 400, 800, 100, 200};
        QTest::newRow("base below 1 ms") << 0 << -5 << "f f" << QList<int>{1, 1};
        QTest::newRow("cap below the base") << 500 << 100 << "f f" << QList<int>{500, 500};
        QTest::newRow("no overflow near the int range")
            << 1000000000 << INT_MAX << "f f f f" << QList<int>{1000000000, 2000000000, INT_MAX, INT_MAX};
    }

    void waits()
    {
        QFETCH(int, base);
        QFETCH(int, cap);
        QFETCH(QString, script);
        QFETCH(QList<int>, waits);
        ReconnectBackoff backoff(base, cap, 30000);
        qint64 now = 1000;
        QList<int> taken;
        for (const QString& event : script.split(' ')) {
            if (event == "f")
                taken << backoff.nextDelay(now);
            else if (event == "u")
                backoff.linkUp(now);
            else if (event == "m")
                backoff.reset();
            else
                now += event.mid(1).toLongLong();
        }
        QCOMPARE(taken, waits);
    }
};

QTEST_GUILESS_MAIN(TestReconnectBackoff)
#include "tst_reconnectbackoff.moc"
