// The update check against a local HTTPS server whose certificate the test
// makes: what is posted, and what each reply leads to.

#include "remote/autoupdate.h"
#include "settings/globals.h"

#include "httpsserver.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

QJsonObject decodedBody(const QByteArray& body)
{
    if (!body.startsWith("ActiveData="))
        return {};
    return QJsonDocument::fromJson(QByteArray::fromBase64(body.mid(11))).object();
}

} // namespace

class TestAutoUpdate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_certDir;
    QSslCertificate m_certificate;
    QSslKey m_key;
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<HttpsServer> m_server;
    QList<QUrl> m_opened;

    QString dataFile(const char* name) const { return m_home->dataFolder() + QLatin1Char('/') + QLatin1String(name); }

    QString readData(const char* name) const
    {
        QFile f(dataFile(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
    }

    void writeData(const char* name, const QByteArray& content) const
    {
        QDir().mkpath(m_home->dataFolder());
        QFile f(dataFile(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // One run of the check with the server answering `reply`; true when a
    // reply was handled. `unread` is set to the most bytes the reply held
    // that the program had not read.
    bool runCheck(const QByteArray& reply, qint64* unread = nullptr)
    {
        m_server->reply = reply;
        AutoUpdate update;
        update.setupVersion(programVersion);
        QSignalSpy handled(&update, &AutoUpdate::replyHandled);
        update.getVersion();
        if (unread) {
            *unread = 0;
            // Connected after the program's own reader: what it left.
            for (QNetworkReply* r : update.findChildren<QNetworkReply*>())
                connect(r, &QNetworkReply::readyRead, this,
                        [r, unread] { *unread = qMax(*unread, r->bytesAvailable()); });
        }
        return handled.wait(30000);
    }

    static QString noteText()
    {
        QWidget* note = AutoUpdate::noteWindow();
        if (!note || !note->isVisible())
            return QString();
        return note->findChild<QTextEdit*>(QStringLiteral("noteText"))->toPlainText();
    }

private slots:
    void initTestCase()
    {
        // A certificate of our own for 127.0.0.1, trusted by this test only.
        QVERIFY(HttpsServer::makeCertificate(m_certDir.path(), &m_certificate, &m_key));
        AutoUpdate::setUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }

    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_server = std::make_unique<HttpsServer>();
        QVERIFY(m_server->start(m_certificate, m_key));
        AutoUpdate::setUpdateHost(m_server->hostText());
        AutoUpdate::setExtraCaCertificates({m_certificate});
        m_opened.clear();
    }

    void cleanup()
    {
        delete AutoUpdate::noteWindow();
        m_server.reset();
        m_home.reset();
    }

    void compareVersion_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        QTest::newRow("newer patch") << "V1.1.900" << "1.1.817" << true;
        QTest::newRow("equal") << "V1.1.817" << "1.1.817" << false;
        QTest::newRow("older") << "V1.0.999" << "1.1.817" << false;
        QTest::newRow("two parts offered") << "V1.2" << "1.1.817" << true;
        QTest::newRow("no V") << "1.2.0" << "0.0.0" << false;
        QTest::newRow("text before V") << "ver V2.0.0" << "1.1.817" << true;
        // A truncated Version.txt: its missing parts count as 0.
        QTest::newRow("truncated current") << "V1.1.817" << "1.1" << true;
        QTest::newRow("empty current") << "V0.0.1" << "" << true;
        QTest::newRow("non-numeric") << "Vx.y.z" << "0.0.0" << false;
    }

    void compareVersion()
    {
        QFETCH(QString, offered);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        QCOMPARE(AutoUpdate::compareVersion(offered, current), newer);
    }

    // Without Version.txt the check is posted: the form body is Base64 of
    // the JSON request.
    void checkRequest()
    {
        QVERIFY(runCheck("{}"));
        QCOMPARE(m_server->requests.size(), 1);
        const HttpsServer::Request r = m_server->requests.at(0);
        QVERIFY(r.head.startsWith("POST /download/getVersionV1 HTTP/1.1"));
        QVERIFY(r.head.toLower().contains("content-type: application/x-www-form-urlencoded"));
        QCOMPARE(decodedBody(r.body),
                 QJsonObject({{"getUrl", 1}, {"command_type", "Qv010"}}));
        QVERIFY(noteText().isEmpty());
    }

    // The run after an update reports it instead of checking, and removes the
    // leftovers; a truncated Version.txt reads its missing part as 0.
    void reportAfterUpdate_data()
    {
        QTest::addColumn<QByteArray>("recorded");
        QTest::newRow("1.1.800") << QByteArray("1.1.800");
        QTest::newRow("truncated") << QByteArray("1.1");
    }

    void reportAfterUpdate()
    {
        QFETCH(QByteArray, recorded);
        writeData("Version.txt", recorded);
        writeData("QV_update.exe", "x");
        writeData("UUID.txt", "{1234-abcd}");
        QVERIFY(runCheck("{}"));
        QCOMPARE(m_server->requests.size(), 1);
        QCOMPARE(decodedBody(m_server->requests.at(0).body),
                 QJsonObject({{"UUID", "%7B1234-abcd%7D"},
                              {"command_type", "Qv010"},
                              {"currentVersion", QString::fromLatin1(recorded)},
                              {"updateVersion", "1.1.817"},
                              {"status", "ok"}}));
        QVERIFY(!QFile::exists(dataFile("Version.txt")));
        QVERIFY(!QFile::exists(dataFile("QV_update.exe")));
    }

    // What each reply leads to. Nothing is ever started; a newer version is
    // shown in the note, and only an https download page is offered.
    void replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("version");    // Version.txt afterwards
        QTest::addColumn<QString>("fileUrl");    // fileUrl.txt afterwards
        QTest::addColumn<QString>("note");       // part of the note shown, empty: none
        QTest::addColumn<QString>("opened");     // the page the download button opens
        const QString none = QStringLiteral("<none>");
        QTest::newRow("002 newer")
            << QByteArray("{\"Result_Code\":\"002\",\"Data\":{\"version\":\"V1.1.900\"}}") << "1.1.817" << none
            << "Version 1.1.900 is available" << "";
        QTest::newRow("001 newer, https page")
            << QByteArray("{\"Result_Code\":\"001\",\"Data\":{\"version\":\"V1.1.900\",\"url\":\"https://example.com/get\"}}")
            << "1.1.817" << "https://example.com/get" << "Version 1.1.900" << "https://example.com/get";
        QTest::newRow("001 newer, http page refused")
            << QByteArray("{\"Result_Code\":\"001\",\"Data\":{\"version\":\"V1.1.900\",\"url\":\"http://example.com/get\"}}")
            << "1.1.817" << none << "Version 1.1.900" << "";
        QTest::newRow("001 equal: the service's note")
            << QByteArray("{\"Result_Code\":\"001\",\"Data\":{\"version\":\"V1.1.817\",\"note\":\"<b>All fine</b>\"}}") << none
            << none << "<b>All fine</b>" << "";
        QTest::newRow("002 equal") << QByteArray("{\"Result_Code\":\"002\",\"Data\":{\"version\":\"V1.1.817\"}}") << none
                                   << none << "" << "";
        QTest::newRow("not JSON") << QByteArray("<html>") << none << none << "" << "";
    }

    void replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, version);
        QFETCH(QString, fileUrl);
        QFETCH(QString, note);
        QFETCH(QString, opened);
        QVERIFY(runCheck(reply));
        QCOMPARE(readData("Version.txt"), version);
        QCOMPARE(readData("fileUrl.txt"), fileUrl);
        if (note.isEmpty())
            QVERIFY(noteText().isEmpty());
        else
            QVERIFY2(noteText().contains(note), qPrintable(noteText()));
        auto* download = AutoUpdate::noteWindow()
            ? AutoUpdate::noteWindow()->findChild<QPushButton*>(QStringLiteral("downloadPage"))
            : nullptr;
        QCOMPARE(download != nullptr, !opened.isEmpty());
        if (download) {
            QTest::mouseClick(download, Qt::LeftButton);
            QCOMPARE(m_opened, QList<QUrl>{QUrl(opened)});
        }
    }

    // A reply that never ends is cut off at 64 KiB as it arrives, and no more
    // than that waits unread in the reply, however much the server and the
    // kernel hold besides; the cut comes well before the deadline. One that
    // trickles in is given up at the deadline, however steadily it comes.
    void endlessReplies_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<QString>("warning");
        QTest::newRow("fast") << 16 * 1024 << 0 << int(AutoUpdate::TimeoutMs)
                              << "the reply is longer than 65536 bytes; the check is given up";
        QTest::newRow("trickling") << 1 << 20 << 1000 << "no complete reply within 1 s; the check is given up";
    }

    void endlessReplies()
    {
        QFETCH(int, chunk);
        QFETCH(int, intervalMs);
        QFETCH(int, deadlineMs);
        QFETCH(QString, warning);
        m_server->endlessChunk = chunk;
        m_server->endlessIntervalMs = intervalMs;
        AutoUpdate::setDeadline(deadlineMs);
        QTest::ignoreMessage(QtWarningMsg, qPrintable("update check: " + warning));
        qint64 unread = 0;
        const bool handled = runCheck(QByteArray(), &unread);
        AutoUpdate::setDeadline(AutoUpdate::TimeoutMs);
        QVERIFY(handled);
        QVERIFY2(unread <= AutoUpdate::MaxReplyBytes + 1, qPrintable(QString::number(unread)));
        QCOMPARE(readData("Version.txt"), QStringLiteral("<none>"));
    }

    // A server whose certificate is not trusted gets no request through, and
    // an update host that brings a path of its own is refused.
    void refusals()
    {
        AutoUpdate::setExtraCaCertificates({});
        QVERIFY(runCheck("{\"Result_Code\":\"002\",\"Data\":{\"version\":\"V9.0.0\"}}"));
        QVERIFY(m_server->requests.isEmpty());
        QCOMPARE(readData("Version.txt"), QStringLiteral("<none>"));

        for (const char* host : {"", "127.0.0.1/other", "user@127.0.0.1", "127.0.0.1?x=1"}) {
            AutoUpdate::setUpdateHost(QString::fromLatin1(host));
            QVERIFY2(AutoUpdate::endpoint().isEmpty(), host);
        }
        AutoUpdate::setUpdateHost(QStringLiteral("updates.example.com"));
        QCOMPARE(AutoUpdate::endpoint(), QUrl(QStringLiteral("https://updates.example.com/download/getVersionV1")));
    }
};

QTEST_MAIN(TestAutoUpdate)
#include "tst_autoupdate.moc"
