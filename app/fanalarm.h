#pragma once
// What one fan-speed report of a controller service does to the alert panel
// and the main view, and where the alert panel goes. Plain functions: the
// main window's report slots only carry the decisions out.

#include <QPoint>
#include <QSize>

namespace FanAlarm {

// The family of the report's fan types: the Zora and first-generation
// services report Zora types (fans are 0 and 7), the Ternal box workers
// Ternal types (fans are 0 and 1).
enum class Family { Zora, Ternal };

struct Report {
    int box = 0;
    int fan = 0;
    int rpm = 0;              // 0 or less: stopped
    int type = 0;
    bool alreadyWarned = false;
    bool monitored = false;
    bool boxInAlarm = false;
};

struct Decision {
    bool accepted = false;       // box and fan name a record; otherwise nothing happens
    bool raiseAlarm = false;     // show the panel for the box, disable the main window
    bool setFanWarning = false;  // call the main view's per-fan warning with fanWarning
    bool fanWarning = false;
    bool showSpeed = false;      // the report's box is the one on screen
    bool setBoxWarning = false;  // the box button's warning look follows boxInAlarm
};

// A fan type that can raise the alarm in its family.
bool isWatchedType(Family family, int type);

Decision decide(Family family, const Report& report, int selectedBox);

constexpr int PanelWidth = 428;
constexpr int PanelHeight = 248;

// The panel's top left corner on a screen of `screen`: 20 pixels from the
// right and 50 from the bottom while the main window is hidden or minimised,
// centred otherwise.
QPoint panelPosition(QSize screen, bool mainWindowShown);

} // namespace FanAlarm
