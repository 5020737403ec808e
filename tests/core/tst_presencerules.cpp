// The presence rules: warnings, selection and box buttons from the USB
// counts and the services' presence maps.

#include "core/presencerules.h"

#include <QtTest>

using namespace PresenceRules;

namespace {

// Sixteen digits, one per controller number; shorter texts are padded with 0.
QString row(const char* digits)
{
    // Pads on the right, so the position of a digit is its controller number: "0001" marks number
    // 3. Text longer than Numbers is not cut.
    return QString::fromLatin1(digits).leftJustified(Numbers, QLatin1Char('0'));
}

// Reads a row's digits as counts, so a test can give at most 9 per number; "00002" puts 2 at
// number 4.
Counts counts(const char* digits)
{
    Counts c{};
    const QString r = row(digits);
    for (int n = 0; n < Numbers; ++n)
        c[n] = r.at(n).digitValue();
    return c;
}

// The program's five maps with the roles its families give them.
Maps familyMaps(const QString& zora, const QString& halvo, const QString& vyk, const QString& joinel,
                const QString& ternal)
{
    // The order matches the parameters. Joinel has Enables without Keeps, and its row below
    // expects a usable button together with NoController; Vyk alone has Selects and Ternal alone
    // has HoldsView.
    return {{zora, Keeps},
            {halvo, Keeps},
            {vyk, Keeps | Selects},
            {joinel, Enables},
            {ternal, Keeps | Enables | HoldsView}};
}

} // namespace

class TestPresenceRules : public QObject
{
    Q_OBJECT

private slots:
    void evaluate_data()
    {
        // The first three columns are USB counts, the next five the presence maps, then comes the
        // number selected beforehand; the last three are the expected outcome. Numbers start at 0.
        QTest::addColumn<QString>("dezu");
        QTest::addColumn<QString>("halvo");
        QTest::addColumn<QString>("ternal");
        QTest::addColumn<QString>("zoraMap");
        QTest::addColumn<QString>("halvoMap");
        QTest::addColumn<QString>("vykMap");
        QTest::addColumn<QString>("joinelMap");
        QTest::addColumn<QString>("ternalMap");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("warnings");
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<QString>("enabled");

        const QString z = row("");
        const int hide = HideWarning;
        QTest::newRow("one Zora at number 3") << row("0001") << z << z << row("0001") << z << z << z << z << 0
                                              << QList<int>{hide} << true << row("0001");
        QTest::newRow("Zora and first generation at 2")
            << row("001") << row("001") << z << row("001") << row("001") << z << z << z << 0
            << QList<int>{hide, FamiliesShareNumber} << true << row("001");
        // A count of 2 at the lowest number replaces HideWarning with the repeat warning, disables
        // the button even though the map marks it, and asks for no new selection.
        QTest::newRow("two Zoras at the lowest number")
            << row("00002") << z << z << row("00001") << z << z << z << z << 4 << QList<int>{RepeatedDezu} << false
            << z;
        QTest::newRow("two first generation at the lowest number")
            << z << row("2") << z << z << row("1") << z << z << z << 0 << QList<int>{RepeatedHalvo} << false << z;
        // Here the 2 sits at number 5 and number 0 is good, so there is no repeat warning and just
        // button 0 is enabled. selectFirst is expected although 0 is already selected.
        QTest::newRow("doubled number above a good one")
            << row("100002") << z << z << row("100001") << z << z << z << z << 0 << QList<int>{hide} << true
            << row("1");
        // A 2 in the Vyk map, with no USB count at all, does not count as a controller found and
        // enables nothing.
        QTest::newRow("bridge found twice") << z << z << z << z << z << row("002") << z << z << 0
                                            << QList<int>{NoController, FamiliesShareNumber} << true << z;
        // A box found behind a bridge is a controller found.
        QTest::newRow("Vyk box alone") << z << z << z << z << z << row("01") << z << z << 0 << QList<int>{hide}
                                       << true << row("01");
        // The Vyk box at 1 is the lowest number, so the doubled Zora at 2 loses its button but
        // brings no repeat warning.
        QTest::newRow("Vyk box below a doubled Zora")
            << row("002") << z << z << row("001") << z << row("01") << z << z << 1 << QList<int>{hide} << true
            << row("01");
        QTest::newRow("Ternal and Zora both marked")
            << row("01") << z << row("01") << row("01") << z << z << z << row("01") << 1
            << QList<int>{hide, FamiliesShareNumber} << true << row("01");
        // The counts match the row before, but the Ternal map lacks its mark, so the second
        // warning changes to TernalAndDezuCounted.
        QTest::newRow("Ternal and Zora counted, one marked")
            << row("01") << z << row("01") << row("01") << z << z << z << z << 1
            << QList<int>{hide, TernalAndDezuCounted} << true << row("01");
        QTest::newRow("selection kept") << row("011") << z << z << row("011") << z << z << z << z << 2
                                        << QList<int>{hide} << false << row("011");
        QTest::newRow("selection lost") << row("011") << z << z << row("011") << z << z << z << z << 5
                                        << QList<int>{hide} << true << row("011");
        // Number 4 is present only as a Ternal box, and that is enough to keep the selection.
        QTest::newRow("selected Ternal box kept") << row("011") << z << row("00001") << row("011") << z << z << z
                                                  << row("00001") << 4 << QList<int>{hide} << false
                                                  << row("01101");
        QTest::newRow("one counted Zora, a Ternal box selected")
            << row("01") << z << row("0001") << row("01") << z << z << z << row("0001") << 3 << QList<int>{hide}
            << false << row("0101");
        // A Joinel mark is not a controller found, yet it enables button 3 and selectFirst is
        // still expected.
        QTest::newRow("Joinel box 3") << z << z << z << z << z << z << row("0001") << z << 0
                                      << QList<int>{NoController} << true << row("0001");
    }

