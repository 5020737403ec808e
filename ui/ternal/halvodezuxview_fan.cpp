// The Ternal fan page's commands and fan controls: the command list, the two
// speed sliders with Silent, Performance and PWM, the monitor and turn-off
// switches, Default, the fan type and the fan name.

#include "halvodezuxview.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "settings/types.h"
#include "ui/common/captionfit.h"
#include "ui/common/fannamelineedit.h"
#include "ui/common/widgetlook.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace TernalPageRules;

namespace {
constexpr int LevelTop = 5;
constexpr int NumberTop = 10;
} // namespace

// The header and the payload arrays live in this frame and the caller's:
// they are valid while the signal is delivered, which is why the road to
// the Ternal service is direct calls only. A QList<int*> is no registered
// type, so Qt refuses to queue it rather than hand dangling pointers on.
void HalvoDezuXView::sendCommand(int code, std::initializer_list<int*> payload)
{
    int header[3] = {code, SelectBoxIndex.load(), fanNumber};
    HalvoXCommand command;
    command << header;
    for (int* p : payload)
        command << p;
    qCDebug(lcViews) << "Ternal page" << fanNumber << "sends code" << code;
    emit sendData(command);
}

void HalvoDezuXView::sendChangeMode()
{
    int off[1] = {btn_turnoff->isChecked() ? 1 : 0};
    sendCommand(CodeLight, {lightMode, colorMode, lightSpeed, off});
}

void HalvoDezuXView::emitColors()
{
    emit sendRGBData(SelectBoxIndex.load(), fanNumber, ledR, ledG, ledB, ledBrightness, singleR, singleG, singleB,
                     singleBrightness);
}

// The speed text shows the duty the fan gets: the one the Ternal service
// last sent to the port, or before it says, the duty of the value.
void HalvoDezuXView::setSpeedText(bool pwm, int value, bool fromSlider)
{
    m_speedText = {pwm, value, fromSlider};
    // The number slider's own text keeps its words untranslated.
    const bool plain = fromSlider && !pwm;
    const QString silent = plain ? QStringLiteral("Silent") : tr("Silent");
    const QString performance = plain ? QStringLiteral("Performance") : tr("Performance");
    const QString separator = fromSlider ? QStringLiteral(" ") : QStringLiteral("\n");
    const int duty = m_fanDuty >= 0 ? m_fanDuty : speedDuty(pwm, value);
    showSpeedModeText(speedModeText(pwm, value, duty, silent, performance, separator));
}

void HalvoDezuXView::showSpeedModeText(const QString& text)
{
    CaptionFit::showFitted(speedModeLabel, text, 12, QStringLiteral("background:transparent; color:black;"));
}

void HalvoDezuXView::setFanDuty(int duty)
{
    m_fanDuty = duty >= 0 && duty <= 100 ? duty : -1;
    setSpeedText(m_speedText.pwm, m_speedText.value, m_speedText.fromSlider);
}

void HalvoDezuXView::applySpeedButtons(int value, int top)
{
    btn_performance->setChecked(value == top);
    btn_silent->setChecked(value == 0);
}

void HalvoDezuXView::applySliderLooks(bool pwm)
{
    slider_FanSpeed_Per->setEnabled(pwm);
    WidgetLook::setStyle(slider_FanSpeed_Per, speedSliderStyle(appDirPrefix, pwm));
    slider_FanSpeed_Num->setEnabled(!pwm);
    WidgetLook::setStyle(slider_FanSpeed_Num, speedSliderStyle(appDirPrefix, !pwm));
}

void HalvoDezuXView::changeSliderFanSpeedNum(int value)
{
    if (btn_pwm->isChecked())
        return;
    applySpeedButtons(value, NumberTop);
    // The worker's next pass sends the number's duty; a refresh changes
    // nothing on the fan.
    if (commandsEnabled)
        m_fanDuty = -1;
    setSpeedText(false, value, true);
    if (commandsEnabled) {
        int number[1] = {value};
        sendCommand(CodeSpeedNumber, {number});
    }
}

