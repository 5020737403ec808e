#include "devices/firstgen/halvoinbox.h"

#include <QtTest>

#include <atomic>
#include <string>
#include <thread>

class TestHalvoInbox : public QObject
{
    Q_OBJECT

private slots:
    // A repeated key keeps only its newest request, which goes to the end:
    // a selection asked between two colours ends under the second colour.
    void newestPerKeyAtTheEnd()
    {
        HalvoInbox inbox;
        std::string state;
        const auto set = [&state](std::string what) { return [&state, what] { state += what + ' '; }; };
        inbox.put(1, set("red"));
        inbox.put(2, set("select"));
        inbox.put(1, set("blue"));
        inbox.put(3, set("level"));
        QCOMPARE(inbox.size(), 3);
        QVERIFY(inbox.contains(1) && !inbox.contains(4));
        for (const HalvoInbox::Request& r : inbox.takeAll())
            r();
        QCOMPARE(state, std::string("select blue level "));
        QCOMPARE(inbox.size(), 0);
        QVERIFY(inbox.takeAll().empty());

        // A copy reads what the requests before it leave: those stay, and a
        // later one of their keys waits on its own.
        state.clear();
        inbox.put(1, set("red"));
        inbox.putReader(5, set("copy"));
        inbox.put(1, set("blue"));
        inbox.putReader(5, set("copy"));
        inbox.put(1, set("green"));
        inbox.put(1, set("white"));
        for (const HalvoInbox::Request& r : inbox.takeAll())
            r();
        QCOMPARE(state, std::string("red copy blue copy white "));
    }

    // However often its keys come back it holds one request per key, and a
    // new key beyond its capacity is refused.
    void bounded()
    {
        HalvoInbox inbox;
        for (int i = 0; i < 100000; ++i)
            QVERIFY(inbox.put(i % 7, [] {}));
        QCOMPARE(inbox.size(), 7);
        for (int key = 7; key < HalvoInbox::Capacity; ++key)
            QVERIFY(inbox.put(key, [] {}));
        QVERIFY(!inbox.put(HalvoInbox::Capacity, [] {}));
        QVERIFY(inbox.put(3, [] {}));
        QCOMPARE(inbox.size(), HalvoInbox::Capacity);
    }

    // Threads that put while another takes: each key ends on the last value
    // its thread put, none is lost.
    void newestWinsAcrossThreads()
    {
        HalvoInbox inbox;
        constexpr int Keys = 8;
        constexpr int Rounds = 20000;
        int state[2][Keys] = {};
        std::atomic<int> done{0};
        const auto writer = [&](int side) {
            for (int value = 1; value <= Rounds; ++value) {
                const int key = value % Keys;
                inbox.put(side * Keys + key, [&state, side, key, value] { state[side][key] = value; });
            }
            ++done;
        };
        std::thread a(writer, 0);
        std::thread b(writer, 1);
        while (done < 2 || inbox.size() > 0)
            for (const HalvoInbox::Request& r : inbox.takeAll())
                r();
        a.join();
        b.join();
        for (int side = 0; side < 2; ++side)
            for (int key = 0; key < Keys; ++key)
                QCOMPARE(state[side][key], Rounds - (Rounds - key) % Keys);
    }
};

QTEST_GUILESS_MAIN(TestHalvoInbox)
#include "tst_halvoinbox.moc"
