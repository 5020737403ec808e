// The Vyk controllers behind the bridges: detection, the command queue with
// its consumer, the control commands and the speed read-out. Frames come
// from VykSenders, the exchanges run in the bridge thread of VykLink.

#include "devices/zora/dutypolicy.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/zoraports.h"

#include "vyklink.h"
#include "vyksenders.h"
#include "vykstatus.h"

#include "bridge/platform.h"
#include "bridge/zarnel.h"
#include "settings/globals.h"
#include "settings/hidapilock.h"
#include "settings/logcategories.h"

#include <QTimer>

using namespace DutyPolicy;
using ZoraPorts::validBoxPort;

namespace {

// Despite its name this serves the control commands and the speed and firmware reads as well as
// the probes.
constexpr int ProbeTimeout = 100;
constexpr int DutyReplyCapacity = 12;

bool validBridge(int bridge)
{
    return bridge >= 0 && bridge < BridgeHandleCount;
}

// The mode frames and the dark frame of a port are one kind: the newest
// says what the port shows.
int commandKind(int command)
{
    // So a waiting VC_TurnOff gives way to a newer VC_Led12 for its port, and the other way round,
    // while VC_TurnOn stays a kind of its own.
    return command == VC_Led9 || command == VC_TurnOff ? int(VC_Led12) : command;
}

} // namespace

// A box keeps the number of a bridge slot, not the handle itself, so once a closed handle is
// forgotten in the slot, each box behind that bridge sees it gone. A wrong box, a wrong slot and a
// bridge that is not open give the same answer, ZR_NO_HANDLE.
int HalvoDezuCommandHelper::vykHandle(int box) const
{
    if (!validBox(box))
        return ZR_NO_HANDLE;
    const int slot = boxArray[box].vykHandleIndex;
    return slot >= 0 && slot < BridgeHandleCount ? zr_handleArray[std::size_t(slot)] : ZR_NO_HANDLE;
}

void HalvoDezuCommandHelper::queueVyk(int box, int port, int command, int value, int value2, int value3)
{
    // The builder is a member and keeps its fields between calls: first, second and third, which
    // VC_Aurora reads, are not set here and stay as they were.
    vykCommandBuilder.box = box;
    vykCommandBuilder.fan = port;
    vykCommandBuilder.command = command;
    vykCommandBuilder.value = value;
    vykCommandBuilder.value2 = value2;
    vykCommandBuilder.value3 = value3;
    appendVykCommand();
}

void HalvoDezuCommandHelper::appendVykCommand()
{
    // A newer command of the same kind for the same port (or probe of the same
    // address) replaces the unsent older one in its place, so a slow bridge
    // cannot make the queue grow; a bridge's end marker moves behind its
    // newest probes.
    const VykCommand& c = vykCommandBuilder;
    for (int i = 0; i < vykCommandQueue.size(); ++i) {
        VykCommand& waiting = vykCommandQueue[i];
        if (commandKind(waiting.command) != commandKind(c.command))
            continue;
        // The old marker is only taken out here; the append below puts the new one at the end,
        // behind probes queued since.
        if (c.command == VC_ProbeBatchEnd && waiting.value == c.value) {
            vykCommandQueue.removeAt(i);
            break;
        }
        // A probe is told apart by box and bridge: probes of box 2 on bridges 0 and 1 are two
        // commands and both stay. The other commands go by box and port.
        const bool same = c.command == VC_ProbeBox ? waiting.box == c.box && waiting.value == c.value
                                                    : waiting.box == c.box && waiting.fan == c.fan;
        // Markers of two bridges are of one kind and may carry the same box and port, so without
        // this exception one bridge's marker would overwrite the other's.
        if (same && c.command != VC_ProbeBatchEnd) {
            // The whole command is replaced and keeps the older one's turn: with duty 40 waiting
            // and 60 queued for the same port, only 60 goes out, in the place of the 40.
            waiting = c;
            return;
        }
    }
    vykCommandQueue.append(vykCommandBuilder);
    // A running timer is left alone, since restarting it for each new command would keep pushing
    // the next send back. Without a timer the command just waits in the queue.
    if (vykQueueTimer && !vykQueueTimer->isActive())
        vykQueueTimer->start(VykQueueIntervalMs);
}