    void evaluate()
    {
        QFETCH(QString, dezu);
        QFETCH(QString, halvo);
        QFETCH(QString, ternal);
        QFETCH(QString, zoraMap);
        QFETCH(QString, halvoMap);
        QFETCH(QString, vykMap);
        QFETCH(QString, joinelMap);
        QFETCH(QString, ternalMap);
        QFETCH(int, selected);
        QFETCH(QList<int>, warnings);
        QFETCH(bool, selectFirst);
        QFETCH(QString, enabled);

        const UsbCounts c{counts(qPrintable(dezu)), counts(qPrintable(halvo)), counts(qPrintable(ternal))};
        const Outcome out =
            PresenceRules::evaluate(c, familyMaps(zoraMap, halvoMap, vykMap, joinelMap, ternalMap), selected);
        QCOMPARE(out.warnings, warnings);
        // Reading first() needs at least one expected warning in each row, and NoController must
        // stand first where it applies.
        QCOMPARE(out.noController, warnings.first() == NoController);
        QCOMPARE(out.selectFirst, selectFirst);
        QString buttons;
        for (bool e : out.enabled)
            buttons += QLatin1Char(e ? '1' : '0');
        QCOMPARE(buttons, enabled);
    }

    // A controller that is present but refuses this user gets its own
    // warning in place of "not found"; beside a counted one it changes
    // nothing.
    void refusedController()
    {
        const QString z = row("");
        UsbCounts c{};
        c.refused = 1;
        Outcome out = PresenceRules::evaluate(c, familyMaps(z, z, z, z, z), 0);
        QCOMPARE(out.warnings, QList<int>{NoAccess});
        QVERIFY(out.noController);
        // refused stays 1 from above, so this second pass has a refused and a counted controller
        // together.
        c.dezu = counts("01");
        out = PresenceRules::evaluate(c, familyMaps(row("01"), z, z, z, z), 0);
        QCOMPARE(out.warnings, QList<int>{HideWarning});
        QVERIFY(!out.noController);
    }

    // A count of any size agrees with "1", only 0 agrees with "0".
    void disagreement()
    {
        QCOMPARE(firstDisagreement(counts("2"), row("1")), -1);
        QCOMPARE(firstDisagreement(counts("01"), row("0")), 1);
        // A 2 in the map without a count disagrees just as a 1 would. The result is the number
        // concerned, and -1 means full agreement.
        QCOMPARE(firstDisagreement(counts(""), row("002")), 2);
        QCOMPARE(firstDisagreement(counts(""), QString()), -1);
    }
};

QTEST_GUILESS_MAIN(TestPresenceRules)
#include "tst_presencerules.moc"
