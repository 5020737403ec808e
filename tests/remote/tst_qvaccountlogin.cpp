// The login window against a local HTTPS server whose certificate the test
// trusts: the posted form, the replies, the account file and the secret
// store (a double), the automatic login, and UUID.txt.

#include "remote/installationuuid.h"
#include "remote/qvaccountlogin.h"
#include "remote/stringcipher.h"
#include "remote/voiceassistantsettings.h"
#include "settings/globals.h"

#include "httpsserver.h"
#include "memorysecretstore.h"
#include "testhome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// Drives the login window from the outside and checks what it leaves behind: the request the
// server recorded, the signals, the globals m_id, fan_id and UUIDStr, the account file and the
// secret store. The certificate, the store double and the address opener are set up once, while
// home folder, server and host settings are renewed around each test function and data row. Most
// tests set the server's reply, run login() and then read the results back with formParts() and
// setting(). Saving may still be going on when an attempt ends, so several checks on the file
// poll.
QStringList s_log;

// A plain function, because Qt takes a message handler as a function pointer without context; the
// lines therefore go to a list at namespace level. While it is installed, it collects messages and
// prints none.
void keepLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    s_log << text;
}

// One form field: disposition is the header's value without its name, body the bytes between the
// empty line and the line break that precedes the next delimiter.
struct Part {
    QByteArray disposition;
    QByteArray body;
};

// The parts of a multipart/form-data body, by the boundary of its head.
QList<Part> formParts(const HttpsServer::Request& request)
{
    // The boundary may stand in quotes: an opening quote is skipped, and the capture stops at a
    // quote, a semicolon or the line's end, so boundary="abc" and boundary=abc both give abc.
    const QRegularExpression boundaryRe(QStringLiteral("boundary=\"?([^\"\\r\\n;]+)"));
    const QString boundary = boundaryRe.match(QString::fromLatin1(request.head)).captured(1);
    QList<Part> parts;
    const QByteArray delimiter = ("--" + boundary).toLatin1();
    QList<QByteArray> chunks;
    // Cuts the body at each delimiter. Without a further one the chunk runs to the end, and from
    // then passes the size and ends the loop. The delimiter has at least its two dashes, so from
    // moves on in every round, even if no boundary was found.
    for (int from = 0; from <= request.body.size();) {
        int next = request.body.indexOf(delimiter, from);
        if (next < 0)
            next = request.body.size();
        chunks << request.body.mid(from, next - from);
        from = next + delimiter.size();
    }
    for (const QByteArray& chunk : qAsConst(chunks)) {
        const int split = chunk.indexOf("\r\n\r\n");
        // A chunk without an empty line is no part: this drops the nothing before the first
        // delimiter and the two dashes after the last.
        if (split < 0)
            continue;
        Part p;
        // The header name is compared in lower case and takes 20 characters with its colon;
        // trimmed() also removes the carriage return that splitting at the line feed leaves.
        for (const QByteArray& line : chunk.left(split).split('\n'))
            if (line.toLower().startsWith("content-disposition:"))
                p.disposition = line.mid(20).trimmed();
        p.body = chunk.mid(split + 4);
        // The line break before a delimiter belongs to the delimiter. One is removed and no more,
        // so a value that itself ends in a line break keeps it.
        if (p.body.endsWith("\r\n"))
            p.body.chop(2);
        parts << p;
    }
    return parts;
}

} // namespace

// Qt Test runs the private slots in order of declaration, with init() and cleanup() around each
// function and each data row; a slot ending in _data supplies the rows of its namesake. One object
// serves them all, so members keep their values unless init() resets them.
class TestQVAccountLogin : public QObject
{
    Q_OBJECT

private:
    // Belongs to the object, not to a test: the folder is deleted when this member is destroyed.
    QTemporaryDir m_certDir;
    QSslCertificate m_certificate;
    QSslKey m_key;
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<HttpsServer> m_server;
    // Registered by address as the shared store, so it is emptied between tests and never
    // replaced.
    MemorySecretStore m_store;
    QList<QUrl> m_opened;

    QString hostText() const { return m_server->hostText(); }

