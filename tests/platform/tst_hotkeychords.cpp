// The Alt chords of the hot keys, driven with key sequences as the observer
// hands them on (key name, flags).

#include "platform/hotkeychords.h"

#include <QtTest>

namespace {

constexpr int Down = HotKeyChords::FlagAltDown;       // a press while Alt is held
constexpr int Ext = HotKeyChords::FlagExtended;
constexpr int Up = HotKeyChords::FlagUp;              // a release without Alt

struct Key {
    const char* name;
    int flags;
};

// Runs the keys and gives "command:value" for each hit.
QStringList run(HotKeyChords& chords, std::initializer_list<Key> keys)
{
    QStringList hits;
    for (const Key& k : keys)
        if (auto hit = chords.keyEvent(QString::fromLatin1(k.name), k.flags))
            hits << QStringLiteral("%1:%2").arg(hit->command).arg(hit->value);
    return hits;
}

// Alt, the key, the key released, Alt released.
QStringList chord(HotKeyChords& chords, const char* key, int extended = 0)
{
    return run(chords, {{"Alt", Down}, {key, Down | extended}, {key, Up | Down | extended}, {"Alt", Up}});
}

} // namespace

class TestHotKeyChords : public QObject
{
    Q_OBJECT

private slots:
    // The cycling values: Alt+7 1, 2, 3, 0; Alt+8 up to 5; Alt+9 up to 4;
    // Alt+0 the profiles 1 to 5.
    void cycles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("7") << "7" << QStringList{"4:1", "4:2", "4:3", "4:0", "4:1", "4:2"};
        QTest::newRow("8") << "8" << QStringList{"5:1", "5:2", "5:3", "5:4", "5:5", "5:0"};
        QTest::newRow("9") << "9" << QStringList{"6:1", "6:2", "6:3", "6:4", "6:0", "6:1"};
        QTest::newRow("0") << "0" << QStringList{"7:1", "7:2", "7:3", "7:4", "7:5", "7:1"};
    }

    void cycles()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, hits);
        HotKeyChords chords;
        QStringList got;
        for (int i = 0; i < hits.size(); ++i)
            got << chord(chords, key.toLatin1().constData());
        QCOMPARE(got, hits);
    }

    void navigationKeys()
    {
        HotKeyChords chords;
        QCOMPARE(chord(chords, "Page Up", Ext), QStringList{"0:0"});
        QCOMPARE(chord(chords, "Page Down", Ext), QStringList{"1:0"});
        QCOMPARE(chord(chords, "Home", Ext), QStringList{"2:0"});
        QCOMPARE(chord(chords, "End", Ext), QStringList{"3:0"});
        // The keypad's keys carry other names.
        QCOMPARE(chord(chords, "KP_7"), QStringList{});
        QCOMPARE(chord(chords, "KP_Home"), QStringList{});
        // Without Alt nothing happens.
        QCOMPARE(run(chords, {{"7", 0}, {"7", Up}}), QStringList{});
    }

    // Holding Alt+Page Up repeats the command; a further key while both are
    // held emits once more; a release while Alt is held empties the second key.
    void repeatsAndReleases()
    {
        HotKeyChords chords;
        QCOMPARE(run(chords, {{"Alt", Down}, {"Page Up", Down | Ext}, {"Page Up", Down | Ext}, {"Page Up", Down | Ext}}),
                 (QStringList{"0:0", "0:0", "0:0"}));
        QCOMPARE(run(chords, {{"a", Down}}), QStringList{"0:0"});
        QCOMPARE(run(chords, {{"a", Down | Up}}), QStringList{});
        QCOMPARE(chords.secondKey(), QString());
        QCOMPARE(run(chords, {{"Page Up", Down | Ext}}), QStringList{"0:0"});
        // Page Up released before Alt ends the chord; pressed again, it emits again.
        QCOMPARE(run(chords, {{"Page Up", Down | Ext | Up}, {"Page Up", Down | Ext}}), QStringList{"0:0"});
    }

    // Right Alt released leaves it as the first key, so a left-Alt chord does
    // not match until a plain key is released without Alt.
    void rightAltStays()
    {
        HotKeyChords chords;
        QCOMPARE(run(chords, {{"Right Alt", Down | Ext}, {"7", Down}, {"7", Down | Up}, {"Right Alt", Up | Ext}}),
                 QStringList{"4:1"});
        QCOMPARE(chords.firstKey(), QStringLiteral("Right Alt"));
        // Left Alt becomes the second key: no chord.
        QCOMPARE(run(chords, {{"Alt", Down}, {"8", Down}, {"8", Down | Up}}), QStringList{});
        // Releasing Alt is a plain release without Alt: both keys are empty.
        QCOMPARE(run(chords, {{"Alt", Up}}), QStringList{});
        QCOMPARE(chords.firstKey(), QString());
        QCOMPARE(chord(chords, "9"), QStringList{"6:1"});
    }
};

QTEST_GUILESS_MAIN(TestHotKeyChords)
#include "tst_hotkeychords.moc"
