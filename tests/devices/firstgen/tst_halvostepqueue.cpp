#include "devices/firstgen/halvostepqueue.h"

#include <QtTest>

#include <string>

class TestHalvoStepQueue : public QObject
{
    Q_OBJECT

private slots:
    // Requests first, in order; a waiting key takes no second step (or, to
    // replace, the newer goes to the end); a step with more to do stays
    // first in its lane, behind any request that comes meanwhile.
    void orderAndMerging()
    {
        using Lane = HalvoStepQueue::Lane;
        HalvoStepQueue q;
        std::string ran;
        const auto step = [&ran](char c) {
            return [&ran, c] {
                ran += c;
                return false;
            };
        };
        int passLeft = 2;
        q.push(Lane::Background, 1, [&] {
            ran += 'p';
            return --passLeft > 0;
        });
        q.push(Lane::Background, 2, step('m'));
        q.push(Lane::Request, 3, step('a'));
        q.push(Lane::Request, 4, step('b'));
        q.push(Lane::Request, 3, step('x'));                                     // merged into 'a'
        q.push(Lane::Request, 5, step('s'));
        q.push(Lane::Request, 4, step('B'), HalvoStepQueue::Merge::Replace);    // 'b' goes, 'B' at the end
        q.push(Lane::Background, 1, step('y'));                                  // the pass waits already
        QCOMPARE(q.size(), 5);

        QVERIFY(q.runNext());   // a
        QVERIFY(q.runNext());   // s
        QVERIFY(q.runNext());   // B
        QVERIFY(q.runNext());   // p, more to do
        q.push(Lane::Request, 6, step('r'));
        while (q.runNext()) {
        }
        QCOMPARE(ran, std::string("asBprpm"));
        QVERIFY(q.empty());
        QVERIFY(!q.runNext());
    }

    // However often its keys come back, the list holds one step per key,
    // and beyond its capacity it refuses.
    void bounded()
    {
        HalvoStepQueue q;
        for (int i = 0; i < 100000; ++i)
            QVERIFY(q.push(HalvoStepQueue::Lane::Request, i % 7, [] { return false; }));
        QCOMPARE(q.size(), 7);
        for (int key = 7; key < HalvoStepQueue::Capacity; ++key)
            QVERIFY(q.push(HalvoStepQueue::Lane::Background, key, [] { return false; }));
        QVERIFY(!q.push(HalvoStepQueue::Lane::Request, HalvoStepQueue::Capacity, [] { return false; }));
        QCOMPARE(q.size(), HalvoStepQueue::Capacity);
    }
};

QTEST_GUILESS_MAIN(TestHalvoStepQueue)
#include "tst_halvostepqueue.moc"
