/*
 * Builds the login window and runs one login attempt at a time. The button and the automatic login
 * both end in pushLogin, which hands the fields to webApiPost; that builds the form body, asks the
 * probe address first if one is set, and lets postPending send the body. loginFinishedSlot reads
 * the JSON answer, stores the account and signals whether the ids are usable. m_pendingBody,
 * m_probeReply and m_loginReply describe the running attempt, and abortAttempt must empty them
 * before another starts. When saving, the account file is written first, then the secret store,
 * then the marker.
 */
#include "qvaccountlogin.h"

#include "installationuuid.h"
#include "stringcipher.h"
#include "voiceassistantsettings.h"
#include "platform/secretstore.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "settings/settingsfiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSettings>
#include <QSslConfiguration>
#include <QTimer>

namespace {

// Shared by all login windows and read for each request, so a change takes effect from the next
// request on.
QList<QSslCertificate> s_extraCas;
std::function<bool(const QUrl&)> s_urlOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

// Used for writing; the reads spell the group out as "Setting/...", so both must change together.
const QString settingGroup = QStringLiteral("Setting");

// Builds the request for the probe and the login alike. Redirects are not followed, so the account
// and password are not sent on to an address named by a reply.
QNetworkRequest secureRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(QVAccountLogin::TimeoutMs);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Appended to the default certificates rather than replacing them, so hosts known to the
    // system still verify.
    if (!s_extraCas.isEmpty())
        ssl.setCaCertificates(ssl.caCertificates() + s_extraCas);
    request.setSslConfiguration(ssl);
    return request;
}

// A JSON true, a non-zero number, or a text other than "", "0" and "false".
bool truthy(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0.0;
    if (value.isString()) {
        // "FALSE" counts as false because case is ignored, but other texts are not interpreted:
        // "no" and "0.0" both count as true.
        const QString text = value.toString();
        return !text.isEmpty() && text != QLatin1String("0") && text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    // Null, a missing key, an array and an object all end here.
    return false;
}

// A JSON number or a decimal text; anything else is 0.
int integer(const QJsonValue& value)
{
    // toInt yields 0 for a number that is not whole, so 2.5 becomes 0 and not 2.
    if (value.isDouble())
        return value.toInt();
    // A value that is not a string gives an empty text here and so 0; " 12 " gives 12, "12a" gives
    // 0.
    return value.toString().trimmed().toInt();
}

const char* const buttonStyle =
    "QPushButton{font-family:Arial; font-size:13pt; font-weight:bold; color:white; border-radius:14px;"
    " background:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(212,212,212), stop:1 rgb(128,128,128));}"
    "QPushButton:hover{background:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(128,128,128),"
    " stop:1 rgb(28,28,28));}";
const char* const fieldStyle = "QLineEdit{background:white; border:1px solid rgb(114,140,199);}";
const char* const greyText = "color:rgba(126,126,126,90%); font-family:Arial;";
// The description's room in the panel, and its font sizes in tenths of a
// point, from the one it is laid out with down to the least it may take.
constexpr QRect descriptionRect(50, 60, 345, 50);
constexpr int descriptionPointsX10 = 90;
constexpr int leastDescriptionPointsX10 = 65;

} // namespace

const QString QVAccountLogin::secretKey = QStringLiteral("voice-assistant-password");
const QString QVAccountLogin::storedMarker = QStringLiteral("@secret-store");

QVAccountLogin::QVAccountLogin(QWidget* parent)
    : QWidget(parent)
{
    // The widgets must exist before the login that loadAccount queues, which fills in the fields.
    // UUIDStr is read before it too, since both the post and the account file carry it.
    buildWidgets();
    hide();
    UUIDStr = returnUUID();
    loadAccount();
}

