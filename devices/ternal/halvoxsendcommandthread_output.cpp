// The box worker's own work: the output pass, the speed reading, the effect
// pass, the spectrum step, the music tick and the sync order.

#include "halvoxsendcommandthread.h"

#include "halvoxhid.h"
#include "inputs/soundlevel.h"

#include "effects/colorwheel.h"
#include "settings/logcategories.h"
#include "settings/temperaturecurve.h"

#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

constexpr int SpectrumStep = 20;

// A colour times a brightness, held to a byte before it becomes an int, so
// that no stored value can overflow the conversion.
int scaledByte(int colour, float brightness)
{
    const float v = float(colour) * brightness;
    // The test is negated so that it also catches a NaN, for which each comparison is false; `v <=
    // 0` would let it through to the int conversion, where the result is undefined.
    if (!(v > 0.0f))
        return 0;
    // The conversion cuts the fraction off: 200 at brightness 0.5 gives 100, 255 at 0.3 gives 76,
    // and 300 at 1.0 is held at 255.
    return v >= 255.0f ? 255 : int(v);
}

} // namespace

// The fan type picks the route: the two ring types go through the link's port call with FrameLeds
// colours, the long type as raw pages. A port of another type gets nothing, so the output pass can
// run over the ports without testing the type first.
void HalvoXSendCommandThread::sendPortColours(hid_device* handle, int p, const int* red, const int* green,
                                              const int* blue)
{
    switch (boxArray.halvoDezuXFan[p].fanType) {
    case XFT_Ternal:
    case XFT_Pelk:
        HalvoXHid::setPortLeds(handle, m_boxIndex, p, FrameLeds, red, green, blue);
        break;
    case XFT_Long:
        sendRawLedFrames(m_boxIndex, p, red, green, blue);
        break;
    default:
        break;
    }
}

// One output pass: for each port the colours, then a firmware request if one is due, a changed
// duty and a wanted speed query. The requests are flags taken with exchange(false), so several
// raised before a pass become one command, and one raised while its command is being written stays
// for the next pass.
void HalvoXSendCommandThread::runEffect()
{
    // Cleared ahead of the return below, so a pass that finds the box closed does not leave the
    // tick marked as pending.
    m_effectTickPending = false;
    if (!boxArray.opened)
        return;
    hid_device* handle = boxArray.handle;
    const int n = m_boxIndex;
    // The firmware is asked for again at most once a pass.
    bool firmwareAsked = false;
    // The stop flags are looked at before each port, so an end asked for in the middle of a pass
    // waits for one port's writes at most, not for the whole box.
    for (int p = 0; p < FanCount && !m_stopping && !m_exiting; ++p) {
        HalvoXFan& fan = boxArray.halvoDezuXFan[p];
        if (!fan.isTurnOffLed) {
            int r[HalvoXFan::LedSlots], g[HalvoXFan::LedSlots], b[HalvoXFan::LedSlots];
            // The frame is copied under the effect lock and written after its release, so a slow
            // device write does not hold up the effect steps.
            copyFrame(p, r, g, b);
            sendPortColours(handle, p, r, g, b);
        } else if (fan.turnOffPending.exchange(false)) {
            // The dark frame goes out once for each request; after it a port that is turned off
            // gets no colour writes. One array serves all three channels.
            sendPortColours(handle, p, m_blackFrame, m_blackFrame, m_blackFrame);
        }

        // The local flag is tested first, so a request raised again later in this pass is not
        // taken and lost but waits for the next one.
        if (!firmwareAsked && m_rereadFirmware.exchange(false)) {
            firmwareAsked = true;
            HalvoXHid::readFirmwareVersionOn(handle, n);
            qCDebug(lcTernal) << "發送抓控制盒韌體版本號";
            getFirmwareVersion();
        }

        // The mark is taken before the duty is read, so a change marked from here on is sent by
        // the next pass.
        if (fan.speedDirty.exchange(false)) {
            qCDebug(lcTernal) << "風扇轉速指令發送" << fan.isOpenPWM.load() << fan.fanSpeedPercent.load();
            // With isOpenPWM set the stored percent counts, otherwise the curve turns the speed
            // number into a duty. Both are held to 0..100: 130 goes out as 100 and -5 as 0, and
            // sendFanDuty reports the held value.
            const int percent = std::clamp(fan.isOpenPWM ? fan.fanSpeedPercent.load()
                                                         : TemperatureCurve::speedNumberDuty(fan.fanSpeed_Num),
                                           0, 100);
            qCDebug(lcTernal) << "fanSpeed:" << percent;
            HalvoXHid::setFanSpeed(handle, n, p, percent);
            emit sendFanDuty(n, p, percent);
        }

        if (fan.readSpeedPending.exchange(false)) {
            HalvoXHid::queryFanSpeed(handle, n, p);
            fan.speedAsked = true;
        }
    }
    if (n == SelectBoxIndex)
        feedPeripheralSync();
}

