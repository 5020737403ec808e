// Applying a port's light mode, and the effect slots that the main window's
// timers and the weather generator drive: Aurora, the demonstration frames,
// the falling spectrum, the weather frames, the computer sound level and the
// desktop colour. The animated modes of the software-effect pass start from
// the colours set here.

#include "halvodezucommandhelper.h"

#include "effects/colorwheel.h"

#include "desktoppixelsource.h"
#include "halvodezuhid.h"
#include "screenpixelsource.h"
#include "zoraports.h"
#include "peripherals/peripherallinks.h"

#include "effects/zoraeffects.h"
#include "inputs/computervolume.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Turns light modes, demonstration frames and sampled levels into port colours. Most paths write a
// frame into the port's outR, outG and outB and then send it, so those arrays are the state that
// the sending, copying and effect code share. A mode change enters through refreshFanLed, which
// goes to the box's transport and then rebuilds the chase lists. The timer-driven slots advance a
// shared position or colour wheel once per tick, draw the ports in their mode, and signal their
// timer to stop when no port used the tick.
constexpr int BigWaveMove = 20;

// The range test relies on the three LM_SoundControl values being consecutive in the enum; a mode
// inserted between them would count as a sound mode.
bool isComputerSoundMode(int lightMode)
{
    return lightMode >= LM_SoundControl_1 && lightMode <= LM_SoundControl_3;
}

} // namespace

void HalvoDezuCommandHelper::refreshFanLed(int box, int port)
{
    if (ZoraPorts::validBoxPort(box, port)) {
        const HalvoDezuBox& b = boxArray[box];
        qCDebug(lcPlus) << "refreshFanLed--Box:" << box << ", FanNum:" << port << ", boxType:" << b.boxType
                        << ", isTurnOff:" << b.rainbowFan[port].isTurnOffLed;
        // A box may have no transport, and a transport may serve fewer ports than the box array
        // holds; in both cases the light is left alone.
        ZoraTransport* link = transport(box);
        if (link && port < link->portCount())
            link->showPortLight(box, port);
    }
    // Whatever the port's box, the chase lists follow the new mode.
    resetShootingStart();
}

// Indexes boxArray without a check, so the caller must pass a valid box and port.
void HalvoDezuCommandHelper::applyPortLight(int box, int port)
{
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    // The copy comes first because it may overwrite isTurnOffLed and the copied mode, which are
    // read just below: a copying port goes dark when port 0 is off.
    if (f.lightMode == LM_CopyColor)
        copyFirstFanSettings(box, port);
    const int mode = effectiveLightMode(box, port);

    if (f.isTurnOffLed) {
        qCDebug(lcPlus) << "Turn OFF";
        // The stored output is blanked before sending, since a port that is off returns before any
        // mode is drawn.
        f.fillOutput(0, 0, 0);
        sendPortOutput(box, port);
        return;
    }

    applyLightMode(box, port, mode);
}

void HalvoDezuCommandHelper::copyFirstFanSettings(int box, int port)
{
    // Port 0 is the source of the copy, so it is never copied onto itself.
    if (!ZoraPorts::validBoxPort(box, port) || port == 0)
        return;
    const HalvoDezuFan& src = boxArray[box].rainbowFan[0];
    HalvoDezuFan& dst = boxArray[box].rainbowFan[port];
    dst.colorMode = src.colorMode;
    dst.lightSpeed = src.lightSpeed;
    dst.isTurnOffLed = src.isTurnOffLed;
    std::copy(std::begin(src.rColor), std::end(src.rColor), dst.rColor);
    std::copy(std::begin(src.gColor), std::end(src.gColor), dst.gColor);
    std::copy(std::begin(src.bColor), std::end(src.bColor), dst.bColor);
    std::copy(std::begin(src.bright), std::end(src.bright), dst.bright);
    dst.singleR = src.singleR;
    dst.singleG = src.singleG;
    dst.singleB = src.singleB;
    dst.singleBright = src.singleBright;
    dst.effectStep = src.effectStep;
    dst.frameCounter = src.frameCounter;
    // With twelve LEDs, k = 0 to 5 reads LEDs 1, 3, 5, 7, 9 and 11, then k = 6 gives 13 % 12 = 1
    // and the same six repeat. Other fan types copy LED for LED.
    for (int k = 0; k < DezuLedCount; ++k) {
        // A six-LED device shows port 0's odd LEDs, twice over.
        const int from = dst.fanType == DFT_FrennelHalvoRGB ? (2 * k + 1) % DezuLedCount : k;
        dst.outR[k] = src.outR[from];
        dst.outG[k] = src.outG[from];
        dst.outB[k] = src.outB[from];
    }
    // The port's own lightMode stays LM_CopyColor so that it goes on following port 0; the
    // source's mode is kept apart in this field.
    dst.copiedLightMode = src.lightMode;
}

