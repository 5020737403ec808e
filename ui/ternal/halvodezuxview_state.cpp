// The Ternal fan page's state display (the controller's refresh, the fan
// number and place, speed and fault display) and its language reset.

#include "halvodezuxview.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/common/captionfit.h"
#include "ui/common/fannamelineedit.h"
#include "ui/common/widgetlook.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace TernalPageRules;

// Takes one full state of the fan: the values are held to their ranges and stored first, then the
// labels, type layout, sliders and monitor display are set from the stored copies. The seven
// per-ring arrays must hold at least 3 entries, and r, g, b and brightness at least 30. The array
// lengths are not passed in, so this cannot be checked here.
void HalvoDezuXView::receiveData(int* lightModes, int* colorModes, int* lightSpeeds, int* r, int* g, int* b,
                                 float* brightness, int* singleRs, int* singleGs, int* singleBs,
                                 float* singleBrightnesses, int fanType, bool pwm, int speedLevel, int speedNumber,
                                 bool ledsOff, bool monitor, QString fanName)
{
    // Checked before the first member changes, so a refused refresh leaves the page exactly as it
    // was.
    if (!lightModes || !colorModes || !lightSpeeds || !r || !g || !b || !brightness || !singleRs || !singleGs
        || !singleBs || !singleBrightnesses) {
        qCWarning(lcViews) << "Ternal page" << fanNumber << ": a refresh without its arrays is ignored";
        return;
    }
    // Each LED's look is set once, at the end, whatever the refresh passes
    // it through.
    WidgetLook::Batch looks;
    isMonitor = monitor;
    for (int ring = 0; ring < RingCount; ++ring) {
        lightMode[ring] = bounded(lightModes[ring], LightModeCount, "light mode");
        colorMode[ring] = bounded(colorModes[ring], ColorModeCount, "colour mode");
        lightSpeed[ring] = bounded(lightSpeeds[ring], LightSpeedCount, "light speed");
        singleR[ring] = qBound(0, singleRs[ring], 255);
        singleG[ring] = qBound(0, singleGs[ring], 255);
        singleB[ring] = qBound(0, singleBs[ring], 255);
        singleBrightness[ring] = qBound(0.0f, singleBrightnesses[ring], 1.0f);
        // Runs before the name labels are written further down, and once more for each ring after
        // applyTypeLayout.
        checkLightMode(ring);
    }
    // Only the 30 LEDs that have a button are taken over. Entries from 30 up are not read,
    // although 36 colour slots exist per channel.
    for (int i = 0; i < LedButtons; ++i) {
        ledR[i] = qBound(0, r[i], 255);
        ledG[i] = qBound(0, g[i], 255);
        ledB[i] = qBound(0, b[i], 255);
        ledBrightness[i] = qBound(0.0f, brightness[i], 1.0f);
        WidgetLook::setStyle(btn_Led[i], ledButtonStyle(ledR[i], ledG[i], ledB[i], ledSize, ledCheckedSize));
    }
    for (int ring = 0; ring < RingCount; ++ring)
        lightModeLabel[ring]->setText(lightModeName(ring));
    for (int ring = 0; ring < RingCount; ++ring)
        colorModeLabel[ring]->setText(colorModeName(ring));
    for (int ring = 0; ring < RingCount; ++ring)
        lightSpeedLabel[ring]->setText(lightSpeedName(ring));

    // A type the selector does not offer leaves it without an entry and the
    // layout as it is.
    if (fanType < 0 || fanType >= deviceTypeCombo->count())
        qCDebug(lcViews) << "Ternal page" << fanNumber << ": fan type" << fanType << "has no entry";
    deviceTypeCombo->setCurrentIndex(fanType >= 0 && fanType < deviceTypeCombo->count() ? fanType : -1);
    applyTypeLayout();
    for (int ring = 0; ring < RingCount; ++ring)
        checkLightMode(ring);

    // Set before the sliders because the code below reads the button back to choose between the
    // level and the number slider.
    btn_pwm->setChecked(pwm);
    slider_FanSpeed_Num->setEnabled(true);
    slider_FanSpeed_Per->setEnabled(true);
    // setValue emits valueChanged whenever the value differs, so the flag is down while the
    // sliders and the turn-off button are brought to the reported state. It must come up again
    // afterwards; an early return between the two lines would leave it down.
    commandsEnabled = false;
    // The number has 11 values, 0 to 10, and the level has 6, 0 to 5. A reported number of 12 is
    // logged and shown as 10.
    slider_FanSpeed_Num->setValue(bounded(speedNumber, 11, "speed number"));
    slider_FanSpeed_Per->setValue(bounded(speedLevel, 6, "speed level"));
    applySliderLooks(btn_pwm->isChecked());
    // The second argument is the top value of the slider in charge: 5 for levels, 10 for numbers.
    if (btn_pwm->isChecked())
        applySpeedButtons(slider_FanSpeed_Per->value(), 5);
    else
        applySpeedButtons(slider_FanSpeed_Num->value(), 10);
    btn_turnoff->setChecked(ledsOff);
    commandsEnabled = true;

    // The button means the reverse of the flag: it is checked while monitoring is off.
    close_Monitor->setChecked(!isMonitor);
    label_MonitorMask->setVisible(!isMonitor);
    applyGroove();
    labelFanName->setText(fanName);
    update();
}

