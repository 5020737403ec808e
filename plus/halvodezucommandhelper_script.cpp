// Light scripts: loading the steps and playing one step per tick.

#include "halvodezucommandhelper.h"

#include "settings/logcategories.h"

// Loads a parsed light script and plays one step of it per runScript call, sending the script's
// colours straight to the ports without storing them in the box records.
void HalvoDezuCommandHelper::setScript(QStringList lines)
{
    m_script.load(UserScript::parse(lines));
    qCDebug(lcPlus) << "setScript:" << m_script.steps().size() << "steps";
    emit scriptTimerStart();
}

void HalvoDezuCommandHelper::runScript()
{
    const UserScriptStep* step = m_script.next();
    if (!step)
        return;
    for (int j = 0; j < step->size(); ++j) {
        const UserScriptBoxData& box = step->at(j);
        qCDebug(lcPlus) << "runScript: controller" << j << "ControllerNum" << box.boxIndex;
        // An entry's position j in the step selects the box; boxIndex is only logged. Entries past
        // the last box are skipped one by one.
        if (j >= BoxCount) {
            qCWarning(lcPlus) << "runScript: controller" << j << "of a step has no box; skipped";
            continue;
        }
        for (const UserScriptData& port : box.fanList)
            emit ThreadPulseThreadData(j, port.fanIndex, PortFrame::fromArrays(port.rColor, port.gColor, port.bColor));
    }
}