void HalvoDezuCommandHelper::refreshPorts(const std::function<bool(int)>& boxWanted)
{
    // All lights are refreshed before any fan speed, in two full walks over the ports.
    ZoraPorts::forEachPort(boxWanted, [this](int box, int port) { refreshFanLed(box, port); });
    ZoraPorts::forEachPort(boxWanted, [this](int box, int port) { refreshFanSpeed(box, port); });
}

void HalvoDezuCommandHelper::resetAllBox()
{
    qCDebug(lcPlus) << "resetAllBox";
    refreshPorts([this](int box) { return reachable(box); });
    // Starting a QTimer that is already running would restart its interval and delay the next
    // effect tick, hence the check.
    if (!m_effectTimer->isActive())
        m_effectTimer->start(effectTimerInterval);
}

// Stores a finished frame and its step in the port without sending it. Each array must hold at
// least DezuLedCount values. A bad index or a null array changes nothing and returns false.
bool HalvoDezuCommandHelper::takeEffectOutput(int box, int port, const int* red, const int* green,
                                              const int* blue, int step)
{
    if (!ZoraPorts::validBoxPort(box, port) || !red || !green || !blue)
        return false;
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    std::copy(red, red + DezuLedCount, f.outR);
    std::copy(green, green + DezuLedCount, f.outG);
    std::copy(blue, blue + DezuLedCount, f.outB);
    f.effectStep = step;
    return true;
}

void HalvoDezuCommandHelper::receiveWeatherEffect(int box, int port, int* red, int* green, int* blue, int step)
{
    // Inside an effect pass the weather step edits the pass's own copy of the
    // frame; the next tick takes it over and sends it.
    if (m_passThread.load() == QThread::currentThreadId())
        return;
    // A refused frame is not sent either, so the arrays are known to be non-null when the
    // PortFrame is built.
    if (takeEffectOutput(box, port, red, green, blue, step))
        emit ThreadPulseThreadData(box, port, PortFrame::fromArrays(red, green, blue));
}

// Stores the frame only; unlike receiveWeatherEffect it emits nothing, and a refused frame is
// dropped silently.
void HalvoDezuCommandHelper::receiveSoftwareThread(int box, int port, int* red, int* green, int* blue, int step)
{
    takeEffectOutput(box, port, red, green, blue, step);
}

// Draws into the port's output arrays; receiveBigWave sends the result afterwards.
void HalvoDezuCommandHelper::softwareBigWave(int box, int port, const int* first, const int* second,
                                             const int* third)
{
    if (!ZoraPorts::validBoxPort(box, port))
        return;
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    zoraAuroraFrame(port, first, second, third, f.outR, f.outG, f.outB);
}

void HalvoDezuCommandHelper::receiveBigWave()
{
    // The wheel colours advance once per tick, before any port is drawn, so all Aurora ports and
    // the synced peripherals show the same phase of the wave.
    for (int i = 0; i < BigWaveSteps; ++i)
        colorWheelStep(bigWaveR[i], bigWaveG[i], bigWaveB[i], BigWaveMove);

    bool served = false;
    ZoraPorts::forEachConnectedPort(boxArray, [&](int box, int port) {
        if (effectiveLightMode(box, port) != LM_Aurora)
            return;
        served = true;
        softwareBigWave(box, port, bigWaveR, bigWaveG, bigWaveB);
        sendPortOutput(box, port);
    });
    const int selected = SelectBoxIndex;
    // The peripherals follow port 0 of the selected box. serves() comes first because it guards
    // the array index after it.
    if (m_hid->serves(selected) && boxArray[selected].rainbowFan[0].lightMode == LM_Aurora)
        emit sendSyncRGB(LM_Aurora, bigWaveR, bigWaveG, bigWaveB);
    if (!served)
        emit sendCloseBigWaveTimer();
}

