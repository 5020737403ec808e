// The box worker's commands: the page's command codes, the setters through
// which the service restores a box, Copy Color, fan defaults, the
// temperature-controlled duty, the demonstration sequences and the weather.

#include "halvoxsendcommandthread.h"

#include "effects/demoeffects.h"
#include "settings/logcategories.h"
#include "settings/temperaturecurve.h"

#include <QTimer>

#include <algorithm>

namespace {

// Values of the first int of a command's element 0. Numbers without a name here, such as 7 and 8,
// fall to the default branches and change nothing.
enum Code { SetLight = 0, Save = 1, Refresh = 2, SpeedLevel = 3, SpeedNumber = 4, Pwm = 5, FanType = 6,
            Monitor = 9, Defaults = 10 };

// Payload elements a fan command needs beyond element 0; -1 for codes that
// carry none.
int payloadElements(int code)
{
    // The result does two jobs in receiveData: zero or more means element 0 names a fan whose
    // index must be checked, and the number says how many further elements must be present and
    // non-null.
    switch (code) {
    case SetLight: return 4;
    case SpeedLevel:
    case SpeedNumber:
    case Pwm:
    case FanType:
    case Monitor: return 1;
    // Zero rather than -1, because the command has no payload but still addresses a fan, so its
    // index has to pass validFan.
    case Defaults: return 0;
    default: return -1;
    }
}

} // namespace

// Element 0 must hold at least three ints: the code, a number that is only logged, and the fan
// index. Fan index and payload pointers are all checked before the switch, so a rejected command
// leaves the record untouched. The sizes of the arrays behind the pointers cannot be checked here;
// the caller must supply them in full.
void HalvoXSendCommandThread::receiveData(QList<int*> command)
{
    if (command.isEmpty() || !command.at(0)) {
        qCWarning(lcTernal) << "Ternal worker: empty command dropped";
        return;
    }
    const int code = command.at(0)[0];
    // For Save this slot carries the profile number instead of a fan, which is why it is
    // range-checked only when payloadElements returns zero or more.
    const int f = command.at(0)[2];
    qCDebug(lcTernal) << "HalvoXSendCommandThread::receiveData = " << code;

    const int needed = payloadElements(code);
    if (needed >= 0) {
        if (!validFan("Ternal command", f))
            return;
        for (int i = 1; i <= needed; ++i) {
            if (i >= command.size() || !command.at(i)) {
                qCWarning(lcTernal) << "Ternal command" << code << "dropped: payload element" << i << "missing";
                return;
            }
        }
    }

    // Null for Save, Refresh and unknown codes, so their branches must not use it. Forming the
    // reference for them could index the array with a profile number.
    HalvoXFan* fan = needed >= 0 ? &boxArray.halvoDezuXFan[f] : nullptr;
    switch (code) {
    case SetLight:
        // Elements 1 to 4 become one contiguous array of pointers. The temporaries live until the
        // end of this statement, so applyCommandZero may read the array but must not keep it.
        applyCommandZero(f, command.mid(1, 4).toVector().constData());
        break;
    case Save:
        qCDebug(lcTernal) << "Halvo X Thread Save";
        boxArray.savedProfile = f;
        break;
    case Refresh:
        qCDebug(lcTernal) << "Halvo X Thread sendHalvoXData" << m_boxIndex.load();
        for (int p = 0; p < FanCount; ++p)
            emitFanData(p);
        qCDebug(lcTernal) << "Halvo X Thread sendHalvoXData--------------END";
        break;
    case SpeedLevel:
        qCDebug(lcTernal) << "Halvo X Thread FanSpeed Per 0~5" << command.at(0)[1] << f << command.at(1)[0]
                          << fan->isOpenPWM.load();
        // speedDirty is not raised here: the level is an input to applyTemperatureCurve, which
        // computes the duty at the next temperature reading and raises the flag itself.
        fan->fanSpeed_Per = std::clamp(command.at(1)[0], 0, 5);
        break;
    case SpeedNumber:
        qCDebug(lcTernal) << "Halvo X Thread FanSpeed Num 0~10" << command.at(0)[1] << f << command.at(1)[0]
                          << fan->isOpenPWM.load();
        fan->fanSpeed_Num = std::clamp(command.at(1)[0], 0, 10);
        // Under PWM the number is only stored. It is marked for output later, when the Pwm command
        // switches PWM off.
        if (!fan->isOpenPWM)
            fan->speedDirty = true;
        break;
    case Pwm:
        qCDebug(lcTernal) << "切換PWM開關" << command.at(1)[0];
        fan->isOpenPWM = command.at(1)[0] != 0;
        qCDebug(lcTernal) << "切換PWM開關22222" << fan->isOpenPWM.load();
        // Switching PWM on marks nothing, since the next temperature reading supplies the duty.
        // Switching it off makes the stored speed number current again.
        if (!fan->isOpenPWM)
            fan->speedDirty = true;
        qCDebug(lcTernal) << "切換PWM開關完成";
        break;
    case FanType: {
        const int type = command.at(1)[0];
        fan->fanType = type;
        qCDebug(lcTernal) << "切換風扇形態" << type;
        const int count = HalvoXFan::ledCountOf(type);
        // A type for which ledCountOf gives no positive count keeps the previous LED count. The
        // count is stored before resetEffect, which works from a copy of the fan's settings.
        if (count > 0)
            fan->ledCount = count;
        resetEffect(m_boxIndex, f);
        break;
    }
    case Monitor:
        fan->monitor = command.at(1)[0] != 0;
        qCDebug(lcTernal) << "monitor" << f << fan->monitor.load();
        break;
    case Defaults:
        // The light modes survive this reset, and the loop below rebuilds the flags from them. It
        // also corrects copying rings: with ring 0 on LM_Ripple and ring 1 on LM_CopyColor, the
        // reset gives ring 1 CM_Off, then resolveCopyMode replaces that with ring 0's CM_Single
        // and returns LM_Ripple.
        resetFanDefaults(f);
        fan->isTurnOffLed = false;
        clearEffectFlags(m_boxIndex, f);
        for (int r = 0; r < HalvoXFan::RingCount; ++r)
            setLightModeFlag(f, resolveCopyMode(f, r));
        resetEffect(m_boxIndex, f);
        break;
    default:
        break;
    }
}

