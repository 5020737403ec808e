// Fan duties (fixed, by speed level, by CPU temperature), the Thermal colour
// and the speed poll with its stopped-fan reports.

#include "halvodezucommandhelper.h"

#include "dutypolicy.h"
#include "halvodezuhid.h"
#include "slotinput.h"
#include "zoraports.h"

#include "settings/logcategories.h"
#include "settings/temperaturecurve.h"

#include <algorithm>

using namespace DutyPolicy;
using ZoraPorts::validBoxPort;

void HalvoDezuCommandHelper::refreshFanSpeed(int box, int port)
{
    if (!validBoxPort(box, port))
        return;
    const HalvoDezuBox& b = boxArray[box];
    const HalvoDezuFan& f = b.rainbowFan[port];
    if (f.pwm)
        return;  // the CPU temperature sets the duty
    if (b.connected && b.boxType == BoxTypeDezu) {
        setZoraDuty(box, port, dutyOfSpeedNumber(f.Speed_Num));
    } else if (b.boxType == BoxTypeVyk && port < VykPortCount) {
        qCDebug(lcPlus) << "重置風扇轉速";
        int value = 0;
        switch (f.SpeedMode) {
        case SM_Custom: value = vykDutyOfSpeedNumber(f.Speed_Num); break;
        case SM_Silent: value = 0; break;
        case SM_Performance: value = 100; break;
        default: return;
        }
        queueVyk(box, port, VC_SetDuty, value);
    }
}

void HalvoDezuCommandHelper::queueVyk(int box, int port, int command, int value, int value2, int value3)
{
    vykCommandBuilder.box = box;
    vykCommandBuilder.fan = port;
    vykCommandBuilder.command = command;
    vykCommandBuilder.value = value;
    vykCommandBuilder.value2 = value2;
    vykCommandBuilder.value3 = value3;
    appendVykCommand();
}

void HalvoDezuCommandHelper::receiveChangeFanSpeedNum(int box, int port, int number)
{
    if (!SlotInput::boxPort("receiveChangeFanSpeedNum", box, port))
        return;
    number = SlotInput::speedNumber("receiveChangeFanSpeedNum", number);
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    f.pwm = false;
    f.Speed_Num = number;
    f.SpeedMode = speedModeOf(number, SlotInput::MaxSpeedNumber);
    sendFixedDuty(box, port, dutyOfSpeedNumber(number), vykDutyOfSpeedNumber(number));
}

void HalvoDezuCommandHelper::receiveChangeFanSpeedPer(int box, int port, int level)
{
    if (!SlotInput::boxPort("receiveChangeFanSpeedPer", box, port))
        return;
    level = SlotInput::speedLevel("receiveChangeFanSpeedPer", level);
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    f.Speed_Per = level;
    f.SpeedMode = speedModeOf(level, SlotInput::MaxSpeedLevel);
    const int duty = dutyOfSpeedLevel(level);
    sendFixedDuty(box, port, std::max(duty, MinimumDuty), duty);
}

void HalvoDezuCommandHelper::sendFixedDuty(int box, int port, int zoraDuty, int vykValue)
{
    const HalvoDezuBox& b = boxArray[box];
    if (b.connected && b.boxType == BoxTypeDezu)
        setZoraDuty(box, port, zoraDuty);
    else if (b.boxType == BoxTypeVyk)
        queueVyk(box, port, VC_SetDuty, vykValue);
}

void HalvoDezuCommandHelper::receiveGetTemperature(int temperature)
{
    // A reading equal to the last one keeps the change the walk follows, so
    // the Thermal colour goes on until it reaches the temperature's colour.
    if (temperature != cpuTemperature) {
        previousCpuTemperature = cpuTemperature;
        cpuTemperature = temperature;
    }
    ZoraPorts::forEachConnectedPort(boxArray, [&](int box, int port) {
        const HalvoDezuBox& b = boxArray[box];
        const HalvoDezuFan& f = b.rainbowFan[port];
        if (!f.monitor || !f.pwm)
            return;
        if (b.boxType == BoxTypeDezu && f.fanType == DFT_HalvoZora) {
            qCDebug(lcPlus) << "PWM功能開啟" << box << port << temperature;
            dezuTempToPWM(temperature, box, port);
        } else if (b.boxType == BoxTypeVyk && isFanPort(f)) {
            VykTempToPWM(box, port, temperature);
        }
    });
}