void HalvoDezuCommandHelper::receiveEffect()
{
    if (demoFrameList.isEmpty()) {
        emit sendEffectTimerStop();
        return;
    }
    // The list can be replaced by a shorter one between ticks, so the index is checked again
    // before the frame is read.
    if (demoPlayIndex < 0 || demoPlayIndex >= demoFrameList.size())
        demoPlayIndex = 0;
    const LedFrame& frame = demoFrameList.at(demoPlayIndex);

    bool served = false;
    ZoraPorts::forEachConnectedPort(boxArray, [&](int box, int port) {
        HalvoDezuFan& f = boxArray[box].rainbowFan[port];
        // These ports are skipped before served is set: if each LM_QV port is turned off or has
        // monitor unset, the demonstration timer is told to stop.
        if (f.lightMode != LM_QV || f.isTurnOffLed || !f.monitor)
            return;
        served = true;
        std::copy(std::begin(frame.red), std::end(frame.red), f.outR);
        std::copy(std::begin(frame.green), std::end(frame.green), f.outG);
        std::copy(std::begin(frame.blue), std::end(frame.blue), f.outB);
        sendPortOutput(box, port);
    });

    if (m_peripherals) {
        // The leading :: is needed because the class has a slot named isVendraConnect, which would
        // hide the global flag.
        if (::isVendraConnect && MainSettings::isSyncVendra) {
            // A brightness below 100 leaves the LED dark on the power supply.
            float brightness[DezuLedCount];
            // The division is done before the cast to float: 99 / 100 gives 0 and 100 / 100 gives
            // 1, so the result is a switch, not a scale.
            for (int k = 0; k < DezuLedCount; ++k)
                brightness[k] = float(frame.brightness[k] / 100);
            m_peripherals->vendraSendLedFrame(0, frame.red, frame.green, frame.blue, brightness);
        }
        const int selected = SelectBoxIndex;
        if (validBox(selected) && boxArray[selected].rainbowFan[0].lightMode == LM_QV) {
            if (isQ5Connect)
                m_peripherals->q5SendGradient(frame.red, frame.green, frame.blue);
            // The headset takes a single colour, so LED 0 of the frame stands for the whole ring.
            if (isTalvinConnect)
                m_peripherals->talvinSetColor(frame.red[0], frame.green[0], frame.blue[0]);
            if (isEbonetConnect)
                m_peripherals->syncSendLedBuffer(m_ebonetDevice, 24, frame.red, frame.green, frame.blue);
            if (isMordalConnect)
                m_peripherals->syncSendLedBuffer(m_mordalDevice, 30, frame.red, frame.green, frame.blue);
            if (isMousePadConnect)
                m_peripherals->syncSendLedBuffer(m_mousePadDevice, 30, frame.red, frame.green, frame.blue);
        }
    }

    if (++demoPlayIndex >= demoFrameList.size())
        demoPlayIndex = 0;
    if (!served)
        emit sendEffectTimerStop();
}

// Each source colour falls from the last LED towards the start and settles above the earlier ones.
// Colour 0 moves down to LED 1, colour 1 then stops at LED 2, and so on. specPosition is the
// falling dot, specCount the colour now falling.
void HalvoDezuCommandHelper::receiveSpec()
{
    const HalvoDezuFan& source = boxArray[0].rainbowFan[0];
    if (specPosition < DezuLedCount - 1 && specCount < specPosition) {
        // Erases the dot's previous place. The last LED has no place above it, and once the dot
        // has settled nothing more is erased.
        desktopR[specPosition + 1] = desktopG[specPosition + 1] = desktopB[specPosition + 1] = 0;
    }
    if (specCount < specPosition) {
        desktopR[specPosition] = source.rColor[specCount];
        desktopG[specPosition] = source.gColor[specCount];
        desktopB[specPosition] = source.bColor[specCount];
    }
    // The position counts down to 0 even after the dot has settled, so each colour takes
    // DezuLedCount ticks. The next colour then starts at the top.
    if (--specPosition < 0) {
        ++specCount;
        specPosition = DezuLedCount - 1;
        // After the last colour the ring is cleared and the fall begins again with colour 0.
        if (specCount > DezuLedCount - 1) {
            specCount = 0;
            std::fill(std::begin(desktopR), std::end(desktopR), 0);
            std::fill(std::begin(desktopG), std::end(desktopG), 0);
            std::fill(std::begin(desktopB), std::end(desktopB), 0);
        }
    }
    qCDebug(lcPlus) << "specCount::" << specCount;

    bool served = false;
    const auto openZora = [this](int box) { return ZoraPorts::isOpenZora(boxArray[box]); };
    ZoraPorts::forEachPort(openZora, [&](int box, int port) {
        if (boxArray[box].rainbowFan[port].lightMode != LM_QV)
            return;
        served = true;
        sendDesktopFrame(box, port);
    });
    if (!served)
        emit sendCloseSpecTimer();
}

