#include "devices/firstgen/halvovieworder.h"

#include <QtTest>

class TestHalvoViewOrder : public QObject
{
    Q_OBJECT

private slots:
    // A press on a fan whose older state is still on its way: that state is
    // not shown, nor one the service sends before it takes the press; the
    // state that carries the press is, and the older one arriving after it
    // is not. Other fans and boxes are not held back.
    void newestStateOfTheLastRequest()
    {
        HalvoViewOrder order;
        HalvoFanView full;
        full.brightness = 1.0f;
        HalvoFanView dimmed = full;
        dimmed.brightness = 0.9f;
        QVERIFY(order.current(0, 1, dimmed));   // nothing sent yet

        order.sent(0, 1, full);
        QVERIFY(order.current(0, 1, full));
        const std::uint64_t press = order.ask(0, 1);
        QVERIFY(!order.current(0, 1, full));
        order.sent(0, 1, full);                  // a view request taken before the press
        QVERIFY(!order.current(0, 1, full));
        QVERIFY(order.current(0, 2, full) && order.current(1, 1, full));

        order.applied(0, 1, press);
        order.sent(0, 1, dimmed);
        QVERIFY(order.current(0, 1, dimmed));
        QVERIFY(!order.current(0, 1, full));

        // A request that never took effect is covered by the next one.
        order.ask(0, 1);
        const std::uint64_t next = order.ask(0, 1);
        order.applied(0, 1, next);
        order.sent(0, 1, full);
        QVERIFY(order.current(0, 1, full));
        QVERIFY(order.current(16, 0, full) && order.current(0, 3, full));
    }
};

QTEST_GUILESS_MAIN(TestHalvoViewOrder)
#include "tst_halvovieworder.moc"