// The payload holds, in order, the light modes, colour modes and speeds with one value per ring,
// then a single light-off value. The modes are stored only when the light is on; a light-off
// command leaves the stored ones as they were. The index and pointers must already be checked, as
// receiveData does.
void HalvoXSendCommandThread::applyCommandZero(int f, const int* const* payload)
{
    HalvoXFan& fan = boxArray.halvoDezuXFan[f];
    const int* modes = payload[0];
    const int* colours = payload[1];
    const int* speeds = payload[2];
    fan.isTurnOffLed = payload[3][0] != 0;
    qCDebug(lcTernal) << "檢查是否有關燈" << fan.isTurnOffLed.load();
    // Must precede the setLightModeFlag calls below, or the flag of the previous mode would stay
    // raised beside the new one.
    clearEffectFlags(m_boxIndex, f);

    // Fans whose ring 0 copies fan 0 follow fan 0.
    const auto followsFanZero = [this](int g) {
        const HalvoXFan& other = boxArray.halvoDezuXFan[g];
        return other.monitor && other.lightMode[0] == LM_CopyColor;
    };

    if (!fan.isTurnOffLed) {
        // Ring 0 has to go first: both copy helpers branch on lightMode[0], and a later ring on
        // LM_CopyColor takes its colours, colour mode and speed from the values just stored for
        // ring 0.
        for (int r = 0; r < HalvoXFan::RingCount; ++r) {
            fan.lightMode[r] = modes[r];
            fan.colorMode[r] = colours[r];
            fan.lightSpeed[r] = speeds[r];
            if (modes[r] == LM_CopyColor)
                copyRGBMode(f, r);
            const int m = resolveCopyMode(f, r);
            qCDebug(lcTernal).nospace() << "FanNum = " << f << ", lightModeType[" << r << "]= " << m;
            setLightModeFlag(f, m);
        }
        // Followers hold their own copies of fan 0's colours and settings, so a change to fan 0
        // reaches them only by copying again. Other fans have no followers.
        if (f == 0) {
            for (int g = 1; g < FanCount; ++g) {
                if (!followsFanZero(g))
                    continue;
                HalvoXFan& other = boxArray.halvoDezuXFan[g];
                other.isTurnOffLed = fan.isTurnOffLed.load();
                clearEffectFlags(m_boxIndex, g);
                for (int r = 0; r < HalvoXFan::RingCount; ++r) {
                    // Every ring is copied, whatever its own mode, because LM_CopyColor on ring 0
                    // makes the whole fan follow fan 0.
                    copyRGBMode(g, r);
                    setLightModeFlag(g, resolveCopyMode(g, r));
                }
                resetEffect(m_boxIndex, g);
            }
        }
    } else {
        // Only the output frame is blanked. The stored colours in red, green and blue stay, so
        // switching the light off loses no settings.
        for (int k = 0; k < HalvoXFan::LedSlots; ++k)
            fan.outRed[k] = fan.outGreen[k] = fan.outBlue[k] = 0;
        fan.turnOffPending = true;
        if (f == 0) {
            for (int g = 1; g < FanCount; ++g) {
                if (!followsFanZero(g))
                    continue;
                qCDebug(lcTernal) << "有偵測到copy---關燈" << g;
                HalvoXFan& other = boxArray.halvoDezuXFan[g];
                other.isTurnOffLed = fan.isTurnOffLed.load();
                clearEffectFlags(m_boxIndex, g);
                other.turnOffPending = true;
            }
        }
    }

    // A fan in the demonstration mode gets its frames from receiveEffect, so the effect timer is
    // stopped. After a light-off command the flags have just been cleared, so the other branch
    // applies and an opened box keeps, or gets back, its running timer.
    if (fan.effectFlags[LM_QV]) {
        if (m_effectTimer->isActive())
            m_effectTimer->stop();
    } else if (boxArray.opened && !m_effectTimer->isActive()) {
        m_effectTimer->start(EffectIntervalMs);
    }
    resetEffect(m_boxIndex, f);
}