// Samples the computer's sound level and bands; the argument is ignored. A negative level means a
// failed reading: the last good level is kept and the selected box's ports in a computer sound
// mode are warned about.
void HalvoDezuCommandHelper::getVolumeValue(int)
{
    const auto warnSoundPorts = [this] {
        const int selected = SelectBoxIndex;
        if (!validBox(selected))
            return;
        for (int port = 0; port < DezuPortCount; ++port)
            if (isComputerSoundMode(boxArray[selected].rainbowFan[port].lightMode))
                emit sendVolWarning(selected, port);
    };
    const int level = m_computerVolume->updateSpectrum();
    if (level >= 0)
        computerVolumeValue = level;
    else
        warnSoundPorts();
    const ComputerVolume::Bands bands = m_computerVolume->getBandLevels();
    // Bounded by both sizes, as the sampler may deliver fewer bands than volumeArr holds. Negative
    // bands are stored too, and runMusicModeTimer warns on them.
    for (int i = 0; i < VolumeBandCount && i < int(bands.size()); ++i)
        volumeArr[std::size_t(i)] = bands[std::size_t(i)];
    if (bands[0] < 0)
        warnSoundPorts();
}

// Null selects the screen itself, through a source created on first use and kept for later calls.
// A source passed in is not owned here, so it must outlive its use.
void HalvoDezuCommandHelper::setPixelSource(DesktopPixelSource* source)
{
    if (!source) {
        if (!m_screenPixels)
            m_screenPixels = std::make_unique<ScreenPixelSource>();
        source = m_screenPixels.get();
    }
    m_pixels = source;
}

void HalvoDezuCommandHelper::receiveDesktopColor()
{
    // Sampled first so that the colour below is scaled by this tick's level.
    getVolumeValue(0);
    const QPoint cursor = m_pixels->cursorPos();
    qCDebug(lcPlus) << "cursor" << cursor;
    const QColor pixel = m_pixels->pixelAt(QPoint(100, 100));
    qCDebug(lcPlus).nospace() << "R:" << pixel.red() << ", G:" << pixel.green() << ", B:" << pixel.blue();
    // One copy of the level serves all three channels, so a change in between cannot shift the
    // hue.
    const int volume = computerVolumeValue;
    // Multiplying first keeps precision in integer arithmetic: 200 at level 50 gives 10000 / 100 =
    // 100, while 50 / 100 alone would be 0.
    const auto scaled = [volume](int c) { return c * volume / 100; };
    const int r = scaled(pixel.red());
    const int g = scaled(pixel.green());
    const int b = scaled(pixel.blue());
    qCDebug(lcPlus).nospace() << "rC:" << r << ", gC:" << g << ", bC:" << b;
    int red[DezuLedCount], green[DezuLedCount], blue[DezuLedCount];
    std::fill(std::begin(red), std::end(red), r);
    std::fill(std::begin(green), std::end(green), g);
    std::fill(std::begin(blue), std::end(blue), b);
    // No light mode is tested here: each connected port gets the colour.
    ZoraPorts::forEachConnectedPort(boxArray,
                                    [&](int box, int port) { sendLedFrameDirect(box, port, red, green, blue); });
}

void HalvoDezuCommandHelper::isVendraConnect(bool connected)
{
    qCDebug(lcPlus) << "_connect:" << connected;
}
