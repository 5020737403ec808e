// The sync scheduler: three status answers in; the chase and twinkle lists,
// the background request and the windows each owner gets per step out.

#include "peripherals/syncdeviceclass.h"

#include "settings/globals.h"

#include <QtTest>

#include <functional>

namespace {

using List = SyncDevOrderList;

// A whole fan port: ledIndex -1 stands for all its LEDs. The chase list is expected to split it
// into one element per LED, while the twinkle list keeps it as it is.
SyncDevOrderStruct zora(int box, int port, int fanType, int mode)
{
    SyncDevOrderStruct e;
    e.deviceType = 0;
    e.subType = 0;
    e.fanType = fanType;
    e.boxIndex = box;
    e.fanIndex = port;
    e.ledIndex = -1;
    e.lightMode[0] = e.lightMode[1] = e.lightMode[2] = mode;
    e.on = 1;
    return e;
}

// A fan with a mode of its own for each of three rings, so that one ring can chase or twinkle
// while another does neither.
SyncDevOrderStruct ternal(int box, int fan, int fanType, int m0, int m1, int m2)
{
    SyncDevOrderStruct e = zora(box, fan, fanType, m0);
    e.subType = 1;
    e.lightMode[1] = m1;
    e.lightMode[2] = m2;
    return e;
}

// As the peripheral driver answers: {type, sub, -1, ..., -1, 1}.
SyncDevOrderStruct peripheral(int type, int sub = -1)
{
    SyncDevOrderStruct e;
    e.deviceType = type;
    e.subType = sub;
    e.fanType = e.boxIndex = e.fanIndex = e.ledIndex = -1;
    e.lightMode[0] = e.lightMode[1] = e.lightMode[2] = -1;
    e.on = 1;
    return e;
}

// The two mice share type 4 and differ in subtype alone. All six start with modes of -1, so a mode
// found on their copies later must have come from the scheduler.
const SyncDevOrderStruct psu = peripheral(1), kb = peripheral(2), hs = peripheral(3), ebonet = peripheral(4, 1),
                         mordal = peripheral(4, 0), pad = peripheral(5);

// Short form of an element, so that whole windows compare as one string: Z0/0:3- is box 0, port 0,
// LED 3, switched off. A type beyond the list of names prints as an empty name, because value()
// falls back to a default instead of failing.
QString text(const SyncDevOrderStruct& e)
{
    QString s;
    if (e.deviceType == 0)
        s = QStringLiteral("%1%2/%3").arg(e.subType == 0 ? 'Z' : 'T').arg(e.boxIndex).arg(e.fanIndex);
    else
        s = QStringList{"?", "psu", "kb", "hs", e.subType == 1 ? "ebonet" : "mordal", "pad"}.value(e.deviceType);
    s += QLatin1Char(':') + QString::number(e.ledIndex);
    if (e.on == 0)
        s += QLatin1Char('-');
    return s;
}

QString text(const List& list)
{
    QStringList parts;
    for (const SyncDevOrderStruct& e : list)
        parts << text(e);
    return parts.join(QLatin1Char(' '));
}

// The scheduler with three producers that answer from fixed lists, and a
// record of everything it sends, in order.
struct Bench
{
    SyncDeviceClass scheduler;
    List zoraAnswer, ternalAnswer, otherAnswer;
    // Cleared to keep the Ternal producer silent, which is not the same as an empty answer:
    // silence leaves the collection incomplete.
    bool ternalAnswers = true;
    QStringList sent;

