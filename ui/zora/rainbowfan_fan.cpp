// The Zora port page's fan-speed controls, PWM, monitor, LEDs-off, Done,
// Default and fan-name editing, with their setters.

#include "rainbowfan.h"

#include "zorapagerules.h"
#include "ui/common/captionfit.h"
#include "ui/common/fannamelineedit.h"
#include "ui/common/widgetlook.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "settings/types.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using namespace ZoraPageRules;

namespace {

// The two resting places of the bar differ only in y, 14 against 196, so an animation between them
// is a straight vertical slide of 182 pixels. setMonitor uses the same rectangles to place it at
// once.
const QRect openBar(60, 14, 200, 20);
const QRect closedBar(60, 196, 200, 20);

// DefaultColorWheel: LED i takes entry i.
const int defaultWheel[12][3] = {{0, 127, 255}, {0, 255, 255}, {0, 255, 127}, {0, 255, 0},
                                 {127, 255, 0}, {255, 255, 0}, {255, 127, 0}, {255, 0, 0},
                                 {255, 0, 127}, {255, 0, 255}, {127, 0, 255}, {0, 0, 255}};

} // namespace

// Derives the speed mode, its two flags and both button looks from a slider position, so they
// agree afterwards. The ends depend on the slider: 5 means Performance on the level slider (0 to
// 5) but Custom on the number slider (0 to 10).
void RainbowFan::applySpeedModeRule(bool numberSlider, int v)
{
    const int top = numberSlider ? 10 : 5;
    if (v == 0) {
        speedMode = SM_Silent;
        isSilent = true;
        isPerformance = false;
    } else if (v == top) {
        speedMode = SM_Performance;
        isSilent = false;
        isPerformance = true;
    } else {
        speedMode = SM_Custom;
        isSilent = false;
        isPerformance = false;
    }
    btn_silent->setChecked(isSilent);
    btn_performance->setChecked(isPerformance);
}

// The speed text shows the duty the fan gets: the one the controller
// service last gave the port, or before it says, the duty of the value.
QString RainbowFan::speedText(int v, bool level, bool translated) const
{
    const int top = level ? 5 : 10;
    // A reported duty of 0 counts as known; only a negative one falls back to the duty computed
    // from the slider value.
    const int duty = m_fanDuty >= 0 ? m_fanDuty : speedDuty(v, level, boxType == BoxTypeVyk);
    const QString percent = QString::number(duty) + QStringLiteral(" %");
    // The word follows the slider and the percentage follows the duty, independently. With a
    // reported duty of 40, position 0 gives "Silent 40 %" on one line, the top gives "Performance"
    // with "40 %" on a second line, and positions between give "40 %" alone.
    if (v == 0)
        return (translated ? tr("Silent") : QStringLiteral("Silent")) + QLatin1Char(' ') + percent;
    if (v == top)
        return (translated ? tr("Performance") : QStringLiteral("Performance")) + QLatin1Char('\n') + percent;
    return percent;
}

QString RainbowFan::numberText(int v, bool translated) const
{
    return speedText(v, false, translated);
}

QString RainbowFan::levelText(int v) const
{
    return speedText(v, true, true);
}

void RainbowFan::showSpeedModeText(const QString& text)
{
    CaptionFit::showFitted(speedModeLabel, text, 12, QStringLiteral("color:black;"));
}

void RainbowFan::setFanDuty(int duty)
{
    // A duty outside 0 to 100 is stored as unknown, so the text goes back to the slider's own
    // duty.
    m_fanDuty = duty >= 0 && duty <= 100 ? duty : -1;
    // The duty may arrive before setFanNumber has built the widgets. It is kept for later texts,
    // and the label and sliders, still null, are left alone.
    if (!m_built)
        return;
    if (isPWM)
        showSpeedModeText(levelText(slider_FanSpeed_Per->value()));
    else
        showSpeedModeText(numberText(slider_FanSpeed_Num->value(), true));
}

void RainbowFan::changeSliderFanSpeedNum(int v)
{
    // While PWM is on the level slider is in charge, so a move of this one must neither change the
    // state nor be sent.
    if (btn_pwm->isChecked())
        return;
    applySpeedModeRule(true, v);
    // This has to come before the text is built, because speedText prefers a stored duty and would
    // show the old percentage.
    m_fanDuty = -1;   // a new duty is on its way
    showSpeedModeText(numberText(v, false));
    fanSpeedValue = v;
    emit sendData({QStringLiteral("slider_FanSpeed_Num"), QString::number(fanNumber), QString::number(v)});
}

