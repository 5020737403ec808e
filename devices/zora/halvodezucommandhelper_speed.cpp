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

// Restores the duty only on a port with pwm off; on the others the next temperature reading sets
// it.
void HalvoDezuCommandHelper::refreshFanSpeed(int box, int port)
{
    if (!validBoxPort(box, port))
        return;
    if (boxArray[box].rainbowFan[port].pwm)
        return;  // the CPU temperature sets the duty
    ZoraTransport* link = transport(box);
    // The link has its own port count, so a port that passed the pair check is held against that
    // as well. A box without a link has nothing to restore.
    if (link && port < link->portCount())
        link->restoreDuty(box, port);
}

// A speed number ends temperature following: with pwm off, receiveGetTemperature passes the port
// over and refreshFanSpeed restores its duty. The record changes even when the box has no link.
void HalvoDezuCommandHelper::receiveChangeFanSpeedNum(int box, int port, int number)
{
    if (!SlotInput::boxPort("receiveChangeFanSpeedNum", box, port))
        return;
    number = SlotInput::speedNumber("receiveChangeFanSpeedNum", number);
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    f.pwm = false;
    f.Speed_Num = number;
    f.SpeedMode = speedModeOf(number, SlotInput::MaxSpeedNumber);
    if (ZoraTransport* link = transport(box))
        link->setSpeedNumber(box, port, number);
}

// Unlike a speed number, a level leaves pwm as it is. On a port that follows the temperature, the
// new level enters the duty when dezuTempToPWM next runs.
void HalvoDezuCommandHelper::receiveChangeFanSpeedPer(int box, int port, int level)
{
    if (!SlotInput::boxPort("receiveChangeFanSpeedPer", box, port))
        return;
    level = SlotInput::speedLevel("receiveChangeFanSpeedPer", level);
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    f.Speed_Per = level;
    f.SpeedMode = speedModeOf(level, SlotInput::MaxSpeedLevel);
    if (ZoraTransport* link = transport(box))
        link->setSpeedLevel(box, port, level);
}

void HalvoDezuCommandHelper::receiveGetTemperature(int temperature)
{
    // A reading equal to the last one keeps the change the walk follows, so
    // the Thermal colour goes on until it reaches the temperature's colour.
    if (temperature != cpuTemperature) {
        // Readings of 40, 45 and 45 leave 40 as the previous and 45 as the current value, so
        // sendCommandCPUTemp still sees a difference after the third.
        previousCpuTemperature = cpuTemperature;
        cpuTemperature = temperature;
    }
    // Every box a link reaches: a Vyk box behind a bridge never has the
    // connected flag of a Zora controller on USB HID.
    forEachLinkedPort([&](ZoraTransport& link, int box, int port) {
        const HalvoDezuFan& f = boxArray[box].rainbowFan[port];
        if (f.monitor && f.pwm)
            link.followTemperature(box, port, temperature);
    });
}

// The duty combines the temperature with the port's speed level. The curve and slider values are
// worked out here only for the log.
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

// The first signal carries the duty as given and the second the clamped one: 120 leaves as 120 and
// as 100.
void HalvoDezuCommandHelper::setZoraDuty(int box, int port, int duty)
{
    emit setFanSpeed_Per(box, port, duty);
    emit sendFanDuty(box, port, clampDuty(duty));
}

// Looks up port 0 once, without recursion. Neither index is checked, so callers pass a valid pair.
int HalvoDezuCommandHelper::effectiveLightMode(int box, int port) const
{
    const HalvoDezuFan* fans = boxArray[box].rainbowFan;
    return fans[port].lightMode == LM_CopyColor ? fans[0].lightMode : fans[port].lightMode;
}

// Moves the shared Thermal colour one step, then shows that same colour on every linked, monitored
// port whose effective mode is Thermal.
void HalvoDezuCommandHelper::sendCommandCPUTemp()
{
    if (cpuTemperature == previousCpuTemperature)
        return;
    stepThermalColor(thermalColor, cpuTemperature, previousCpuTemperature);
    const RgbColor c = thermalColor;
    bool served = false;
    forEachLinkedPort([&](ZoraTransport& link, int box, int port) {
        if (effectiveLightMode(box, port) != LM_Thermal || !boxArray[box].rainbowFan[port].monitor)
            return;
        served = true;
        link.showThermalColor(box, port, c);
    });
    // With no port left to show the colour, the timer behind these steps is asked to stop.
    if (!served)
        emit sendCloseComputTempTimer();
}

bool HalvoDezuCommandHelper::boxInAlarm(int box) const
{
    return DutyPolicy::boxInAlarm(boxArray[box]);
}

// The pair indexes the records unchecked; both callers here validate it first.
void HalvoDezuCommandHelper::reportFanSpeed(int box, int port, int rpm, bool alarm)
{
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    if (rpm <= 0 && f.monitor && !f.warned && isFanPort(f)) {
        emit sendFanSpeed(box, port, rpm, f.fanType, false, f.monitor, alarm);
        f.warned = true;
        return;
    }
    // A stopped reading from a port without a positive fan type goes unreported, while readings
    // above zero are sent whatever the type.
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
        // The rpm is the stored value. Its start value of 1 passes as turning, so a port not yet
        // read raises no stopped-fan report.
        reportFanSpeed(box, port, HalvoDezuHid::fanRpm(box, port), boxInAlarm(box));
    });
}

// The port comes from the reply itself, so the record is touched only after speedReply has
// accepted it.
void HalvoDezuCommandHelper::analyzeFanSpeedReply(const unsigned char* reply, int length, int box)
{
    int port = 0;
    int rpm = 0;
    if (ZoraPorts::validBox(box) && HalvoDezuHid::speedReply(reply, length, &port, &rpm))
        reportFanSpeed(box, port, rpm, boxInAlarm(box));
}