void HalvoXSendCommandThread::feedPeripheralSync()
{
    // The mode of ring 0 on fan 0 stands for the whole box. The frame is built in member buffers,
    // which outlive this call and are written over by the next pass. A mode outside the groups
    // below emits nothing.
    HalvoXFan& fan = boxArray.halvoDezuXFan[0];
    const int m = fan.lightMode[0];
    // The ranges rest on the numeric order of the light modes: a new mode placed inside one of
    // them is passed on with it, one placed outside is not.
    const bool fanColours = m < LM_CopyColor || m == LM_Thermal || m == LM_Cross
                            || (m >= LM_Weather && m <= LM_Swirl);
    const bool music = m >= LM_SoundControl_1 && m <= LM_Mobile_3;
    if (fanColours || music) {
        copyFrame(0, m_syncRed, m_syncGreen, m_syncBlue);
        emit sendSyncRGB(m, m_syncRed, m_syncGreen, m_syncBlue);
        if (music) {
            for (int i = 0; i < VolumeBandCount; ++i)
                m_syncBands[i] = volumeArr[std::size_t(i)];
            emit sendSyncMusic(m_syncBands);
        }
    } else if (m == LM_Aurora) {
        loadValues(m_syncRed, spectrumRed, SpectrumSize);
        loadValues(m_syncGreen, spectrumGreen, SpectrumSize);
        loadValues(m_syncBlue, spectrumBlue, SpectrumSize);
        emit sendSyncRGB(LM_Aurora, m_syncRed, m_syncGreen, m_syncBlue);
    }
}

// The first argument is not used: the frame goes to this worker's own box. Each page is written
// before the next is built in the same buffer, and the replies are drained only after the last
// page.
void HalvoXSendCommandThread::sendRawLedFrames(int, int fan, const int* red, const int* green, const int* blue)
{
    if (!validFan("Raw LED frame", fan))
        return;
    hid_device* handle = boxArray.handle;
    unsigned char page[HalvoXHid::RawPageSize];
    for (int i = 0; i < HalvoXHid::PageCount; ++i) {
        HalvoXHid::buildRawPage(page, fan, i, red, green, blue);
        HalvoXHid::rawInterruptWrite(handle, page);
    }
    HalvoXHid::drainReplies(handle, m_boxIndex, HalvoXHid::PageCount);
}

// A reading takes two stages: this slot only raises readSpeedPending, the output pass sends the
// query, and the rpm reported here is what the link holds from an earlier one.
void HalvoXSendCommandThread::slot_ReadFanSpeed()
{
    m_speedTickPending = false;
    if (!boxArray.opened || m_stopping || m_exiting)
        return;
    const int n = m_boxIndex;
    for (int p = 0; p < FanCount; ++p) {
        HalvoXFan& fan = boxArray.halvoDezuXFan[p];
        if (!fan.monitor || fan.fanType == XFT_Long)
            continue;
        fan.readSpeedPending = true;
        // Until the first query after the open has gone out, the link holds
        // its start value, no reading: nothing is reported, and the port
        // counts as turning.
        if (!fan.speedAsked)
            continue;
        const int rpm = HalvoXHid::fanRpm(n, p);
        // Worked out before this port's own mark changes: the first report of a stop does not
        // count itself, while the first report after a restart still does.
        bool alarm = false;
        for (const HalvoXFan& other : boxArray.halvoDezuXFan)
            alarm = alarm || (other.monitor && other.warned);
        if (rpm > 0) {
            fan.warned = false;
            emit sendFanSpeed(n, p, rpm, 0, false, true, alarm);
        } else if (!fan.warned) {
            // A stop is reported once: the first reading without rpm emits and sets warned, later
            // ones stay silent until an rpm above 0 clears it. A turning fan is reported at each
            // tick.
            emit sendFanSpeed(n, p, rpm, 0, false, true, alarm);
            fan.warned = true;
        }
    }
}

// The effect pass. Each fan is stepped with its tick as it stands and the tick moves on
// afterwards, also for a fan that is turned off or has no step.
void HalvoXSendCommandThread::run()
{
    if (!boxArray.opened)
        return;
    for (int p = 0; p < FanCount; ++p) {
        runSoftwareEffect(0, p);
        HalvoXFan& fan = boxArray.halvoDezuXFan[p];
        // The next tick is worked out first and stored once, so no other reader sees one above
        // MaxEffectTick; after MaxEffectTick comes 0.
        const int tick = fan.effectTick + 1;
        fan.effectTick = tick > MaxEffectTick ? 0 : tick;
    }
    // The spectrum moves once a pass however many fans show it, and after the fan steps, so those
    // fans drew from the same colours.
    if (m_spectrumActive)
        stepSpectrum();
    // The mark is rebuilt from the flags for the next pass. It has to be cleared first because the
    // loop only sets it; otherwise the spectrum would go on moving after the last fan left
    // LM_Aurora.
    m_spectrumActive = false;
    for (const HalvoXFan& fan : boxArray.halvoDezuXFan)
        if (fan.effectFlags[LM_Aurora])
            m_spectrumActive = true;
}

