// The Zora port page's language reset: names, texts, per-language font
// sizes and the control availability of the current light mode.

#include "rainbowfan.h"

#include "captionfit.h"
#include "zoradevicelayouts.h"
#include "zorapagerules.h"

#include "settings/globals.h"
#include "settings/types.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace ZoraPageRules;

namespace {

// Font sizes per language: performance, silent, done, default, light-mode
// label, light-mode caption, colour-mode label, colour-mode caption,
// light-speed label, light-speed caption, silent caption, performance
// caption, top bar, light-speed label in Copy.
const int fontSizes[7][14] = {
    {10, 12, 8, 8, 12, 10, 12, 10, 12, 10, 12, 12, 14, 12}, {12, 12, 10, 10, 12, 10, 12, 10, 12, 10, 12, 12, 14, 12},
    {12, 12, 10, 10, 12, 10, 12, 10, 12, 10, 12, 12, 14, 12}, {8, 9, 8, 7, 9, 9, 12, 10, 10, 9, 9, 9, 14, 10},
    {10, 8, 7, 6, 9, 10, 12, 10, 11, 9, 12, 12, 12, 11},       {9, 8, 8, 5, 9, 10, 12, 10, 11, 10, 10, 10, 14, 11},
    {7, 8, 7, 6, 11, 10, 12, 10, 12, 10, 10, 9, 12, 12}};

// Column numbers of fontSizes, in the order of its rows. A column added or moved in one must be
// changed in the other too.
enum Column {
    PerfBtn, SilentBtn, DoneBtn, DefaultBtn, ModeLabel, ModeCaption, ColourLabel, ColourCaption, SpeedLabel,
    SpeedCaption, SilentCap, PerfCap, TopBar, SpeedLabelCopy
};

bool in(int v, std::initializer_list<int> set)
{
    for (int x : set)
        if (x == v)
            return true;
    return false;
}

QString url(const char* picture)
{
    return pictureUrl(appDirPrefix, picture);
}

} // namespace

// Picks the font size of the light-mode name from the language and the mode, since the names
// differ in length. It reads pageLanguage, so that must be set before the call. Without a label
// there is nothing to style and the call does nothing.
void RainbowFan::refreshLightModeFont()
{
    if (!lightModeLabel)
        return;
    const int m = lightMode;
    int size;
    switch (pageLanguage) {
    case Lang_en:
        // The first matching set wins, and the last number is for all other modes: in English,
        // mode 8 gets 8, mode 17 gets 10, mode 7 gets 12 and mode 3 gets 14.
        size = in(m, {1, 8, 9, 10, 20}) ? 8 : in(m, {6, 17, 18, 27}) ? 10 : in(m, {7, 14, 25}) ? 12 : 14;
        break;
    case Lang_de:
        size = in(m, {0, 1, 2, 4, 6, 8, 20}) ? 8 : in(m, {5, 7, 9, 10, 14, 17}) ? 9 : m == 27 ? 10 : 12;
        break;
    case Lang_fr:
        size = in(m, {8, 9, 10, 18, 20}) ? 8 : in(m, {6, 7}) ? 9 : in(m, {14, 17, 19, 27}) ? 10 : m == 1 ? 11 : 12;
        break;
    case Lang_jp:
        size = in(m, {8, 9, 10, 20}) ? 8 : m == 1 ? 9 : in(m, {6, 17, 18, 27}) ? 10 : m == 7 ? 11 : 12;
        break;
    case Lang_th:
        size = in(m, {1, 8, 9, 10}) ? 7 : in(m, {6, 18, 20}) ? 8 : m == 7 ? 9 : in(m, {3, 17, 19}) ? 10 : 11;
        break;
    default: return;   // Chinese, and languages outside the list
    }
    lightModeLabel->setStyleSheet(nameLabelStyle(appDirPrefix, size, false));
}

