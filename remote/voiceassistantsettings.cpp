/*
 * Loads and stores the voice-assistant settings and turns the host texts into https addresses.
 * Reading starts from the struct's defaults and replaces them with the trimmed file values; the
 * addresses are built from the fields on request, so a changed field takes effect at the next
 * call. An empty URL tells the caller that there is nothing to contact.
 */
#include "voiceassistantsettings.h"

#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "settings/settingsfiles.h"

#include <QFileInfo>
#include <QSettings>

const QString VoiceAssistantSettings::group = QStringLiteral("VoiceAssistant");

namespace {

const QString loginPath = QStringLiteral("/Alexa_api/alexaClientLogin");
const QString signupPath = QStringLiteral("/signupAccount.php");

QString text(const QSettings& file, const char* key)
{
    return file.value(QLatin1String(key)).toString().trimmed();
}

} // namespace

VoiceAssistantSettings VoiceAssistantSettings::read()
{
    VoiceAssistantSettings s;
    const QString path = IniHelper::deviceIniPath();
    if (!QFileInfo::exists(path))
        return s;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(group);
    s.loginHost = text(file, "LoginHost");
    s.probeUrl = text(file, "ProbeUrl");
    s.signupHost = text(file, "SignupHost");
    s.brokerAddress = text(file, "BrokerAddress");
    bool ok = false;
    // Text that is no number, 0 or a value above 65535 leaves the default: 70000 parses, fails the
    // range test and the port stays 1883.
    const uint port = text(file, "BrokerPort").toUInt(&ok);
    if (ok && port > 0 && port <= 65535)
        s.brokerPort = quint16(port);
    const QString tls = text(file, "BrokerTls");
    // Anything but an empty text, 0 or false in any letter case switches TLS on, so "yes" counts
    // as on. write() stores 1 or 0, which reads back the same.
    s.brokerTls = !tls.isEmpty() && tls != QLatin1String("0") && tls.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    s.brokerCaFile = text(file, "BrokerCaFile");
    s.brokerUser = text(file, "BrokerUser");
    return s;
}

void VoiceAssistantSettings::write() const
{
    SettingsFiles::update(IniHelper::deviceIniPath(), [this](QSettings& file) {
        file.beginGroup(group);
        file.setValue(QStringLiteral("LoginHost"), loginHost);
        file.setValue(QStringLiteral("ProbeUrl"), probeUrl);
        file.setValue(QStringLiteral("SignupHost"), signupHost);
        file.setValue(QStringLiteral("BrokerAddress"), brokerAddress);
        file.setValue(QStringLiteral("BrokerPort"), brokerPort);
        file.setValue(QStringLiteral("BrokerTls"), brokerTls ? 1 : 0);
        file.setValue(QStringLiteral("BrokerCaFile"), brokerCaFile);
        file.setValue(QStringLiteral("BrokerUser"), brokerUser);
    });
}

QUrl VoiceAssistantSettings::httpsUrl(const QString& host, const QString& path)
{
    if (host.isEmpty())
        return QUrl();
    // The text is joined first and the parsed result compared with what was asked for. "name:8443"
    // passes, as a port is not tested; "name/x" changes the path and "user@name" brings user info,
    // so both give an empty URL.
    const QUrl url(QStringLiteral("https://") + host + path, QUrl::StrictMode);
    // A host text that brings a path, user or query of its own is refused.
    if (!url.isValid() || url.host().isEmpty() || url.path() != path || !url.userInfo().isEmpty() || url.hasQuery()
        || url.hasFragment()) {
        qCWarning(lcApp) << "voice assistant: the host setting" << host << "is not a plain host name";
        return QUrl();
    }
    return url;
}

QUrl VoiceAssistantSettings::loginUrl() const
{
    return httpsUrl(loginHost, loginPath);
}

QUrl VoiceAssistantSettings::signupUrl() const
{
    return httpsUrl(signupHost, signupPath);
}

QUrl VoiceAssistantSettings::probe() const
{
    if (probeUrl.isEmpty())
        return QUrl();
    const QUrl url(probeUrl, QUrl::StrictMode);
    // Strict parsing alone would accept other schemes, so the scheme and a host are tested as
    // well. The warning leaves the address itself out of the log.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        qCWarning(lcApp) << "voice assistant: a probe address that is not https is refused";
        return QUrl();
    }
    return url;
}
