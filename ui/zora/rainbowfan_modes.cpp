// The Zora port page's colour-mode, light-mode and light-speed entries and
// the two refresh routines nearly every mode change ends with.

#include "rainbowfan.h"

#include "zorapagerules.h"
#include "ui/common/widgetlook.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "settings/types.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace ZoraPageRules;

namespace {

bool isWhite(int r, int g, int b)
{
    return r == 255 && g == 255 && b == 255;
}

// Light modes whose LED faces refreshColorMode paints grey whatever the colour mode is.
bool greyFaceMode(int lightMode)
{
    switch (lightMode) {
    case LM_Flow:
    case LM_RGBSpectrum:
    case LM_CopyColor:
    case LM_Thermal:
    case LM_QV:
    case LM_Aurora:
    case LM_Q5RGBSync: return true;
    default: return false;
    }
}

// Relies on the SoundControl values following one another without another mode between them.
bool isMusic(int lightMode)
{
    return lightMode >= LM_SoundControl_1 && lightMode <= LM_SoundControl_3;
}

} // namespace

// ---- Shared pieces ----

void RainbowFan::setLedFace(int led, int red, int green, int blue, bool greyBeginning, bool rim)
{
    // The style contains both LED sizes, so faces must be set again after ledSize or
    // ledCheckedSize changes.
    WidgetLook::setStyle(btn_Led[led],
        ledFaceStyle(colorText(red, green, blue), ledSize, ledCheckedSize, greyBeginning, rim));
}

// Grows a button to the checked size, or shrinks it, round its centre.
void RainbowFan::resizeLed(int led, bool grow)
{
    QPushButton* b = btn_Led[led];
    // From 14 to 20 px d is 3, so a button at (100, 50) grows to (97, 47) and shrinks back to
    // (100, 50). An odd difference is rounded down, but equally in both directions, so nothing
    // drifts. The move is relative: the button must have the other size when this is called.
    const int d = (ledCheckedSize.width() - ledSize.width()) / 2;
    if (grow)
        b->setGeometry(b->x() - d, b->y() - d, ledCheckedSize.width(), ledCheckedSize.height());
    else
        b->setGeometry(b->x() + d, b->y() + d, ledSize.width(), ledSize.height());
}

// Keeps size and checked state in step. The early return protects resizeLed from shifting a button
// twice, and the mask is left to the caller.
void RainbowFan::setLedSelected(int led, bool selected)
{
    if (btn_Led[led]->isChecked() == selected)
        return;
    resizeLed(led, selected);
    btn_Led[led]->setChecked(selected);
}

void RainbowFan::selectAllLeds(bool selected)
{
    for (int i = 0; i < LedCount; ++i)
        setLedSelected(i, selected);
    // Written as a whole, so it matches the buttons even if it had differed from them before.
    ledMask = QString(LedCount, selected ? QLatin1Char('1') : QLatin1Char('0'));
}

void RainbowFan::applySliderGroove(const QString& colour)
{
    // Remembered because colorModeArrowStep applies the stored style again when it has no new
    // colour for the groove.
    styleSliderLight = sliderGrooveStyle(appDirPrefix, colour);
    WidgetLook::setStyle(slider_Light, styleSliderLight);
}

void RainbowFan::setColorButtonAvailable(bool available)
{
    // Look and enabled state change together here, and the look is kept in styleBtnColor so that
    // resetLanguage can apply it again.
    styleBtnColor = available ? blueButtonStyle(appDirPrefix, colorCaptionPx)
                              : greyButtonStyle(appDirPrefix, colorCaptionPx);
    btn_showColor->setEnabled(available);
    WidgetLook::setStyle(btn_showColor, styleBtnColor);
}

// Ends the turned-off state in every case, but in Copy sends the message just when sendInCopy is
// set.
void RainbowFan::releaseAndSend(bool sendInCopy, const QString& word)
{
    isTurnOffLed = false;
    btn_turnoff->setChecked(false);
    const QStringList list{word, QString::number(fanNumber), QString::number(lightMode),
                           QString::number(lightSpeed), QString::number(colorMode)};
    if (sendInCopy || lightMode != LM_CopyColor)
        emit sendData(list);
}