void HalvoDezuCommandHelper::VykTempToPWM(int box, int port, int temperature)
{
    if (!validBoxPort(box, port))
        return;
    // The duty follows from the temperature and the port's own Speed_Per. It is queued, not sent,
    // so while the bridge is busy newer readings replace the waiting one.
    const int duty = vykTemperatureDuty(temperature, boxArray[box].rainbowFan[port].Speed_Per);
    qCDebug(lcPlus).nospace() << "Vyk PWM" << box << ", fannum:" << port << ", temp:" << temperature
                              << ", nowFanSpeed:" << duty;
    queueVyk(box, port, VC_SetDuty, duty);
}

void HalvoDezuCommandHelper::checkFanSpeedWarning(int box, int port, int rpm)
{
    if (!validBoxPort(box, port))
        return;
    // Taken before f.warned changes below, so a report carries the alarm state from before this
    // reading.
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
        // A port without rpm that is not monitored or is no fan port goes on only if its type lies
        // in this range; it is then reported with its warning cleared. Other types are dropped and
        // keep their mark.
        if (f.fanType < DFT_KV440Zora || f.fanType > DFT_VeluZora)
            return;
    }
    f.warned = false;
    emit sendFanSpeed(box, port, rpm, f.fanType, false, f.monitor, alarm);
}

// Without a handle this logs noHandleText and returns false, and the step is not run. With
// VykSendWithoutHandle it goes on instead, and the step gets a fault status before this returns.
// With a handle the step runs when the exchange reports back, so callers must not expect its
// effects on their next line.
bool HalvoDezuCommandHelper::vykSend(int box, const QString& noHandleText, const QByteArray& frame, int timeout,
                                     int flags, VykStep step, int replyCapacity)
{
    VykExchange job;
    job.slot = validBox(box) ? boxArray[box].vykHandleIndex : -1;
    job.handle = vykHandle(box);
    // The slot travels with the job so that vykFinish knows where to forget a closed handle; -1
    // ties the job to no slot.
    if (!validBridge(job.slot))
        job.slot = -1;
    job.frame = frame;
    job.timeout = timeout;
    job.replyCapacity = replyCapacity;
    if (job.handle == ZR_NO_HANDLE) {
        qCDebug(lcPlus) << noHandleText;
        if (!(flags & VykSendWithoutHandle))
            return false;
    }
    return vykExchange(job, flags, std::move(step));
}

bool HalvoDezuCommandHelper::vykExchange(VykExchange job, int flags, VykStep step)
{
    job.closeOnFailure = !(flags & VykIgnoreStatus);
    if (job.handle == ZR_NO_HANDLE) {
        // What the library answers for no handle, without a trip to the bridge thread.
        job.status = ZR_STATUS_FAULT;
        // The finish runs inside this call, unlike that of a real exchange, so a caller must have
        // its state ready before it starts one.
        vykFinish(job, flags, step);
        return true;
    }
    if (flags & VykLogProgress)
        qCDebug(lcPlus) << "正在執行命令";
    // Flags and step are captured by value because the exchange outlives this call.
    return m_vykLink->exchange(job,
                               [this, flags, step](const VykExchange& result) { vykFinish(result, flags, step); });
}

// Ends an exchange on both paths, with or without a bridge. A closed handle is cleared from its
// slot only if the slot still holds that same handle; a late result would otherwise wipe a bridge
// that was opened again in the meantime.
void HalvoDezuCommandHelper::vykFinish(const VykExchange& result, int flags, const VykStep& step)
{
    if (!(flags & VykIgnoreStatus)) {
        if (result.status == VykStatus::Ok) {
            if (flags & VykLogProgress)
                qCDebug(lcPlus) << VykStatus::text(result.status);
        } else if (flags & VykProbe) {
            // An address without a controller is the common case of a probe.
            qCDebug(lcPlus).nospace().noquote() << "命令執行失敗 " << VykStatus::text(result.status) << " (0x"
                                                << Qt::hex << result.status << ")";
        } else {
            qCWarning(lcPlus).nospace().noquote() << "命令執行失敗 " << VykStatus::text(result.status) << " (0x"
                                                  << Qt::hex << result.status << ")";
        }
    }
    // The bridge thread closed the handle; its slot forgets it.
    if (result.closed && validBridge(result.slot) && zr_handleArray[std::size_t(result.slot)] == result.handle)
        zr_handleArray[std::size_t(result.slot)] = ZR_NO_HANDLE;
    // Runs last, so a step that looks up the box's handle already finds a closed bridge gone.
    if (step)
        step(result);
}