void RainbowFan::changeSliderFanSpeedPer(int v)
{
    if (!btn_pwm->isChecked())
        return;
    applySpeedModeRule(false, v);
    m_fanDuty = -1;   // a new duty is on its way
    if (isPWM)
        showSpeedModeText(levelText(v));
    fanSpeedValue = v;
    emit sendData({QStringLiteral("slider_FanSpeed_Per"), QString::number(fanNumber), QString::number(v)});
}

void RainbowFan::pushSilent()
{
    // A press on the button while it is already checked unchecks it. It is checked again and
    // nothing else happens, so Silent cannot be switched off by pressing it twice.
    if (!btn_silent->isChecked()) {
        btn_silent->setChecked(true);
        return;
    }
    isSilent = true;
    speedMode = SM_Silent;
    // No command is sent from here: moving the slider runs its change handler, which sends the
    // value.
    fanSpeedValue = 0;
    (isPWM ? slider_FanSpeed_Per : slider_FanSpeed_Num)->setValue(0);
    // A slider already at 0 signals no change, so its handler does not run and Performance has to
    // be cleared here.
    if (btn_performance->isChecked()) {
        btn_performance->setChecked(false);
        isPerformance = false;
    }
}

void RainbowFan::pushPerformance()
{
    // As in pushSilent, a second press only restores the checked look.
    if (!btn_performance->isChecked()) {
        btn_performance->setChecked(true);
        return;
    }
    speedMode = SM_Performance;
    fanSpeedValue = 5;
    if (isPWM)
        slider_FanSpeed_Per->setValue(5);
    else
        slider_FanSpeed_Num->setValue(10);
    if (btn_silent->isChecked())
        btn_silent->setChecked(false);
}

// Keeps exactly one of the two speed sliders enabled, following isPWM, which callers must set
// first. A disabled slider can still be moved by code, so the setters can refresh both.
void RainbowFan::applySliderLooks()
{
    slider_FanSpeed_Per->setEnabled(isPWM);
    WidgetLook::setStyle(slider_FanSpeed_Per, fanSpeedSliderStyle(isPWM));
    slider_FanSpeed_Num->setEnabled(!isPWM);
    WidgetLook::setStyle(slider_FanSpeed_Num, fanSpeedSliderStyle(!isPWM));
}

void RainbowFan::pushPWM()
{
    const bool on = btn_pwm->isChecked();
    const QStringList list{QStringLiteral("btn_pwm"), QString::number(fanNumber),
                           on ? QStringLiteral("1") : QStringLiteral("0")};
    isPWM = on;
    applySliderLooks();
    if (on) {
        const int p = slider_FanSpeed_Per->value();
        fanSpeedValue = p;
        // applySpeedModeRule overwrites speedMode, so the old value is put back afterwards.
        // Switching PWM thus updates the two flags and the buttons from the slider now in use but
        // leaves speedMode as it was.
        const int keep = speedMode;
        applySpeedModeRule(false, p);
        speedMode = keep;
        showSpeedModeText(levelText(p));
    } else {
        // The fixed speed replaces whatever the temperature asked for.
        m_fanDuty = -1;
        const int n = slider_FanSpeed_Num->value();
        fanSpeedValue = n;
        const int keep = speedMode;
        applySpeedModeRule(true, n);
        speedMode = keep;
        showSpeedModeText(numberText(n, true));
    }
    emit sendData(list);
}

void RainbowFan::startBarAnimation(const QRect& from, const QRect& to)
{
    // Stopping first lets a press during a running slide start over with its own end points; the
    // bar then jumps to the new start rectangle.
    fanNumAnimation->stop();
    fanNumAnimation->setDuration(200);
    fanNumAnimation->setEasingCurve(QEasingCurve::InOutQuart);
    fanNumAnimation->setStartValue(from);
    fanNumAnimation->setEndValue(to);
    fanNumAnimation->start();
}

