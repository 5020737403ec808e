// Light scripts: loading the steps and playing one step per tick.

#include "halvodezucommandhelper.h"

#include "zoraports.h"

#include "settings/logcategories.h"

// The steps are loaded before scriptTimerStart goes out, so a slot that runs at once already finds
// the new script. The signal is sent even when the parser yields no steps.
void HalvoDezuCommandHelper::setScript(QStringList lines)
{
    m_script.load(UserScript::parse(lines));
    qCDebug(lcPlus) << "setScript:" << m_script.steps().size() << "steps";
    emit scriptTimerStart();
}

// Takes one step from m_script per call and ends early when next() has none to give. A step can
// address several boxes and ports.
void HalvoDezuCommandHelper::runScript()
{
    qCDebug(lcPlus) << "runScript===userScriptList.count():" << m_script.steps().size();
    const UserScriptStep* step = m_script.next();
    if (!step)
        return;
    qCDebug(lcPlus) << "runScript: controllers" << step->size();
    // "ControllerNum" names the box a controller's colours go to, wherever
    // it stands in the step.
    for (const UserScriptBoxData& box : *step) {
        qCDebug(lcPlus) << "runScript: ControllerNum" << box.boxIndex;
        // An invalid box drops only its own entry; the remaining boxes of the step still play.
        if (!ZoraPorts::validBox(box.boxIndex)) {
            qCWarning(lcPlus) << "runScript: no box" << box.boxIndex << "; skipped";
            continue;
        }
        for (const UserScriptData& port : box.fanList) {
            qCDebug(lcPlus) << "runScript: port" << port.fanIndex << "red" << port.rColor[0];
            // An invalid port is passed over without a log entry.
            if (ZoraPorts::validBoxPort(box.boxIndex, port.fanIndex))
                emit ThreadPulseThreadData(box.boxIndex, port.fanIndex,
                                           PortFrame::fromArrays(port.rColor, port.gColor, port.bColor));
        }
    }
    qCDebug(lcPlus) << "Send Stop";
}