// An answer makes the box a Vyk box only where checkControllerStr holds '0', and silence takes the
// type away only where it does not hold '1'; a box marked '1' there keeps its type either way. The
// mark set here replaces a count left by the probes. The box is not checked, so callers must do
// it.
void HalvoDezuCommandHelper::vykPresenceStep(int box, bool answered)
{
    HalvoDezuBox& b = boxArray[box];
    if (answered) {
        checkHalvoDezuV2.set(box, QLatin1Char('1'));
        if (checkControllerStr.at(box) == QLatin1Char('0'))
            b.boxType = BoxTypeVyk;
    } else {
        checkHalvoDezuV2.set(box, QLatin1Char('0'));
        if (checkControllerStr.at(box) != QLatin1Char('1'))
            b.boxType = BoxTypeNone;
    }
}

void HalvoDezuCommandHelper::openVykPart()
{
    // The bridge library enumerates and opens through hidapi in the bridge
    // thread, beside the other families' and the presence scan's calls.
    zarnel::setHidApiLock(&hidApiLock());
    // Made after the lock has been handed to the library, so that its first exchange already finds
    // the lock in place.
    m_vykLink = new VykLink(this);
    vykQueueTimer = new QTimer(this);
    connect(vykQueueTimer, &QTimer::timeout, this, &HalvoDezuCommandHelper::sendVykCommand, Qt::DirectConnection);
}

void HalvoDezuCommandHelper::closeVykPart()
{
    // The link goes before the handles, so that no exchange can be given to it with a handle that
    // is already closed.
    delete m_vykLink;
    m_vykLink = nullptr;
    for (int& bridge : zr_handleArray) {
        if (bridge != ZR_NO_HANDLE)
            ZR_Close(bridge);
        bridge = ZR_NO_HANDLE;
    }
}

// ---- Detection ----

void HalvoDezuCommandHelper::checkVykConnect(int bridge)
{
    qCDebug(lcPlus) << "HalvoDezuCommandHelper----checkVykConnect----" << bridge;
    if (!validBridge(bridge)) {
        qCWarning(lcPlus) << "checkVykConnect: no bridge slot" << bridge;
        return;
    }
    // A reference, so a successful open lands in the slot itself. A bridge that is already open is
    // kept, and a repeated detection only queues its probes again.
    int& slot = zr_handleArray[std::size_t(bridge)];
    if (slot == ZR_NO_HANDLE) {
        // The library's names count from 1: bridge 0 is opened as zr_hid1.
        const QByteArray name = "zr_hid" + QByteArray::number(bridge + 1);
        slot = ZR_Open(name.constData(), 0, 0);
    }
    if (slot == ZR_NO_HANDLE) {
        qCDebug(lcPlus) << "bridge" << bridge << "failed to open";
    } else {
        qCDebug(lcPlus) << "bridge" << bridge << "opened";
        // Each box address is tried on this bridge, with the bridge number as the value. The
        // probes are only queued here, so the string logged below does not hold their answers yet.
        for (int n = 0; n < BoxCount; ++n)
            queueVyk(n, 0, VC_ProbeBox, bridge);
    }
    qCDebug(lcPlus) << "checkHalvoDezuV2 ==== " << checkHalvoDezuV2.text();
    // Queued for a bridge that failed to open too, so its sendCheckVykBoxSuccess still comes. Box
    // and port are merely what the builder last held; a marker is matched by its bridge.
    queueVyk(vykCommandBuilder.box, vykCommandBuilder.fan, VC_ProbeBatchEnd, bridge);
}

// Returns before the probes have run. The outcome shows in checkHalvoDezuV2 as they are answered,
// and the end of each bridge's batch is signalled separately.
void HalvoDezuCommandHelper::getVykHalvoDezu()
{
    qCDebug(lcPlus) << "getVykHalvoDezu";
    for (int bridge = 0; bridge < BridgeHandleCount; ++bridge)
        checkVykConnect(bridge);
    qCDebug(lcPlus) << "checkHalvoDezuV2:" << checkHalvoDezuV2.text();
}

