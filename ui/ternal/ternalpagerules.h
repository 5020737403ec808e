#pragma once
// The rules of the Ternal fan page that need no widget: where the light-mode,
// colour-mode and light-speed arrows step, which colour mode and speed a
// light mode fixes, the LED button places on their circles, the speed text,
// the font sizes per language and the style texts. The page
// (HalvoDezuXView) applies them to its widgets.

#include <QPoint>
#include <QSize>
#include <QString>

namespace TernalPageRules {

constexpr int RingCount = 3;
constexpr int LedsPerRing = 12;
constexpr int LedSlots = 36;     // colours kept per channel: three rings of twelve
constexpr int LedButtons = 30;   // buttons: rings of 12, 12 and 6
constexpr int LightModeCount = 29;
constexpr int ColorModeCount = 3;
constexpr int LightSpeedCount = 4;

enum ColorMode { ColorRGB = 0, ColorSingle = 1, ColorOff = 2 };
enum Layout { ThreeRings = 0, TwoRings = 1 };

// The default colours of the 36 LED slots: a hue wheel running blue, cyan,
// green, yellow, red, magenta.
extern const int hueWheelR[LedSlots];
extern const int hueWheelG[LedSlots];
extern const int hueWheelB[LedSlots];

// Ring 0..2 of LED 0..35.
constexpr int ringOf(int led) { return led / LedsPerRing; }

// A value from the controller or a stored file held to 0..count-1, with a
// log line naming `what` when it was outside.
int bounded(int value, int count, const char* what);

// Light mode after a light-mode arrow on ring `ring` (0..2) of fan `fan`;
// `ring1Mode` is the first ring's light mode. Skips the modes the page does
// not offer, keeps the whole-fan modes on the first ring and keeps the
// first ring of fan 0 off Copy Color.
int lightModeArrow(int fan, int ring, int lightMode, int ring1Mode, bool left);
// Colour mode after a colour-mode arrow in a light mode.
int colorModeArrow(int lightMode, int colorMode, bool left);
// Light speed after a light-speed arrow; left is slower.
int lightSpeedArrow(int lightSpeed, bool left);

// The colour mode a light mode fixes, or -1 when the user chooses it
// (the check run on refresh, arrows and Default).
int fixedColorMode(int lightMode);
// The colour-mode rule of a light-mode step: every light mode sets a colour
// mode; the fixed ones grey the name and disable the arrows.
struct ColorRule {
    int colorMode;
    bool fixed;
};
ColorRule stepColorRule(int lightMode);
// Light modes that run at one speed: the speed name is grey, its arrows off.
bool speedFixed(int lightMode);
// Firefly to Swirl: modes that light the whole fan from the first ring.
bool wholeFanMode(int lightMode);
constexpr int CopyColor = 7;

// Top-left corner of LED button `led` (0..29) at 20 x 20 in `layout`.
QPoint ledBasePosition(int led, Layout layout);
// Whether LED button `led` is shown in `layout`.
bool ledShown(int led, Layout layout);

// The duty a slider value gives the fan as the Ternal service computes it:
// with `pwm` the cap of a level 0..5 on the temperature duty, 50 % to 100 %;
// otherwise the fixed duty of a number 0..10, 30 % to 100 %.
int speedDuty(bool pwm, int value);
// The speed text under the gauge: `duty` percent, and at the ends of the
// slider `pwm` picks (level 0..5 or number 0..10) a word in front:
// `silentWord` and `silentSeparator` at 0, `performanceWord` and a line
// break at the top.
QString speedModeText(bool pwm, int value, int duty, const QString& silentWord, const QString& performanceWord,
                      const QString& silentSeparator);

// Font sizes by language (0..6; any other value has a row of its own).
int lightModeFontSize(int language, int lightMode);
int ringCaptionFontSize(int language);
struct SpeedFonts {
    int performance;
    int silent;
    int captions;
};
SpeedFonts speedFonts(int language);

// Style texts; `prefix` is the program folder that picture paths get.
QString pictureUrl(const QString& prefix, const QString& picture);
QString ledButtonStyle(int r, int g, int b, QSize size, QSize checkedSize);
// The brightness slider with a groove from black to `colour` ("r, g, b").
QString brightnessStyle(const QString& prefix, const QString& colour);
QString nameStyle(const QString& prefix, int fontPx, bool grey);
QString captionStyle(int fontPx);
QString speedSliderStyle(const QString& prefix, bool active);
// Performance, Silent, monitor and turn-off buttons: `colour` text on
// `picture`, white on `checkedPicture` when checked.
QString checkButtonStyle(const QString& prefix, int fontPx, const char* colour, const char* picture,
                         const char* checkedPicture);
QString pwmButtonStyle(const QString& prefix, int fontPx);
// Done, Default, Colour and the colour editor's OK and Cancel.
QString smallButtonStyle(const QString& prefix, int fontPx);
// The caption sizes of the round buttons before they are fitted to their
// rings: the small buttons, PWM, and Performance and Silent as built.
constexpr int SmallButtonFontPx = 8;
constexpr int PwmButtonFontPx = 12;
constexpr int SpeedButtonFontPx = 12;
QString arrowStyle(const QString& prefix, bool left);

} // namespace TernalPageRules