// Nests the widgets as window, backdrop, panel, controls, so the panel's contents move and hide
// with it. Positions are left to updateLayout and texts to retranslate.
void QVAccountLogin::buildWidgets()
{
    m_backdrop = new QLabel(this);
    m_backdrop->setObjectName(QStringLiteral("LoginViewBK"));
    // The selector by object name keeps the dark background from being inherited by the child
    // widgets.
    m_backdrop->setStyleSheet(QStringLiteral("#LoginViewBK{background-color:rgba(0,0,0,90%);}"));
    m_panel = new QLabel(m_backdrop);
    m_panel->setObjectName(QStringLiteral("LoginView"));
    m_panel->setStyleSheet(QStringLiteral("#LoginView{background-color:white; border-radius:20px;}"));

    m_title = new QLabel(m_panel);
    m_title->setObjectName(QStringLiteral("loginLabel"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QLatin1String(greyText) + QStringLiteral("font-size:22pt;"));
    m_description = new QLabel(m_panel);
    m_description->setObjectName(QStringLiteral("loginDescriptLabel"));
    m_description->setWordWrap(true);
    m_status = new QLabel(m_panel);
    m_status->setObjectName(QStringLiteral("loginStatusLabel"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setStyleSheet(QStringLiteral("color:red; font-family:Arial;"));
    // Replies are never shown as markup.
    m_status->setTextFormat(Qt::PlainText);

    m_accountLabel = new QLabel(m_panel);
    m_accountLabel->setObjectName(QStringLiteral("accountLabel"));
    m_passwordLabel = new QLabel(m_panel);
    m_passwordLabel->setObjectName(QStringLiteral("passwordLabel"));
    for (QLabel* label : {m_accountLabel, m_passwordLabel}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(QLatin1String(greyText) + QStringLiteral("font-size:11pt; font-weight:bold;"));
    }
    m_account = new QLineEdit(m_panel);
    m_account->setObjectName(QStringLiteral("accountEdit"));
    m_password = new QLineEdit(m_panel);
    m_password->setObjectName(QStringLiteral("passwordEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    for (QLineEdit* edit : {m_account, m_password})
        edit->setStyleSheet(QLatin1String(fieldStyle));

    m_login = new QPushButton(m_panel);
    m_login->setObjectName(QStringLiteral("loginBtn"));
    m_cancel = new QPushButton(m_panel);
    m_cancel->setObjectName(QStringLiteral("cancelBtn"));
    for (QPushButton* button : {m_login, m_cancel})
        button->setStyleSheet(QLatin1String(buttonStyle));
    m_signup = new QPushButton(m_panel);
    m_signup->setObjectName(QStringLiteral("regBtn"));
    m_signup->setFlat(true);
    m_signup->setStyleSheet(QStringLiteral(
        "QPushButton{font-family:Arial; font-size:10pt; font-weight:bold; color:rgb(126,126,126);"
        " background:rgb(240,240,216); border:none;} QPushButton:hover{background:rgb(114,140,199);}"));

    // Must follow the creation of the last widget, as it sets a text on the labels and buttons
    // without testing the pointers.
    retranslate();

    connect(m_login, &QPushButton::released, this, &QVAccountLogin::pushLogin);
    connect(m_signup, &QPushButton::released, this, &QVAccountLogin::pushReg);
    connect(m_cancel, &QPushButton::released, this, &QVAccountLogin::pushCancel);
}

void QVAccountLogin::retranslate()
{
    m_title->setText(tr("Log into Prismora"));
    m_description->setText(tr("Please login to use voice assistant service. (Aamzon Alexa)<Br>Voice assistant "
                              "will be able to control your <Br>Quovane Prismora devices."));
    m_accountLabel->setText(tr("Account:"));
    m_passwordLabel->setText(tr("Password:"));
    m_login->setText(tr("Login"));
    m_cancel->setText(tr("Cancel"));
    m_signup->setText(tr("New to Prismora? Sign up now"));
    // Comes after the new description is set, because the font size depends on the length of the
    // translated text.
    fitDescription();
}

// Tries 9.0, 8.5, 8.0 and so on down to 6.5 points and keeps the first size whose wrapped text is
// at most 50 pixels high at a width of 345. The smallest size is kept even if the text is still
// too high, which also ends the loop.
void QVAccountLogin::fitDescription()
{
    // Longer words or taller glyphs than English get a smaller font, so the
    // description stays within its room above the status line.
    for (int size = descriptionPointsX10;; size -= 5) {
        m_description->setStyleSheet(QLatin1String(greyText)
                                     + QStringLiteral("font-size:%1pt;").arg(size / 10.0, 0, 'f', 1));
        // A style sheet's font is applied when the widget is polished, which otherwise may wait
        // until it is shown; without this the height could be measured with the previous font.
        m_description->ensurePolished();
        if (size <= leastDescriptionPointsX10
            || m_description->heightForWidth(descriptionRect.width()) <= descriptionRect.height())
            return;
    }
}

void QVAccountLogin::changeEvent(QEvent* event)
{
    // A newly loaded language file: the window follows it.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Centres the fixed-size panel in the window and must be called again after the window changes
// size. The offsets 223 and 140 are half the panel's 445 by 280, rounded up: in a window 1000 wide
// the panel starts at 500 - 223 = 277. Labels end at x = 148 and fields start at 168, as pw / 3 is
// 148 in whole numbers.
void QVAccountLogin::updateLayout()
{
    const int pw = 445;
    const int ph = 280;
    m_backdrop->setGeometry(0, 0, width(), height());
    m_panel->setGeometry(m_backdrop->width() / 2 - 223, m_backdrop->height() / 2 - 140, pw, ph);
    m_title->setGeometry(20, 20, pw - 40, 40);
    m_description->setGeometry(descriptionRect);
    m_status->setGeometry(20, 109, pw - 40, 15);
    // A status message from before is hidden by each new layout, though its text stays in the
    // label.
    m_status->hide();
    m_accountLabel->setGeometry(20, 130, pw / 3 - 20, 20);
    m_account->setGeometry(pw / 3 + 20, 130, 2 * pw / 3 - 60, 20);
    m_passwordLabel->setGeometry(20, 160, pw / 3 - 20, 20);
    m_password->setGeometry(pw / 3 + 20, 160, 2 * pw / 3 - 60, 20);
    m_signup->setGeometry(pw / 2 - 150, ph - 88, 300, 14);
    m_login->setGeometry(pw / 3 - 50, ph - 55, 91, 28);
    m_cancel->setGeometry(2 * pw / 3 - 50, ph - 55, 91, 28);
    m_backdrop->show();
}

QString QVAccountLogin::configPath()
{
    return IniHelper::dataFolder() + QStringLiteral("/config.ini");
}

void QVAccountLogin::setExtraCaCertificates(const QList<QSslCertificate>& certificates)
{
    s_extraCas = certificates;
}

void QVAccountLogin::setUrlOpener(std::function<bool(const QUrl&)> opener)
{
    s_urlOpener = std::move(opener);
}

// Looks for the digits anywhere in the code, so a prefix or suffix does not matter. The first
// match wins: a code holding both "029" and "009" asks for activation. An empty or unknown code
// gives the general text.
QString QVAccountLogin::refusalText(const QString& errorCode)
{
    if (errorCode.contains(QLatin1String("029")))
        return tr("Please activate account via your e-mail.");
    if (errorCode.contains(QLatin1String("009")))
        return tr("Incorrect account or password");
    if (errorCode.contains(QLatin1String("008")))
        return tr("Account does not exist");
    return tr("Login failed");
}

QString QVAccountLogin::returnUUID()
{
    return InstallationUuid::read();
}

void QVAccountLogin::writeUUID(const QString& text)
{
    InstallationUuid::write(text);
}

void QVAccountLogin::showStatus(const QString& text)
{
    m_status->setText(text);
    m_status->show();
}

// Writes the three values together in one update. The callers pass either an empty password value
// or storedMarker, not the password itself; keep it so. A failed write is logged and the callers
// carry on.
void QVAccountLogin::writeAccountFile(const QString& account, const QString& passwordValue)
{
    const QString path = configPath();
    const bool saved = SettingsFiles::update(path, [&](QSettings& file) {
        file.beginGroup(settingGroup);
        file.setValue(QStringLiteral("UUID"), UUIDStr);
        file.setValue(QStringLiteral("account"), account);
        file.setValue(QStringLiteral("password"), passwordValue);
        file.endGroup();
    });
    if (!saved)
        qCWarning(lcApp) << "the account file cannot be written:" << path;
}

// An account name with an empty password value starts no login. That is the state left behind when
// the secret store refused the password.
void QVAccountLogin::loadAccount()
{
    QSettings file(configPath(), QSettings::IniFormat);
    const QString account = file.value(QStringLiteral("Setting/account")).toString();
    const QString stored = file.value(QStringLiteral("Setting/password")).toString();
    if (account.isEmpty() || stored.isEmpty())
        return;
    // After construction: the caller never waits for the login.
    QPointer<QVAccountLogin> self(this);
    // Runs once control is back in the event loop, so signals that the creator connects right
    // after construction are in place before an attempt can end.
    QTimer::singleShot(0, this, [self, account, stored] {
        if (self)
            self->startAutoLogin(account, stored);
    });
}

void QVAccountLogin::startAutoLogin(const QString& account, const QString& stored)
{
    m_account->setText(account);
    if (stored == storedMarker) {
        // The store may answer after the window is gone, so the callback holds a guarded pointer
        // and tests it first.
        QPointer<QVAccountLogin> self(this);
        SecretStore::shared().read(secretKey, [self](bool ok, const QString& secret) {
            if (!self)
                return;
            if (!ok)
                qCInfo(lcApp) << "the account's password is not in the secret store: log in again";
            // After a failed read the password field is empty. pushLogin is still called: it shows
            // the empty-field message and emits attemptEnded, so a listener is not left waiting.
            self->m_password->setText(ok ? secret : QString());
            self->pushLogin();
        });
        return;
    }
    // The older form: enciphered in the file. Read once, then moved.
    const QString password = stringCipher().decryptText(stored);
    // Removes the enciphered text before the store is asked. The other order could wipe the marker
    // again if the store had already answered. An undecipherable text is removed as well, and
    // pushLogin then reports the empty field.
    writeAccountFile(account, QString());
    if (!password.isEmpty())
        storePassword(account, password);
    m_password->setText(password);
    pushLogin();
}

void QVAccountLogin::saveAccount()
{
    // The marker is written only once the store holds the password.
    writeAccountFile(m_account->text(), QString());
    storePassword(m_account->text(), m_password->text());
}

// The callback captures just the account name and calls static functions, so it works even if the
// window has been deleted meanwhile. On failure the file keeps the empty value the callers wrote
// beforehand, and the next start makes no automatic login.
void QVAccountLogin::storePassword(const QString& account, const QString& password)
{
    SecretStore::shared().write(secretKey, password, [account](bool ok) {
        if (!ok) {
            qCInfo(lcApp) << "no secret store: the password is not kept; log in again next time";
            return;
        }
        // Unless the account changed meanwhile (a log-out, another login).
        QSettings file(configPath(), QSettings::IniFormat);
        // If a log-out emptied the account while the store was writing, the names differ and no
        // marker is written for an account that is no longer there.
        if (file.value(QStringLiteral("Setting/account")).toString() == account)
            writeAccountFile(account, storedMarker);
    });
}

// The file is emptied first, so a store answer still on its way no longer finds its account name
// there and leaves the marker out.
void QVAccountLogin::clearAccount()
{
    writeAccountFile(QString(), QString());
    SecretStore::shared().remove(secretKey);
    m_account->clear();
    m_password->clear();
}

// Checks the fields and the login host before anything is sent. Each early return emits
// attemptEnded, so a listener sees an end for every call.
void QVAccountLogin::pushLogin()
{
    if (m_account->text().isEmpty() || m_password->text().isEmpty()) {
        showStatus(tr("Account or Password is empty"));
        emit attemptEnded();
        return;
    }
    m_status->hide();
    m_status->clear();
    // Read again on each attempt instead of being kept from construction.
    const QUrl url = VoiceAssistantSettings::read().loginUrl();
    if (url.isEmpty()) {
        qCInfo(lcApp) << "no login host is set (VoiceAssistant/LoginHost): no login";
        showStatus(tr("Login failed"));
        emit attemptEnded();
        return;
    }
    webApiPost(url, {{QStringLiteral("account"), m_account->text()},
                     {QStringLiteral("password"), m_password->text()},
                     {QStringLiteral("uuid"), UUIDStr}});
}

// Drops the running attempt without emitting attemptEnded for it. It is harmless to call when
// nothing is running: deleting a null body does nothing and null replies are skipped.
void QVAccountLogin::abortAttempt()
{
    delete m_pendingBody;
    m_pendingBody = nullptr;
    const QList<QNetworkReply*> running{m_probeReply.data(), m_loginReply.data()};
    // Cleared before abort(), which emits finished at once: loginFinishedSlot then sees a reply
    // that is not m_loginReply and merely deletes it.
    m_probeReply.clear();
    m_loginReply.clear();
    for (QNetworkReply* reply : running) {
        if (reply) {
            // Cuts the direct connections from the reply to this window, that is the probe's
            // callback. The manager's finished signal stays connected, and through it the reply
            // still gets its deleteLater.
            reply->disconnect(this);
            reply->abort();
        }
    }
}

void QVAccountLogin::webApiPost(const QUrl& url, const QMap<QString, QString>& parts)
{
    abortAttempt();
    // Tested before the body is built, so the account data is not even prepared for an unencrypted
    // address.
    if (url.scheme() != QLatin1String("https")) {
        qCWarning(lcApp) << "a login address that is not https is refused";
        emit attemptEnded();
        return;
    }
    qCDebug(lcApp) << "login post to" << url.toString() << "parts" << parts.keys();
    // QMap: the parts in alphabetical order of their names.
    m_pendingBody = new QHttpMultiPart(QHttpMultiPart::FormDataType, this);
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(it.key()));
        // Values travel as the Base64 of their UTF-8 bytes, so "abc" is sent as "YWJj".
        part.setBody(it.value().toUtf8().toBase64());
        m_pendingBody->append(part);
    }
    m_pendingUrl = url;
    // One manager for the window's life, made on the first attempt.
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        connect(m_network, &QNetworkAccessManager::finished, this, &QVAccountLogin::loginFinishedSlot);
    }

    // Without a probe address the login is posted straight away.
    const QUrl probe = VoiceAssistantSettings::read().probe();
    if (probe.isEmpty()) {
        postPending();
        return;
    }
    // Reachability: the first byte of the probe's answer is enough.
    QNetworkReply* reply = m_network->get(secureRequest(probe));
    m_probeReply = reply;
    // Serves both readyRead and finished. The pointer test makes a call for a probe that was
    // already decided or replaced do nothing.
    auto answered = [this, reply] {
        if (m_probeReply != reply)
            return;
        // The HTTP status plays no part: an error page with a body also shows that the network
        // answers. A probe that finishes without a byte, such as one that timed out, counts as
        // unreachable.
        const bool reachable = reply->bytesAvailable() > 0;
        if (!reachable && !reply->isFinished())
            return;
        m_probeReply.clear();
        // Disconnected before the abort so that its finished signal does not enter this callback
        // again.
        reply->disconnect(this);
        reply->abort();
        if (reachable) {
            postPending();
            return;
        }
        qCInfo(lcApp) << "login: the probe got no answer:" << reply->errorString();
        // The body was not handed to a reply yet, so it has to be freed here.
        delete m_pendingBody;
        m_pendingBody = nullptr;
        emit attemptEnded();
    };
    connect(reply, &QNetworkReply::readyRead, this, answered);
    connect(reply, &QNetworkReply::finished, this, answered);
}

void QVAccountLogin::postPending()
{
    if (!m_pendingBody)
        return;
    QNetworkRequest request = secureRequest(m_pendingUrl);
    QNetworkReply* reply = m_network->post(request, m_pendingBody);
    // post() does not take ownership, and the body must live as long as the transfer. As the
    // reply's child it is freed with it; clearing m_pendingBody keeps abortAttempt from deleting
    // it during the transfer.
    m_pendingBody->setParent(reply);
    m_pendingBody = nullptr;
    reply->setObjectName(QStringLiteral("Login"));
    m_loginReply = reply;
}

void QVAccountLogin::loginFinishedSlot(QNetworkReply* reply)
{
    // Comes first so that every return below frees the reply. The deletion waits for the event
    // loop, so the reply can still be read here.
    reply->deleteLater();
    // The probe and an aborted attempt end here too; only the login counts.
    if (reply != m_loginReply)
        return;
    m_loginReply.clear();
    if (reply->error() != QNetworkReply::NoError) {
        qCInfo(lcApp) << "login failed:" << reply->error() << reply->errorString();
        emit attemptEnded();
        return;
    }
    // Asking for one byte beyond the limit tells a reply of exactly 65536 bytes, which is
    // accepted, from a longer one, which gives 65537 and is refused.
    const QByteArray body = reply->read(MaxReplyBytes + 1);
    if (body.size() > MaxReplyBytes) {
        qCWarning(lcApp) << "login: the reply is too long and is ignored";
        emit attemptEnded();
        return;
    }
    if (body.isEmpty()) {
        qCInfo(lcApp) << "login: empty reply";
        emit attemptEnded();
        return;
    }
    // Broken JSON or a top-level array gives an empty object, which has no "success" and is
    // treated as a refusal with the general text.
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    if (truthy(object.value(QStringLiteral("success")))) {
        // Without "m_id" the account is neither stored nor the window closed. An id missing from
        // the reply keeps its earlier value.
        if (object.contains(QStringLiteral("m_id"))) {
            m_id = integer(object.value(QStringLiteral("m_id")));
            saveAccount();
            showStatus(tr("Login Success, closed automatically in two seconds"));
            QTimer::singleShot(CloseDelayMs, this, &QWidget::close);
        }
        if (object.contains(QStringLiteral("fan_id")))
            fan_id = integer(object.value(QStringLiteral("fan_id")));
        // integer() turns an unreadable id into 0, so that fails this test just as a missing one
        // does when none was set before.
        const bool ids = m_id >= 1 && fan_id >= 1;
        qCInfo(lcApp) << "login accepted; account ids" << (ids ? "valid" : "missing");
        emit sendConnectMQTT(ids);
        emit sendLoginSuccess(ids);
    } else {
        // An "error_code" sent as a number reads as an empty text here and gives "Login failed". A
        // refusal leaves the stored account as it is and does not emit sendConnectMQTT.
        showStatus(refusalText(object.value(QStringLiteral("error_code")).toString()));
        emit sendLoginSuccess(false);
    }
    emit attemptEnded();
}

void QVAccountLogin::pushReg()
{
    const QUrl url = VoiceAssistantSettings::read().signupUrl();
    if (url.isEmpty()) {
        qCInfo(lcApp) << "no sign-up host is set (VoiceAssistant/SignupHost)";
        return;
    }
    if (!s_urlOpener(url))
        qCInfo(lcApp) << "the sign-up page could not be opened";
}

void QVAccountLogin::pushCancel()
{
    close();
}