// Port counts from 0 and the display from 1, so port 0 is shown as "1" and "Fan 1". The fanNumber
// member keeps the zero-based value.
void HalvoDezuXView::setFanNumber(int port)
{
    fanNumber = port;
    qCDebug(lcViews) << "set FanNumber:" << port;
    fanNumberLabel->setText(QString::number(port + 1));
    deviceTypeLabel->setText(QStringLiteral("Fan %1").arg(port + 1));
}

// Place 0 is the front and has no backgroundLabel. At any other place the label is shown and also
// raised, since showing alone would leave it below siblings stacked higher.
void HalvoDezuXView::setFanLocation(int location)
{
    fanLocation = location;
    qCDebug(lcViews) << "set fanLocation:" << location;
    if (location == 0) {
        qCDebug(lcViews) << "Location Background Fan:" << fanNumber;
        backgroundLabel->hide();
    } else {
        backgroundLabel->show();
        backgroundLabel->raise();
    }
    update();
}

// A speed of 0 or less counts as a fault, and any speed above 0 clears it. In a fault the warning
// icon shows either way; the monitor button only decides whether the mask comes with it.
void HalvoDezuXView::setFanRpm(int rpm)
{
    rpmLabel->setText(QString::number(rpm));
    if (rpm > 0) {
        isFanError = false;
        label_MonitorMask->hide();
        warningIcon->hide();
        return;
    }
    isFanError = true;
    if (close_Monitor->isChecked()) {
        label_MonitorMask->hide();
        warningIcon->setVisible(true);
    } else {
        label_MonitorMask->show();
        warningIcon->show();
    }
}

// Sets the fault from a flag instead of a speed and leaves the speed text alone. With the monitor
// button checked the mask stays hidden and only the icon follows the flag.
void HalvoDezuXView::setFanError(bool error)
{
    isFanError = error;
    if (close_Monitor->isChecked()) {
        label_MonitorMask->hide();
        warningIcon->setVisible(error);
    } else {
        label_MonitorMask->setVisible(error);
        warningIcon->setVisible(error);
    }
}

// A known speed on a monitored fan takes the normal path through setFanRpm. Otherwise the number
// is only displayed and the icon stays hidden, yet the fault is remembered: a known 0 without
// monitoring gives the text "0", isFanError true and no icon. An unknown reading shows 0 whatever
// rpm holds, and is no fault.
void HalvoDezuXView::showLastReading(bool known, int rpm)
{
    if (known && isMonitor) {
        setFanRpm(rpm);
        return;
    }
    rpmLabel->setText(QString::number(known ? rpm : 0));
    isFanError = known && rpm <= 0;
    warningIcon->hide();
}

