/*
 * Computes the page's decisions as free functions that keep no state between calls: the same
 * arguments give the same result, and a value out of range at most adds a log line. Raw values are
 * meant to pass through bounded first, since the arrow functions step by one and wrap, and so rely
 * on a start value inside its range. The colour rule of a mode step is built on fixedColorMode,
 * and the LED places come from one circle function fed by tables of 30-degree steps. The style
 * builders fill text templates, with pictureUrl turning folder and file name into the url part.
 */
#include "ternalpagerules.h"

#include "settings/logcategories.h"
#include "settings/temperaturecurve.h"

#include <cmath>
#include <initializer_list>

namespace TernalPageRules {

// The three tables hold one curve, each rotated by 12 slots against the next: 13 slots at 0, a
// rise over five, 13 at 255 and a fall over five. Changing one table alone breaks the wheel. Slot
// 3 reads 0, 127, 255, halfway from blue to cyan.
const int hueWheelR[LedSlots] = {0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
                                 0,   42,  84,  127, 169, 213, 255, 255, 255, 255, 255, 255,
                                 255, 255, 255, 255, 255, 255, 255, 213, 169, 127, 84,  42};
const int hueWheelG[LedSlots] = {0,   42,  84,  127, 169, 213, 255, 255, 255, 255, 255, 255,
                                 255, 255, 255, 255, 255, 255, 255, 213, 169, 127, 84,  42,
                                 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};
const int hueWheelB[LedSlots] = {255, 255, 255, 255, 255, 255, 255, 213, 169, 127, 84,  42,
                                 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
                                 0,   42,  84,  127, 169, 213, 255, 255, 255, 255, 255, 255};

namespace {

bool in(int v, std::initializer_list<int> set)
{
    for (int x : set)
        if (x == v)
            return true;
    return false;
}

// Multiples of 30 degrees, with pi taken as 3.14159265 so that the truncated
// corners land where the page always drew them.
constexpr double Step = 0.523598775;
constexpr int CentreX = 568;
constexpr int CentreY = 161;
constexpr int OuterRadius = 148;
constexpr int MiddleRadius = 112;
constexpr int InnerRadius = 43;
// Twelve places clockwise from one o'clock, and six on the inner circle.
constexpr int twelveSteps[LedsPerRing] = {2, 1, 0, 11, 10, 9, 8, 7, 6, 5, 4, 3};
// Even steps only, which puts the six inner LEDs 60 degrees apart, starting at one o'clock like
// the table of twelve.
constexpr int sixSteps[6] = {2, 0, 10, 8, 6, 4};

// Steps count anticlockwise from three o'clock, and the sine is subtracted because y grows
// downwards on screen. The int casts cut off the fraction. Radius 112 with 2 steps, which is 60
// degrees, gives 568 + 56 = 624 and 161 - 96.99 = 64.01, so the corner is (624, 64).
QPoint onCircle(int radius, int steps)
{
    const double angle = steps * Step;
    return QPoint(int(CentreX + radius * std::cos(angle)), int(CentreY - radius * std::sin(angle)));
}

} // namespace

// count must be at least 1, because the highest value handed out is count - 1. With a count of 11,
// a value of 12 becomes 10 and -3 becomes 0.
int bounded(int value, int count, const char* what)
{
    if (value >= 0 && value < count)
        return value;
    const int held = value < 0 ? 0 : count - 1;
    qCWarning(lcViews) << "Ternal page:" << what << value << "is outside 0 ..." << count - 1 << "- taking" << held;
    return held;
}

// Steps by one with wrap-around, then corrects the result in three stages whose order matters:
// unoffered modes, whole-fan modes on the later rings, Copy Color on the first ring of fan 0. On
// the second ring, left from 0 wraps to 28, a whole-fan mode, and ends at 21. Right from 21 there
// goes over 22 to 24, then takes the first ring's mode if that is a whole-fan one, else 0.
int lightModeArrow(int fan, int ring, int lightMode, int ring1Mode, bool left)
{
    constexpr int Last = LightModeCount - 1;
    int m = left ? lightMode - 1 : lightMode + 1;
    if (m < 0)
        m = Last;
    if (m > Last)
        m = 0;
    // Modes the Ternal page does not offer.
    if (left) {
        // Each gap is left in the direction of travel, so the arrow cannot get stuck: left from 14
        // meets 13 and lands on 10, left from 24 meets 23 and lands on 21.
        if (m == 22 || m == 23)
            m = 21;
        else if (m == 20)
            m = 19;
        else if (m == 16)
            m = 15;
        else if (m >= 11 && m <= 13)
            m = 10;
    } else {
        // The mirror image for the right arrow: right from 10 meets 11 and lands on 14, right from
        // 21 meets 22 and lands on 24. A gap changed in one branch must be changed in the other.
        if (m == 22 || m == 23)
            m = 24;
        else if (m == 20)
            m = 21;
        else if (m == 16)
            m = 17;
        else if (m >= 11 && m <= 13)
            m = 14;
    }
    // The second and third ring take a whole-fan mode only from the first.
    if (ring > 0 && wholeFanMode(m))
        m = left ? 21 : (wholeFanMode(ring1Mode) ? ring1Mode : 0);
    // The first ring of fan 0 has nothing to copy from.
    if (ring == 0 && fan == 0 && m == CopyColor)
        m = left ? 6 : 8;
    return m;
}

// The step is worked out first and the light mode then decides whether it counts. Modes with a set
// colour mode return that one whichever arrow was pressed.
int colorModeArrow(int lightMode, int colorMode, bool left)
{
    int c = left ? colorMode - 1 : colorMode + 1;
    if (c < 0)
        c = ColorOff;
    if (c > ColorOff)
        c = ColorRGB;
    if (in(lightMode, {0, 1, 14, 16, 19, 20, 22, 23}))
        return ColorOff;
    if (lightMode == 2)
        return ColorSingle;
    if (lightMode == 5)
        return ColorRGB;
    // Here the arrows run through all three values, ColorOff included.
    if (lightMode == CopyColor)
        return c;
    // In the remaining modes ColorOff is stepped over, so the arrows swap between two values: left
    // from ColorRGB wraps to ColorOff and becomes ColorSingle, right from ColorSingle reaches
    // ColorOff and becomes ColorRGB.
    if (c == ColorOff)
        return left ? ColorSingle : ColorRGB;
    return c;
}

// The stored number runs against the arrows: left adds one and right takes one away, with
// wrap-around. Left from 3 gives 0, and right from 0 gives 3.
int lightSpeedArrow(int lightSpeed, bool left)
{
    constexpr int Last = LightSpeedCount - 1;
    if (left)
        return lightSpeed + 1 > Last ? 0 : lightSpeed + 1;
    return lightSpeed - 1 < 0 ? Last : lightSpeed - 1;
}

int fixedColorMode(int lightMode)
{
    if (in(lightMode, {0, 1, 7, 14, 19}))
        return ColorOff;
    if (lightMode == 2)
        return ColorSingle;
    if (lightMode == 5)
        return ColorRGB;
    return -1;
}

// Turns the -1 of a free mode into a usable start value, ColorRGB, left open to the user. Mode 3
// and mode 5 thus both yield ColorRGB, but only mode 5 locks it.
ColorRule stepColorRule(int lightMode)
{
    const int fixed = fixedColorMode(lightMode);
    return fixed < 0 ? ColorRule{ColorRGB, false} : ColorRule{fixed, true};
}

// Leaves modes 0 to 5, 15 and 24 to 28 with a speed the user can choose.
bool speedFixed(int lightMode)
{
    return (lightMode >= 6 && lightMode <= 14) || (lightMode >= 16 && lightMode <= 23);
}

bool wholeFanMode(int lightMode)
{
    return lightMode >= 24 && lightMode <= 28;
}

// LEDs 0 to 11 sit on the middle circle in both layouts, 12 to 23 on the outer one, and 24 to 29
// on the inner one. An index outside 0 to 29 gives the point (0, 0), so callers can't tell it from
// a real position by the result alone.
QPoint ledBasePosition(int led, Layout layout)
{
    if (led < 0 || led >= LedButtons)
        return QPoint();
    if (led < LedsPerRing)
        return onCircle(MiddleRadius, twelveSteps[led]);
    if (led < 2 * LedsPerRing) {
        const int k = led - LedsPerRing;
        // With two rings the second one is the inner circle and has six LEDs. LED 12 then sits at
        // (589, 123), the place LED 24 has with three rings, instead of (642, 32) on the outer
        // circle.
        if (layout == TwoRings && k < 6)
            return onCircle(InnerRadius, sixSteps[k]);
        // With two rings LEDs 18 to 23 also get their places here, but ledShown reports them as
        // not shown.
        return onCircle(OuterRadius, twelveSteps[k]);
    }
    return onCircle(InnerRadius, sixSteps[led - 2 * LedsPerRing]);
}

bool ledShown(int led, Layout layout)
{
    if (led < 0 || led >= LedButtons)
        return false;
    // 18 is the middle ring of 12 plus the six LEDs of the inner circle.
    return layout == ThreeRings || led < 18;
}

int speedDuty(bool pwm, int value)
{
    return pwm ? TemperatureCurve::levelCap(value) : TemperatureCurve::speedNumberDuty(value);
}

QString speedModeText(bool pwm, int value, int duty, const QString& silentWord, const QString& performanceWord,
                      const QString& silentSeparator)
{
    // Which value counts as the top depends on the slider: 5 earns the performance word as a
    // level, but as a number it shows the bare percentage.
    const int top = pwm ? 5 : 10;
    const QString number = QString::number(duty) + QStringLiteral(" %");
    if (value == top)
        return performanceWord + QLatin1Char('\n') + number;
    if (value == 0)
        return silentWord + silentSeparator + number;
    return number;
}

// Longer names get smaller type, chosen by language and mode together. Within a language no mode
// stands in two lists, so the order of the tests does not matter; keep it that way when moving a
// mode. Mode 7 gets 14 px in language 1, 7 px in language 4 and 9 px in language 6.
int lightModeFontSize(int language, int m)
{
    switch (language) {
    case 1:
    case 2:
        return 14;
    case 3:
        if (in(m, {0, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 20}))
            return 8;
        if (in(m, {5, 17, 18, 27}))
            return 9;
        if (in(m, {3, 14}))
            return 10;
        return 12;
    case 4:
        if (m == 7)
            return 7;
        if (in(m, {6, 8, 9, 10, 11, 12, 13, 20}))
            return 8;
        if (in(m, {5, 17, 18, 27}))
            return 9;
        if (in(m, {0, 1, 2, 4, 14}))
            return 10;
        return 12;
    case 6:
        if (in(m, {1, 8, 9, 10}))
            return 7;
        if (in(m, {6, 18, 20}))
            return 8;
        if (m == 7)
            return 9;
        if (in(m, {3, 17, 19}))
            return 10;
        return 11;
    default:   // English, Japanese and anything else
        if (in(m, {1, 8, 9, 10, 20}))
            return 8;
        if (in(m, {6, 17, 18, 27}))
            return 10;
        if (in(m, {7, 14, 25}))
            return 12;
        return 14;
    }
}

int ringCaptionFontSize(int language)
{
    switch (language) {
    case 3:
        return 8;
    case 4:
        return 9;
    default:
        return 10;
    }
}

// The braces fill the struct by position: performance, silent, captions. Language 6 therefore
// means 8 px for both buttons and 10 px for the captions.
SpeedFonts speedFonts(int language)
{
    switch (language) {
    case 0:
    case 3:
        return {10, 12, 12};
    case 1:
    case 2:
        return {12, 12, 12};
    case 4:
        return {10, 10, 12};
    case 5:
        return {8, 10, 10};
    case 6:
        return {8, 8, 10};
    default:
        return {10, 12, 10};
    }
}

QString pictureUrl(const QString& prefix, const QString& picture)
{
    // No separator is put between the two parts, so the prefix must end with a slash. Both are
    // filled in by one arg call, so a percent sign in the folder name is not taken for a
    // placeholder, and the quotes let the path contain spaces.
    return QStringLiteral("url(\"%1%2\")").arg(prefix, picture);
}

QString ledButtonStyle(int r, int g, int b, QSize size, QSize checkedSize)
{
    const QString c = QStringLiteral("rgb(%1,%2, %3)").arg(r).arg(g).arg(b);
    const QString face = QStringLiteral("qradialgradient(cx: 0.5, cy: 0.5,fx : 0.5, fy : 0.5,radius : 0.5,"
                                        "stop : 0.2 white, stop: 1 %1)")
                             .arg(c);
    // A corner radius of half the width turns a square button into a disc: 20 px wide gives 10 px.
    // The checked radius comes from the checked size, so the button has to be resized to match
    // when it is checked.
    return QStringLiteral("QPushButton {font-size: 13px; color: black; gray;border-radius:%1px;background:%2;}"
                          "QPushButton:checked{font-size:18px;border-radius:%3px; background: %2;}")
        .arg(size.width() / 2)
        .arg(face)
        .arg(checkedSize.width() / 2);
}

QString brightnessStyle(const QString& prefix, const QString& colour)
{
    // The colour lands inside rgb(), so it must be bare numbers such as "255, 0, 0". The handle's
    // negative margins let its 15 px picture stand out over the 6 px groove.
    return QStringLiteral("QSlider::groove:horizontal {background:qlineargradient(x1 : 0, y1 : 0, x2 : 1, y2 : 0, "
                          "stop : 0 rgb(0,0,0), stop : 1 rgb(%1)); border-radius: 3px;  height: 6px; "
                          "margin: -4px 6px 0px 6px; left: 0px; right: 0px;} QSlider::handle:horizontal "
                          "{border-image: %2; width: 15px; height: 15px; margin: 0px -6px -9px -6px;}")
        .arg(colour, pictureUrl(prefix, QStringLiteral("Images/bar_bright.png")));
}

QString nameStyle(const QString& prefix, int fontPx, bool grey)
{
    // The first arg call uses up %1, and the second fills %2 and %3 in one pass. That pairing
    // keeps a percent sign in the picture path from being replaced by the colour.
    return QStringLiteral("font-family: Arial; font-size:%1px; border-image: %2; color:%3;")
        .arg(fontPx)
        .arg(pictureUrl(prefix, QStringLiteral("Images/switching_area.png")),
             grey ? QStringLiteral("#c0c0c0") : QStringLiteral("white"));
}

QString captionStyle(int fontPx)
{
    return QStringLiteral("font-family: Arial; color:black; font-size:%1px; text-align:center;").arg(fontPx);
}

QString speedSliderStyle(const QString& prefix, bool active)
{
    // The inactive look changes only the bar colour and the handle picture. The measures stay the
    // same, so the slider does not shift when it turns grey.
    return QStringLiteral("QSlider::sub-page:horizontal{background: %1; border-radius: 2px;} "
                          "QSlider::groove:horizontal {border: 1px solid #E9E9E9; border-radius: 3px; height: 4px; "
                          "margin: 0px -4px 0px 0px; left: 0px; right: 4px;} QSlider::handle:horizontal "
                          "{border-image: %2; width: 12px; height: 12px; margin: -4px -1px -4px -1px;}")
        .arg(active ? QStringLiteral("rgba(51, 215, 255, 255)") : QStringLiteral("rgba(180, 180, 180, 255)"),
             pictureUrl(prefix, active ? QStringLiteral("Images/adjust.png") : QStringLiteral("Images/adjust_h.png")));
}

QString checkButtonStyle(const QString& prefix, int fontPx, const char* colour, const char* picture,
                         const char* checkedPicture)
{
    // %1 stands in both the normal and the checked rule, and one arg call replaces both, so the
    // caption keeps its size when the button is checked.
    return QStringLiteral("QPushButton {font-family: Arial; font-size:%1px;color: %2; font-weight: bold; "
                          "border-image: %3;}QPushButton:checked{font-family: Arial; font-size:%1px;color: #FFFFFF; "
                          "font-weight: bold; border-image: %4;}")
        .arg(fontPx)
        .arg(QLatin1String(colour), pictureUrl(prefix, QLatin1String(picture)),
             pictureUrl(prefix, QLatin1String(checkedPicture)));
}

QString pwmButtonStyle(const QString& prefix, int fontPx)
{
    const QString checked = QStringLiteral("QPushButton:checked{font-family: Arial; font-size:%1px;color: #FFFFFF; "
                                           "font-weight: bold; border-image: %2;}")
                                .arg(fontPx)
                                .arg(pictureUrl(prefix, QStringLiteral("Images/btn_pwm_h.png")));
    return QStringLiteral("QPushButton {font-family: Arial; font-size:%1px;color: #F8931F; font-weight: bold; "
                          "border-image: %2;} ")
               .arg(fontPx)
               .arg(pictureUrl(prefix, QStringLiteral("Images/btn_pwm.png")))
           + checked + checked;
}

QString smallButtonStyle(const QString& prefix, int fontPx)
{
    // The pressed rule names only a picture; font and colour carry over from the normal rule.
    return QStringLiteral("QPushButton {font-family: Arial; font-size:%1px;color: #33D7FF; font-weight: bold; "
                          "border-image: %2;} QPushButton:pressed{border-image: %3;}")
        .arg(fontPx)
        .arg(pictureUrl(prefix, QStringLiteral("Images/btn_done.png")),
             pictureUrl(prefix, QStringLiteral("Images/btn_done_h.png")));
}

QString arrowStyle(const QString& prefix, bool left)
{
    // The two directions have pictures of their own, so left has to match the side the button
    // stands on.
    const QString normal = left ? QStringLiteral("Images/Click.png") : QStringLiteral("Images/Click-1.png");
    const QString pressed = left ? QStringLiteral("Images/Click_h.png") : QStringLiteral("Images/Click-1_h.png");
    return QStringLiteral("QPushButton {font-family: Arial; font-size:12px;color: #F8931F; font-weight: bold; "
                          "border-image: %1;} QPushButton:pressed{border-image: %2;}")
        .arg(pictureUrl(prefix, normal), pictureUrl(prefix, pressed));
}

} // namespace TernalPageRules
