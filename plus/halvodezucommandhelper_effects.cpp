// Applying a port's light mode. Only what sends a frame at once is done here:
// the static modes and a port whose LEDs are off. The animated modes get
// their start colours and are advanced by the software-effect pass.

#include "halvodezucommandhelper.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QTimer>

#include <algorithm>

// Turns a port's stored settings into the colours in outR, outG and outB and, where a frame is due
// at once, hands them to the box's worker. refreshFanLed seeds these outputs and the effect
// counters, copyFirstFanSettings pulls them from port 0 for a Copy Color port, and
// receiveWeatherEffect overwrites them with a computed frame. A copying port reads port 0's
// current outputs, so port 0 has to be refreshed first; resetAllBox ensures this by taking the
// ports in ascending order.
void HalvoDezuCommandHelper::refreshFanLed(int box, int port)
{
    if (!validBox(box) || port < 0 || port >= DezuPortCount)
        return;
    HalvoDezuBox& b = boxArray[box];
    HalvoDezuFan& f = b.rainbowFan[port];
    qCDebug(lcPlus) << "refreshFanLed--Box:" << box << ", FanNum:" << port << ", boxType:" << b.boxType
                    << ", isTurnOff:" << f.isTurnOffLed;
    if (!b.connected || b.boxType != BoxTypeDezu)
        return;

    // The copy comes before the off test because it also brings over port 0's off state. For port
    // 0 itself it returns without copying.
    if (f.lightMode == LM_CopyColor)
        copyFirstFanSettings(box, port);
    const int mode = f.lightMode == LM_CopyColor ? b.rainbowFan[0].lightMode : f.lightMode;

    if (f.isTurnOffLed) {
        qCDebug(lcPlus) << "Turn OFF";
        f.fillOutput(0, 0, 0);
        sendPortOutput(box, port);
        return;
    }

    switch (mode) {
    case LM_Flow:
        f.effectStep = 0;
        f.fillOutput(0, 0, 0);
        f.outR[0] = 255;
        break;
    case LM_RGBSpectrum:
        f.fillOutput(255, 0, 0);
        break;
    // Builds a ramp of the single colour over the first LEDs and leaves the rest dark. Multiplying
    // before the integer division matters: singleR 255 with five steps gives 51, 102, 153, 204,
    // 255, while k / steps first would give 0 until the last step.
    case LM_Ripple: {
        f.frameCounter = 0;
        f.effectStep = 0;
        f.fillOutput(0, 0, 0);
        const int steps = f.fanType == DFT_FrennelHalvoRGB ? 3 : f.fanType == DFT_SornZora ? 4 : 5;
        for (int k = 1; k <= steps; ++k) {
            f.outR[k - 1] = f.singleR * k / steps;
            f.outG[k - 1] = f.singleG * k / steps;
            f.outB[k - 1] = f.singleB * k / steps;
        }
        break;
    }
    case LM_Wave:
        f.frameCounter = 0;
        f.effectStep = 0;
        f.outputStoredColors();
        break;
    case LM_FullLighted:
        f.outputStoredColors();
        sendPortOutput(box, port);
        break;
    case LM_ShootingStar:
    case LM_Twinkle:
        emit ThreadPulseThreadData(box, port, PortFrame());
        break;
    // Each channel is scaled by its own LED's brightness and truncated, so 255 at 0.5 becomes 127.
    case LM_BlackHole:
        for (int k = 0; k < DezuLedCount; ++k) {
            f.outR[k] = int(float(f.rColor[k]) * f.bright[k]);
            f.outG[k] = int(float(f.gColor[k]) * f.bright[k]);
            f.outB[k] = int(float(f.bColor[k]) * f.bright[k]);
        }
        sendPortOutput(box, port);
        break;
    case LM_Weather:
        f.effectStep = 0;
        emit ThreadPulseThreadData(box, port, PortFrame());
        f.frameCounter = 0;
        f.fillOutput(0, 0, 0);
        break;
    default:
        break;
    }
}

// The port's lightMode stays Copy Color, so port 0's mode is kept apart in copiedLightMode. Fan
// type is not copied either, since it decides the LED mapping below.
void HalvoDezuCommandHelper::copyFirstFanSettings(int box, int port)
{
    if (!validBox(box) || port <= 0 || port >= DezuPortCount)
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
    // For the six-LED type, k 0 and 1 both read LED 1, k 2 and 3 read LED 3, and k 10 and 11 read
    // LED 11, so the source index stays within the twelve.
    for (int k = 0; k < DezuLedCount; ++k) {
        // A six-LED device shows every second LED of port 0.
        const int from = dst.fanType == DFT_FrennelHalvoRGB ? (k / 2) * 2 + 1 : k;
        dst.outR[k] = src.outR[from];
        dst.outG[k] = src.outG[from];
        dst.outB[k] = src.outB[from];
    }
    dst.copiedLightMode = src.lightMode;
}

// Frames go out for all boxes before any duty is resent. A Vyk box passes the filter for the sake
// of its duties, as refreshFanLed returns early for it. A running effect timer is not restarted.
void HalvoDezuCommandHelper::resetAllBox()
{
    qCDebug(lcPlus) << "resetAllBox";
    const auto served = [this](int box) { return boxArray[box].connected || boxArray[box].boxType == BoxTypeVyk; };
    for (int box = 0; box < BoxCount; ++box)
        for (int port = 0; served(box) && port < DezuPortCount; ++port)
            refreshFanLed(box, port);
    for (int box = 0; box < BoxCount; ++box)
        for (int port = 0; served(box) && port < DezuPortCount; ++port)
            refreshFanSpeed(box, port);
    if (!m_effectTimer->isActive())
        m_effectTimer->start(effectTimerInterval);
}

void HalvoDezuCommandHelper::softwareEffect()
{
    // The animated modes are advanced and handed out by the effect pass; a
    // tick without it has nothing to send.
}

void HalvoDezuCommandHelper::receiveWeatherEffect(int box, int port, int* red, int* green, int* blue, int step)
{
    if (!validBox(box) || port < 0 || port >= DezuPortCount || !red || !green || !blue)
        return;
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    std::copy(red, red + DezuLedCount, f.outR);
    std::copy(green, green + DezuLedCount, f.outG);
    std::copy(blue, blue + DezuLedCount, f.outB);
    f.effectStep = step;
    emit ThreadPulseThreadData(box, port, PortFrame::fromArrays(red, green, blue));
}
