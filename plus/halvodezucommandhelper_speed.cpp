// Fan duties and the speed poll with its stopped-fan reports.

#include "halvodezucommandhelper.h"

#include "halvodezuhid.h"

#include "settings/logcategories.h"

namespace {

// Duty in percent of a fan-speed number 0..10: 30, 37, ..., 100.
int dutyOfSpeedNumber(int number)
{
    return int(number * 10 * 0.7 + 30.0);
}

// The ports whose stopped fan raises a warning: Halvo Zora and Sorn Zora.
bool isFanPort(const HalvoDezuFan& f)
{
    return f.fanType == DFT_HalvoZora || f.fanType == DFT_SornZora;
}

} // namespace

// Pushes a port's stored speed to its box by one of two routes. A connected Dezu box gets a signal
// with the duty from dutyOfSpeedNumber; a Vyk box gets a queued command whose duty depends on the
// speed mode. Speed number 4 becomes 58 percent on the first route and 40 percent in custom mode
// on the second.
void HalvoDezuCommandHelper::refreshFanSpeed(int box, int port)
{
    // The indices must be checked before the references below are taken from the arrays.
    if (!validBox(box) || port < 0 || port >= DezuPortCount)
        return;
    const HalvoDezuBox& b = boxArray[box];
    const HalvoDezuFan& f = b.rainbowFan[port];
    if (f.pwm)
        return;  // the CPU temperature sets the duty
    if (b.connected && b.boxType == BoxTypeDezu) {
        emit setFanSpeed_Per(box, port, dutyOfSpeedNumber(f.Speed_Num));
    } else if (b.boxType == BoxTypeVyk && port <= 2) {
        qCDebug(lcPlus) << "重置風扇轉速";
        int value = 0;
        // The Vyk scale starts at 0, not 30, and a mode without a case here sends nothing.
        switch (f.SpeedMode) {
        case SM_Custom: value = f.Speed_Num * 10; break;
        case SM_Silent: value = 0; break;
        case SM_Performance: value = 100; break;
        default: return;
        }
        // appendVykCommand takes no arguments, so the shared builder must be filled completely
        // first.
        vykCommandBuilder.box = box;
        vykCommandBuilder.fan = port;
        vykCommandBuilder.command = VC_SetDuty;
        vykCommandBuilder.value = value;
        appendVykCommand();
    }
}

// Tells whether a stopped fan puts the whole box in alarm. The caller must pass a valid box. The
// box type matters for port 0: a stopped Sorn Zora there raises the alarm of a Vyk box but not, by
// itself, that of a Dezu box.
bool HalvoDezuCommandHelper::boxInAlarm(int box) const
{
    const HalvoDezuBox& b = boxArray[box];
    const HalvoDezuFan* f = b.rainbowFan;
    const auto stopped = [&](int p) { return f[p].warned && f[p].monitor; };
    const bool port0IsFan = isFanPort(f[0]);
    if (b.boxType == BoxTypeDezu && stopped(0) && f[0].fanType == DFT_HalvoZora)
        return true;
    for (int p = 1; p < DezuPortCount; ++p)
        if (stopped(p) && f[p].fanType == DFT_HalvoZora)
            return true;
    if (b.boxType == BoxTypeVyk && stopped(0) && port0IsFan)
        return true;
    // With a fan on port 0, a stopped port 1 or 2 counts whatever its own type is.
    return port0IsFan && (stopped(1) || stopped(2));
}

void HalvoDezuCommandHelper::reportFanSpeed(int box, int port, int rpm, bool alarm)
{
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    if (rpm <= 0 && f.monitor && !f.warned && isFanPort(f)) {
        emit sendFanSpeed(box, port, rpm, f.fanType, false, f.monitor, alarm);
        f.warned = true;
        return;
    }
    // A device of type 0 that still stands after its warning ends here with warned kept, so the
    // report is not repeated and the alarm holds until it turns again.
    if (rpm <= 0 && f.fanType <= 0)
        return;
    f.warned = false;
    emit sendFanSpeed(box, port, rpm, f.fanType, false, f.monitor, alarm);
}

void HalvoDezuCommandHelper::sendFanSpeed()
{
    for (int box = 0; box < BoxCount; ++box) {
        if (!boxArray[box].connected)
            continue;
        for (int port = 0; port < DezuPortCount; ++port) {
            const HalvoDezuFan& f = boxArray[box].rainbowFan[port];
            if (!f.monitor || !isFanPort(f))
                continue;
            emit ThreadPulseThreadSendFanSpeed(box, port);
            // The alarm is worked out before reportFanSpeed changes warned, so a port found
            // stopped now counts toward it from the next report on.
            reportFanSpeed(box, port, HalvoDezuHid::fanRpm(box, port), boxInAlarm(box));
        }
    }
}