void RainbowFan::pushMonitor()
{
    QStringList list{QStringLiteral("pushMonitor"), QString::number(fanNumber)};
    // Two kinds of caller share this slot. The bar itself can only switch monitoring on, while any
    // other sender, or a direct call without one, toggles it.
    const QObject* from = sender();
    if (from && from->objectName() == QLatin1String("btn_fanNum")) {
        // isHidden reads the icon's own hidden flag, so the test also holds while the whole page
        // is not on screen, where isVisible would be false.
        if (isMonitor || !warningIcon->isHidden())
            return;
        isMonitor = true;
        WidgetLook::setStyle(close_Monitor, styleMonitorOpen);
        list << QStringLiteral("1");
        emit sendData(list);
        startBarAnimation(closedBar, openBar);
        return;
    }
    if (isMonitor) {
        isMonitor = false;
        WidgetLook::setStyle(close_Monitor, styleMonitorClosed);
        list << QStringLiteral("0");
        startBarAnimation(openBar, closedBar);
        if (!warningIcon->isHidden())
            warningIcon->hide();
    } else {
        isMonitor = true;
        WidgetLook::setStyle(close_Monitor, styleMonitorOpen);
        list << QStringLiteral("1");
        startBarAnimation(closedBar, openBar);
    }
    emit sendData(list);
}

// Toggles the LEDs-off state in the light modes that allow it. The new state comes from
// isTurnOffLed and not from the button, which is then made to follow.
void RainbowFan::pushTurnOff()
{
    if (!((lightMode >= LM_Flow && lightMode <= LM_FullLighted) || lightMode == LM_Cross)) {
        // The press does nothing here: keep the look in line with the state.
        btn_turnoff->setChecked(isTurnOffLed);
        return;
    }
    isTurnOffLed = !isTurnOffLed;
    btn_turnoff->setChecked(isTurnOffLed);
    emit sendData({isTurnOffLed ? QStringLiteral("btn_turnoff") : QStringLiteral("btn_turnon"),
                   QString::number(fanNumber), QString::number(lightMode), QString::number(lightSpeed),
                   QString::number(colorMode)});
}

void RainbowFan::pushDefault()
{
    for (int i = 0; i < LedCount; ++i) {
        ledR[i] = defaultWheel[i][0];
        ledG[i] = defaultWheel[i][1];
        ledB[i] = defaultWheel[i][2];
    }
    // Entry 12 of the colour arrays, after the twelve LEDs, mirrors the single colour, so both are
    // reset together to red.
    ledR[12] = singleR = 255;
    ledG[12] = singleG = 0;
    ledB[12] = singleB = 0;
    singleBrightness = 1.0f;

    // Copy-colour is treated as Flow only for choosing the colour mode; lightMode itself stays and
    // is what the command carries. A light mode in none of the lists below keeps its current
    // colour mode.
    const int m = lightMode == LM_CopyColor ? LM_Flow : lightMode;
    if (m == 3 || m == 4 || m == 5 || m == 6 || m == 8 || m == 9 || m == 10)
        colorMode = CM_RGB;
    else if (m == 0 || m == 1)
        colorMode = CM_Off;
    else if (m == 2)
        colorMode = CM_Single;

    // The faces are painted after the colours and the colour mode are settled. With colour mode
    // Off, the faces, per-LED brightness and slider stay as they are.
    if (colorMode != CM_Off) {
        for (int i = 0; i < LedCount; ++i) {
            paintDisplayFace(i);
            ledBrightness[i] = 1.0f;
        }
        if (colorMode == CM_Single)
            ledBrightness[12] = 1.0f;
        // A user's press: the brightness handler applies and sends the full
        // brightness as a slider move would.
        slider_Light->setValue(10);
    }
    lightSpeed = LS_Normal;
    colorModeLabel->setText(colorModeName(colorMode));
    lightSpeedLabel->setText(lightSpeedName(lightSpeed));
    refreshSpeedArrows();
    // The chosen colour follows the new mode: LED 0's 0, 127, 255 for RGB, the single red 255, 0,
    // 0, or mid grey 128 for the rest. It must be set before updateRing, which repaints only on a
    // change.
    if (colorMode == CM_RGB) {
        chosenR = ledR[0];
        chosenG = ledG[0];
        chosenB = ledB[0];
    } else if (colorMode == CM_Single) {
        chosenR = singleR;
        chosenG = singleG;
        chosenB = singleB;
    } else {
        chosenR = chosenG = chosenB = 128;
    }
    updateRing();
    isTurnOffLed = false;
    btn_turnoff->setChecked(false);
    // The colour lists go out before the default command, after all page state has been reset.
    emitColorLists();
    emit sendData({QStringLiteral("btn_default"), QString::number(fanNumber), QString::number(lightMode),
                   QString::number(lightSpeed), QString::number(colorMode)});
}

