/*
 * Asks an update service for a newer version and shows what it answers; it installs nothing
 * itself. getVersion either reports a finished update or sends a check, both through post. The
 * reply is gathered in m_bodies up to a size limit, ends in finishedSlot whether it succeeded or
 * was aborted, and may open a note window. Version, host, certificates, opener and deadline are
 * static, so all instances share them. Version.txt carries the old version number from the offer
 * to the first run after the update.
 */
#include "autoupdate.h"
#include "installationuuid.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "settings/settingsfiles.h"

#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSslConfiguration>
#include <QTextEdit>
#include <QPointer>
#include <QTimer>

#include <array>

namespace {

QString s_appVersion = QStringLiteral("1.0.0");
QString s_updateHost;
// Tells a host set to an empty text, which switches the check off, from one not set, where the
// environment variable counts.
bool s_hostSet = false;
QList<QSslCertificate> s_extraCas;
std::function<bool(const QUrl&)> s_urlOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
// Becomes null by itself when the window is destroyed.
QPointer<QWidget> s_noteWindow;
int s_deadlineMs = AutoUpdate::TimeoutMs;

const QString versionFileName = QStringLiteral("Version.txt");
const QString fileUrlName = QStringLiteral("fileUrl.txt");
const QString leftoverName = QStringLiteral("QV_update.exe");
const QString endpointPath = QStringLiteral("/download/getVersionV1");

QString dataPath(const QString& name)
{
    return IniHelper::dataFolder() + QLatin1Char('/') + name;
}

void writeLatin1(const QString& path, const QString& text)
{
    SettingsFiles::writeWhole(path, text.toLatin1());
}

// Parts 0..2 of a dotted version; a missing or non-numeric part is 0.
std::array<int, 3> versionParts(const QString& text)
{
    // Zero-filled, and an absent section also reads as 0: 2.5 gives 2, 5, 0.
    std::array<int, 3> parts{};
    for (int i = 0; i < 3; ++i)
        parts[std::size_t(i)] = text.section(QLatin1Char('.'), i, i).trimmed().toInt();
    return parts;
}

// An https address, or an empty URL for anything else.
QUrl downloadPage(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        return url;
    if (!text.isEmpty())
        qCWarning(lcApp) << "update: a download address that is not https is ignored";
    return QUrl();
}

QString readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

AutoUpdate::AutoUpdate(QWidget*)
    : QWidget(nullptr)
{
    // This overwrites the shared version, so a setupVersion call has to come after construction to
    // have an effect.
    s_appVersion = programVersion;
    setupNetwork();
    QFile::remove(dataPath(leftoverName));
    SettingsFiles::makeOwnerOnlyFolder(IniHelper::dataFolder());
}

void AutoUpdate::setupNetwork()
{
    networkManager = new QNetworkAccessManager(this);
    // The manager's signal covers each reply, so post needs no connection for the end of a
    // request.
    connect(networkManager, &QNetworkAccessManager::finished, this, &AutoUpdate::finishedSlot);
}

void AutoUpdate::setupVersion(const QString& version)
{
    s_appVersion = version;
    qCDebug(lcApp) << "update check for version" << version;
}

QString AutoUpdate::appVersion()
{
    return s_appVersion;
}

// The offered text counts from behind its first capital V; without one it is taken as 0.0.0. The
// parts compare as numbers from left to right, so V1.2.10 is newer than 1.2.9, and equal versions
// are not newer.
bool AutoUpdate::compareVersion(const QString& offered, const QString& current)
{
    const int v = offered.indexOf(QLatin1Char('V'));
    const std::array<int, 3> o = versionParts(v < 0 ? QString() : offered.mid(v + 1));
    const std::array<int, 3> c = versionParts(current);
    return o > c;
}

QString AutoUpdate::readVersionFile()
{
    const QString path = dataPath(versionFileName);
    // Without a file the running version is returned, so getVersion sees no finished update and
    // goes on to the check.
    return QFile::exists(path) ? readUtf8(path) : s_appVersion;
}

void AutoUpdate::setUpdateHost(const QString& host)
{
    s_updateHost = host;
    s_hostSet = true;
}

QString AutoUpdate::updateHost()
{
    return s_hostSet ? s_updateHost : qEnvironmentVariable("PRISMORA_UPDATE_HOST");
}

QUrl AutoUpdate::endpoint()
{
    const QString host = updateHost().trimmed();
    if (host.isEmpty())
        return QUrl();
    // A host with a port passes, because the path stays the same. A host such as name/x would
    // change the path and is refused below.
    QUrl url(QStringLiteral("https://") + host + endpointPath, QUrl::StrictMode);
    // A host text that brings a path, user or query of its own is refused.
    if (!url.isValid() || url.host().isEmpty() || url.path() != endpointPath || !url.userInfo().isEmpty()
        || url.hasQuery() || url.hasFragment())
        return QUrl();
    return url;
}

void AutoUpdate::setDeadline(int ms)
{
    s_deadlineMs = ms;
}

void AutoUpdate::setExtraCaCertificates(const QList<QSslCertificate>& certificates)
{
    s_extraCas = certificates;
}

void AutoUpdate::setUrlOpener(std::function<bool(const QUrl&)> opener)
{
    s_urlOpener = std::move(opener);
}

QWidget* AutoUpdate::noteWindow()
{
    return s_noteWindow;
}

QByteArray AutoUpdate::requestBody(const QJsonObject& request)
{
    // The JSON text is base64 encoded and sent as the value of a single form field.
    return QByteArrayLiteral("ActiveData=") + QJsonDocument(request).toJson(QJsonDocument::Indented).toBase64();
}

QJsonObject AutoUpdate::checkRequest()
{
    return {{QStringLiteral("getUrl"), 1}, {QStringLiteral("command_type"), updateCommandType}};
}

QJsonObject AutoUpdate::reportRequest(const QString& uuid, const QString& recordedVersion)
{
    return {{QStringLiteral("UUID"), uuid},
            {QStringLiteral("command_type"), updateCommandType},
            {QStringLiteral("currentVersion"), recordedVersion},
            {QStringLiteral("updateVersion"), s_appVersion},
            {QStringLiteral("status"), QStringLiteral("ok")}};
}

// A recorded version older than the running one means that an update took place since the offer:
// with 1.2.0 on file and 1.3.0 running, the update is reported and no check is sent in this call.
// In other cases the service is asked.
void AutoUpdate::getVersion()
{
    const QString recorded = readVersionFile();
    // The V is put in front because compareVersion reads the first argument only from behind it.
    if (compareVersion(QLatin1Char('V') + s_appVersion, recorded)) {
        qCInfo(lcApp) << "Update Success";
        // The report must come before the removal of the version file, since it reads the old
        // version from there. After the removal it would name the running version twice.
        sendUpdateReport();
        QFile::remove(dataPath(leftoverName));
        // Without this the next call would report the same update again.
        QFile::remove(dataPath(versionFileName));
        return;
    }
    post(checkRequest());
}

void AutoUpdate::sendUpdateReport()
{
    UUIDStr = readUUID();
    post(reportRequest(UUIDStr, readVersionFile()));
}

void AutoUpdate::post(const QJsonObject& request)
{
    const QUrl url = endpoint();
    // Nothing is sent in this case, and replyHandled is not emitted either.
    if (url.isEmpty()) {
        qCDebug(lcApp) << "no update host is set: no update check";
        return;
    }
    QNetworkRequest r(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // A redirect is not followed, so the request stays with the address built by endpoint.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The extra certificates are added to the default ones and do not replace them.
    if (!s_extraCas.isEmpty())
        ssl.setCaCertificates(ssl.caCertificates() + s_extraCas);
    r.setSslConfiguration(ssl);
    QNetworkReply* reply = networkManager->post(r, requestBody(request));
    // The network thread holds back what is not yet read.
    reply->setReadBufferSize(MaxReplyBytes + 1);
    // The entry marks the reply as still being gathered: readReply ignores a reply without one,
    // and finishedSlot takes it out.
    m_bodies.insert(reply, QByteArray());
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { readReply(reply); });
    // The reply is the timer's context object, so the call is dropped if the reply is deleted
    // first.
    QTimer::singleShot(s_deadlineMs, reply, [this, reply] {
        giveUp(reply, QStringLiteral("no complete reply within %1 s").arg(s_deadlineMs / 1000.0));
    });
}

void AutoUpdate::readReply(QNetworkReply* reply)
{
    const auto body = m_bodies.find(reply);
    if (body == m_bodies.end())
        return;
    // At most one byte beyond the limit is taken in. That byte is enough to show that the reply is
    // too long, without storing the rest.
    body->append(reply->read(MaxReplyBytes + 1 - body->size()));
    // Nothing may use body after giveUp: the abort can run finishedSlot at once, which removes the
    // entry that body points to.
    if (body->size() > MaxReplyBytes)
        giveUp(reply, QStringLiteral("the reply is longer than %1 bytes").arg(MaxReplyBytes));
}

void AutoUpdate::giveUp(QNetworkReply* reply, const QString& why)
{
    // The deadline can pass while a finished reply still waits for its deletion; there is nothing
    // to stop then.
    if (!reply->isRunning())
        return;
    qCWarning(lcApp).noquote() << "update check:" << why + QStringLiteral("; the check is given up");
    // An aborted reply also reaches finishedSlot, as an error, so cleaning up and replyHandled are
    // left to it.
    reply->abort();
}

void AutoUpdate::finishedSlot(QNetworkReply* reply)
{
    // Deletion is deferred because the reply is still in the middle of signalling its end.
    reply->deleteLater();
    QByteArray body = m_bodies.take(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        qCInfo(lcApp) << "update check failed: HTTP" << status << reply->error() << reply->errorString();
        emit replyHandled();
        return;
    }
    // Fetches what arrived after the last readReply, under the same limit.
    body += reply->read(MaxReplyBytes + 1 - body.size());
    if (body.size() > MaxReplyBytes) {
        qCWarning(lcApp) << "update check: the reply is too long and is ignored";
        emit replyHandled();
        return;
    }
    // Text that is not a JSON object gives an empty object, hence an empty code, and ends in the
    // last branch below.
    const QJsonObject top = QJsonDocument::fromJson(body).object();
    const QJsonObject data = top.value(QStringLiteral("Data")).toObject();
    const QString code = top.value(QStringLiteral("Result_Code")).toString();
    const bool newer = compareVersion(data.value(QStringLiteral("version")).toString(), s_appVersion);
    // Both codes can announce a newer version, but a download address is read only with 001. A 001
    // without a newer version shows just the service's note, and other cases are logged.
    if ((code == QLatin1String("002") || code == QLatin1String("001")) && newer)
        newVersionFound(data, code == QLatin1String("001"));
    else if (code == QLatin1String("001"))
        showUpdateNote(data.value(QStringLiteral("note")).toString());
    else
        qCDebug(lcApp) << "update check: nothing to do for code" << code;
    emit replyHandled();
}

void AutoUpdate::newVersionFound(const QJsonObject& data, bool withUrl)
{
    const QString version = data.value(QStringLiteral("version")).toString();
    qCInfo(lcApp) << "a newer version is offered:" << version;
    // Recorded, so that the first run of the newer version reports the update.
    writeVersionFile();
    // Stays empty for code 002 and for a refused address; the note window then has no download
    // button.
    QUrl page;
    if (withUrl) {
        page = downloadPage(data.value(QStringLiteral("url")).toString());
        if (!page.isEmpty())
            writeFileUrl(page.toString());
    }
    // Cuts the text up to and including the V, so QV1.4.0 is shown as 1.4.0.
    QString note = tr("Version %1 is available. Install it through your system's packages.")
                       .arg(version.mid(version.indexOf(QLatin1Char('V')) + 1));
    const QString serviceNote = data.value(QStringLiteral("note")).toString();
    if (!serviceNote.isEmpty())
        note += QLatin1Char('\n') + serviceNote;
    showUpdateNote(note, page);
}

void AutoUpdate::writeVersionFile()
{
    writeLatin1(dataPath(versionFileName), s_appVersion);
}

void AutoUpdate::writeFileUrl(const QString& url)
{
    writeLatin1(dataPath(fileUrlName), url);
}

void AutoUpdate::showUpdateNote(const QString& note, const QUrl& downloadPage)
{
    auto* window = new QWidget;
    // Closing the note must not count as closing the program's last window.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setGeometry(100, 100, 300, 300);
    s_noteWindow = window;
    auto* label = new QLabel(QStringLiteral("Update Note:"), window);
    label->setGeometry(10, 5, 280, 15);
    auto* text = new QTextEdit(window);
    text->setObjectName(QStringLiteral("noteText"));
    text->setReadOnly(true);
    text->setGeometry(10, 20, 280, 240);
    // Plain text: the note comes from the network.
    text->setAcceptRichText(false);
    text->setPlainText(note);
    auto* close = new QPushButton(QStringLiteral("Close"), window);
    close->setGeometry(135, 250, 30, 20);
    connect(close, &QPushButton::released, this, &AutoUpdate::closeNode);
    if (!downloadPage.isEmpty()) {
        auto* open = new QPushButton(tr("Download page"), window);
        open->setObjectName(QStringLiteral("downloadPage"));
        open->setGeometry(175, 250, 115, 20);
        // The lambda holds its own copy of the address, because the parameter is a reference that
        // may be gone when the button is released.
        connect(open, &QPushButton::released, open, [downloadPage] {
            if (!s_urlOpener(downloadPage))
                qCInfo(lcApp) << "the download page could not be opened";
        });
    }
    window->show();
}

void AutoUpdate::closeNode()
{
    if (s_noteWindow)
        s_noteWindow->close();
}

void AutoUpdate::writeUUID(const QString& text)
{
    InstallationUuid::write(text);
}

QString AutoUpdate::readUUID()
{
    return InstallationUuid::read();
}
