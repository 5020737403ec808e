// The Zora port page's language reset: names, texts, per-language font
// sizes and the control availability of the current light mode.

#include "rainbowfan.h"

#include "zoradevicelayouts.h"
#include "zorapagerules.h"
#include "ui/common/captionfit.h"
#include "ui/common/widgetlook.h"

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

// Indexes the columns of a fontSizes row, so its order must match the order of the numbers in that
// table; a new column goes into both at the same place. It is unscoped so that f[TopBar] works
// without a cast: TopBar is 12, which in row 0 gives 14 px.
enum Column {
    PerfBtn, SilentBtn, DoneBtn, DefaultBtn, ModeLabel, ModeCaption, ColourLabel, ColourCaption, SpeedLabel,
    SpeedCaption, SilentCap, PerfCap, TopBar, SpeedLabelCopy
};

// Scans the set linearly, which is enough for the short literal lists of light-mode numbers
// written at the call sites.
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

// Sizes the light-mode name by language and mode together, since names differ in length. In
// resetLanguage it runs after the table's ModeLabel size has been applied and so overrides it;
// lightModeChanged calls it again for the new name.
void RainbowFan::refreshLightModeFont()
{
    if (!lightModeLabel)
        return;
    const int m = lightMode;
    int size;
    switch (pageLanguage) {
    case Lang_en:
        // The sets are tried from left to right and the last number is the fallback: in English
        // mode 17 misses the first set, is found in the second and gets 10 px, while mode 3 is in
        // none and gets 14.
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
    // Returning here keeps the style the label already has, so right after resetLanguage the
    // table's size stands.
    default: return;   // Chinese, and languages outside the list
    }
    WidgetLook::setStyle(lightModeLabel, nameLabelStyle(appDirPrefix, size, false));
}

