/*
 * Reads the server's switch and address over the built-in defaults, and turns the address text
 * into a QHostAddress on request.
 */
#include "mobileserversettings.h"

#include "settings/inihelper.h"

#include <QFileInfo>
#include <QSettings>

const QString MobileServerSettings::group = QStringLiteral("MobileServer");

MobileServerSettings MobileServerSettings::read()
{
    MobileServerSettings s;
    const QString path = IniHelper::deviceIniPath();
    if (!QFileInfo::exists(path))
        return s;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(group);
    const QString enabled = file.value(QStringLiteral("Enabled")).toString().trimmed();
    // Only "0" and "false", in any letter case, switch the server off; other text, such as "no",
    // switches it on.
    if (!enabled.isEmpty())
        s.enabled = enabled != QLatin1String("0") && enabled.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    const QString address = file.value(QStringLiteral("BindAddress")).toString().trimmed();
    if (!address.isEmpty())
        s.bindAddress = address;
    return s;
}

QHostAddress MobileServerSettings::listenAddress() const
{
    // Trimmed here too, because bindAddress is a public field that can be set without read().
    const QString text = bindAddress.trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("any"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::Any);
    return QHostAddress(text);
}