// Brings the whole page to a language. Style strings and label fonts come first, then the texts
// and the controls that the light mode allows, then the button styles, and last the caption
// position, which depends on the new text.
void RainbowFan::resetLanguage(int language)
{
    // Stored first because refreshLightModeFont reads it further down.
    pageLanguage = language;
    fillNameLists();
    // Before the page is built there are no widgets to touch; the language and the name lists are
    // kept for later.
    if (!m_built)
        return;
    // The table has seven rows. For a language outside them the earlier styles stay, while the
    // texts below are still set.
    if (language >= 0 && language < 7) {
        // The row is the language and the column the widget: row 3 with DoneBtn gives 8. For the
        // performance and silent buttons the entry is the size that CaptionFit starts from.
        const int* f = fontSizes[language];
        // The table's sizes, smaller where the caption would not fit.
        performanceStyle = speedButtonStyle(appDirPrefix, "#E3017F", "Images/btn_performance.png", "Images/btn_performance_h.png",
                                            CaptionFit::boldPixelSize(tr("Perfor-mance"), btn_performance->size(), f[PerfBtn]));
        silentStyle = speedButtonStyle(appDirPrefix, "#ACCD04", "Images/btn_silent.png", "Images/btn_silent_h.png",
                                       CaptionFit::boldPixelSize(tr("Silent"), btn_silent->size(), f[SilentBtn]));
        styleBtnDone = doneButtonStyle(appDirPrefix, f[DoneBtn]);
        styleBtnDefault = doneButtonStyle(appDirPrefix, f[DefaultBtn]);
        lightModeLabel->setStyleSheet(nameLabelStyle(appDirPrefix, f[ModeLabel], false));
        colorModeLabel->setStyleSheet(nameLabelStyle(appDirPrefix, f[ColourLabel], false));
        lightSpeedLabel->setStyleSheet(nameLabelStyle(appDirPrefix, f[SpeedLabel], false));
        lightModeCaption->setStyleSheet(captionStyle(f[ModeCaption]));
        colorModeCaption->setStyleSheet(captionStyle(f[ColourCaption]));
        lightSpeedCaption->setStyleSheet(captionStyle(f[SpeedCaption]));
        silentCaption->setStyleSheet(captionStyle(f[SilentCap]));
        performanceCaption->setStyleSheet(captionStyle(f[PerfCap]));
        btn_fanNum->setStyleSheet(QStringLiteral("QPushButton{border-image: %1; color: white; font-family: Arial; "
                                                 "font-size:%2px;}")
                                      .arg(url("Images/top_bar.png"))
                                      .arg(f[TopBar]));
        // In Copy both labels take the style variant that the branches below give to a label whose
        // arrows are off.
        if (lightMode == LM_CopyColor) {
            colorModeLabel->setStyleSheet(nameLabelStyle(appDirPrefix, 12, true));
            lightSpeedLabel->setStyleSheet(nameLabelStyle(appDirPrefix, f[SpeedLabelCopy], true));
        }
    }
    // Must follow the table's size for the light-mode label, which it replaces. Called earlier,
    // its finer choice by mode would be overwritten. Where it has no case for the language, the
    // table's size stays.
    refreshLightModeFont();

    lightModeLabel->setText(lightModeName(lightMode));
    lightModeCaption->setText(tr("Light Mode"));
    colorModeLabel->setText(colorModeName(colorMode));
    colorModeCaption->setText(tr("Color Mode"));
    lightSpeedLabel->setText(lightSpeedName(lightSpeed));
    lightSpeedCaption->setText(tr("Light Speed"));

    // Each branch fills in the switches for a group of light modes, and applyControls applies them
    // together afterwards. A field that a branch leaves out keeps the default of Controls.
    Controls c;
    const int m = lightMode;
    if (in(m, {8, 9, 10})) {
        // Replaces the table's size for the speed label by 12, in the variant for a label whose
        // arrows are off.
        lightSpeedLabel->setStyleSheet(nameLabelStyle(appDirPrefix, 12, true));
        c.speedArrows = Switch::Off;
        c.colorArrows = c.done = c.deflt = c.showColor = Switch::On;
        c.turnOff = c.slider = Switch::Off;
    } else if (in(m, {0, 1, 2, 5})) {
        colorModeLabel->setStyleSheet(nameLabelStyle(appDirPrefix, 12, true));
        c.colorArrows = Switch::Off;
        c.speedArrows = c.done = c.deflt = c.showColor = Switch::On;
    } else if (m == LM_CopyColor) {
        c.colorArrows = c.speedArrows = c.done = c.deflt = c.showColor = c.slider = c.turnOff = Switch::Off;
    } else if (m == LM_FullLighted) {
        c.speedArrows = Switch::Off;
        c.colorArrows = c.done = c.deflt = c.showColor = c.turnOff = c.slider = Switch::On;
    } else {
        // Returns the colour label to its normal variant, also when the language has no table row
        // that would have done so above.
        colorModeLabel->setStyleSheet(nameLabelStyle(appDirPrefix, 12, false));
        c.colorArrows = c.speedArrows = c.done = c.deflt = c.showColor = c.slider = c.turnOff = Switch::On;
    }
    applyControls(c);
    refreshColorMode();
    refreshSpeedArrows();

    // Under PWM the label shows a duty: a fixed text for the two named modes, otherwise
    // fanSpeedValue plus 5 in tens, so 2 reads 70 %. Without PWM it shows the slider's number.
    if (isPWM) {
        if (speedMode == SM_Silent)
            speedModeLabel->setText(tr("Silent") + QStringLiteral(" 50 %"));
        else if (speedMode == SM_Performance)
            speedModeLabel->setText(tr("Performance") + QStringLiteral("\n100 %"));
        else
            speedModeLabel->setText(QString::number((fanSpeedValue + 5) * 10) + QStringLiteral(" %"));
    } else {
        speedModeLabel->setText(numberText(slider_FanSpeed_Num->value(), true));
    }

    // The style strings built above take effect here. OK and Cancel further down share the string
    // of the Done button.
    btn_performance->setStyleSheet(performanceStyle);
    btn_performance->setText(tr("Perfor-mance"));
    btn_silent->setStyleSheet(silentStyle);
    btn_silent->setText(tr("Silent"));
    btn_pwm->setStyleSheet(pwmStyle);
    btn_pwm->setText(tr("PWM"));
    btn_done->setStyleSheet(styleBtnDone);
    btn_done->setText(tr("Done"));
    btn_default->setStyleSheet(styleBtnDefault);
    btn_default->setText(tr("Default"));
    btn_showColor->setStyleSheet(styleBtnColor);
    btn_showColor->setText(tr("Color"));
    btn_colorLabel_OK->setStyleSheet(styleBtnDone);
    btn_colorLabel_OK->setText(tr("OK"));
    btn_colorLabel_Cancel->setStyleSheet(styleBtnDone);
    btn_colorLabel_Cancel->setText(tr("Cancel"));
    brightnessCaption->setText(tr("LED BRIGHTNESS"));
    silentCaption->setText(tr("Silent"));
    performanceCaption->setText(tr("Performance"));
    // fanNumber counts from 0, the caption from 1: 0 reads FAN 1.
    btn_fanNum->setText(tr("FAN") + QLatin1Char(' ') + QString::number(fanNumber + 1));
    volumeWarningLabel->setText(tr("Error_Code_S_0x0010"));
    // Runs after the brightness caption has its new text, because it measures that text.
    adjustLabelX();
}

// Centres the brightness caption and its slider as one group. The Halvo Zora page keeps its own
// placement, and so does a caption 110 pixels wide or more.
void RainbowFan::adjustLabelX()
{
    if (currentFanTypeName() == ZoraDeviceLayouts::nameOf(DFT_HalvoZora))
        return;
    // The caption's own font comes from its style sheet, which a page not
    // shown yet has not applied.
    brightnessCaption->ensurePolished();
    const int w = QFontMetrics(brightnessCaption->font()).horizontalAdvance(brightnessCaption->text());
    if (w >= 110)
        return;
    // Half of the free width goes to the left of the group. With a page of 300, a slider of 100
    // and a caption of 80, the free 119 gives 59, so the slider starts at 140 and the caption at
    // 59, one pixel apart.
    const int sliderX = w + 1 + (width() - w - 1 - slider_Light->width()) / 2;
    slider_Light->move(sliderX, slider_Light->y());
    brightnessCaption->setGeometry(sliderX - w - 1, brightnessCaption->y(), w, 14);
}