// Ends LED editing without sending anything. Only RGB mode drops the selection; the brightness
// slider is greyed and disabled in every mode.
void RainbowFan::pushDone()
{
    if (colorMode == CM_RGB) {
        for (int i = 0; i < LedCount; ++i) {
            QPushButton* b = btn_Led[i];
            if (b->isChecked()) {
                resizeLed(i, false);
                // The face returns to the LED's stored colour, with a rim only for pure white, 255
                // in all three channels.
                setLedFace(i, ledR[i], ledG[i], ledB[i], false, ledR[i] == 255 && ledG[i] == 255 && ledB[i] == 255);
            }
            b->setChecked(false);
            // The mask character is cleared along with the button, since both record the same
            // selection.
            ledMask[i] = QLatin1Char('0');
        }
    }
    applySliderGroove(QStringLiteral("gray"));
    slider_Light->setEnabled(false);
}

void RainbowFan::pushEditFanNameBtn()
{
    // Enabling comes first because a disabled widget cannot take the keyboard focus.
    labelFanName->setEnabled(true);
    labelFanName->setFocus(Qt::OtherFocusReason);
    isEditFanName = true;
    btn_editFanName->hide();
}

// Called with the name field's focus state. While it has focus the field just stays enabled; once
// focus is lost, the text is sent, even if unchanged, and the edit button returns.
void RainbowFan::finishEditFanName(bool hasFocus)
{
    labelFanName->setEnabled(hasFocus);
    if (hasFocus)
        return;
    emit sendData({QStringLiteral("finishEdit"), QString::number(fanNumber), labelFanName->text()});
    isEditFanName = false;
    btn_editFanName->show();
}

// A refresh shows the controller's value without sending it back: the
// slider moves under a blocker, and the value the handler would have kept
// is kept here.
void RainbowFan::setFanSpeedSlider_Num(int v)
{
    // A value of 14, for example, is held to 10 and so counts as Performance. Unlike the slider
    // handler, this setter keeps the stored duty, so a known percentage stays on show.
    v = heldToRange(v, 0, 10, "speed number");
    {
        const QSignalBlocker blocker(slider_FanSpeed_Num);
        slider_FanSpeed_Num->setValue(v);
    }
    // Both sliders can be refreshed, but fanSpeedValue follows only the one in charge.
    if (!btn_pwm->isChecked())
        fanSpeedValue = v;
    applySpeedModeRule(true, v);
    showSpeedModeText(numberText(v, false));
}

void RainbowFan::setFanSpeedSlider_Per(int v)
{
    v = heldToRange(v, 0, 5, "speed level");
    {
        const QSignalBlocker blocker(slider_FanSpeed_Per);
        slider_FanSpeed_Per->setValue(v);
    }
    if (btn_pwm->isChecked())
        fanSpeedValue = v;
    applySpeedModeRule(false, v);
    if (isPWM)
        showSpeedModeText(levelText(v));
}

// Sends nothing and leaves the speed text alone. The slider setters read this button and isPWM, so
// their result depends on whether this ran before them.
void RainbowFan::setPWM(bool on)
{
    isPWM = on;
    btn_pwm->setChecked(on);
    applySliderLooks();
}

void RainbowFan::setMonitor(bool on)
{
    isMonitor = on;
    WidgetLook::setStyle(close_Monitor, on ? styleMonitorOpen : styleMonitorClosed);
    // The bar is placed directly, without the slide a press gives.
    btn_fanNum->setGeometry(on ? openBar : closedBar);
    if (on) {
        // With monitoring on, the overlay stays only as the backing of a warning that is showing.
        // With it off, the overlay is always shown and the warning icon is removed.
        fanCloseOverlay->setVisible(!warningIcon->isHidden());
    } else {
        fanCloseOverlay->show();
        warningIcon->hide();
    }
}

// Takes the state as given, without pushTurnOff's light-mode test and without sending a command.
void RainbowFan::setTurnOff(bool on)
{
    isTurnOffLed = on;
    btn_turnoff->setChecked(on);
}
