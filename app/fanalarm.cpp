/*
 * Turns one fan report into a set of flags and computes the alert panel's corner, keeping no state
 * between calls. decide checks the indexes first, then asks isWatchedType whether a stop of this
 * fan type matters.
 */
#include "fanalarm.h"

#include "settings/types.h"

namespace FanAlarm {

namespace {
// Ternal fan types that count as fans.
constexpr int TernalFan = 0;
constexpr int TernalPelk = 1;
} // namespace

bool isWatchedType(Family family, int type)
{
    if (family == Family::Ternal)
        return type == TernalFan || type == TernalPelk;
    return type == DFT_HalvoZora || type == DFT_SornZora;
}

Decision decide(Family family, const Report& r, int selectedBox)
{
    Decision d;
    // An index out of range returns the default Decision, with every flag false.
    if (r.box < 0 || r.box >= BoxCount || r.fan < 0 || r.fan >= DezuPortCount)
        return d;
    d.accepted = true;
    const bool watched = isWatchedType(family, r.type);
    const bool stopped = r.rpm <= 0 && r.monitored && watched;
    // alreadyWarned holds back only the panel; fanWarning stays true while the fan is stopped.
    d.raiseAlarm = stopped && !r.alreadyWarned;
    d.showSpeed = r.box == selectedBox;
    d.setFanWarning = d.showSpeed && family == Family::Zora;
    d.fanWarning = stopped;
    d.setBoxWarning = watched;
    return d;
}

QPoint panelPosition(QSize screen, bool mainWindowShown)
{
    const double w = screen.width();
    const double h = screen.height();
    // On a 1920x1080 screen this gives (1472, 782), and the centred case below gives (746, 416).
    if (!mainWindowShown)
        return QPoint(int(w - PanelWidth - 20), int(h - PanelHeight - 50));
    return QPoint(int((w - PanelWidth) * 0.5), int((h - PanelHeight) * 0.5));
}

} // namespace FanAlarm
