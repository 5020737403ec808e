#pragma once
// The rules of a Zora port page that need no widget: which colour mode each
// light mode allows, where the light-mode and light-speed arrows step, which
// controls a light mode leaves usable, and the style texts and number forms
// the page shows. The page (RainbowFan) applies them to its widgets.

#include <QSize>
#include <QString>

namespace ZoraPageRules {

// Colour mode after a colour-mode arrow (left or right) in a light mode.
int colorModeArrow(int lightMode, int colorMode, bool left);
// Colour mode kept by the mode refresh.
int colorModeRefresh(int lightMode, int colorMode);
// Colour mode taken from the window-message entry.
int colorModeMessage(int lightMode, int colorMode);

// Light mode after a light-mode arrow on port `port`.
int lightModeArrow(int port, int lightMode, bool left);
// Light mode taken from the window-message entry on port `port`.
int lightModeMessage(int port, int lightMode);
// Light speed after a light-speed arrow; left steps towards Slow.
int lightSpeedArrow(int lightSpeed, bool left);

// State of the speed arrows and the greying of the two name labels.
struct SpeedArrows {
    bool arrowsEnabled;
    bool speedLabelGrey;
    bool colorLabelGrey;
};
SpeedArrows speedArrows(int lightMode);

// What a light-mode change does to the page's controls: Keep leaves a
// control as it is.
enum class Switch { Keep, On, Off };
struct Controls {
    Switch colorArrows = Switch::Keep;
    Switch speedArrows = Switch::Keep;
    Switch done = Switch::Keep;
    Switch deflt = Switch::Keep;
    Switch showColor = Switch::Keep;
    Switch turnOff = Switch::Keep;
    Switch slider = Switch::Keep;
    // The colour button takes the blue style without a change of its state.
    bool showColorBlueOnly = false;
};
// After a light-mode arrow.
Controls arrowControls(int lightMode, bool left);
// After the window-message entry (`fromMessage`) or the controller state.
Controls stateControls(int lightMode, bool fromMessage);

// The duty a speed number (or, `level`, a speed level) gives a fan, as the
// controller service computes it: 30 % to 100 % for a number (a Vyk box
// takes number x 10), 50 % to 100 % for a level.
int speedDuty(int value, bool level, bool vyk);

// The first word of the list a light-mode change sends.
QString lightModeWord(int lightMode);

// A stored brightness 0..1 as the slider shows it: times ten in single
// precision, truncated (0.7 shows 7).
int shownBrightness(float brightness);
// A brightness as the page sends it: general format, six significant digits.
QString brightnessText(float brightness);

// "rgb(r,g, b)", the colour text of the LED faces.
QString colorText(int red, int green, int blue);
// The style of an LED button. `greyBeginning` gives the normal part the
// beginning the grey and single-colour faces use; `rim` the white button
// with a black rim.
QString ledFaceStyle(const QString& colour, QSize ledSize, QSize checkedSize, bool greyBeginning, bool rim);

// Style texts; picture paths carry the program folder.
// The Color button, its caption at fontPx.
QString blueButtonStyle(const QString& prefix, int fontPx = 10);
QString greyButtonStyle(const QString& prefix, int fontPx = 10);
// The brightness slider with its groove running from black to `colour`.
QString sliderGrooveStyle(const QString& prefix, const QString& colour);
QString nameLabelStyle(const QString& prefix, int fontSize, bool grey);
// Performance, Silent and PWM: `colour` text on `picture`, white on
// `checkedPicture` when checked.
QString speedButtonStyle(const QString& prefix, const char* colour, const char* picture, const char* checkedPicture,
                         int fontSize);
// Done, Default, OK and Cancel.
QString doneButtonStyle(const QString& prefix, int fontSize);
QString captionStyle(int fontSize);
// `url("<prefix><picture>")`.
QString pictureUrl(const QString& prefix, const char* picture);

} // namespace ZoraPageRules