    // Writes a freshly constructed settings object, so without a probe path probeUrl keeps its
    // default. The window picks up host and probe changes at its next attempt, which lets tests
    // call this or write() while a window exists.
    void setHosts(const QString& probePath = QString())
    {
        VoiceAssistantSettings s;
        s.loginHost = hostText();
        s.signupHost = hostText();
        if (!probePath.isEmpty())
            s.probeUrl = QStringLiteral("https://") + hostText() + probePath;
        s.write();
    }

    // Opens the file anew at each call, so a polling comparison notices a later save. A missing
    // key reads as an empty string.
    static QString setting(const char* key)
    {
        return QSettings(QVAccountLogin::configPath(), QSettings::IniFormat).value(QLatin1String(key)).toString();
    }

    // The password is stored just as given: cipher text, the marker or nothing. The values are
    // written out when the local QSettings is destroyed, so a window made after the call finds
    // them.
    static void writeAccount(const QString& account, const QString& password)
    {
        QSettings file(QVAccountLogin::configPath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("Setting/account"), account);
        file.setValue(QStringLiteral("Setting/password"), password);
    }

    // Types the fields and clicks Login; true once the attempt ended.
    static bool login(QVAccountLogin& window, const QString& account, const QString& password)
    {
        window.accountEdit()->setText(account);
        window.passwordEdit()->setText(password);
        // Set up before the click, because an attempt with an empty field can end while the click
        // is still being handled.
        QSignalSpy ended(&window, &QVAccountLogin::attemptEnded);
        QTest::mouseClick(window.loginButton(), Qt::LeftButton);
        // wait() reports a signal that arrives after it was called, so one already caught has to
        // be looked for first.
        return !ended.isEmpty() || ended.wait(15000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(HttpsServer::makeCertificate(m_certDir.path(), &m_certificate, &m_key));
        SecretStore::setShared(&m_store);
        // Takes the place of opening a browser: the address is noted and success reported.
        QVAccountLogin::setUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }

    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_server = std::make_unique<HttpsServer>();
        QVERIFY(m_server->start(m_certificate, m_key));
        // Comes after the new home and the started server, since it writes the settings and asks
        // m_server for its host.
        setHosts();
        // Set again for each test: attemptsWithoutAnswer() empties the list for a while, and a
        // failed check there returns before restoring it.
        QVAccountLogin::setExtraCaCertificates({m_certificate});
        m_store.secrets.clear();
        m_store.reachable = true;
        m_opened.clear();
        // Both are globals that an accepted login changes, so a value left by one test would reach
        // the next.
        m_id = 0;
        fan_id = 0;
    }

    void cleanup()
    {
        m_server.reset();
        m_home.reset();
        m_id = 0;
        fan_id = 0;
    }

    // The form: three parts in name order, each body the Base64 of the UTF-8
    // value; the password goes to the secret store, the file keeps a marker.
    void successfulLogin()
    {
        m_server->reply = R"({"success":true,"m_id":5,"fan_id":7})";
        QVAccountLogin window;
        window.resize(999, 577);
        // Shown, because the last check waits for the window to close by itself; a window never
        // shown would pass it at once.
        window.show();
        window.updateLayout();
        QCOMPARE(window.passwordEdit()->echoMode(), QLineEdit::Password);
        QSignalSpy connectMqtt(&window, &QVAccountLogin::sendConnectMQTT);
        QSignalSpy success(&window, &QVAccountLogin::sendLoginSuccess);
        // The log is captured around the attempt alone, with every level of the prismora
        // categories switched on, so the search below also covers debug output.
        qInstallMessageHandler(keepLog);
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*=true"));
        s_log.clear();
        QVERIFY(login(window, QStringLiteral("anna@example.org"), QStringLiteral("pässwörd")));
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());