// Takes plain copies because the record's fields are atomics and the signal passes raw pointers.
// The arrays lie on this stack frame, so a receiver on a queued connection would find them gone;
// it has to read or copy them during the emission.
void HalvoXSendCommandThread::emitFanData(int p)
{
    HalvoXFan& fan = boxArray.halvoDezuXFan[p];
    constexpr int R = HalvoXFan::RingCount;
    constexpr int L = HalvoXFan::LedSlots;
    // Copies for the page, valid during the emission.
    int lightMode[R], colorMode[R], lightSpeed[R], singleRed[R], singleGreen[R], singleBlue[R];
    float singleBrightness[R];
    int red[L], green[L], blue[L];
    float brightness[L];
    loadValues(lightMode, fan.lightMode, R);
    loadValues(colorMode, fan.colorMode, R);
    loadValues(lightSpeed, fan.lightSpeed, R);
    loadValues(singleRed, fan.singleRed, R);
    loadValues(singleGreen, fan.singleGreen, R);
    loadValues(singleBlue, fan.singleBlue, R);
    loadValues(singleBrightness, fan.singleBrightness, R);
    loadValues(red, fan.red, L);
    loadValues(green, fan.green, L);
    loadValues(blue, fan.blue, L);
    loadValues(brightness, fan.brightness, L);
    emit sendHalvoXData(m_boxIndex, p, lightMode, colorMode, lightSpeed, red, green, blue, brightness, singleRed,
                        singleGreen, singleBlue, singleBrightness, fan.fanType, fan.isOpenPWM, fan.fanSpeed_Per,
                        fan.fanSpeed_Num, fan.isTurnOffLed, fan.monitor, fan.fanName, boxArray.savedProfile,
                        boxArray.selectedProfile);
}