void HalvoXSendCommandThread::stepSpectrum()
{
    for (int i = 0; i < SpectrumSize; ++i) {
        int r = spectrumRed[i];
        int g = spectrumGreen[i];
        int b = spectrumBlue[i];
        // The step changes its three colour arguments in place, so a colour is taken into locals
        // as a whole and stored back afterwards.
        colorWheelStep(r, g, b, SpectrumStep);
        spectrumRed[i] = r;
        spectrumGreen[i] = g;
        spectrumBlue[i] = b;
    }
}

void HalvoXSendCommandThread::runMusicModeTimer()
{
    // Smoothed once a tick, before the loop, so the fans share one level; smoothing inside the
    // loop would make it depend on the number of fans.
    preComputerVolumeValue = SoundLevel::smooth(preComputerVolumeValue, computerVolumeValue);

    for (int p = 0; p < FanCount; ++p) {
        HalvoXFan& fan = boxArray.halvoDezuXFan[p];
        const int type = fan.fanType;
        const int count = type == XFT_Pelk ? 18 : type == XFT_Long ? HalvoXFan::LedSlots : 30;
        // These are separate tests, not a chain: a fan with several flags gets the steps in this
        // order, each starting from the frame the one before it stored.
        if (fan.effectFlags[LM_SoundControl_1])
            softwareMusic_1(p, count, preComputerVolumeValue);
        if (fan.effectFlags[LM_SoundControl_2])
            softwareMusic_2(p, count, preComputerVolumeValue);
        if (fan.effectFlags[LM_SoundControl_3])
            softwareMusic_3(p, count, preComputerVolumeValue);
    }
}

// `led` counts over the whole fan, while `ring` picks the colour mode. For a mode other than
// CM_RGB and CM_Single the result is false and r, g and b stay untouched.
bool HalvoXSendCommandThread::ledColour(int f, int led, int ring, int& r, int& g, int& b) const
{
    const HalvoXFan& fan = boxArray.halvoDezuXFan[f];
    const int cm = fan.colorMode[ring];
    if (cm == CM_RGB) {
        const float br = fan.brightness[led];
        r = scaledByte(fan.red[led], br);
        g = scaledByte(fan.green[led], br);
        b = scaledByte(fan.blue[led], br);
        return true;
    }
    if (cm == CM_Single) {
        const float br = fan.singleBrightness[ring];
        r = scaledByte(fan.singleRed[ring], br);
        g = scaledByte(fan.singleGreen[ring], br);
        b = scaledByte(fan.singleBlue[ring], br);
        return true;
    }
    return false;
}

// Lights LED `led` of a fan in its colour (lit) or sets it dark.
void HalvoXSendCommandThread::paintLed(int f, int led, bool lit, int ring)
{
    HalvoXFan& fan = boxArray.halvoDezuXFan[f];
    int r = 0, g = 0, b = 0;
    // Without a colour to show the LED keeps its old output; going on would set it dark, since r,
    // g and b are still 0.
    if (lit && !ledColour(f, led, ring, r, g, b))
        return;
    fan.outRed[led] = r;
    fan.outGreen[led] = g;
    fan.outBlue[led] = b;
}

