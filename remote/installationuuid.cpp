/*
 * Looks for the identifier in two folders and makes one when neither has it; one that did not come
 * from the data folder is written there, so that later reads find it first.
 */
#include "installationuuid.h"

#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "settings/settingsfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>

namespace {

const QString fileName = QStringLiteral("UUID.txt");

// A file that cannot be opened gives the same empty text as an empty one, and read() returns that
// without making a new UUID.
QString readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

namespace InstallationUuid {

QString braceRule(const QString& text)
{
    if (!text.startsWith(QLatin1Char('{')))
        return text;
    const int close = text.indexOf(QLatin1Char('}'));
    // Without a closing brace the whole rest is kept: "{ab}" and "{ab" both give "%7Bab%7D".
    const QString inner = close < 0 ? text.mid(1) : text.mid(1, close - 1);
    return QStringLiteral("%7B") + inner + QStringLiteral("%7D");
}

void write(const QString& text)
{
    SettingsFiles::writeWhole(IniHelper::dataFolder() + QLatin1Char('/') + fileName, text.toLatin1());
}

QString read()
{
    const QString path = IniHelper::dataFolder() + QLatin1Char('/') + fileName;
    if (QFile::exists(path)) {
        const QString text = readUtf8(path);
        qCDebug(lcApp) << "returnUUID:" << text;
        return braceRule(text);
    }
    qCDebug(lcApp) << "APPDATA File not find";
    const QString local = QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
    if (QFile::exists(local)) {
        qCDebug(lcApp) << "file1(UUID.txt) find";
        const QString text = braceRule(readUtf8(local));
        // The text is stored already converted; a converted text begins with "%", so braceRule()
        // leaves it alone on the next read.
        write(text);
        return text;
    }
    qCDebug(lcApp) << "file1(UUID.txt) not find";
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces);
    write(fresh);
    return fresh;
}

} // namespace InstallationUuid