// Faces of the colour-mode arrows and the window-message entry: no grey
// light modes; `rimInOff` false keeps a white LED ordinary in OFF.
void RainbowFan::paintArrowFaces(bool rimInOff)
{
    // For a white LED in OFF, rimInOff true gives a rim and false gives none; in RGB the rim
    // appears either way.
    for (int i = 0; i < LedCount; ++i) {
        if (colorMode == CM_Single)
            setLedFace(i, singleR, singleG, singleB, true,
                       isWhite(singleR, singleG, singleB));
        else
            setLedFace(i, ledR[i], ledG[i], ledB[i], false,
                       isWhite(ledR[i], ledG[i], ledB[i]) && (rimInOff || colorMode != CM_Off));
    }
}

// The chosen colour after a refresh: the single colour in Single, LED 0's otherwise.
void RainbowFan::chooseModeColour()
{
    if (colorMode == CM_Single) {
        chosenR = singleR;
        chosenG = singleG;
        chosenB = singleB;
    } else {
        chosenR = ledR[0];
        chosenG = ledG[0];
        chosenB = ledB[0];
    }
}

// ---- Colour mode ----

void RainbowFan::colorModeArrowStep(bool left)
{
    // The rule function picks the next colour mode, as the light mode limits the choice. Selection
    // comes next, because the brightness shown below depends on the lowest selected LED.
    colorMode = colorModeArrow(lightMode, colorMode, left);
    colorModeLabel->setText(colorModeName(colorMode));
    // Single selects all LEDs and Off none; RGB keeps the selection it finds, unlike
    // changeColorMode.
    if (colorMode == CM_Single)
        selectAllLeds(true);
    else if (colorMode == CM_Off)
        selectAllLeds(false);
    // Single alone has a new groove colour here; otherwise the last stored style is applied again.
    if (colorMode == CM_Single)
        styleSliderLight = sliderGrooveStyle(appDirPrefix, colorText(singleR, singleG, singleB));
    WidgetLook::setStyle(slider_Light, styleSliderLight);
    showBrightnessInForce();
    // A step to the left paints without the rim in OFF, a step to the right with it.
    paintArrowFaces(!left);
    refreshSpeedArrows();
    releaseAndSend(false, QStringLiteral("btn_done"));
}

void RainbowFan::colorModeLeft()
{
    colorModeArrowStep(true);
}

void RainbowFan::colorModeRight()
{
    colorModeArrowStep(false);
}

void RainbowFan::changeColorMode(int mode)
{
    // The number is first held to the known range and then adapted to the light mode, so the
    // second step can count on a real colour mode.
    colorMode = colorModeMessage(lightMode, heldToRange(mode, CM_RGB, CM_Off, "colour mode"));
    colorModeLabel->setText(colorModeName(colorMode));
    // A message that leads to RGB clears the selection, whereas refreshColorMode selects all LEDs
    // in RGB for most light modes.
    if (colorMode == CM_RGB) {
        for (int i = 0; i < LedCount; ++i)
            setLedSelected(i, false);
        ledMask = QString(LedCount, QLatin1Char('0'));
    } else if (colorMode == CM_Single) {
        selectAllLeds(true);
    } else if (colorMode == CM_Off) {
        selectAllLeds(false);
    }
    showBrightnessInForce();
    paintArrowFaces(true);
    refreshSpeedArrows();
    releaseAndSend(false, QStringLiteral("btn_done"));
}

// Takes over a mode and refreshes the page without sending, in contrast to changeColorMode.
void RainbowFan::setColorMode(int mode)
{
    colorMode = heldToRange(mode, CM_RGB, CM_Off, "colour mode");
    refreshColorMode();
}