void HalvoXSendCommandThread::runSyncOrderList(QList<SyncDevOrderStruct> dataList)
{
    const int n = m_boxIndex;
    // Entries of this box whose fan and LEDs lie inside the record; others
    // are passed over with a log line.
    std::vector<const SyncDevOrderStruct*> mine;
    for (const SyncDevOrderStruct& e : dataList) {
        if (e.boxIndex != n)
            continue;
        // A negative LED gets ring -1, because integer division would round a small negative index
        // to ring 0 and let it pass as a real ring.
        const int ring = e.ledIndex >= 0 ? e.ledIndex / HalvoXFan::RingLeds : -1;
        // A twinkle entry paints RingLeds LEDs from its index on, so the last of them is what must
        // lie inside the record. The ring is checked before it indexes lightMode.
        const int lastLed = ring >= 0 && ring < HalvoXFan::RingCount && e.lightMode[ring] == LM_Twinkle
                                ? e.ledIndex + HalvoXFan::RingLeds - 1
                                : e.ledIndex;
        if (e.fanIndex < 0 || e.fanIndex >= FanCount || e.ledIndex < 0 || lastLed >= HalvoXFan::LedSlots
            || ring >= HalvoXFan::RingCount) {
            qCWarning(lcTernal) << "Sync order entry outside the fan ignored: box" << e.boxIndex << "fan" << e.fanIndex
                                << "LED" << e.ledIndex;
            continue;
        }
        // The pointers lead into dataList, this function's own copy, so they hold as long as the
        // list is not changed below.
        mine.push_back(&e);
    }

    // The backgrounds of all entries are laid first, also for those with `on` 0: dark for shooting
    // star and twinkle, lit for black hole. In one loop with the drawing below, a later entry's
    // background would wipe what an earlier one had drawn on the same ring.
    for (const SyncDevOrderStruct* e : mine) {
        const int ring = e->ledIndex / HalvoXFan::RingLeds;
        switch (e->lightMode[ring]) {
        case LM_ShootingStar:
            for (int k = 0; k < HalvoXFan::RingLeds; ++k)
                paintLed(e->fanIndex, HalvoXFan::RingLeds * ring + k, false, ring);
            break;
        case LM_BlackHole:
            for (int k = 0; k < HalvoXFan::RingLeds; ++k)
                paintLed(e->fanIndex, HalvoXFan::RingLeds * ring + k, true, ring);
            break;
        case LM_Twinkle:
            for (int k = 0; k < HalvoXFan::RingLeds; ++k)
                paintLed(e->fanIndex, e->ledIndex + k, false, ring);
            break;
        default:
            break;
        }
    }

    int index = 0;
    for (const SyncDevOrderStruct* e : mine) {
        qCDebug(lcTernal).nospace() << "dataList[" << index++ << "]:" << n << e->boxIndex << e->fanIndex << e->ledIndex;
        if (e->on == 0)
            continue;
        const int ring = e->ledIndex / HalvoXFan::RingLeds;
        // Drawing is the reverse of the background: a black hole entry darkens its LED in the lit
        // ring, the other two light theirs.
        switch (e->lightMode[ring]) {
        case LM_ShootingStar:
            paintLed(e->fanIndex, e->ledIndex, true, ring);
            break;
        case LM_BlackHole:
            paintLed(e->fanIndex, e->ledIndex, false, ring);
            break;
        case LM_Twinkle:
            qCDebug(lcTernal) << "Trinkle";
            for (int k = 0; k < HalvoXFan::RingLeds; ++k)
                paintLed(e->fanIndex, e->ledIndex + k, true, ring);
            break;
        default:
            break;
        }
    }
}

void HalvoXSendCommandThread::runColorToBox(int box, int fan, int* red, int* green, int* blue)
{
    // Every worker hears the request; only the named box's own serves it.
    if (box != m_boxIndex || !validFan("Colours to box", fan) || !red || !green || !blue)
        return;
    const int type = boxArray.halvoDezuXFan[fan].fanType;
    if (type != XFT_Ternal && type != XFT_Pelk && type != XFT_Long)
        return;
    // This many values are read from each of the caller's three arrays, so they must be at least
    // that long for the fan's type.
    const int count = type == XFT_Long ? HalvoXFan::LedSlots : FrameLeds;
    // The colours are copied now and written in the worker's own thread; a
    // newer set for the fan replaces the one not yet written.
    bool post = false;
    {
        QMutexLocker lock(&m_colourMutex);
        BoxColours& c = m_boxColours[fan];
        c.red.assign(red, red + count);
        c.green.assign(green, green + count);
        c.blue.assign(blue, blue + count);
        c.count = count;
        // A write is posted only when none is waiting: if three sets arrive before the worker gets
        // to them, one call is queued and it writes the third.
        post = !c.waiting;
        c.waiting = true;
    }
    if (post)
        QMetaObject::invokeMethod(this, [this, fan] { writeBoxColours(fan); }, Qt::QueuedConnection);
}

void HalvoXSendCommandThread::writeBoxColours(int fan)
{
    std::vector<int> r, g, b;
    int count = 0;
    {
        QMutexLocker lock(&m_colourMutex);
        BoxColours& c = m_boxColours[fan];
        // The mark is cleared under the same lock that takes the colours: a set stored before this
        // is in the vectors taken here, a later one posts a new write. Swapping keeps the device
        // write outside the lock.
        c.waiting = false;
        r.swap(c.red);
        g.swap(c.green);
        b.swap(c.blue);
        count = c.count;
    }
    // Tested when the write runs, not when it was posted, as the box may have closed in between;
    // the colours are then dropped.
    if (boxArray.opened && !m_stopping && count > 0)
        HalvoXHid::setPortLeds(boxArray.handle, m_boxIndex, fan, count, r.data(), g.data(), b.data());
}