// Before the widgets exist, just the language and the name lists are updated. Afterwards the order
// matters: sizes and stored styles first, then availability, then the stored styles and texts go
// onto the buttons. The tr() calls look texts up at that moment, so the new language's translator
// has to be installed beforehand.
void RainbowFan::resetLanguage(int language)
{
    pageLanguage = language;
    fillNameLists();
    if (!m_built)
        return;
    // Guards the table index. For another language number the earlier styles stay in force, while
    // the texts below are still set again.
    if (language >= 0 && language < 7) {
        const int* f = fontSizes[language];
        // The round buttons' captions keep off the rim: the table's sizes,
        // smaller where a caption would come too close.
        const auto roundPx = [](const QString& text, const QPushButton* button, int preferredPx) {
            return CaptionFit::boldPixelSizeInCircle(text, button->width(), preferredPx);
        };
        // These styles are just stored here and reach the buttons near the end of the method. The
        // caption measured must be the one set there, or the fitted size would belong to a
        // different text.
        performanceStyle = speedButtonStyle(appDirPrefix, "#E3017F", "Images/btn_performance.png", "Images/btn_performance_h.png",
                                            roundPx(tr("Perfor-mance"), btn_performance, f[PerfBtn]));
        silentStyle = speedButtonStyle(appDirPrefix, "#ACCD04", "Images/btn_silent.png", "Images/btn_silent_h.png",
                                       roundPx(tr("Silent"), btn_silent, f[SilentBtn]));
        styleBtnDone = doneButtonStyle(appDirPrefix, roundPx(tr("Done"), btn_done, f[DoneBtn]));
        styleBtnDefault = doneButtonStyle(appDirPrefix, roundPx(tr("Default"), btn_default, f[DefaultBtn]));
        // The table has no column for Cancel, so it starts from Done's size and is fitted to its
        // own text and width.
        m_cancelStyle = doneButtonStyle(appDirPrefix, roundPx(tr("Cancel"), btn_colorLabel_Cancel, f[DoneBtn]));
        // Kept in a member because setColorButtonAvailable rebuilds the Color button's style from
        // it. It has to be set before applyControls and refreshColorMode run below, or they would
        // use the previous language's size.
        colorCaptionPx = roundPx(tr("Color"), btn_showColor, 10);
        WidgetLook::setStyle(lightModeLabel, nameLabelStyle(appDirPrefix, f[ModeLabel], false));
        WidgetLook::setStyle(colorModeLabel, nameLabelStyle(appDirPrefix, f[ColourLabel], false));
        WidgetLook::setStyle(lightSpeedLabel, nameLabelStyle(appDirPrefix, f[SpeedLabel], false));
        WidgetLook::setStyle(lightModeCaption, captionStyle(f[ModeCaption]));
        WidgetLook::setStyle(colorModeCaption, captionStyle(f[ColourCaption]));
        WidgetLook::setStyle(lightSpeedCaption, captionStyle(f[SpeedCaption]));
        WidgetLook::setStyle(silentCaption, captionStyle(f[SilentCap]));
        WidgetLook::setStyle(performanceCaption, captionStyle(f[PerfCap]));
        WidgetLook::setStyle(btn_fanNum, QStringLiteral("QPushButton{border-image: %1; color: white; "
                                                        "font-family: Arial; font-size:%2px;}")
                                             .arg(url("Images/top_bar.png"))
                                             .arg(f[TopBar]));
        if (lightMode == LM_CopyColor) {
            WidgetLook::setStyle(colorModeLabel, nameLabelStyle(appDirPrefix, 12, true));
            WidgetLook::setStyle(lightSpeedLabel, nameLabelStyle(appDirPrefix, f[SpeedLabelCopy], true));
        }
    }
    refreshLightModeFont();

    lightModeLabel->setText(lightModeName(lightMode));
    lightModeCaption->setText(tr("Light Mode"));
    colorModeLabel->setText(colorModeName(colorMode));
    colorModeCaption->setText(tr("Color Mode"));
    lightSpeedLabel->setText(lightSpeedName(lightSpeed));
    lightSpeedCaption->setText(tr("Light Speed"));

    // Collects the switches for one call to applyControls. The branch for modes 0, 1, 2 and 5 does
    // not mention turnOff or slider, so these two keep the value a fresh Controls has.
    Controls c;
    const int m = lightMode;
    if (in(m, {8, 9, 10})) {
        WidgetLook::setStyle(lightSpeedLabel, nameLabelStyle(appDirPrefix, 12, true));
        c.speedArrows = Switch::Off;
        c.colorArrows = c.done = c.deflt = c.showColor = Switch::On;
        c.turnOff = c.slider = Switch::Off;
    } else if (in(m, {0, 1, 2, 5})) {
        WidgetLook::setStyle(colorModeLabel, nameLabelStyle(appDirPrefix, 12, true));
        c.colorArrows = Switch::Off;
        c.speedArrows = c.done = c.deflt = c.showColor = Switch::On;
    } else if (m == LM_CopyColor) {
        c.colorArrows = c.speedArrows = c.done = c.deflt = c.showColor = c.slider = c.turnOff = Switch::Off;
    } else if (m == LM_FullLighted) {
        c.speedArrows = Switch::Off;
        c.colorArrows = c.done = c.deflt = c.showColor = c.turnOff = c.slider = Switch::On;
    } else {
        WidgetLook::setStyle(colorModeLabel, nameLabelStyle(appDirPrefix, 12, false));
        c.colorArrows = c.speedArrows = c.done = c.deflt = c.showColor = c.slider = c.turnOff = Switch::On;
    }
    // Later calls win. refreshColorMode sets the slider and the Color button again by whether an
    // LED is selected, and refreshSpeedArrows has the last word on the speed arrows and the styles
    // of two name labels.
    applyControls(c);
    refreshColorMode();
    refreshSpeedArrows();

    if (isPWM) {
        // Silent and Performance take the end levels 0 and 5; other modes are held to 1 to 4, so a
        // stored value of 7 shows as level 4 and 0 as level 1.
        const int v = speedMode == SM_Silent ? 0 : speedMode == SM_Performance ? 5 : qBound(1, fanSpeedValue, 4);
        showSpeedModeText(levelText(v));
    } else {
        showSpeedModeText(numberText(slider_FanSpeed_Num->value(), true));
    }

    WidgetLook::setStyle(btn_performance, performanceStyle);
    btn_performance->setText(tr("Perfor-mance"));
    WidgetLook::setStyle(btn_silent, silentStyle);
    btn_silent->setText(tr("Silent"));
    WidgetLook::setStyle(btn_pwm, pwmStyle);
    btn_pwm->setText(tr("PWM"));
    WidgetLook::setStyle(btn_done, styleBtnDone);
    btn_done->setText(tr("Done"));
    WidgetLook::setStyle(btn_default, styleBtnDefault);
    btn_default->setText(tr("Default"));
    WidgetLook::setStyle(btn_showColor, styleBtnColor);
    btn_showColor->setText(tr("Color"));
    WidgetLook::setStyle(btn_colorLabel_OK, styleBtnDone);
    btn_colorLabel_OK->setText(tr("OK"));
    // The Cancel style is empty until a language from the table has filled it; Done's style stands
    // in until then.
    WidgetLook::setStyle(btn_colorLabel_Cancel, m_cancelStyle.isEmpty() ? styleBtnDone : m_cancelStyle);
    btn_colorLabel_Cancel->setText(tr("Cancel"));
    brightnessCaption->setText(tr("LED BRIGHTNESS"));
    silentCaption->setText(tr("Silent"));
    performanceCaption->setText(tr("Performance"));
    // fanNumber counts from 0, so fan 0 is shown as FAN 1.
    btn_fanNum->setText(tr("FAN") + QLatin1Char(' ') + QString::number(fanNumber + 1));
    volumeWarningLabel->setText(tr("Error_Code_S_0x0010"));
    if (m_speedUnknown)
        rpmLabel->setText(tr("Unknown"));
    // Must follow the brightness caption's setText, because it measures that text.
    adjustLabelX();
}

// Centres the brightness caption and its slider on the page as one pair with a 1 px gap, whatever
// the length of the translated caption. The DFT_HalvoZora type keeps the fixed places from
// applyLayout.
void RainbowFan::adjustLabelX()
{
    if (currentFanTypeName() == ZoraDeviceLayouts::nameOf(DFT_HalvoZora))
        return;
    // The caption's own font comes from its style sheet, which a page not
    // shown yet has not applied.
    brightnessCaption->ensurePolished();
    const int w = QFontMetrics(brightnessCaption->font()).horizontalAdvance(brightnessCaption->text());
    // applyLayout gives the caption 110 px; a text that wide or wider keeps that arrangement.
    if (w >= 110)
        return;
    // Halves the space left beside the pair. With a page 320 wide, a caption of 80 and a slider of
    // 147, sliderX is 81 + (320 - 81 - 147) / 2 = 127 and the caption starts at 46, leaving 46 px
    // on both sides.
    const int sliderX = w + 1 + (width() - w - 1 - slider_Light->width()) / 2;
    slider_Light->move(sliderX, slider_Light->y());
    brightnessCaption->setGeometry(sliderX - w - 1, brightnessCaption->y(), w, 14);
}