// Sets the texts first and the fonts last, because the round buttons are fitted to the words they
// carry. The name lists are refilled before the ring names are asked for.
void HalvoDezuXView::resetMutiLange(int language)
{
    qCDebug(lcViews) << "HalvoDezuXView::resetMutiLange";
    fillNameLists();
    showSpeedModeText(tr("Performance") + QStringLiteral("\n100 %"));
    silentCaption->setText(tr("Silent"));
    performanceCaption->setText(tr("Performance"));
    btn_performance->setText(tr("Perfor-mance"));
    btn_silent->setText(tr("Silent"));
    btn_done->setText(tr("Done"));
    btn_default->setText(tr("Default"));
    btn_showColor->setText(tr("Color"));
    brightnessCaption->setText(tr("LED BRIGHTNESS"));
    btn_colorLabel_OK->setText(tr("OK"));
    btn_colorLabel_Cancel->setText(tr("Cancel"));
    for (int ring = 0; ring < RingCount; ++ring) {
        lightModeCaption[ring]->setText(tr("Light Mode"));
        colorModeCaption[ring]->setText(tr("Color Mode"));
        lightSpeedCaption[ring]->setText(tr("Light Speed"));
        lightModeLabel[ring]->setText(lightModeName(ring));
        colorModeLabel[ring]->setText(colorModeName(ring));
        lightSpeedLabel[ring]->setText(lightSpeedName(ring));
    }

    const bool pwm = btn_pwm->isChecked();
    // The value comes from the slider that the PWM button puts in charge, as in receiveData.
    setSpeedText(pwm, pwm ? slider_FanSpeed_Per->value() : slider_FanSpeed_Num->value(), false);

    const SpeedFonts fonts = speedFonts(language);
    WidgetLook::setStyle(silentCaption, captionStyle(fonts.captions));
    WidgetLook::setStyle(performanceCaption, captionStyle(fonts.captions));
    // Has to follow the setText calls above: it measures each button's present text, so running it
    // earlier would fit the old language's words.
    fitRoundCaptions(fonts.performance, fonts.silent);
    // The ring fonts go by the stored language setting, while the speed fonts above go by the
    // argument.
    resetFontSize(MainSettings::Language);
}

void HalvoDezuXView::fitRoundCaptions(int performancePx, int silentPx)
{
    // The sizes asked for, smaller where a caption would reach its ring.
    const auto fitted = [](const QPushButton* button, int preferredPx) {
        // The button's width serves as the diameter of the circle the caption must fit into.
        return CaptionFit::boldPixelSizeInCircle(button->text(), button->width(), preferredPx);
    };
    performanceButtonStyle = checkButtonStyle(appDirPrefix, fitted(btn_performance, performancePx), "#E3017F",
                                              "Images/btn_performance.png", "Images/btn_performance_h.png");
    silentButtonStyle = checkButtonStyle(appDirPrefix, fitted(btn_silent, silentPx), "#ACCD04",
                                         "Images/btn_silent.png", "Images/btn_silent_h.png");
    // The qualifier is needed: inside the class the plain name finds the member being assigned,
    // which hides the function of the same name.
    pwmButtonStyle = TernalPageRules::pwmButtonStyle(appDirPrefix, fitted(btn_pwm, PwmButtonFontPx));
    WidgetLook::setStyle(btn_performance, performanceButtonStyle);
    WidgetLook::setStyle(btn_silent, silentButtonStyle);
    WidgetLook::setStyle(btn_pwm, pwmButtonStyle);
    for (QPushButton* button : {btn_done, btn_default, btn_showColor, btn_colorLabel_OK, btn_colorLabel_Cancel})
        WidgetLook::setStyle(button, smallButtonStyle(appDirPrefix, fitted(button, SmallButtonFontPx)));
}

// The name size depends on both the language and the ring's current light mode, and is kept per
// ring in m_nameFontPx. The captions depend on the language alone. In language 4 a ring in mode 7
// gets a 7 px name under 9 px captions.
void HalvoDezuXView::resetFontSize(int language)
{
    qCDebug(lcViews) << "HalvoDezuXView::resetFontSize" << language << SelectBoxIndex.load() << fanNumber;
    const int caption = ringCaptionFontSize(language);
    for (int ring = 0; ring < RingCount; ++ring) {
        m_nameFontPx[ring] = lightModeFontSize(language, lightMode[ring]);
        WidgetLook::setStyle(lightModeLabel[ring], nameStyle(appDirPrefix, m_nameFontPx[ring], false));
        WidgetLook::setStyle(lightModeCaption[ring], captionStyle(caption));
        WidgetLook::setStyle(lightSpeedCaption[ring], captionStyle(caption));
    }
}
