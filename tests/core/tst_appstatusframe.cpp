/*
 * Packs each row's command and data object with packAppStatusFrame and checks the frame against an
 * exact JSON text: it must be the base64 of that text followed by one "&".
 */
#include "core/appstatusframe.h"
#include "core/base64text.h"

#include <QtTest>

class TestAppStatusFrame : public QObject
{
    Q_OBJECT

private slots:
    void framesAreSimplifiedSortedAndTerminated_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("text");
        QTest::newRow("command 3, start values")
            << "3"
            << QJsonObject{{"rColor", "255"}, {"gColor", "0"}, {"bColor", "0"}, {"Brightness", "100"}}
            << R"({ "Data": { "Brightness": "100", "bColor": "0", "gColor": "0", "rColor": "255" }, "command": "3" })";
        // An empty command leaves the member out altogether, and an empty object is written with a
        // single space between its braces.
        QTest::newRow("no command member") << "" << QJsonObject{} << R"({ "Data": { } })";
        QTest::newRow("numbers and booleans")
            << "8" << QJsonObject{{"Speed", 2}, {"LightOn", true}}
            << R"({ "Data": { "LightOn": true, "Speed": 2 }, "command": "8" })";
    }
    void framesAreSimplifiedSortedAndTerminated()
    {
        QFETCH(QString, command);
        QFETCH(QJsonObject, data);
        QFETCH(QString, text);
        const QString frame = packAppStatusFrame(command, data);
        QVERIFY(frame.endsWith('&'));
        // The terminator is cut off first, so that this comparison shows the JSON itself when a
        // row fails.
        QCOMPARE(fromBase64String(frame.chopped(1)), text);
        QCOMPARE(frame, toBase64String(text) + "&");
    }
};

QTEST_GUILESS_MAIN(TestAppStatusFrame)
#include "tst_appstatusframe.moc"