    Bench()
    {
        // Everything lives in one thread, so these connections are direct and run in the order
        // they are made: Zora, Ternal, other. The answers are therefore in by the time the signal
        // returns, and the tests can read the lists right after a request without an event loop.
        QObject::connect(&scheduler, &SyncDeviceClass::getAllDeviceStatus, &scheduler,
                         [this] { scheduler.getHalvoDezuStatus(zoraAnswer); });
        QObject::connect(&scheduler, &SyncDeviceClass::getAllDeviceStatus, &scheduler, [this] {
            if (ternalAnswers)
                scheduler.getHalvoTernalStatus(ternalAnswer);
        });
        QObject::connect(&scheduler, &SyncDeviceClass::getAllDeviceStatus, &scheduler,
                         [this] { scheduler.getOtherDeviceStatus(otherAnswer); });
        // Makes a slot that puts the receiver's letter in front of the window. All three receivers
        // write to the same list, so the order between them is recorded as well as the content.
        const auto record = [this](char owner) {
            return [this, owner](List w) { sent << QStringLiteral("%1[%2]").arg(owner).arg(text(w)); };
        };
        QObject::connect(&scheduler, &SyncDeviceClass::sendSyncListToHalvoDezu, &scheduler, record('Z'));
        QObject::connect(&scheduler, &SyncDeviceClass::sendSyncListToHalvoTernal, &scheduler, record('T'));
        QObject::connect(&scheduler, &SyncDeviceClass::sendSyncListToOtherDevice, &scheduler, record('O'));
        // These two words contain no bracket, which is how schedule() tells a background request
        // from a window.
        QObject::connect(&scheduler, &SyncDeviceClass::allLightSwitch, &scheduler,
                         [this](bool dark) { sent << (dark ? "dark" : "rainbow"); });
    }

    // One timer step; what it sent.
    QString step()
    {
        // Drops the background request and the windows of earlier steps, so that the result
        // belongs to this step alone.
        sent.clear();
        // The step is called by name, so sendSyncOrder must stay known to the meta-object system.
        // The direct connection makes it finish before sent is read.
        QMetaObject::invokeMethod(&scheduler, "sendSyncOrder", Qt::DirectConnection);
        return sent.join(QLatin1Char(' '));
    }
};

} // namespace

class TestSyncDeviceClass : public QObject
{
    Q_OBJECT

private slots:
    // The selected box is a global that outlives each Bench; without this a row that selects box 3
    // would carry over into the next test.
    void init() { SelectBoxIndex = 0; }