// The box argument is ignored. m_spectrumActive belongs to the whole worker, so clearing one fan's
// flags drops it for all of them; callers raise the needed flags again afterwards.
void HalvoXSendCommandThread::clearEffectFlags(int, int fan)
{
    if (!validFan("Clear effect flags", fan))
        return;
    for (auto& flag : boxArray.halvoDezuXFan[fan].effectFlags)
        flag = false;
    m_spectrumActive = false;
}

// Returns the mode a ring really shows, following LM_CopyColor to its source. It is not a pure
// query: for a copying ring it also overwrites the stored colour mode and speed with those of the
// source, but leaves lightMode itself, so the ring keeps following. A bad index gives LM_Flow.
int HalvoXSendCommandThread::resolveCopyMode(int f, int r)
{
    if (!validFan("Copy Color", f) || r < 0 || r >= HalvoXFan::RingCount)
        return LM_Flow;
    HalvoXFan& fan = boxArray.halvoDezuXFan[f];
    const HalvoXFan& first = boxArray.halvoDezuXFan[0];
    if (fan.lightMode[0] == LM_CopyColor) {
        // Fan 0's ring may itself copy its ring 0. With fan 0 set to LM_Ripple on ring 0 and
        // LM_CopyColor on ring 1, a follower's ring 1 resolves to source 0 and so to LM_Ripple.
        const int source = first.lightMode[r] == LM_CopyColor ? 0 : r;
        fan.colorMode[r] = first.colorMode[source].load();
        fan.lightSpeed[r] = first.lightSpeed[source].load();
        return first.lightMode[source];
    }
    if (fan.lightMode[r] == LM_CopyColor) {
        fan.colorMode[r] = fan.colorMode[0].load();
        fan.lightSpeed[r] = fan.lightSpeed[0].load();
        return fan.lightMode[0];
    }
    return fan.lightMode[r];
}

// Copies colours and settings into ring r but not the light mode, which resolveCopyMode works out.
// The source is the fan's own ring 0, or the same ring of fan 0 when the fan's ring 0 is on
// LM_CopyColor.
void HalvoXSendCommandThread::copyRGBMode(int f, int r)
{
    if (!validFan("Copy colours", f) || r < 0 || r >= HalvoXFan::RingCount)
        return;
    qCDebug(lcTernal) << "copyRGBMode" << f << r;
    HalvoXFan& fan = boxArray.halvoDezuXFan[f];
    const int base = HalvoXFan::RingLeds * r;
    if (fan.lightMode[0] != LM_CopyColor) {
        // Each LED takes the colour at the same position in ring 0: for ring 1, slot RingLeds + 3
        // gets slot 3. For ring 0 the copy is onto itself and changes nothing.
        for (int k = 0; k < HalvoXFan::RingLeds; ++k) {
            fan.red[base + k] = fan.red[k].load();
            fan.green[base + k] = fan.green[k].load();
            fan.blue[base + k] = fan.blue[k].load();
        }
        fan.singleRed[r] = fan.singleRed[0].load();
        fan.singleGreen[r] = fan.singleGreen[0].load();
        fan.singleBlue[r] = fan.singleBlue[0].load();
        fan.singleBrightness[r] = fan.singleBrightness[0].load();
        fan.colorMode[r] = fan.colorMode[0].load();
        fan.lightSpeed[r] = fan.lightSpeed[0].load();
        return;
    }
    const HalvoXFan& first = boxArray.halvoDezuXFan[0];
    for (int k = base; k < base + HalvoXFan::RingLeds; ++k) {
        fan.red[k] = first.red[k].load();
        fan.green[k] = first.green[k].load();
        fan.blue[k] = first.blue[k].load();
        fan.brightness[k] = first.brightness[k].load();
    }
    fan.singleRed[r] = first.singleRed[r].load();
    fan.singleGreen[r] = first.singleGreen[r].load();
    fan.singleBlue[r] = first.singleBlue[r].load();
    fan.singleBrightness[r] = first.singleBrightness[r].load();
    fan.colorMode[r] = first.colorMode[r].load();
    fan.lightSpeed[r] = first.lightSpeed[r].load();
}

