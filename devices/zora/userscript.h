#pragma once
// Light scripts: a list of steps, each naming the controllers and ports it
// colours, played one step per tick of the main window's script timer and
// repeated from the first step after the last.

#include "settings/types.h"

#include <QList>
#include <QString>
#include <QStringList>

// One port in one step.
struct UserScriptData {
    int fanIndex = 0;                   // port 0..4
    int rColor[DezuLedCount] = {};
    int gColor[DezuLedCount] = {};
    int bColor[DezuLedCount] = {};
    int brightness[DezuLedCount] = {};  // kept, not played
};

// One controller in one step.
struct UserScriptBoxData {
    int boxIndex = 0;                   // "ControllerNum": the box the colours go to
    QList<UserScriptData> fanList;
};

using UserScriptStep = QList<UserScriptBoxData>;

namespace UserScript {

// One step from its JSON text. A text that is not a JSON object gives an
// empty step, with a log line; missing or non-numeric values read as 0.
UserScriptStep parseStep(const QString& line);
// One step per line, in order, empty steps included.
QList<UserScriptStep> parse(const QStringList& lines);

} // namespace UserScript

// The loaded steps and the position of the next step to play.
class UserScriptPlayer
{
public:
    // Replaces the script; playing starts again at its first step.
    void load(QList<UserScriptStep> steps);
    // The step to play now, advancing the position (the last step is followed
    // by the first); null while the script is empty.
    const UserScriptStep* next();

    const QList<UserScriptStep>& steps() const { return m_steps; }
    int position() const { return m_position; }

private:
    QList<UserScriptStep> m_steps;
    int m_position = 0;
};