        QCOMPARE(m_server->requests.size(), 1);
        const HttpsServer::Request& r = m_server->requests.at(0);
        QCOMPARE(r.path(), QByteArray("/Alexa_api/alexaClientLogin"));
        QVERIFY(r.head.startsWith("POST "));
        QVERIFY(r.head.toLower().contains("content-type: multipart/form-data"));
        const QList<Part> parts = formParts(r);
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].disposition, QByteArray("form-data; name=\"account\""));
        QCOMPARE(parts[1].disposition, QByteArray("form-data; name=\"password\""));
        QCOMPARE(parts[2].disposition, QByteArray("form-data; name=\"uuid\""));
        QCOMPARE(parts[0].body, QByteArray("anna@example.org").toBase64());
        // The umlauts tell the encodings apart: ä is the two bytes C3 A4 in UTF-8 but the single
        // byte E4 in Latin-1, so the eight characters make ten bytes before Base64.
        QCOMPARE(parts[1].body, QStringLiteral("pässwörd").toUtf8().toBase64());
        QCOMPARE(parts[2].body, UUIDStr.toUtf8().toBase64());

        QCOMPARE(connectMqtt.size(), 1);
        // True because the reply carries a fan id other than 0; the row "fan id 0" of
        // replies_data() shows the other case.
        QCOMPARE(connectMqtt.at(0).at(0).toBool(), true);
        QCOMPARE(success.at(0).at(0).toBool(), true);
        QCOMPARE(m_id, 5);
        QCOMPARE(fan_id, 7);
        QCOMPARE(window.statusLabel()->text(), QStringLiteral("Login Success, closed automatically in two seconds"));

        // Stored: the marker only once the store holds the password.
        QTRY_COMPARE(setting("Setting/password"), QVAccountLogin::storedMarker);
        // Needs no polling: with the marker on file, the store must already have the password.
        QCOMPARE(m_store.secrets.value(QVAccountLogin::secretKey), QStringLiteral("pässwörd"));
        QCOMPARE(setting("Setting/account"), QStringLiteral("anna@example.org"));
        QCOMPARE(setting("Setting/UUID"), UUIDStr);
        QFile file(QVAccountLogin::configPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes are read because QSettings would not show the order of the keys in the
        // file.
        const QByteArray stored = file.readAll();
        QVERIFY(stored.indexOf("UUID") < stored.indexOf("account"));
        QVERIFY(stored.indexOf("account") < stored.indexOf("password"));
        QVERIFY(!QString::fromUtf8(stored).contains(QStringLiteral("pässwörd")));
        // Both read bits are masked out together, so either of them being set fails the check.
        QCOMPARE(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        // Nothing of the body reached the log.
        QVERIFY(!s_log.isEmpty());
        // Base64 can be turned back by anyone, so the encoded password must be absent as well as
        // the plain one. The check that the log is not empty keeps this loop from passing over
        // nothing.
        for (const QString& line : qAsConst(s_log)) {
            QVERIFY2(!line.contains(QStringLiteral("pässwörd")) && !line.contains(QString::fromLatin1(parts[1].body)),
                     qPrintable(line));
        }
        // The window announces two seconds; four leave room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 4000);
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("connect");   // sendConnectMQTT's value, when emitted
        QTest::addColumn<int>("memberId");
        // The rows vary the type of success on purpose: false, 0 and the text "false" refuse,
        // while true and the text "1" accept. For refusals memberId is 3, the value replies()
        // starts with.
        QTest::newRow("activate") << QByteArray(R"({"success":false,"error_code":"E029x"})")
                                  << "Please activate account via your e-mail." << false << 3;
        QTest::newRow("incorrect") << QByteArray(R"({"success":0,"error_code":"009"})")
                                   << "Incorrect account or password" << false << 3;
        QTest::newRow("no account") << QByteArray(R"({"success":"false","error_code":"008"})")
                                    << "Account does not exist" << false << 3;
        // An unlisted code, a missing code and a reply that is not JSON share the general message.
        QTest::newRow("other code") << QByteArray(R"({"success":false,"error_code":"500"})") << "Login failed"
                                    << false << 3;
        QTest::newRow("no code") << QByteArray(R"({"success":false})") << "Login failed" << false << 3;
        QTest::newRow("not json") << QByteArray("<html>oops</html>") << "Login failed" << false << 3;
        // Accepted, but without a fan id: saved, yet no link.
        QTest::newRow("fan id 0") << QByteArray(R"({"success":true,"m_id":5,"fan_id":0})")
                                  << "Login Success, closed automatically in two seconds" << false << 5;
        // Numbers sent as texts count as numbers: "12" becomes m_id 12, and the fan id "4" is
        // enough for a link.
        QTest::newRow("texts") << QByteArray(R"({"success":"1","m_id":"12","fan_id":"4"})")
                               << "Login Success, closed automatically in two seconds" << true << 12;
    }

    void replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, status);
        QFETCH(bool, connect);
        QFETCH(int, memberId);
        // Not the 0 that init() sets, so a refusal that wrongly cleared the member id would be
        // noticed.
        m_id = 3;
        fan_id = 0;
        m_server->reply = reply;
        QVAccountLogin window;
        QSignalSpy connectMqtt(&window, &QVAccountLogin::sendConnectMQTT);
        QSignalSpy success(&window, &QVAccountLogin::sendLoginSuccess);
        QVERIFY(login(window, QStringLiteral("anna"), QStringLiteral("pw")));
        QCOMPARE(window.statusLabel()->text(), status);
        QCOMPARE(success.size(), 1);
        // This signal comes for refusals too, with false; sendConnectMQTT, in contrast, is
        // expected for accepted replies alone.
        QCOMPARE(success.at(0).at(0).toBool(), connect);
        // Taken from the status and not from connect, because a login with fan id 0 is accepted
        // and saved although connect is false.
        const bool accepted = status.startsWith(QLatin1String("Login Success"));
        QCOMPARE(connectMqtt.size(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(connectMqtt.at(0).at(0).toBool(), connect);
        QCOMPARE(m_id, memberId);
        QTRY_COMPARE_WITH_TIMEOUT(setting("Setting/account"), accepted ? QStringLiteral("anna") : QString(), 5000);
    }

    // Attempts that end silently, and those never sent.
    void attemptsWithoutAnswer()
    {
        QVAccountLogin window;
        // Watches the first window through all the phases below; its count must still be 0 after
        // the address with a path was refused.
        QSignalSpy success(&window, &QVAccountLogin::sendLoginSuccess);
        QVERIFY(login(window, QString(), QStringLiteral("pw")));
        QCOMPARE(window.statusLabel()->text(), QStringLiteral("Account or Password is empty"));
        QVERIFY(m_server->requests.isEmpty());

        // An empty body.
        m_server->reply = QByteArray();
        QVERIFY(login(window, QStringLiteral("anna"), QStringLiteral("pw")));
        QCOMPARE(m_server->requests.size(), 1);

        // A certificate the program does not trust.
        QVAccountLogin::setExtraCaCertificates({});
        // A reply that would be accepted: had the connection gone through, m_id would be 5 and the
        // signal would have come.
        m_server->reply = R"({"success":true,"m_id":5,"fan_id":7})";
        {
            QVAccountLogin untrusting;
            QSignalSpy accepted(&untrusting, &QVAccountLogin::sendLoginSuccess);
            QVERIFY(login(untrusting, QStringLiteral("anna"), QStringLiteral("pw")));
            QCOMPARE(accepted.size(), 0);
        }
        QVAccountLogin::setExtraCaCertificates({m_certificate});
        QCOMPARE(success.size(), 0);
        QCOMPARE(m_id, 0);

        // Not https, or not a plain host: refused before any connection.
        const int before = m_server->requests.size();
        QSignalSpy ended(&window, &QVAccountLogin::attemptEnded);
        window.webApiPost(QUrl(QStringLiteral("http://%1/Alexa_api/alexaClientLogin").arg(hostText())),
                          {{QStringLiteral("account"), QStringLiteral("anna")}});
        // Compared without waiting: the refusal has to end the attempt inside webApiPost().
        QCOMPARE(ended.size(), 1);
        VoiceAssistantSettings s = VoiceAssistantSettings::read();
        // Simply put between scheme and path, this would make a valid address with the path
        // /elsewhere and the real login path pushed into the query, so the host must be checked
        // before it is used.
        s.loginHost = hostText() + QStringLiteral("/elsewhere?x=");
        s.write();
        QVERIFY(login(window, QStringLiteral("anna"), QStringLiteral("pw")));
        QCOMPARE(success.size(), 0);
        // A login to the plain host afterwards is the only request the server sees.
        s.loginHost = hostText();
        s.write();
        QVERIFY(login(window, QStringLiteral("anna"), QStringLiteral("pw")));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests.size(), before + 1, 5000);
    }

    // The probe's first byte lets the login go; no answer ends the attempt.
    void reachabilityProbe()
    {
        // Answers by path go in replies; the login's path has no entry there and gets the general
        // reply.
        m_server->replies.insert("/probe", "ok");
        m_server->reply = R"({"success":true,"m_id":5,"fan_id":7})";
        setHosts(QStringLiteral("/probe"));
        QVAccountLogin window;
        QSignalSpy success(&window, &QVAccountLogin::sendLoginSuccess);
        QVERIFY(login(window, QStringLiteral("anna"), QStringLiteral("pw")));
        // The probe comes first and the login second, so the form is not sent before the probe was
        // answered.
        QCOMPARE(m_server->requests.size(), 2);
        QCOMPARE(m_server->requests.at(0).path(), QByteArray("/probe"));
        QVERIFY(m_server->requests.at(0).head.startsWith("GET "));
        QCOMPARE(success.size(), 1);

        // A probe address where nothing listens.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        VoiceAssistantSettings s = VoiceAssistantSettings::read();
        // The system chose this port as free. It must be read before close(), after which
        // serverPort() returns 0.
        s.probeUrl = QStringLiteral("https://127.0.0.1:%1/").arg(closed.serverPort());
        closed.close();
        s.write();
        QVERIFY(login(window, QStringLiteral("anna"), QStringLiteral("pw")));
        // Still the two requests of the first attempt: the failed probe held the form back, and
        // the attempt ended without a success signal.
        QCOMPARE(m_server->requests.size(), 2);
        QCOMPARE(success.size(), 1);
    }

    // A password in the older enciphered form is read once, moved to the
    // store and removed from the file; the automatic login starts only after
    // construction.
    void storedCipherPasswordMoves()
    {
        QFETCH(bool, storeReachable);
        m_store.reachable = storeReachable;
        m_server->reply = R"({"success":true,"m_id":5,"fan_id":7})";
        // Has to be on file before the window exists, since the window takes the stored account
        // from there.
        writeAccount(QStringLiteral("anna"), stringCipher().encryptText(QStringLiteral("old secret")));
        QVAccountLogin window;
        // Connecting after construction is early enough, because the automatic login waits for the
        // event loop, which first runs in ended.wait().
        QSignalSpy ended(&window, &QVAccountLogin::attemptEnded);
        QSignalSpy connectMqtt(&window, &QVAccountLogin::sendConnectMQTT);
        QVERIFY(m_server->requests.isEmpty());
        QVERIFY(ended.wait(15000));
        QCOMPARE(m_server->requests.size(), 1);
        // Index 1 is the password, as the parts come in name order; value() gives an empty part
        // instead of asserting if the form is short.
        QCOMPARE(formParts(m_server->requests.at(0)).value(1).body, QByteArray("old secret").toBase64());
        QCOMPARE(connectMqtt.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(setting("Setting/account"), QStringLiteral("anna"), 5000);
        if (storeReachable) {
            QTRY_COMPARE_WITH_TIMEOUT(m_store.secrets.value(QVAccountLogin::secretKey), QStringLiteral("old secret"), 5000);
            QTRY_COMPARE_WITH_TIMEOUT(setting("Setting/password"), QVAccountLogin::storedMarker, 5000);
        } else {
            // With the store out of reach the password is kept nowhere: the cipher text leaves the
            // file and no marker replaces it, while the account name stays.
            QVERIFY(m_store.secrets.isEmpty());
            QCOMPARE(setting("Setting/password"), QString());
        }
    }
    void storedCipherPasswordMoves_data()
    {
        QTest::addColumn<bool>("storeReachable");
        QTest::newRow("store") << true;
        QTest::newRow("no store") << false;
    }

    void storedMarkerLogsIn()
    {
        m_server->reply = R"({"success":true,"m_id":5,"fan_id":7})";
        m_store.secrets.insert(QVAccountLogin::secretKey, QStringLiteral("kept"));
        // The marker in place of a password sends the window to the store, where "kept" is
        // waiting.
        writeAccount(QStringLiteral("anna"), QVAccountLogin::storedMarker);
        {
            QVAccountLogin window;
            QSignalSpy ended(&window, &QVAccountLogin::attemptEnded);
            QVERIFY(ended.wait(15000));
            QCOMPARE(formParts(m_server->requests.value(0)).value(1).body, QByteArray("kept").toBase64());
        }
        // Kept, though the window is gone.
        QTRY_COMPARE(setting("Setting/password"), QVAccountLogin::storedMarker);
        // The store lost it: the automatic login says so and sends nothing.
        m_store.secrets.clear();
        QVAccountLogin window;
        QSignalSpy ended(&window, &QVAccountLogin::attemptEnded);
        QVERIFY(ended.wait(15000));
        QCOMPARE(window.statusLabel()->text(), QStringLiteral("Account or Password is empty"));
        // The one request is that of the first window.
        QCOMPARE(m_server->requests.size(), 1);
    }

    void clearAccountForgets()
    {
        m_store.secrets.insert(QVAccountLogin::secretKey, QStringLiteral("kept"));
        writeAccount(QStringLiteral("anna"), QVAccountLogin::storedMarker);
        QVAccountLogin window;
        // Called before the event loop has run, so the stored account's automatic login is still
        // pending and must be called off as well.
        window.clearAccount();
        QVERIFY(m_store.secrets.isEmpty());
        QCOMPARE(setting("Setting/account"), QString());
        QCOMPARE(setting("Setting/password"), QString());
        QVERIFY(window.accountEdit()->text().isEmpty());
        QTest::qWait(50);   // no login starts
        QVERIFY(m_server->requests.isEmpty());
    }

    void signupOpensHttps()
    {
        QVAccountLogin window;
        QTest::mouseClick(window.signupButton(), Qt::LeftButton);
        // Comparing whole lists also proves that one click opens one address.
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://%1/signupAccount.php").arg(hostText()))});
    }

    void uuidFile()
    {
        const QString path = m_home->dataFolder() + QStringLiteral("/UUID.txt");
        {
            QVAccountLogin window;
            // Lower-case hexadecimal in groups of 8, 4, 4, 4 and 12, without the braces that
            // QUuid::toString() adds by default.
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                        .match(UUIDStr)
                        .hasMatch());
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), UUIDStr.toLatin1());
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{1234-abcd}\n");
        f.close();
        QVAccountLogin window;
        // The line break is dropped and the braces are percent-encoded, { as %7B and } as %7D; the
        // hyphen stays. The file itself must keep its old bytes, as the last check shows.
        QCOMPARE(UUIDStr, QStringLiteral("%7B1234-abcd%7D"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("{1234-abcd}\n"));
    }

    // At the first start, with no data folder yet, the new UUID is written
    // into a new owner-only folder; an account file an older version left
    // readable by others is its owner's alone after the next save.
    void ownerOnlyFilesFromFirstStart()
    {
        const QString data = m_home->dataFolder();
        QVERIFY(QDir(data).removeRecursively());
        // Called directly, without a window: reading alone has to create both the folder and the
        // file.
        const QString uuid = InstallationUuid::read();
        QFile f(data + QStringLiteral("/UUID.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), uuid.toLatin1());
        // Gives the nine permission bits alone, without the file type. A path that cannot be
        // examined gives -1, which equals no expected mode.
        const auto mode = [](const QString& path) {
            struct stat st {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
        };
        QCOMPARE(mode(data), 0700);
        QCOMPARE(mode(f.fileName()), 0600);

        writeAccount(QStringLiteral("anna"), QString());
        // Mode 0644, so the 0600 below can only come from the save in clearAccount().
        QVERIFY(QFile::setPermissions(QVAccountLogin::configPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                      | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVAccountLogin window;
        window.clearAccount();
        QCOMPARE(mode(QVAccountLogin::configPath()), 0600);
        QCOMPARE(setting("Setting/account"), QString());
    }
};

// Makes a QApplication, which widgets need.
QTEST_MAIN(TestQVAccountLogin)
#include "tst_qvaccountlogin.moc"