    void schedule_data()
    {
        QTest::addColumn<List>("zoraAnswer");
        QTest::addColumn<List>("ternalAnswer");
        QTest::addColumn<List>("otherAnswer");
        QTest::addColumn<int>("selectedBox");
        QTest::addColumn<int>("chaseSize");
        QTest::addColumn<int>("twinkleSize");
        // What the collection sends (the background request), then each step.
        QTest::addColumn<QStringList>("expected");

        // A chase window holds four elements: the head, two lit ones behind it and a fourth
        // switched off. Positions wrap at the end of the list, so with six LEDs the head at 0 is
        // followed by 5, 4 and 3, and the next step gives 1, 0, 5 and 4.
        QTest::newRow("six-LED Zora port in Shooting Star")
            << List{zora(0, 0, 1, 17)} << List{} << List{} << 0 << 6 << 0
            << QStringList{"dark", "Z[Z0/0:0 Z0/0:5 Z0/0:4 Z0/0:3-]", "Z[Z0/0:1 Z0/0:0 Z0/0:5 Z0/0:4-]"};
        // Mode 18 asks for the rainbow as background, where 17 and 21 ask for dark.
        QTest::newRow("nine-LED Zora port")
            << List{zora(0, 0, 7, 18)} << List{} << List{} << 0 << 9 << 0
            << QStringList{"rainbow", "Z[Z0/0:0 Z0/0:8 Z0/0:7 Z0/0:6-]"};
        QTest::newRow("Ternal fan type 0: rings of 12, 12 and 6")
            << List{} << List{ternal(0, 0, 0, 17, 17, 17)} << List{} << 0 << 30 << 0
            << QStringList{"dark", "T[T0/0:0 T0/0:29 T0/0:28 T0/0:27-]"};
        // Thirty elements as in the row above, yet the LED numbers reach 35. Each ring keeps
        // twelve numbers even when it has six LEDs, so ledIndex is not the position in the list.
        QTest::newRow("Ternal fan type 1: ring 2 still twelve")
            << List{} << List{ternal(0, 0, 1, 17, 17, 17)} << List{} << 0 << 30 << 0
            << QStringList{"dark", "T[T0/0:0 T0/0:35 T0/0:34 T0/0:33-]", "T[T0/0:1 T0/0:0 T0/0:35 T0/0:34-]"};
        QTest::newRow("Ternal fan type 2: twelve per ring")
            << List{} << List{ternal(3, 0, 2, 18, 18, 18)} << List{} << 3 << 36 << 0
            << QStringList{"rainbow", "T[T3/0:0 T3/0:35 T3/0:34 T3/0:33-]"};
        // Ring 1 has mode 3 and is left out, which leaves three elements. Each step lights the
        // next element and darkens the one before it, so the first step darkens the last in the
        // list. A window goes whole to each owner it names: the third step names no Zora element,
        // so Zora gets nothing.
        QTest::newRow("twinkle: Zora port whole, Ternal rings from 0 and 24")
            << List{zora(0, 0, 0, 21)} << List{ternal(1, 0, 0, 21, 3, 21)} << List{} << 0 << 0 << 3
            << QStringList{"dark", "Z[Z0/0:-1 T1/0:24-] T[Z0/0:-1 T1/0:24-]",
                           "Z[T1/0:0 Z0/0:-1-] T[T1/0:0 Z0/0:-1-]", "T[T1/0:24 T1/0:0-]"};
        // 12 + psu 12 + kb 12 + headset 1 + Ebonet 8 + Mordal 10 + pad 9.
        QTest::newRow("peripherals join the chase of the selected box")
            << List{zora(0, 0, 0, 17), zora(0, 1, 0, 21)} << List{} << List{psu, kb, hs, ebonet, mordal, pad} << 0
            << 64 << 1
            << QStringList{"dark", "Z[Z0/0:0 pad:8 pad:7 pad:6-] O[Z0/0:0 pad:8 pad:7 pad:6-] Z[Z0/1:-1]",
                           "Z[Z0/0:1 Z0/0:0 pad:8 pad:7-] O[Z0/0:1 Z0/0:0 pad:8 pad:7-] Z[Z0/1:-1-]"};
        // A twinkling peripheral stays one element with LED -1, so the Mordal mouse counts once
        // here, although it adds ten elements to a chase.
        QTest::newRow("peripherals twinkle whole")
            << List{zora(0, 0, 0, 21)} << List{} << List{hs, mordal} << 0 << 0 << 3
            << QStringList{"dark", "Z[Z0/0:-1 mordal:-1-] O[Z0/0:-1 mordal:-1-]",
                           "Z[hs:-1 Z0/0:-1-] O[hs:-1 Z0/0:-1-]", "O[mordal:-1 hs:-1-]"};
        // Mode 3 is neither chase nor twinkle, so the selected box 0 requests no background and
        // the power supply joins no list. Box 1 still gives its six chase elements.
        QTest::newRow("other mode: no background, other boxes still play")
            << List{zora(0, 0, 0, 3), zora(1, 0, 1, 17)} << List{} << List{psu} << 0 << 6 << 0
            << QStringList{"Z[Z1/0:0 Z1/0:5 Z1/0:4 Z1/0:3-]"};
        // Box 2 answers with 17 from Zora and 21 from Ternal. The background is dark for both
        // modes, so it is the headset that shows which one won: it lands in the twinkle list,
        // making two elements there, and the chase stays at six.
        QTest::newRow("Ternal answer decides the mode of a shared box")
            << List{zora(2, 0, 1, 17)} << List{ternal(2, 0, 0, 21, 0, 0)} << List{hs} << 2 << 6 << 2
            << QStringList{"dark", "Z[Z2/0:0 Z2/0:5 Z2/0:4 Z2/0:3-] T[T2/0:0 hs:-1-] O[T2/0:0 hs:-1-]"};
    }