void HalvoXSendCommandThread::resetFanDefaults(int f)
{
    if (!validFan("Fan defaults", f))
        return;
    HalvoXFan& fan = boxArray.halvoDezuXFan[f];
    for (int k = 0; k < HalvoXFan::RainbowLength; ++k) {
        // The wheel starts again at each ring: slot RingLeds gets wheel entry 0, so all rings show
        // the same colours at the same positions.
        const int w = k % HalvoXFan::RingLeds;
        fan.red[k] = ColorWheel::red[w];
        fan.green[k] = ColorWheel::green[w];
        fan.blue[k] = ColorWheel::blue[w];
        fan.brightness[k] = 1.0f;
    }
    for (int r = 0; r < HalvoXFan::RingCount; ++r) {
        fan.singleRed[r] = 255;
        fan.singleGreen[r] = 0;
        fan.singleBlue[r] = 0;
        fan.singleBrightness[r] = 1.0f;
        // The default colour mode depends on the light mode, which must therefore be set before
        // this call. For LM_CopyColor the value only stands until resolveCopyMode replaces it.
        switch (fan.lightMode[r]) {
        case LM_Flow: case LM_RGBSpectrum: case LM_CopyColor: case LM_Thermal: case LM_QV:
        case LM_Aurora: case LM_Q5RGBSync: case LM_Gaming: case LM_Weather:
            fan.colorMode[r] = CM_Off;
            break;
        case LM_Ripple:
            fan.colorMode[r] = CM_Single;
            break;
        default:
            fan.colorMode[r] = CM_RGB;
            break;
        }
        fan.lightSpeed[r] = LS_Normal;
    }
}

// The reading is kept in any case, but a duty is computed only for monitored fans under PWM on an
// opened box.
void HalvoXSendCommandThread::receiveGetTemperature(int t)
{
    m_temperature = t;
    for (int p = 0; p < FanCount; ++p) {
        const HalvoXFan& fan = boxArray.halvoDezuXFan[p];
        if (fan.isOpenPWM && fan.monitor && boxArray.opened)
            applyTemperatureCurve(t, m_boxIndex, p);
    }
}

void HalvoXSendCommandThread::applyTemperatureCurve(int t, int, int f)
{
    if (!validFan("Temperature curve", f))
        return;
    HalvoXFan& fan = boxArray.halvoDezuXFan[f];
    // The level sets the slider percentage shown in the log: level 3 gives (3 * 5 + 25) * 2 = 80.
    // This is the same value as (3 + 5) * 10 in setFanSpeed.
    const int duty = TemperatureCurve::cappedDuty(t, fan.fanSpeed_Per);
    qCDebug(lcTernal) << "nowFanSpeed:" << TemperatureCurve::duty(t)
                      << "sliderSpeed:" << (fan.fanSpeed_Per * 5 + 25) * 2 << "after===nowFanSpeed:" << duty;
    fan.fanSpeedPercent = duty;
    fan.speedDirty = true;
}

void HalvoXSendCommandThread::setFanSpeed(int box, int f, bool pwm, int level, int number)
{
    qCDebug(lcTernal) << "HalvoXSendCommandThread::setFanSpeed" << box << f << pwm << level << number;
    if (!validFan("Fan speed", f))
        return;
    HalvoXFan& fan = boxArray.halvoDezuXFan[f];
    // Clamped before use because the percentage below derives from it: levels 0 to 5 give 50 to
    // 100, and a level of 9 counts as 5.
    level = std::clamp(level, 0, 5);
    fan.fanSpeed_Num = std::clamp(number, 0, 10);
    fan.isOpenPWM = pwm;
    fan.fanSpeed_Per = level;
    fan.fanSpeedPercent = (level + 5) * 10;
    // The values are stored for every fan type; the type decides only whether they are marked for
    // output. It is read from the record, so setFanType has to run first when both are restored.
    if (fan.fanType == XFT_Ternal || (fan.fanType == XFT_Pelk && box == SelectBoxIndex)) {
        qCDebug(lcTernal) << "發送更新資料";
        fan.speedDirty = true;
    }
}