void HalvoDezuCommandHelper::checkVyk_usb(int handle, int box, int bridge)
{
    qCDebug(lcPlus) << "checkVyk9LED_usb__checkVyk_usb::" << box;
    if (!validBox(box) || !validBridge(bridge)) {
        qCWarning(lcPlus) << "checkVyk_usb: box or bridge out of range:" << box << bridge;
        return;
    }
    // Only logged: vykExchange ends such a probe with a fault, which then takes the same path as
    // an address that does not answer.
    if (handle == ZR_NO_HANDLE)
        qCDebug(lcPlus) << "還沒打開端口";
    VykExchange job;
    job.handle = handle;
    job.slot = bridge;
    job.frame = VykSenders::readSpeeds(box);
    job.timeout = ProbeTimeout;
    vykExchange(job, VykProbe, [this, box, bridge](const VykExchange& r) {
        // The character is the number of answers counted for this box so far, read when the answer
        // arrives; one that is no digit counts as 0. A second answer thus turns '1' into '2'.
        const QChar c = checkHalvoDezuV2.at(box);
        const int count = c.isDigit() ? c.digitValue() : 0;
        qCDebug(lcPlus) << "bef====vykBoxCount:" << count;
        if (r.status == VykStatus::Ok) {
            // One digit: a count past nine stays nine.
            checkHalvoDezuV2.set(box, QChar('0' + std::min(count + 1, 9)));
            if (checkControllerStr.at(box) == QLatin1Char('0')) {
                // The box is reached through the bridge that answered last, but its settings are
                // applied only with the first answer, when the count was still 0.
                boxArray[box].vykHandleIndex = bridge;
                boxArray[box].boxType = BoxTypeVyk;
                if (count == 0)
                    applyVykBox(box);
            }
        } else if (count == 0) {
            // A failed probe writes '0' only where nothing has been counted, so silence on one
            // bridge does not undo an answer on another.
            checkHalvoDezuV2.set(box, QLatin1Char('0'));
        }
    });
}

void HalvoDezuCommandHelper::applyVykBox(int box)
{
    for (int port = 0; port < VykPortCount; ++port) {
        refreshFanLed(box, port);
        refreshFanSpeed(box, port);
    }
}

// ---- The queue ----

void HalvoDezuCommandHelper::sendVykCommand()
{
    // One command leaves at a time, and only while the link has nothing pending. The order of the
    // queue is thus kept, and commands held back by a slow bridge can still be replaced in
    // appendVykCommand. The command is taken out before it runs, so its handler may queue new
    // ones.
    if (!vykCommandQueue.isEmpty() && m_vykLink->pending() == 0)
        runVykCommand(vykCommandQueue.takeFirst());
    // Looked at again after the run, since the handler may have queued more. While an exchange is
    // pending the timer keeps running and tries again.
    if (vykCommandQueue.isEmpty())
        vykQueueTimer->stop();
    else if (!vykQueueTimer->isActive())
        vykQueueTimer->start(VykQueueIntervalMs);
}