    void schedule()
    {
        QFETCH(List, zoraAnswer);
        QFETCH(List, ternalAnswer);
        QFETCH(List, otherAnswer);
        QFETCH(int, selectedBox);
        QFETCH(int, chaseSize);
        QFETCH(int, twinkleSize);
        QFETCH(QStringList, expected);

        // Set before the request, because the background and the peripherals' mode are worked out
        // from the selected box during the collection.
        SelectBoxIndex = selectedBox;
        Bench b;
        b.zoraAnswer = zoraAnswer;
        b.ternalAnswer = ternalAnswer;
        b.otherAnswer = otherAnswer;
        b.scheduler.requestAllDeviceStatus();
        QCOMPARE(b.scheduler.schedule().statusList().size(),
                 zoraAnswer.size() + ternalAnswer.size() + otherAnswer.size());
        QCOMPARE(b.scheduler.schedule().chaseList().size(), chaseSize);
        QCOMPARE(b.scheduler.schedule().twinkleList().size(), twinkleSize);
        QCOMPARE(b.scheduler.isPlaying(), chaseSize + twinkleSize > 0);

        QStringList got;
        // The background request is sent during the collection, so it is taken from sent before
        // the first step() clears it. Rows that begin with a window leave got empty, and the loop
        // then fills entry 0 with the first step.
        if (!expected.isEmpty() && !expected.first().contains('['))
            got << b.sent.join(' ');
        for (int i = got.size(); i < expected.size(); ++i)
            got << b.step();
        QCOMPARE(got, expected);
    }

    // Copies of a peripheral carry the current mode; a headset chases as one
    // element whose LED stays -1.
    void peripheralCopiesCarryTheMode()
    {
        Bench b;
        b.zoraAnswer = {zora(0, 0, 0, 18)};
        b.otherAnswer = {hs, ebonet};
        b.scheduler.requestAllDeviceStatus();
        const List chase = b.scheduler.schedule().chaseList();
        // Twelve Zora LEDs, one headset element and eight Ebonet LEDs, in the order of the
        // answers. The peripherals therefore start at index 12.
        QCOMPARE(chase.size(), 12 + 1 + 8);
        QCOMPARE(text(chase.at(12)), QStringLiteral("hs:-1"));
        QCOMPARE(text(chase.last()), QStringLiteral("ebonet:7"));
        for (int i = 12; i < chase.size(); ++i)
            QCOMPARE(QList<int>({chase[i].lightMode[0], chase[i].lightMode[1], chase[i].lightMode[2]}),
                     QList<int>({18, 18, 18}));
    }

    // A chase of three: the dark fourth names the head's LED, which comes
    // first, so the owner paints it lit.
    void chaseOfThreeAndOfOne()
    {
        Bench b;
        b.zoraAnswer = {zora(0, 0, 0, 17)};
        b.scheduler.requestAllDeviceStatus();
        // The selected box leaves the answers: the mode stays Shooting Star.
        b.zoraAnswer = {};
        // A headset is a single element, so three copies give a chase of exactly three. The
        // positions behind a head at 0 are then 2, 1 and 0 again.
        b.otherAnswer = {hs, hs, hs};
        b.scheduler.requestAllDeviceStatus();
        QCOMPARE(b.scheduler.schedule().currentMode(), 17);
        QCOMPARE(b.step(), QStringLiteral("O[hs:-1 hs:-1 hs:-1 hs:-1-]"));
        b.otherAnswer = {hs};
        b.scheduler.requestAllDeviceStatus();
        QCOMPARE(b.step(), QStringLiteral("O[hs:-1 hs:-1 hs:-1 hs:-1-]"));
        // In a list of one, every position of the window and the index after the step wrap to 0.
        QCOMPARE(b.scheduler.schedule().chaseIndex(), 0);
    }

    // A lone twinkle element blinks, and its phase survives a new request.
    void loneTwinkleBlinksAcrossRequests()
    {
        Bench b;
        b.zoraAnswer = {zora(0, 0, 0, 21)};
        b.scheduler.requestAllDeviceStatus();
        QCOMPARE(b.step(), QStringLiteral("Z[Z0/0:-1]"));
        // One element cannot be lit and darkened in the same window, so a toggle alternates its on
        // flag: lit, dark, lit. The request in between must not reset it, or the element would be
        // lit twice in a row.
        QVERIFY(b.scheduler.schedule().twinkleToggle());
        b.scheduler.requestAllDeviceStatus();
        QCOMPARE(b.step(), QStringLiteral("Z[Z0/0:-1-]"));
        QCOMPARE(b.step(), QStringLiteral("Z[Z0/0:-1]"));
    }