void HalvoDezuCommandHelper::dezuTempToPWM(int temperature, int box, int port)
{
    if (!validBoxPort(box, port))
        return;
    const int level = boxArray[box].rainbowFan[port].Speed_Per;
    const int duty = zoraTemperatureDuty(temperature, level);
    qCDebug(lcPlus) << "nowFanSpeed:" << TemperatureCurve::duty(temperature);
    qCDebug(lcPlus) << "sliderSpeed:" << dutyOfSpeedLevel(level);
    qCDebug(lcPlus) << "after===nowFanSpeed:" << duty;
    if (boxArray[box].connected)
        setZoraDuty(box, port, duty);
}

void HalvoDezuCommandHelper::setZoraDuty(int box, int port, int duty)
{
    emit setFanSpeed_Per(box, port, duty);
    emit sendFanDuty(box, port, clampDuty(duty));
}

void HalvoDezuCommandHelper::VykTempToPWM(int box, int port, int temperature)
{
    if (!validBoxPort(box, port))
        return;
    const int duty = vykTemperatureDuty(temperature, boxArray[box].rainbowFan[port].Speed_Per);
    qCDebug(lcPlus).nospace() << "Vyk PWM" << box << ", fannum:" << port << ", temp:" << temperature
                              << ", nowFanSpeed:" << duty;
    queueVyk(box, port, VC_SetDuty, duty);
}

int HalvoDezuCommandHelper::effectiveLightMode(int box, int port) const
{
    const HalvoDezuFan* fans = boxArray[box].rainbowFan;
    return fans[port].lightMode == LM_CopyColor ? fans[0].lightMode : fans[port].lightMode;
}

void HalvoDezuCommandHelper::sendCommandCPUTemp()
{
    if (cpuTemperature == previousCpuTemperature)
        return;
    stepThermalColor(thermalColor, cpuTemperature, previousCpuTemperature);
    const RgbColor c = thermalColor;
    bool served = false;
    ZoraPorts::forEachConnectedPort(boxArray, [&](int box, int port) {
        HalvoDezuBox& b = boxArray[box];
        HalvoDezuFan& f = b.rainbowFan[port];
        if (effectiveLightMode(box, port) != LM_Thermal || !f.monitor)
            return;
        served = true;
        if (b.boxType == BoxTypeDezu)
            f.fillOutput(c.r, c.g, c.b);   // the effect pass sends it
        else if (b.boxType == BoxTypeVyk)
            queueVyk(box, port, VC_Temperature, c.r, c.g, c.b);
    });
    if (!served)
        emit sendCloseComputTempTimer();
}

bool HalvoDezuCommandHelper::boxInAlarm(int box) const
{
    return DutyPolicy::boxInAlarm(boxArray[box]);
}

void HalvoDezuCommandHelper::reportFanSpeed(int box, int port, int rpm, bool alarm)
{
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    if (rpm <= 0 && f.monitor && !f.warned && isFanPort(f)) {
        emit sendFanSpeed(box, port, rpm, f.fanType, false, f.monitor, alarm);
        f.warned = true;
        return;
    }
    if (rpm <= 0 && f.fanType <= 0)
        return;
    f.warned = false;
    emit sendFanSpeed(box, port, rpm, f.fanType, false, f.monitor, alarm);
}

void HalvoDezuCommandHelper::sendFanSpeed()
{
    ZoraPorts::forEachConnectedPort(boxArray, [this](int box, int port) {
        const HalvoDezuFan& f = boxArray[box].rainbowFan[port];
        if (!f.monitor || !isFanPort(f))
            return;
        emit ThreadPulseThreadSendFanSpeed(box, port);
        reportFanSpeed(box, port, HalvoDezuHid::fanRpm(box, port), boxInAlarm(box));
    });
}

void HalvoDezuCommandHelper::analyzeFanSpeedReply(const unsigned char* reply, int length, int box)
{
    int port = 0;
    int rpm = 0;
    if (ZoraPorts::validBox(box) && HalvoDezuHid::speedReply(reply, length, &port, &rpm))
        reportFanSpeed(box, port, rpm, boxInAlarm(box));
}

void HalvoDezuCommandHelper::checkFanSpeedWarning(int box, int port, int rpm)
{
    if (!validBoxPort(box, port))
        return;
    const bool alarm = boxInAlarm(box);
    if (alarm)
        qCDebug(lcPlus) << "控制盒警告";
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    if (rpm <= 0) {
        if (f.monitor && isFanPort(f)) {
            // Only the first report of a stop carries alreadyWarned false.
            emit sendFanSpeed(box, port, rpm, f.fanType, f.warned, f.monitor, alarm);
            f.warned = true;
            return;
        }
        if (f.fanType < DFT_KV440Zora || f.fanType > DFT_VeluZora)
            return;
    }
    f.warned = false;
    emit sendFanSpeed(box, port, rpm, f.fanType, false, f.monitor, alarm);
}
