/*
 * Reads a named light script from an INI file into memory. The name is checked as text, then the
 * file's resolved path is checked against the folder, and only then are the count, the frequency
 * and the decoded steps read. A refusal or a missing file returns a script with found still false.
 */
#include "voicescriptfile.h"

#include "core/base64text.h"

#include "settings/logcategories.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace VoiceScriptFile {

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QChar(0)) && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String(".."));
}

namespace {

// The file's real path lies inside the real folder (no link leads out).
bool insideFolder(const QString& folder, const QString& path)
{
    // Both paths are empty when they do not exist, hence the tests below. The added "/" keeps a
    // sibling out: /app2/x.ini starts with /app but not with /app/.
    const QString root = QDir(folder).canonicalPath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

} // namespace

Script read(const QString& folder, const QString& name)
{
    Script script;
    if (!isPlainName(name)) {
        qCWarning(lcApp) << "voice script: not a plain file name; nothing read";
        return script;
    }
    const QString path = folder + name + QStringLiteral(".ini");
    qCDebug(lcApp) << "ssss:" << path;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return script;
    if (!insideFolder(folder, path)) {
        qCWarning(lcApp) << "voice script" << path << "lies outside the program folder; nothing read";
        return script;
    }

    QSettings file(path, QSettings::IniFormat);
    // A missing or non-numeric count becomes 0. With 0 or a negative count the loop adds no steps,
    // yet found is true.
    int count = file.value(QStringLiteral("/Config/Count")).toInt();
    qCDebug(lcApp) << "count:" << count;
    if (count > MaxCount) {
        qCWarning(lcApp) << "voice script" << path << "counts" << count << "steps; reading the first" << MaxCount;
        count = MaxCount;
    }
    script.found = true;
    script.frequency = file.value(QStringLiteral("/Config/Frequency")).toInt();
    for (int i = 0; i < count; ++i)
        script.steps << fromBase64String(file.value(QStringLiteral("/Data/%1").arg(i)).toString());
    return script;
}

int intervalFor(int frequency)
{
    // A stored 0 or negative frequency gives 50 ms; 120 stays 120.
    return std::max(frequency, MinIntervalMs);
}

} // namespace VoiceScriptFile