// Tells what a refresh does to the selection: true selects all LEDs, false none, and nullopt
// leaves them as they are. The last covers the music modes, and Copy while the colour mode is RGB
// or Single.
std::optional<bool> RainbowFan::selectionOfModeRefresh(int lightMode, int colorMode)
{
    const bool lit = colorMode == CM_RGB || colorMode == CM_Single;
    if (lit && lightMode != LM_CopyColor && !isMusic(lightMode))
        return true;
    if (colorMode == CM_Off && !isMusic(lightMode))
        return false;
    return std::nullopt;
}

// Answers the same question from the modes alone, without touching the page. It passes the colour
// mode through colorModeRefresh first, as refreshColorMode does, so the two agree. Modes outside
// the ranges give nullopt.
std::optional<bool> RainbowFan::selectionAfterRefresh(int lightMode, int colorMode)
{
    if (lightMode < LM_Flow || lightMode > LM_Swirl || colorMode < CM_RGB || colorMode > CM_Off)
        return std::nullopt;
    return selectionOfModeRefresh(lightMode, colorModeRefresh(lightMode, colorMode));
}

// Brings the colour-mode part of the page in line with the light mode. The order counts: the mode
// is corrected first, then the selection, then faces, and last the controls that depend on the
// selection.
void RainbowFan::refreshColorMode()
{
    colorMode = colorModeRefresh(lightMode, colorMode);
    colorModeLabel->setText(colorModeName(colorMode));
    // The condition asks whether there is an answer, not whether it is true, so an answer of false
    // still goes in and clears the selection.
    if (const std::optional<bool> selected = selectionOfModeRefresh(lightMode, colorMode))
        selectAllLeds(*selected);

    for (int i = 0; i < LedCount; ++i) {
        // Tested first, so a grey light mode wins over the colour mode.
        if (greyFaceMode(lightMode))
            WidgetLook::setStyle(btn_Led[i],
                                 ledFaceStyle(QStringLiteral("rgb(80,80,80)"), ledSize, ledCheckedSize, true, false));
        else if (colorMode == CM_Single)
            setLedFace(i, singleR, singleG, singleB, true, isWhite(singleR, singleG, singleB));
        else
            setLedFace(i, ledR[i], ledG[i], ledB[i], false, isWhite(ledR[i], ledG[i], ledB[i]));
    }

    // Read from the buttons, since the selection may have been left as it was. Without a selected
    // LED the slider turns grey and is disabled; with one it keeps its last groove.
    bool any = false;
    for (QPushButton* b : btn_Led)
        any = any || b->isChecked();
    if (any) {
        slider_Light->setEnabled(true);
    } else {
        styleSliderLight = sliderGrooveStyle(appDirPrefix, QStringLiteral("gray"));
        WidgetLook::setStyle(slider_Light, styleSliderLight);
        slider_Light->setEnabled(false);
    }
    setColorButtonAvailable(any);
    showBrightnessInForce();

    chooseModeColour();
    updateRing();
}

void RainbowFan::refreshSpeedArrows()
{
    // Arrows and label greys depend on the light mode alone, so this can be repeated after
    // whichever change without side effects on the modes.
    const SpeedArrows s = speedArrows(lightMode);
    btn_LightSpeedLeft->setEnabled(s.arrowsEnabled);
    btn_LightSpeedRight->setEnabled(s.arrowsEnabled);
    WidgetLook::setStyle(lightSpeedLabel, nameLabelStyle(appDirPrefix, 12, s.speedLabelGrey));
    WidgetLook::setStyle(colorModeLabel, nameLabelStyle(appDirPrefix, 12, s.colorLabelGrey));
}

// ---- Light mode ----

