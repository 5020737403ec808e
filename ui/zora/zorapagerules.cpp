/*
 * Decides what a Zora page shows and sends when a mode, speed or colour changes, and builds the
 * style sheet texts for its widgets. Each function works only on its arguments, so there is no
 * shared state. Arrow clicks, refreshes and window messages have separate functions because they
 * accept different modes and leave different controls usable. The mode rules are ordered tests in
 * which the first match usually decides, so moving one can change the result. The style functions
 * share small helpers that quote picture paths.
 */
#include "zorapagerules.h"

#include "settings/temperaturecurve.h"
#include "settings/types.h"

#include <QtGlobal>

#include <initializer_list>

namespace ZoraPageRules {

namespace {

bool in(int value, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

// Both ends count as inside.
bool between(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Copy derives its colour mode as Flow does.
int colourRuleMode(int lightMode)
{
    return lightMode == LM_CopyColor ? LM_Flow : lightMode;
}

// Modes whose colour mode the arrows step through in both directions.
bool isStepMode(int m)
{
    return in(m, {3, 4, 6, 8, 9, 10, 17, 18, 21}) || between(m, 24, 28);
}

} // namespace

int colorModeArrow(int lightMode, int colorMode, bool left)
{
    const int m = colourRuleMode(lightMode);
    int c = left ? colorMode - 1 : colorMode + 1;
    // These modes have no colour choice, so the arrow gives CM_Off whatever the old value was.
    if (in(m, {0, 1, 16, 19, 20, 22, 23}))
        return CM_Off;
    if (m == LM_Ripple)
        return CM_Single;
    // LM_Cross is named for the right arrow only; on the left it can reach the CM_RGB at the end.
    if (isStepMode(m) || (!left && m == LM_Cross)) {
        // Stepping left from 0 wraps to CM_Single, and stepping right from 1 wraps to CM_RGB.
        if (left && c < 0)
            c = CM_Single;
        if (!left && c > 1)
            c = CM_RGB;
        return c;
    }
    return CM_RGB;
}

int colorModeRefresh(int lightMode, int colorMode)
{
    const int m = colourRuleMode(lightMode);
    if (in(m, {0, 1, 16, 19, 20}))
        return CM_Off;
    if (m == LM_Ripple)
        return CM_Single;
    // A value that is neither of the two usable ones, such as CM_Off left from another mode,
    // becomes CM_RGB.
    if (in(m, {3, 4, 6, 8, 9, 10, 17, 18}))
        return (colorMode == CM_RGB || colorMode == CM_Single) ? colorMode : CM_RGB;
    if (m == LM_Wave)
        return CM_RGB;
    // Modes not tested above, 21 to 28 among them unless named, keep the stored colour mode
    // unchecked.
    return colorMode;
}

int colorModeMessage(int lightMode, int colorMode)
{
    const int m = colourRuleMode(lightMode);
    if (in(m, {0, 1}))
        return CM_Off;
    if (m == LM_Ripple)
        return CM_Single;
    // Only values above 1 are replaced; 0, 1 and negative values pass through.
    if (in(m, {3, 4, 6, 8, 9, 10}))
        return colorMode > 1 ? CM_RGB : colorMode;
    if (m == LM_Wave)
        return CM_RGB;
    return colorMode;
}

int lightModeArrow(int port, int lightMode, bool left)
{
    const int m = lightMode;
    int n;
    if (left) {
        n = m - 1;
        // Port 0 skips mode 7 as well as the gaps the other ports skip. Its tests run one after
        // another on the updated n, while the other ports use a single chain.
        if (port == 0) {
            // One further step in the same direction: from 17, n is 16 and becomes 15.
            if (in(n, {7, 16, 20}))
                n = m - 2;
            if (n < 0)
                n = LM_Swirl;
            // Coming down from 14 gives 13, which jumps over the gap 11 to 13 to the last sound
            // mode.
            if (between(n, 11, 13))
                n = LM_SoundControl_3;
            if (between(n, 22, 23))
                n = LM_Twinkle;
        } else if (n < 0) {
            n = LM_Swirl;
        } else if (between(n, 11, 13)) {
            n = LM_SoundControl_3;
        } else if (in(n, {16, 20})) {
            n = m - 2;
        } else if (between(n, 22, 23)) {
            n = LM_Twinkle;
        }
    } else {
        n = m + 1;
        if (port == 0) {
            // The mirror of the left case: from 6, n is 7 and becomes 8; from 19 it is 20 and
            // becomes 21.
            if (in(n, {7, 16, 20}))
                n = m + 2;
            // From 21, n is 22 and jumps over 22 and 23 to LM_Firefly.
            if (between(n, 22, 23))
                n = LM_Firefly;
            if (n > LM_Swirl)
                n = LM_Flow;
            if (between(n, 11, 13))
                n = LM_Thermal;
        } else if (n > LM_Swirl) {
            n = LM_Flow;
        } else if (between(n, 11, 13)) {
            n = LM_Thermal;
        } else if (in(n, {16, 20})) {
            n = m + 2;
        } else if (between(n, 22, 23)) {
            n = LM_Firefly;
        }
    }
    // A stored mode far outside the list still lands inside it.
    if (n < 0 || n > LM_Swirl)
        n = LM_Flow;
    return n;
}

int lightModeMessage(int port, int lightMode)
{
    int n = lightMode;
    // Port 0 does not take the copy mode from a message, just as its arrows skip mode 7.
    if (port == 0 && n == LM_CopyColor)
        n = LM_SoundControl_1;
    // Messages reach no mode above LM_Thermal; a higher number falls back to LM_Flow.
    if (n > LM_Thermal)
        n = LM_Flow;
    if (between(n, 11, 13))
        n = LM_Thermal;
    return n;
}

// LS_Extreme is the lowest number and LS_Slow the highest, so left adds one. Past either end the
// speed wraps to the other.
int lightSpeedArrow(int lightSpeed, bool left)
{
    int s;
    if (left)
        s = lightSpeed < LS_Slow ? lightSpeed + 1 : LS_Extreme;
    else
        s = lightSpeed > LS_Extreme ? lightSpeed - 1 : LS_Slow;
    // Catches a stored speed outside the range: one far below LS_Extreme is still too low after
    // adding one and is raised to LS_Extreme.
    return qBound(int(LS_Extreme), s, int(LS_Slow));
}

SpeedArrows speedArrows(int m)
{
    // Neither speed nor colour can be chosen, so both labels turn grey.
    if (in(m, {7, 14, 16, 19, 20}))
        return {false, true, true};
    // Speed can be chosen but colour cannot.
    if (in(m, {0, 1, 2, 5}))
        return {true, false, true};
    if (in(m, {3, 4, 15}) || between(m, 24, 28))
        return {true, false, false};
    // Colour can be chosen but speed cannot.
    if (in(m, {6, 8, 9, 10, 17, 18, 21, 22, 23}))
        return {false, true, false};
    return {false, false, false};  // 11 to 13, and any value outside the list
}

namespace {

// Sets the seven switches and leaves showColorBlueOnly false.
Controls all(Switch s)
{
    Controls c;
    c.colorArrows = c.speedArrows = c.done = c.deflt = c.showColor = c.turnOff = c.slider = s;
    return c;
}

// The row for modes with a speed but no colour arrows; the slider is off, and only the colour
// button depends on the argument.
Controls flowRow(bool showColor)
{
    Controls c;
    c.colorArrows = Switch::Off;
    c.speedArrows = Switch::On;
    c.done = c.deflt = Switch::On;
    c.showColor = showColor ? Switch::On : Switch::Off;
    c.turnOff = Switch::On;
    c.slider = Switch::Off;
    return c;
}

} // namespace

// Builds on Controls starting as Keep throughout: a switch that a branch does not set leaves the
// widget in the state of the previous mode.
Controls arrowControls(int m, bool left)
{
    if (in(m, {7, 14, 19}))
        return all(Switch::Off);
    if (in(m, {8, 9, 10})) {
        Controls c;
        c.speedArrows = c.turnOff = c.slider = Switch::Off;
        // The colour arrows, Done and Default stay as they were. Left enables the colour button,
        // while right changes only its style.
        if (left)
            c.showColor = Switch::On;
        else
            c.showColorBlueOnly = true;
        return c;
    }
    if (in(m, {6, 17, 18})) {
        Controls c = all(Switch::On);
        c.speedArrows = Switch::Off;   // these modes have no speed
        return c;
    }
    if (in(m, {0, 1}))
        return flowRow(false);
    if (m == LM_Ripple)
        return flowRow(true);
    if (m == LM_Wave) {
        Controls c;
        c.colorArrows = Switch::Off;
        c.showColor = Switch::On;
        // After a right arrow Done and Default keep their former state.
        if (left)
            c.done = c.deflt = Switch::On;
        return c;
    }
    if (in(m, {3, 4, 15, 21}) || between(m, 24, 28))
        return all(Switch::On);
    // A mode that none of the tests names changes nothing.
    return Controls();
}

// Unlike arrowControls, an unlisted mode here turns everything on, since the result does not
// depend on the mode shown before.
Controls stateControls(int m, bool fromMessage)
{
    // LM_Thermal is locked only when it comes from a message; from the controller state it goes on
    // to the tests below.
    if (m == LM_CopyColor || (fromMessage && m == LM_Thermal))
        return all(Switch::Off);
    if (in(m, {8, 9, 10})) {
        Controls c;
        // The colour button goes off here, whereas a left arrow into the same modes turns it on.
        c.speedArrows = c.showColor = c.turnOff = c.slider = Switch::Off;
        return c;
    }
    if (m == LM_FullLighted) {
        Controls c = all(Switch::On);
        c.speedArrows = Switch::Off;
        return c;
    }
    if (in(m, {0, 1}))
        return flowRow(false);
    if (m == LM_Ripple)
        return flowRow(true);
    return all(Switch::On);
}

int speedDuty(int value, bool level, bool vyk)
{
    // A level is handled first, so vyk has no effect on it.
    if (level)
        return TemperatureCurve::levelCap(value);
    // The number is limited before it is multiplied: 7 gives 70, 12 gives 100 and -3 gives 0.
    return vyk ? qBound(0, value, 10) * 10 : TemperatureCurve::speedNumberDuty(value);
}

QString lightModeWord(int lightMode)
{
    if (lightMode == LM_CopyColor)
        return QStringLiteral("btn_copy");
    if (in(lightMode, {8, 9, 10}))
        return QStringLiteral("btn_music");
    return QStringLiteral("btn_done");
}

int shownBrightness(float brightness)
{
    // Keeping the product in a float matters: 0.7f is slightly below 0.7, but the product rounds
    // to 7.0f. In double it would stay below 7 and truncate to 6.
    const float scaled = brightness * 10.0f;
    return int(scaled);
}

QString brightnessText(float brightness)
{
    // Six digits hide the float error, so 0.7f gives "0.7" and not "0.699999988".
    return QString::number(double(brightness), 'g', 6);
}

QString colorText(int red, int green, int blue)
{
    return QStringLiteral("rgb(%1,%2, %3)").arg(red).arg(green).arg(blue);
}

QString ledFaceStyle(const QString& colour, QSize ledSize, QSize checkedSize, bool greyBeginning, bool rim)
{
    // Half the width makes the button round: 20 px gives a radius of 10, and 17 px gives 8 by
    // integer division.
    const QString radius = QString::number(ledSize.width() / 2);
    const QString checkedRadius = QString::number(checkedSize.width() / 2);
    // The rim style ignores both colour and greyBeginning.
    if (rim)
        return QStringLiteral("QPushButton {font-size: 13px; color: black; gray;border-radius:") + radius
            + QStringLiteral("px; ;background:qradialgradient(cx: 0.5, cy: 0.5,fx : 0.5, fy : 0.5,radius : "
                             "0.5,stop : 0.9 white, stop: 1 black);}")
            + QStringLiteral("QPushButton:checked{font-size:18px;border-radius:") + checkedRadius
            + QStringLiteral("px; background: qradialgradient(cx: 0.5, cy: 0.5,fx : 0.5, fy : 0.5,radius : "
                             "0.5,stop : 0.9 white, stop: 1 black);}");
    // A fragment, not a full rule: its "px;" completes the radius before it, and it stops where
    // the outer colour is appended.
    const QString gradient = QStringLiteral("px; background: qradialgradient(cx: 0.5, cy: 0.5,fx : 0.5, fy : "
                                            "0.5,radius : 0.5,stop : 0.2 white, stop: 1 ");
    const QString normal = greyBeginning ? QStringLiteral("QPushButton {font-size: 13px; color: black; gray;border-radius:")
                                         : QStringLiteral("QPushButton {font-size: 13px;color: black; border-radius:");
    return normal + radius + gradient + colour + QStringLiteral(");}")
        + QStringLiteral("QPushButton:checked{font-size:18px;border-radius:") + checkedRadius + gradient + colour
        + QStringLiteral(");}");
}

namespace {

// The quotes keep a folder name with spaces or brackets in one piece. No separator is added, so a
// prefix that names a folder must end with its own slash.
QString quoted(const QString& prefix, const char* picture)
{
    return QLatin1Char('"') + prefix + QLatin1String(picture) + QLatin1Char('"');
}

} // namespace

QString blueButtonStyle(const QString& prefix, int fontPx)
{
    // arg() acts on this literal only, before the path is joined on, so a percent sign in the
    // folder name is not taken for a placeholder.
    return QStringLiteral("QPushButton {font-family: Arial; font-size:%1px;color: #33D7FF; font-weight: bold; "
                          "border: 1px solid #33D7FF;border-radius:15px;} QPushButton:pressed{border-image: url(")
               .arg(fontPx)
        + quoted(prefix, "Images/btn_done_h.png") + QStringLiteral(");}");
}

QString greyButtonStyle(const QString& prefix, int fontPx)
{
    return QStringLiteral("QPushButton {font-family: Arial; font-size:%1px;color: gray; font-weight: bold; "
                          "border: 1px solid gray;border-radius:15px;} QPushButton:pressed{border-image: url(")
               .arg(fontPx)
        + quoted(prefix, "Images/btn_done_h.png") + QStringLiteral(");}");
}

QString sliderGrooveStyle(const QString& prefix, const QString& colour)
{
    // The negative margins let the 15 px handle stand out beyond the 6 px groove.
    return QStringLiteral("QSlider::groove:horizontal{height: 6px; border-radius: 3px; margin: -4px 6px 0px 6px; "
                          "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(0,0,0), stop:1 ")
        + colour
        + QStringLiteral(");} QSlider::handle:horizontal{border-image: url(") + quoted(prefix, "Images/bar_bright.png")
        + QStringLiteral("); width: 15px; height: 15px; margin: 0px -6px -9px -6px;}");
}

QString nameLabelStyle(const QString& prefix, int fontSize, bool grey)
{
    // There is no selector, so the text holds for the widget it is set on; the ending closes the
    // url and picks the text colour.
    return QStringLiteral("font-family: Arial; font-size:%1px; border-image: url(").arg(fontSize)
        + quoted(prefix, "Images/switching_area.png")
        + (grey ? QStringLiteral("); color:#c0c0c0;") : QStringLiteral("); color:white;"));
}

QString pictureUrl(const QString& prefix, const char* picture)
{
    return QStringLiteral("url(") + quoted(prefix, picture) + QLatin1Char(')');
}

QString speedButtonStyle(const QString& prefix, const char* colour, const char* picture, const char* checkedPicture,
                         int fontSize)
{
    // The first arg() fills both %1 places. The three strings then go in together in one call, so
    // a "%3" inside a folder name is not replaced by a later argument.
    return QStringLiteral("QPushButton{font-family: Arial; font-size:%1px; font-weight: bold; color:%2; "
                          "border-image: %3;} QPushButton:checked{font-family: Arial; font-size:%1px; "
                          "font-weight: bold; color:white; border-image: %4;}")
        .arg(fontSize)
        .arg(QLatin1String(colour), pictureUrl(prefix, picture), pictureUrl(prefix, checkedPicture));
}

QString doneButtonStyle(const QString& prefix, int fontSize)
{
    // The pressed part changes only the picture; font and colour carry over from the normal part.
    return QStringLiteral("QPushButton{font-family: Arial; font-size:%1px; font-weight: bold; color:#33D7FF; "
                          "border-image: %2;} QPushButton:pressed{border-image: %3;}")
        .arg(fontSize)
        .arg(pictureUrl(prefix, "Images/btn_done.png"), pictureUrl(prefix, "Images/btn_done_h.png"));
}

QString captionStyle(int fontSize)
{
    return QStringLiteral("font-family: Arial; font-size:%1px; color:black;").arg(fontSize);
}

} // namespace ZoraPageRules