void HalvoDezuXView::changeSliderFanSpeedPer(int value)
{
    if (!btn_pwm->isChecked())
        return;
    applySpeedButtons(value, LevelTop);
    // The level caps the temperature duty from the next reading on: the fan
    // keeps its duty until then, and the text says so.
    setSpeedText(true, value, true);
    if (commandsEnabled) {
        int level[1] = {value};
        sendCommand(CodeSpeedLevel, {level});
    }
}

void HalvoDezuXView::pushSilent()
{
    QSlider* active = btn_pwm->isChecked() ? slider_FanSpeed_Per : slider_FanSpeed_Num;
    btn_performance->setChecked(false);
    active->setValue(0);
    // The buttons show the slider, also when it already stood there.
    applySpeedButtons(active->value(), active->maximum());
}

void HalvoDezuXView::pushPerformance()
{
    QSlider* active = btn_pwm->isChecked() ? slider_FanSpeed_Per : slider_FanSpeed_Num;
    btn_silent->setChecked(false);
    active->setValue(active->maximum());
    applySpeedButtons(active->value(), active->maximum());
}

void HalvoDezuXView::pushPWM()
{
    const bool pwm = btn_pwm->isChecked();
    applySliderLooks(pwm);
    const QSlider* active = pwm ? slider_FanSpeed_Per : slider_FanSpeed_Num;
    applySpeedButtons(active->value(), active->maximum());
    // Without PWM the number's duty goes out at once; with it the fan keeps
    // its duty until the next temperature reading.
    if (!pwm)
        m_fanDuty = -1;
    setSpeedText(pwm, active->value(), false);
    int on[1] = {pwm ? 1 : 0};
    sendCommand(CodePwm, {on});
}

void HalvoDezuXView::pushMonitor()
{
    if (close_Monitor->isChecked()) {
        isMonitor = false;
        label_MonitorMask->show();
        warningIcon->hide();
    } else {
        isMonitor = true;
        label_MonitorMask->setVisible(isFanError);
        warningIcon->setVisible(isFanError);
    }
    int watched[1] = {isMonitor ? 1 : 0};
    sendCommand(CodeMonitor, {watched});
}

void HalvoDezuXView::pushTurnOff()
{
    sendChangeMode();
}

void HalvoDezuXView::pushDefault()
{
    for (int i = 0; i < LedSlots; ++i) {
        ledR[i] = ColorWheel::red[i % 12];
        ledG[i] = ColorWheel::green[i % 12];
        ledB[i] = ColorWheel::blue[i % 12];
        ledBrightness[i] = 1.0f;
    }
    for (int ring = 0; ring < RingCount; ++ring) {
        singleR[ring] = 255;
        singleG[ring] = 0;
        singleB[ring] = 0;
        singleBrightness[ring] = 1.0f;
        colorMode[ring] = ColorRGB;
        lightSpeed[ring] = 2;
    }
    for (int ring = 0; ring < RingCount; ++ring)
        checkLightMode(ring);
    for (int ring = 0; ring < RingCount; ++ring)
        updateRingLabels(ring);
    if (firstCheckedLed() >= 0) {
        applyGroove();
        slider_Light->setValue(10);
    }
    btn_turnoff->setChecked(false);
    update();
    sendCommand(CodeDefault);
}

void HalvoDezuXView::currentDeviceIndex(int index)
{
    applyTypeLayout();
    int type[1] = {index};
    sendCommand(CodeFanType, {type});
}

void HalvoDezuXView::pushEditFanNameBtn()
{
    labelFanName->setEnabled(true);
    labelFanName->setFocus(Qt::OtherFocusReason);
    isEditFanName = true;
    btn_editFanName->hide();
}

void HalvoDezuXView::finishEditFanName(bool hasFocus)
{
    labelFanName->setEnabled(hasFocus);
    if (hasFocus)
        return;
    emit ternalEditFanName(fanNumber, labelFanName->text());
    isEditFanName = false;
    btn_editFanName->show();
}
