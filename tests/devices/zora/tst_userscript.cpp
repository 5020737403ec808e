/*
 * Checks how script text becomes steps and how a player walks through them. Lines of JSON go
 * through UserScript::parse, and the resulting steps are either inspected directly or loaded into
 * a UserScriptPlayer, whose next() hands them out one at a time. Player steps carry a number in a
 * single red value, so the order of play can be read back as a list of integers.
 */
#include "devices/zora/userscript.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

QList<int> leds(const int* v)
{
    return QList<int>(v, v + DezuLedCount);
}

// Fills up with zeros to the LED count, the form parsed colours take when a script gives fewer
// values. A longer list comes back as it is.
QList<int> padded(QList<int> values)
{
    while (values.size() < DezuLedCount)
        values << 0;
    return values;
}

// A step that marks itself by the red of LED 0 of box 0, port 0.
QString markedStep(int mark)
{
    return QStringLiteral(R"({"Controller":[{"ControllerNum":1,"Fan0":{"R":[%1]}}]})").arg(mark);
}

// Needs a step with at least one controller and one port, as markedStep makes; next() returns null
// when nothing is loaded, so callers must not pass that on.
int markOf(const UserScriptStep* step)
{
    return step->at(0).fanList.at(0).rColor[0];
}

} // namespace

class TestUserScript : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("prismora.*=false")); }

    void stepsKeepTheirControllersAndPorts()
    {
        const QList<UserScriptStep> steps = UserScript::parse({
            R"({"Controller":[{"ControllerNum":7,"Fan3":{"R":[1,2,3,4,5],"G":["255",9],"B":[1,2,3,4,5,6,7,8,9,10,11,12,13],"Br":[50]},
                               "Fan1":{"R":[200]},"Fan2":{},"Fan4":"x"},
                              {"Other":1},
                              {"ControllerNum":3,"Fan0":{"B":[4]}}],"Extra":true})",
            "not json",
            "[1,2]",
            R"({"Controller":"none"})",
        });
        QCOMPARE(steps.size(), 4);                      // one step per line, empty ones too
        QVERIFY(steps.at(1).isEmpty());
        QVERIFY(steps.at(2).isEmpty());
        QVERIFY(steps.at(3).isEmpty());

        const UserScriptStep& step = steps.at(0);
        QCOMPARE(step.size(), 3);                       // a controller without ports still counts
        QCOMPARE(step.at(0).boxIndex, 7);
        // The entry without a ControllerNum is kept, under box 0.
        QCOMPARE(step.at(1).boxIndex, 0);
        QVERIFY(step.at(1).fanList.isEmpty());
        QCOMPARE(step.at(2).fanList.at(0).bColor[0], 4);

        const QList<UserScriptData>& ports = step.at(0).fanList;
        QCOMPARE(ports.size(), 2);                      // empty and non-object ports left out, port order
        QCOMPARE(ports.at(0).fanIndex, 1);
        QCOMPARE(ports.at(1).fanIndex, 3);
        const UserScriptData& p3 = ports.at(1);
        QCOMPARE(leds(p3.rColor), padded({1, 2, 3, 4, 5}));
        QCOMPARE(leds(p3.gColor), padded({0, 9}));      // a text reads as 0
        // The script gives thirteen blues; the thirteenth is dropped.
        QCOMPARE(leds(p3.bColor), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(leds(p3.brightness), padded({50}));
    }

    void playerWrapsAndRestartsOnLoad()
    {
        UserScriptPlayer player;
        QVERIFY(!player.next());                        // nothing loaded

        player.load(UserScript::parse({markedStep(1), markedStep(2), markedStep(3)}));
        QList<int> played;
        for (int i = 0; i < 5; ++i)
            played << markOf(player.next());
        // Five calls on three steps: after the third the player returns to the first, hence 1, 2
        // again.
        QCOMPARE(played, QList<int>({1, 2, 3, 1, 2}));

        // Loaded while at the third step: the shorter script starts at its first.
        player.load(UserScript::parse({markedStep(8)}));
        QCOMPARE(markOf(player.next()), 8);
        QCOMPARE(markOf(player.next()), 8);

        // An empty script replaces the loaded one, so next() goes back to null.
        player.load({});
        QVERIFY(!player.next());
    }
};

QTEST_GUILESS_MAIN(TestUserScript)
#include "tst_userscript.moc"