// The fields change their meaning with the command: value is a duty for VC_SetDuty, the red part
// for VC_Temperature and the bridge for VC_ProbeBox. An unknown command is dropped.
void HalvoDezuCommandHelper::runVykCommand(const VykCommand& c)
{
    switch (c.command) {
    case VC_FanSpeed:
        sendVykHalvoDezuCommand_FanSpeed(c.box);
        qCDebug(lcPlus) << "風扇轉速";
        break;
    case VC_SetDuty:
        sendVykHalvoDezuCommand_Speed(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "風扇轉速" << c.box << c.fan << c.value;
        break;
    case VC_TurnOff:
        VykSendCommand_TurnOff(c.box, c.fan);
        qCDebug(lcPlus) << "關燈";
        break;
    case VC_TurnOn:
        VykSendCommand_TurnOn(c.box, c.fan);
        qCDebug(lcPlus) << "開燈";
        break;
    case VC_Save:
        VykSendCommand_Save(c.box);
        qCDebug(lcPlus) << "儲存" << c.box;
        break;
    case VC_Temperature:
        VykSendCommand_Temperature(c.box, c.fan, c.value, c.value2, c.value3);
        qCDebug(lcPlus) << "溫控";
        break;
    case VC_Led12:
        sendVykHalvoDezuCommand(c.box, c.fan);
        qCDebug(lcPlus) << "送指令--12顆燈";
        break;
    case VC_Led9:
        sendVykHalvoDezuCommand_9LED(c.box, c.fan);
        qCDebug(lcPlus) << "送指令--9顆燈";
        break;
    case VC_Cross:
        VykSendCommand_Cross(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "交錯";
        break;
    case VC_Cross9Led:
        VykSendCommand_Cross9LED(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "交錯9顆燈";
        break;
    case VC_MusicLight:
        VykSendCommand_MusicLight(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "音樂12顆燈";
        break;
    case VC_MusicLight9Led:
        VykSendCommand_MusicLight9LED(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "音樂9顆燈";
        break;
    case VC_MusicEQ:
        VykSendCommand_MusicEQ(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "音樂12顆燈EQ";
        break;
    case VC_MusicEQ9Led:
        VykSendCommand_MusicEQ9LED(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "音樂9顆燈EQ";
        break;
    case VC_MusicWater:
        VykSendCommand_MusicWaterV2(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "音樂12顆燈--兩點";
        break;
    case VC_MusicWater9Led:
        VykSendCommand_MusicWaterV2_9LED(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "音樂9顆燈--兩點";
        break;
    case VC_Meteor:
        VykSendCommand_Meteor(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "流星12顆燈";
        break;
    case VC_Meteor9Led:
        VykSendCommand_Meteor9LED(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "流星9顆燈";
        break;
    case VC_BlackMeteor:
        VykSendCommand_BlackMeteor(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "黑流星12顆燈";
        break;
    case VC_BlackMeteor9Led:
        VykSendCommand_BlackMeteor9LED(c.box, c.fan, c.value);
        qCDebug(lcPlus) << "黑流星9顆燈";
        break;
    case VC_Aurora:
        VykSendCommand_Aurora(c.box, c.fan, c.first, c.second, c.third);
        qCDebug(lcPlus) << "極光";
        break;
    case VC_ProbeBox: {
        // Looked up when the probe runs, not when it was queued, because a failed exchange may
        // have closed the bridge since.
        const int handle = validBridge(c.value) ? zr_handleArray[std::size_t(c.value)] : ZR_NO_HANDLE;
        qCDebug(lcPlus).nospace() << "檢查控制盒--zr_handleArray[" << c.value << "]" << ", " << c.box << ", "
                                  << c.value;
        checkVyk_usb(handle, c.box, c.value);
        qCDebug(lcPlus) << "檢查控制盒";
        break;
    }
    case VC_ProbeBatchEnd:
        // The queue lets nothing out while an exchange is pending, so the probes ahead of this
        // marker have been dealt with when the signal goes out.
        emit sendCheckVykBoxSuccess();
        break;
    default:
        break;
    }
}

// ---- Control commands ----

bool HalvoDezuCommandHelper::sendVykHalvoDezuCommand_FanSpeed(int box)
{
    if (!validBox(box))
        return false;
    // Tested here as well as in vykSend so that the log can name the slot and the box and the
    // caller gets false.
    if (vykHandle(box) == ZR_NO_HANDLE) {
        qCDebug(lcPlus) << VykStatus::noHandle("sendVykHalvoDezuCommand_FanSpeed") << boxArray[box].vykHandleIndex << box;
        return false;
    }
    vykSend(box, QString(), VykSenders::readSpeeds(box), ProbeTimeout, 0, [this, box](const VykExchange& r) {
        if (r.status != VykStatus::Ok) {
            qCDebug(lcPlus) << "sendVykHalvoDezuCommand_FanSpeed命令執行失敗";
            return;
        }
        // The type is tested again before each port: the answer comes later than the request, and
        // a receiver of the speed signal may change the box between two ports.
        for (int port = 0; port < VykPortCount && boxArray[box].boxType == BoxTypeVyk; ++port) {
            if (boxArray[box].rainbowFan[port].monitor)
                checkFanSpeedWarning(box, port, VykSenders::speedOfPort(r.reply, port));
        }
    });
    // Says that there was a bridge to ask, not that the controller answered; the speeds come later
    // through checkFanSpeedWarning.
    return true;
}

void HalvoDezuCommandHelper::sendVykHalvoDezuCommand_Speed(int box, int port, int duty)
{
    qCDebug(lcPlus) << "調整風扇轉速::" << "sendVykHalvoDezuCommand_Speed::" << box;
    if (!ZoraPorts::validBoxPort(box, port)) {
        qCWarning(lcPlus) << "sendVykHalvoDezuCommand_Speed: box or port out of range:" << box << port;
        return;
    }
    const QByteArray frame = VykSenders::setDuty(box, port, duty, boxArray[box].rainbowFan[port].fanType);
    // The duty is read back from the last byte of the finished frame. The cast is needed where
    // char is signed: a byte of 200 would otherwise be reported as -56.
    if (vykHandle(box) != ZR_NO_HANDLE)   // the duty as sent; nothing goes out without a bridge
        emit sendFanDuty(box, port, static_cast<unsigned char>(frame.back()));
    vykSend(box, VykStatus::noHandle("sendVykHalvoDezuCommand_Speed"), frame, ProbeTimeout, VykLogProgress,
            [](const VykExchange& r) {
                if (r.status != VykStatus::Ok)
                    return;
                // These speeds are only logged; the warnings work on the reply of the separate
                // speed read.
                qCDebug(lcPlus) << "Fan1_Speed:" << VykSenders::speedOfPort(r.reply, 0);
                qCDebug(lcPlus) << "Fan2_Speed:" << VykSenders::speedOfPort(r.reply, 1);
                qCDebug(lcPlus) << "Fan3_Speed:" << VykSenders::speedOfPort(r.reply, 2);
            },
            DutyReplyCapacity);
}

void HalvoDezuCommandHelper::VykSendCommand_TurnOff(int box, int port)
{
    if (validBox(box))
        vykSend(box, VykStatus::noHandle("VykSendCommand_TurnOff"), VykSenders::turnOff(box, port), ProbeTimeout,
                VykLogProgress);
}

void HalvoDezuCommandHelper::VykSendCommand_TurnOn(int box, int port)
{
    if (validBox(box))
        vykSend(box, VykStatus::noHandle("VykSendCommand_TurnOn"), VykSenders::turnOn(box, port), ProbeTimeout,
                VykLogProgress);
}

void HalvoDezuCommandHelper::VykSendCommand_Save(int box)
{
    if (!validBox(box))
        return;
    // The flag makes the step run without a bridge too: the fault status then marks the box as
    // absent, where a plain refusal would leave its old mark standing.
    vykSend(box, VykStatus::noHandle("VykSendCommand_Save"), VykSenders::save(box), ProbeTimeout, VykSendWithoutHandle,
            [this, box](const VykExchange& r) { vykPresenceStep(box, r.status == VykStatus::Ok); });
}

void HalvoDezuCommandHelper::VykSendCommand_Temperature(int box, int port, int red, int green, int blue)
{
    if (validBox(box))
        vykSend(box, VykStatus::noHandle("VykSendCommand_Temperature"), VykSenders::temperature(box, port, red, green, blue),
                ProbeTimeout, VykLogProgress);
}

void HalvoDezuCommandHelper::VykSendCommand_Firmware(int box)
{
    if (!validBox(box))
        return;
    if (vykHandle(box) == ZR_NO_HANDLE) {
        qCDebug(lcPlus) << VykStatus::noHandle("VykSendCommand_Firmware");
        // With no bridge the text is set at once and no signal is emitted here; sendDezuFirmware
        // comes at the end of a read.
        m_vykFirmware[box] = QStringLiteral("0");
        return;
    }
    // Asked again and again while the bridge is slow (each box shown asks),
    // the read under way answers them all.
    if (m_vykFirmwareReading[box]) {
        qCDebug(lcPlus) << "VykSendCommand_Firmware: the read of box" << box << "is under way";
        return;
    }
    // Set before the send, not after it: a step that had already run by then would have its
    // clearing overwritten, and the box would count as being read for good.
    m_vykFirmwareReading[box] = true;
    const bool sent =
        vykSend(box, QString(), VykSenders::readFirmware(box), ProbeTimeout, 0, [this, box](const VykExchange& r) {
            m_vykFirmwareReading[box] = false;
            const bool ok = r.status == VykStatus::Ok;
            // The read doubles as a presence check, and the box's mark and type are brought up to
            // date before the signal, so its receivers see the new state.
            vykPresenceStep(box, ok);
            m_vykFirmware[box] = ok ? VykSenders::firmwareText(r.reply) : QStringLiteral("0");
            emit sendDezuFirmware(m_vykFirmware[box]);
        });
    // A read that was not taken on has no answer to clear the mark, and left set it would turn
    // away each later request for this box.
    if (!sent)
        m_vykFirmwareReading[box] = false;
}
