/*
 * Checks the start values of the process-wide settings and how PresenceMap, a text of one
 * character for each of 16 boxes, takes writes from two threads and bad indexes. The tests that
 * write use a map of their own, so the shared globals keep their start values.
 */
#include "settings/globals.h"

#include <QtTest>

#include <thread>

class TestProcessState : public QObject
{
    Q_OBJECT

private slots:
    void startValues()
    {
        QCOMPARE(MainSettings::Password, QString("4826"));
        QVERIFY(MainSettings::AutoUpdate);
        QVERIFY(MainSettings::isAutoRun);
        QVERIFY(!MainSettings::OpenPassword);
        for (bool sync : {MainSettings::isSyncVendra, MainSettings::isSyncQ5, MainSettings::isSyncTalvin,
                          MainSettings::isSyncEbonet, MainSettings::isSyncMordal, MainSettings::isSyncMousePad})
            QVERIFY(!sync);
        for (const PresenceMap* map : {&checkControllerStr, &checkHalvoDezuV2, &checkHalvo, &checkHalvoX,
                                       &vykJoinelCountStr})
            QCOMPARE(map->text(), QString(16, '0'));
        QCOMPARE(SelectBoxIndex.load(), 0);
        QCOMPARE(selectedProfileNumber.load(), 1);
        QCOMPARE(effectTimerInterval, 30);
        QCOMPARE(programVersion, QString("1.1.817"));
    }

    void presenceMapWritesFromTwoThreadsKeepEachOther()
    {
        PresenceMap map;
        auto writer = [&map](int first) {
            for (int round = 0; round < 20000; ++round)
                for (int box = first; box < 16; box += 2)
                    map.set(box, (round & 1) ? '0' : '1');
            // The last pass gives a known end state: 1 in the even boxes and 2 in the odd ones.
            // Had one thread's write undone the other's, the text could differ.
            for (int box = first; box < 16; box += 2)
                map.set(box, first ? '2' : '1');
        };
        std::thread a(writer, 0), b(writer, 1);
        a.join();
        b.join();
        QCOMPARE(map.text(), QString("1212121212121212"));
        // Box 1 holds 2 here, so presence is not tied to the character 1.
        QVERIFY(map.isPresent(1));
    }

    void presenceMapIgnoresBoxOutOfRange()
    {
        PresenceMap map;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("out of range"));
        // Valid boxes run from 0 to 15; a write outside them logs a warning and changes nothing.
        map.set(16, '1');
        QCOMPARE(map.at(-1), QChar('0'));
        QCOMPARE(map.text(), QString(16, '0'));
    }
};

QTEST_GUILESS_MAIN(TestProcessState)
#include "tst_processstate.moc"