void HalvoXSendCommandThread::setFanType(int f, int type)
{
    if (!validFan("Fan type", f))
        return;
    HalvoXFan& fan = boxArray.halvoDezuXFan[f];
    // Types above XFT_Pelk are stored as XFT_Ternal and get 30 LEDs below. A negative type is
    // stored as it is and leaves the LED count alone. Unlike the FanType command, this resets no
    // effect.
    fan.fanType = type <= XFT_Pelk ? type : XFT_Ternal;
    if (type == XFT_Pelk)
        fan.ledCount = 18;
    else if (type >= 0)
        fan.ledCount = 30;
}

void HalvoXSendCommandThread::setFanColor(int f, const int* red, const int* green, const int* blue,
                                          const float* brightness, const int* singleRed, const int* singleGreen,
                                          const int* singleBlue, const float* singleBrightness)
{
    qCDebug(lcTernal) << "HalvoXSendCommandThread設定RGB值";
    if (!validFan("Fan colours", f))
        return;
    // Checked before the first write, so a set with a missing array changes nothing. The LED
    // arrays must hold 30 values and the single-colour arrays one per ring.
    if (!red || !green || !blue || !brightness || !singleRed || !singleGreen || !singleBlue || !singleBrightness) {
        qCWarning(lcTernal) << "Fan colours dropped: an array is missing";
        return;
    }
    HalvoXFan& fan = boxArray.halvoDezuXFan[f];
    constexpr int StoredLeds = 30;
    storeValues(fan.red, red, StoredLeds);
    storeValues(fan.green, green, StoredLeds);
    storeValues(fan.blue, blue, StoredLeds);
    storeValues(fan.brightness, brightness, StoredLeds);
    storeValues(fan.singleRed, singleRed, HalvoXFan::RingCount);
    storeValues(fan.singleGreen, singleGreen, HalvoXFan::RingCount);
    storeValues(fan.singleBlue, singleBlue, HalvoXFan::RingCount);
    storeValues(fan.singleBrightness, singleBrightness, HalvoXFan::RingCount);
    // Fills the output slots past the first RainbowLength by repeating the stored colours from
    // slot 0. The type is read from the record, so setFanType must come before this call.
    if (fan.fanType == XFT_Long) {
        for (int k = HalvoXFan::RainbowLength; k < HalvoXFan::LedSlots; ++k) {
            const int s = k % HalvoXFan::RainbowLength;
            fan.outRed[k] = fan.red[s].load();
            fan.outGreen[k] = fan.green[s].load();
            fan.outBlue[k] = fan.blue[s].load();
        }
    }
}

// Puts every fan of an opened box into the demonstration mode on all rings, reports each to the
// page and rewinds the sequence. On a closed box the frames are still loaded, but no flag is
// raised. An effect outside the range keeps the previous frames.
void HalvoXSendCommandThread::setupEffectMode(int effect)
{
    qCDebug(lcTernal) << "HalvoXCommandHelper::setupEffectMode---" << effect;
    m_demoFrameIndex = 0;
    if (boxArray.opened) {
        for (int p = 0; p < FanCount; ++p) {
            clearEffectFlags(m_boxIndex, p);
            HalvoXFan& fan = boxArray.halvoDezuXFan[p];
            for (auto& mode : fan.lightMode)
                mode = LM_QV;
            // Has to follow clearEffectFlags, which would wipe it. receiveEffect draws only on
            // fans with this flag.
            fan.effectFlags[LM_QV] = true;
            emitFanData(p);
        }
    }
    if (effect >= DE_HelloQV && effect <= DE_QVNumberOne)
        m_demoFrames = demoEffectFrames(effect);
}