void RainbowFan::applyControls(const Controls& c)
{
    auto apply = [](Switch s, std::initializer_list<QWidget*> widgets) {
        // Keep leaves the widgets as they are, so a caller can change some groups without knowing
        // the state of the rest.
        if (s == Switch::Keep)
            return;
        for (QWidget* w : widgets)
            w->setEnabled(s == Switch::On);
    };
    apply(c.colorArrows, {btn_ColorModeLeft, btn_ColorModeRight});
    apply(c.speedArrows, {btn_LightSpeedLeft, btn_LightSpeedRight});
    apply(c.done, {btn_done});
    apply(c.deflt, {btn_default});
    apply(c.turnOff, {btn_turnoff});
    apply(c.slider, {slider_Light});
    // On and Off set look and enabled state together. showColorBlueOnly counts just when showColor
    // is Keep, and gives the blue look without enabling the button.
    if (c.showColor != Switch::Keep) {
        setColorButtonAvailable(c.showColor == Switch::On);
    } else if (c.showColorBlueOnly) {
        styleBtnColor = blueButtonStyle(appDirPrefix, colorCaptionPx);
        WidgetLook::setStyle(btn_showColor, styleBtnColor);
    }
}

// A new light mode starts from RGB and lands on the first colour mode it allows.
void RainbowFan::resetForLightMode()
{
    lightModeLabel->setText(lightModeName(lightMode));
    // refreshColorMode moves on from RGB if the light mode does not allow it, so colorMode may
    // differ after the next line.
    colorMode = CM_RGB;
    refreshColorMode();
    refreshSpeedArrows();
    isTurnOffLed = false;
    btn_turnoff->setChecked(false);
}

// The list is built after resetForLightMode, which may change the colour mode that is sent. The
// controls are applied after it too, because the refresh inside sets the slider, the Color button
// and the speed arrows by its own rules and would undo them.
void RainbowFan::lightModeChanged(const Controls& controls)
{
    refreshLightModeFont();
    resetForLightMode();
    const QStringList list{lightModeWord(lightMode), QString::number(fanNumber), QString::number(lightMode),
                           QString::number(lightSpeed), QString::number(colorMode)};
    applyControls(controls);
    emit sendData(list);
}

void RainbowFan::lightModeLeft()
{
    lightMode = lightModeArrow(fanNumber, lightMode, true);
    lightModeChanged(arrowControls(lightMode, true));
}

void RainbowFan::lightModeRight()
{
    lightMode = lightModeArrow(fanNumber, lightMode, false);
    lightModeChanged(arrowControls(lightMode, false));
}

void RainbowFan::changeLightMode(int mode)
{
    lightMode = lightModeMessage(fanNumber, mode);
    // A negative result means the number is no usable light mode; LM_Flow takes its place, and the
    // page and the message go on with that.
    if (lightMode < 0) {
        qCWarning(lcPlusViews) << "changeLightMode: no light mode" << mode;
        lightMode = LM_Flow;
    }
    lightModeChanged(stateControls(lightMode, true));
}

// Holds the number to the range and refreshes without sending, where changeLightMode would send.
void RainbowFan::setLightMode(int mode)
{
    lightMode = heldToRange(mode, LM_Flow, LM_Swirl, "light mode");
    resetForLightMode();
    applyControls(stateControls(lightMode, false));
}

// ---- Light speed ----

void RainbowFan::lightSpeedChanged()
{
    // Shared end of the arrow and message entries; the message is left out in Copy.
    lightSpeedLabel->setText(lightSpeedName(lightSpeed));
    refreshSpeedArrows();
    releaseAndSend(false, QStringLiteral("btn_done"));
}

void RainbowFan::lightSpeedLeft()
{
    lightSpeed = lightSpeedArrow(lightSpeed, true);
    lightSpeedChanged();
}

void RainbowFan::lightSpeedRight()
{
    lightSpeed = lightSpeedArrow(lightSpeed, false);
    lightSpeedChanged();
}

void RainbowFan::changeLightSpeed(int speed)
{
    lightSpeed = heldToRange(speed, LS_Extreme, LS_Slow, "light speed");
    lightSpeedChanged();
}

// Updates the page without sending and leaves the turned-off state alone, unlike changeLightSpeed.
void RainbowFan::setLightSpeed(int speed)
{
    lightSpeed = heldToRange(speed, LS_Extreme, LS_Slow, "light speed");
    refreshSpeedArrows();
    lightSpeedLabel->setText(lightSpeedName(lightSpeed));
}
