#pragma once
// Voice-script files: a light script stored in the program folder as
// <name>.ini, with the step count and interval under [Config] (Count,
// Frequency) and one Base64-encoded JSON step per line under [Data] (0, 1,
// ...). The name comes from outside (a voice phrase of the mobile
// application), so only a plain file name inside the folder is read.

#include <QString>
#include <QStringList>

namespace VoiceScriptFile {

// More step lines than this are not read, so a crafted file cannot keep the
// graphical thread busy.
constexpr int MaxCount = 10000;
// The script timer never runs faster than this.
constexpr int MinIntervalMs = 50;

struct Script {
    bool found = false;                 // a file of that name was read
    int frequency = 0;                  // "Frequency": the step interval in ms as stored
    QStringList steps;                  // the decoded step texts, "Count" of them
};

// Whether `name` is a plain file name: not empty, no NUL, no "/", "\" or "..".
bool isPlainName(const QString& name);

// Reads <folder><name>.ini; `folder` ends in "/". Nothing is read for a name
// that is not plain or whose file resolves outside the folder. A missing
// line key gives an empty step text; a count beyond MaxCount reads MaxCount.
Script read(const QString& folder, const QString& name);

// The script timer's interval for a file's frequency.
int intervalFor(int frequency);

} // namespace VoiceScriptFile