    // An answer after the collection is complete rebuilds the lists from all
    // answers instead of appending a second copy of each element.
    void lateAnswerDoesNotDuplicate()
    {
        Bench b;
        b.zoraAnswer = {zora(0, 0, 0, 17), zora(0, 1, 0, 21)};
        b.scheduler.requestAllDeviceStatus();
        b.step();
        b.step();
        // Called directly, outside any request. The three stored elements give 12 chase LEDs and
        // two twinkle elements; appending to the old lists would give 24 and three.
        b.scheduler.getHalvoTernalStatus({ternal(1, 0, 1, 21, 0, 0)});
        QCOMPARE(b.scheduler.schedule().statusList().size(), 3);
        QCOMPARE(b.scheduler.schedule().chaseList().size(), 12);
        QCOMPARE(b.scheduler.schedule().twinkleList().size(), 2);
        // The chase goes on where it was.
        QCOMPARE(b.scheduler.schedule().chaseIndex(), 2);
        // An empty late answer takes nothing away from the chase.
        b.scheduler.getHalvoDezuStatus({});
        QCOMPARE(b.scheduler.schedule().chaseList().size(), 12);
    }

    // Elements whose box, port or kind lies outside the records are dropped
    // and do not set the mode.
    void elementsOutsideTheRecordsAreIgnored()
    {
        Bench b;
        SyncDevOrderStruct badKind = psu;
        badKind.deviceType = 6;
        // Box 16, port 5 and box -1 are out of range, as are port -2 and type 6 below. The one
        // valid element comes last in this list and has mode 21, so a current mode of 17 would
        // mean that a dropped element had been read.
        b.zoraAnswer = {zora(16, 0, 0, 17), zora(0, 5, 0, 17), zora(-1, 0, 0, 17), zora(0, 0, 0, 21)};
        b.ternalAnswer = {ternal(0, -2, 0, 17, 17, 17)};
        b.otherAnswer = {badKind};
        b.scheduler.requestAllDeviceStatus();
        QCOMPARE(b.scheduler.schedule().statusList().size(), 1);
        QCOMPARE(b.scheduler.schedule().currentMode(), 21);
        QCOMPARE(b.scheduler.schedule().chaseList().size(), 0);
        QCOMPARE(b.scheduler.schedule().twinkleList().size(), 1);
    }

    // The timer never runs with nothing to play; it stops when the lists are
    // emptied by a request that a producer leaves unanswered.
    void timerRunsOnlyWithSomethingToPlay()
    {
        Bench b;
        b.scheduler.requestAllDeviceStatus();
        QVERIFY(!b.scheduler.isPlaying());
        QVERIFY(b.sent.isEmpty());

        b.zoraAnswer = {zora(0, 0, 0, 17)};
        b.scheduler.requestAllDeviceStatus();
        QVERIFY(b.scheduler.isPlaying());
        // Real timer steps reach the owner.
        b.sent.clear();
        // This wait runs the event loop, so the scheduler's own timer does the stepping here;
        // elsewhere the steps are made by hand.
        QTRY_VERIFY(b.sent.size() >= 2);

        // Three empty answers stop it at once.
        b.zoraAnswer = {};
        b.scheduler.requestAllDeviceStatus();
        QVERIFY(!b.scheduler.isPlaying());

        // A producer that does not answer: no lists, the next step stops.
        b.zoraAnswer = {zora(0, 0, 0, 17)};
        b.scheduler.requestAllDeviceStatus();
        QVERIFY(b.scheduler.isPlaying());
        // With one answer missing the request empties the lists but leaves the timer running. The
        // next step finds nothing to send and stops it.
        b.ternalAnswers = false;
        b.scheduler.requestAllDeviceStatus();
        QVERIFY(!b.scheduler.hasTernalStatus());
        QVERIFY(b.scheduler.isPlaying());
        QCOMPARE(b.step(), QString());
        QVERIFY(!b.scheduler.isPlaying());
    }
};

QTEST_GUILESS_MAIN(TestSyncDeviceClass)
#include "tst_syncdeviceclass.moc"