// Draws one frame per call and advances, so the caller's rhythm sets the pace. The index wraps:
// with three frames it runs 0, 1, 2, 0. It advances even when no fan has the flag, so a fan
// joining later shows the same frame as the others.
void HalvoXSendCommandThread::receiveEffect()
{
    qCDebug(lcTernal) << "HalvoXCommandHelper::receiveEffect";
    if (m_demoFrames.isEmpty())
        return;
    if (m_demoFrameIndex < 0 || m_demoFrameIndex >= m_demoFrames.size())
        m_demoFrameIndex = 0;
    const LedFrame& frame = m_demoFrames.at(m_demoFrameIndex);
    for (HalvoXFan& fan : boxArray.halvoDezuXFan) {
        if (!fan.effectFlags[LM_QV])
            continue;
        for (int k = 0; k < HalvoXFan::RainbowLength; ++k) {
            const int w = k % HalvoXFan::RingLeds;
            fan.outRed[k] = frame.red[w];
            fan.outGreen[k] = frame.green[w];
            fan.outBlue[k] = frame.blue[w];
        }
    }
    m_demoFrameIndex = (m_demoFrameIndex + 1) % m_demoFrames.size();
}

void HalvoXSendCommandThread::receiveRGBData(int box, int fan, QList<int> selectLedList, int red, int green,
                                             int blue, float* brightness)
{
    qCDebug(lcTernal) << box << fan << ", selectLedList = " << selectLedList;
    if (!validFan("LED colours", fan))
        return;
    HalvoXFan& f = boxArray.halvoDezuXFan[fan];
    // A bad index is skipped on its own, and the remaining LEDs still take the colour. This
    // changes the stored colours, not the output frame.
    for (int led : selectLedList) {
        if (led < 0 || led >= HalvoXFan::LedSlots) {
            qCWarning(lcTernal) << "LED index" << led << "outside the fan ignored";
            continue;
        }
        f.red[led] = red;
        f.green[led] = green;
        f.blue[led] = blue;
    }
    // Brightness may be null, which keeps the old values. Otherwise it must hold RainbowLength
    // values and replaces them all, not just those of the selected LEDs.
    if (brightness)
        storeValues(f.brightness, brightness, HalvoXFan::RainbowLength);
}

void HalvoXSendCommandThread::receiveSyncCount(int box, int profile)
{
    qCDebug(lcTernal) << "同步控制盒:" << m_boxIndex.load() << boxArray.savedProfile.load() << profile;
    // A profile meant for another box is ignored.
    if (box == m_boxIndex)
        boxArray.savedProfile = profile;
}

void HalvoXSendCommandThread::receiveWeatherEffect(int box, int fan, int* red, int* green, int* blue, int value)
{
    qCDebug(lcTernal) << "receiveWeatherEffect--------------------------" << box << fan << (red ? red[0] : 0);
    if (!validFan("Weather colours", fan) || !red || !green || !blue)
        return;
    HalvoXFan& f = boxArray.halvoDezuXFan[fan];
    // Goes straight into the output frame, first RingLeds slots only, so the stored colours
    // survive. The arrays are copied and not needed after the call.
    storeValues(f.outRed, red, HalvoXFan::RingLeds);
    storeValues(f.outGreen, green, HalvoXFan::RingLeds);
    storeValues(f.outBlue, blue, HalvoXFan::RingLeds);
    f.weatherValue = value;
}

void HalvoXSendCommandThread::setupWeatherType(int type)
{
    // Kept even while the box is closed or the type is not drawn below.
    m_weatherType = type;
    qCDebug(lcTernal) << "setupEffectMode---" << type;
    if (!boxArray.opened)
        return;
    if (type != WT_Clear && type != WT_Rain && type != WT_Snow)
        return;
    for (HalvoXFan& fan : boxArray.halvoDezuXFan) {
        // Blanks the same slots that receiveWeatherEffect fills, so nothing of the former picture
        // remains until its first frame. WT_Clear then lights LED 2 in yellow (255, 255, 0), while
        // rain and snow begin dark.
        for (int k = 0; k < HalvoXFan::RingLeds; ++k)
            fan.outRed[k] = fan.outGreen[k] = fan.outBlue[k] = 0;
        if (type == WT_Clear) {
            fan.outRed[2] = 255;
            fan.outGreen[2] = 255;
            fan.outBlue[2] = 0;
        }
    }
}
