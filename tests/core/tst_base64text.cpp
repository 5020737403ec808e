/*
 * Encodes and decodes each row's text against a fixed base64 string, then checks that decoding
 * passes over characters outside the alphabet.
 */
#include "core/base64text.h"

#include <QtTest>

class TestBase64Text : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("base64");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("ascii") << "abc" << "YWJj";
        QTest::newRow("json") << R"({"command":10})" << "eyJjb21tYW5kIjoxMH0=";
        QTest::newRow("utf-8") << QString::fromUtf8("Lüfter 风扇") << "TMO8ZnRlciDpo47miYc=";
        // 100 letters make 33 groups of three, each "eHh4", and one letter left over, which gives
        // "eA==".
        QTest::newRow("long, no line breaks") << QString(100, 'x') << QString("eHh4").repeated(33) + "eA==";
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, base64);
        QCOMPARE(toBase64String(text), base64);
        QCOMPARE(fromBase64String(base64), text);
    }

    void decodingSkipsForeignCharacters()
    {
        QCOMPARE(fromBase64String("YW\r\nJj&"), QString("abc"));
        // The euro sign is outside Latin-1 too, so it must be dropped and not narrowed to some
        // other character.
        QCOMPARE(fromBase64String(QString::fromUtf8("Y€WJj")), QString("abc"));
    }
};

QTEST_GUILESS_MAIN(TestBase64Text)
#include "tst_base64text.moc"
