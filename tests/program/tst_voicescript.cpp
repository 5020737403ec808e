// Voice-script files read by the main window and played on a simulated Zora
// controller through the script timer.

#include "app/qvhalvorainbow.h"
#include "core/socketclienthelper.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuhid.h"
#include "devices/zora/halvodezuthread.h"
#include "settings/globals.h"

#include "reportbytes.h"
#include "simzora.h"
#include "testhome.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A step lighting port 0 of box 0 in one red.
QByteArray stepOf(int red)
{
    const QString json = QStringLiteral(R"({"Controller":[{"ControllerNum":0,"Fan0":{"R":[%1,%1,%1,%1,%1,%1,%1,%1,%1,%1,%1,%1]}}]})")
                             .arg(red);
    return json.toUtf8().toBase64();
}

QByteArray frameOf(int red)
{
    QByteArray r = reportOf({0x00, 0x32, 0x52, 0x01, 0x18});
    for (int k = 0; k < 12; ++k)
        r[6 + 3 * k] = char(red);
    return r;
}

} // namespace

class TestVoiceScript : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    }

    void scriptFilePlaysOnTheController()
    {
        TestHome home;
        QTcpServer companion;                           // a companion that never answers
        QVERIFY(companion.listen(QHostAddress::LocalHost));
        SocketClientHelper::setCompanionPort(companion.serverPort());
        for (int n = 0; n < BoxCount; ++n)
            HalvoDezuHid::resetState(n);
        simusb::reset();
        simusb::setBlockingReadLimit(2000);
        auto zora = simusb::addZora(0);
        QvHalvoRainbow window;
        for (HalvoDezuFan& f : window.dezuHelper->boxArray[0].rainbowFan)
            f.lightMode = LM_QV;                        // no effect pass draws on the ports

        QTemporaryDir folder;
        appDirPrefix = folder.path() + QLatin1Char('/');
        QFile file(appDirPrefix + "show.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Config]\nCount=3\nFrequency=200\n[Data]\n0=" + stepOf(11) + "\n1=" + stepOf(22) + "\n2="
                   + stepOf(33) + "\n");
        file.close();

        window.voiceScriptFrequency = 77;
        QVERIFY(window.readVoiceScript("none").isEmpty());
        QVERIFY(window.readVoiceScript("./show").isEmpty());
        QCOMPARE(window.voiceScriptFrequency, 77);      // kept when nothing was read
        const QStringList steps = window.readVoiceScript("show");
        QCOMPARE(steps.size(), 3);
        QCOMPARE(window.voiceScriptFrequency, 200);

        // The worker has served its start (the firmware query); a step
        // arriving while it is busy could be replaced by the next one.
        QTRY_VERIFY_WITH_TIMEOUT(window.dezuHelper->worker(0) && window.dezuHelper->worker(0)->idle(), 3000);
        simusb::clearWrites();
        window.testReceiveFileData(steps, window.voiceScriptFrequency);
        QVERIFY(window.scriptTimer->isActive());
        QCOMPARE(window.scriptTimer->interval(), 200);
        QCOMPARE(window.scriptLines, steps);

        // Steps 1, 2, 3, 1 in turn.
        const QList<QByteArray> order = {frameOf(11), frameOf(22), frameOf(33), frameOf(11)};
        QList<QByteArray> played;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                played.clear();
                for (const QByteArray& w : writtenTo(zora->path))
                    if (order.contains(w))
                        played << w;
                return played.size() >= 4;
            }(),
            8000);
        QCOMPARE(played.mid(0, 4), order);

        // A new script replaces the running one at its own pace.
        window.testReceiveFileData({QString::fromUtf8(QByteArray::fromBase64(stepOf(44)))}, 400);
        QVERIFY(window.scriptTimer->isActive());
        QCOMPARE(window.scriptTimer->interval(), 400);
        QCOMPARE(window.dezuHelper->userScriptList().size(), 1);
    }
};

QTEST_MAIN(TestVoiceScript)
#include "tst_voicescript.moc"
