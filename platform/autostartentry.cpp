/*
 * Keeps one desktop entry file in step with the wanted on or off state. execLine() makes the Exec
 * line both for desktopText(), which puts it in the file, and for pointsAt(), which compares it
 * with the file, so a change to the escaping reaches both. apply() leaves a matching file
 * untouched and replaces any other. The object holds only the path, and each call looks at the
 * disk anew.
 */
#include "autostartentry.h"

#include "settings/logcategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace {

QString execLine(const QString& programPath)
{
    // Quoting comes first because the later steps must also cover the backslashes it adds: /a$b is
    // quoted as "/a\$b" and ends up in the file as "/a\\$b".
    QString exec = AutostartEntry::execArgument(programPath) + QLatin1Char(' ')
                   + QLatin1String(AutostartEntry::Argument);
    // A literal percent sign is doubled: Exec fields start with %.
    exec.replace(QLatin1Char('%'), QLatin1String("%%"));
    // The key file's own escape of the backslash comes last.
    exec.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return QStringLiteral("Exec=") + exec;
}

} // namespace

AutostartEntry::AutostartEntry(QString folder)
    : m_path((folder.isEmpty() ? defaultFolder() : folder) + QLatin1Char('/') + QLatin1String(FileName))
{
}

QString AutostartEntry::defaultFolder()
{
    // Qt reads XDG_CONFIG_HOME and falls back on ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString AutostartEntry::execArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    // An empty argument needs quotes too, or it would vanish from the line.
    bool quote = argument.isEmpty();
    for (QChar c : argument)
        quote = quote || reserved.contains(c);
    if (!quote)
        return argument;
    QString out = QStringLiteral("\"");
    for (QChar c : argument) {
        // These four keep a special meaning inside double quotes and need a backslash; for the
        // other reserved characters, such as a space, the quotes are enough.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

QString AutostartEntry::desktopText(const QString& programPath)
{
    // A line break would end the Exec value and make the rest of the path a line of its own in the
    // file.
    if (programPath.contains(QLatin1Char('\n')) || programPath.contains(QLatin1Char('\r')))
        return {};
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Prismora\n"
                          "Comment=Fan and RGB lighting control\n")
           + execLine(programPath)
           + QStringLiteral("\nIcon=prismora\n"
                            "Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n");
}

bool AutostartEntry::pointsAt(const QString& programPath) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString wanted = execLine(programPath);
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool inMainGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Other groups, such as desktop actions, may have an Exec of their own, so only the main
        // group's first one decides. The text must match exactly: "Exec = ..." with spaces round
        // the sign counts as different.
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("Exec"))
            return line == wanted;
    }
    return false;
}

bool AutostartEntry::apply(bool on, const QString& programPath) const
{
    if (!on) {
        // An entry that is already absent counts as success, so switching off twice is no error.
        if (!QFileInfo::exists(m_path))
            return true;
        if (QFile::remove(m_path)) {
            qCInfo(lcApp) << "autostart entry removed:" << m_path;
            return true;
        }
        qCWarning(lcApp) << "cannot remove the autostart entry" << m_path;
        return false;
    }
    if (pointsAt(programPath))
        return true;
    const QString text = desktopText(programPath);
    if (text.isEmpty()) {
        qCWarning(lcApp) << "the program path cannot go into an autostart entry:" << programPath;
        return false;
    }
    // The result is not checked here: without the folder the open below fails and is logged.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the entry only at commit, so a failure
    // before that leaves the old one in place.
    QSaveFile file(m_path);
    const QByteArray bytes = text.toUtf8();
    // Flushed before the commit: a write that fails only then (a full disk)
    // would otherwise replace the entry with less than was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        qCWarning(lcApp) << "cannot write the autostart entry" << m_path << ":" << file.errorString();
        return false;
    }
    qCInfo(lcApp) << "autostart entry written:" << m_path;
    return true;
}
