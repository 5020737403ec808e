/*
 * Checks how VoiceScriptFile turns a named INI file into a frequency and a list of decoded steps.
 * initTestCase() writes one set of files into a temporary program folder and the other tests only
 * read them, so their order does not matter. Names that are not plain must report nothing found,
 * and several of them have a real file to hit, so a refusal cannot be mistaken for a missing file.
 */
#include "remote/voicescriptfile.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes <dir>/<file> with the given lines.
void writeFile(const QString& path, const QByteArray& text)
{
    // Creates missing parents such as sub/. A failed QVERIFY below leaves only this helper, so the
    // calling slot goes on, though the test counts as failed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TestVoiceScriptFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;                               // holds the program folder and a folder beside it
    QString m_folder;

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*=false"));
        QVERIFY(m_root.isValid());
        m_folder = m_root.path() + QStringLiteral("/program/");
        // "abc" and an object step in Base64; line 1 of "gap" is missing.
        writeFile(m_folder + "show.ini",
                  "[Config]\nCount=3\nFrequency=20\n[Data]\n0=YWJj\n1=eyJDb250cm9sbGVyIjpbXX0=\n2=YWJj\n");
        writeFile(m_folder + "gap.ini", "[Config]\nCount=2\nFrequency=120\n[Data]\n0=YWJj\n");
        writeFile(m_folder + "nofrequency.ini", "[Config]\nCount=1\n[Data]\n0=YWJj\n");
        // A count that is no number yields no steps, while the frequency of 70 is still read and
        // the file still counts as found.
        writeFile(m_folder + "nocount.ini", "[Config]\nCount=many\nFrequency=70\n[Data]\n0=YWJj\n");
        writeFile(m_folder + "huge.ini", "[Config]\nCount=2000000000\n[Data]\n0=YWJj\n");
        // Files that only a name that is not plain would reach.
        writeFile(m_folder + "a..b.ini", "[Config]\nCount=1\n[Data]\n0=YWJj\n");
        writeFile(m_folder + "sub/inner.ini", "[Config]\nCount=1\n[Data]\n0=YWJj\n");
        // Where a backslash is an ordinary character in file names, this makes a file directly in
        // the program folder, so the name would match if it were not refused.
        writeFile(m_folder + "sub\\inner.ini", "[Config]\nCount=1\n[Data]\n0=YWJj\n");
        writeFile(m_root.path() + "/outside.ini", "[Config]\nCount=1\n[Data]\n0=YWJj\n");
        QVERIFY(QFile::link(m_root.path() + "/outside.ini", m_folder + "link.ini"));
    }

    void readsTheSteps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("three steps") << "show" << true << 20 << QStringList{"abc", R"({"Controller":[]})", "abc"};
        QTest::newRow("missing line") << "gap" << true << 120 << QStringList{"abc", ""};
        QTest::newRow("no frequency") << "nofrequency" << true << 0 << QStringList{"abc"};
        QTest::newRow("count not a number") << "nocount" << true << 70 << QStringList();
        QTest::newRow("no such file") << "none" << false << 0 << QStringList();
        // Names from outside read nothing, even where a file would match.
        QTest::newRow("dots") << "a..b" << false << 0 << QStringList();
        QTest::newRow("parent") << "../outside" << false << 0 << QStringList();
        QTest::newRow("slash") << "sub/inner" << false << 0 << QStringList();
        QTest::newRow("backslash") << "sub\\inner" << false << 0 << QStringList();
        QTest::newRow("empty") << "" << false << 0 << QStringList();
        QTest::newRow("NUL") << QString("show") + QChar(0) << false << 0 << QStringList();
        QTest::newRow("link out of the folder") << "link" << false << 0 << QStringList();
    }

    void readsTheSteps()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(int, frequency);
        QFETCH(QStringList, steps);
        const VoiceScriptFile::Script script = VoiceScriptFile::read(m_folder, name);
        QCOMPARE(script.found, found);
        QCOMPARE(script.frequency, frequency);
        QCOMPARE(script.steps, steps);
    }

    void countIsBounded()
    {
        const VoiceScriptFile::Script script = VoiceScriptFile::read(m_folder, "huge");
        // Two billion lines are claimed and one exists. The list is cut to MaxCount, so the claim
        // alone cannot set its size.
        QCOMPARE(script.steps.size(), VoiceScriptFile::MaxCount);
        QCOMPARE(script.steps.first(), QStringLiteral("abc"));
    }

    void intervalIsAtLeastFiftyMs()
    {
        // read() hands back the frequency as stored, such as 20 for show, and the lower limit is
        // applied here. A file without a frequency gives 0 and so also ends at 50.
        for (int f : {-5, 0, 20, 49})
            QCOMPARE(VoiceScriptFile::intervalFor(f), 50);
        QCOMPARE(VoiceScriptFile::intervalFor(100), 100);
    }
};

QTEST_GUILESS_MAIN(TestVoiceScriptFile)
#include "tst_voicescriptfile.moc"
