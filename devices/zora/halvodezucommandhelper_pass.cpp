// The software-effect engine of the Zora service: the first frame and the
// timer requests of a light mode, the 30 ms tick and the effect pass. The
// pass steps copies of the ports (HalvoDezuEffectPass); the tick, in the
// graphical thread, takes over what the last completed pass left, starts the
// next one and sends the frames.

#include "halvodezucommandhelper.h"
#include "halvodezuthread.h"
#include "passeventdispatcher.h"
#include "zoraports.h"

#include "effects/zoraeffects.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

#include <algorithm>

void HalvoDezuCommandHelper::applyLightMode(int box, int port, int mode)
{
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    ZoraEffectState e = HalvoDezuEffectPass::stateOf(f);
    ZoraEffects::startFrame(mode, HalvoDezuEffectPass::settingsOf(f), e);
    HalvoDezuEffectPass::storeState(e, f);

    switch (mode) {
    case LM_FullLighted:
        sendPortOutput(box, port);
        break;
    case LM_SoundControl_1:
    case LM_SoundControl_2:
    case LM_SoundControl_3:
        qCDebug(lcPlus) << "sendStartMusicModeTimer---" << mode;
        emit sendStartComputerMusicTimer();
        emit sendStartMusicModeTimer();
        break;
    case LM_Mobile_1:
    case LM_Mobile_2:
    case LM_Mobile_3:
        qCDebug(lcPlus) << "sendStartMusicModeTimer---" << mode;
        emit sendStartMusicModeTimer();
        break;
    case LM_Thermal: {
        qCDebug(lcPlus) << "cpuTemperature:" << cpuTemperature;
        thermalColor = thermalTargetColor(cpuTemperature);
        fillPortColor(box, port, thermalColor.r, thermalColor.g, thermalColor.b);
        qCDebug(lcPlus) << "sendStartComputTempTimer---14";
        break;
    }
    case LM_Cross:
        qCDebug(lcPlus) << "sendStartCrossTimer:::";
        break;
    case LM_ShootingStar:
    case LM_Twinkle:
        emit sendStartMeteorTimer();
        emit ThreadPulseThreadData(box, port, PortFrame());
        break;
    case LM_BlackHole:
        emit sendStartMeteorTimer();
        sendPortOutput(box, port);
        break;
    case LM_Aurora:
        emit sendStartBigWaveTimer();
        break;
    case LM_Weather:
        emit ThreadPulseThreadData(box, port, PortFrame());
        break;
    case LM_Swirl:
        qCDebug(lcPlus) << "HalvoDezuCommandHelper::resetSwirl";
        break;
    default:
        break;
    }
}

void HalvoDezuCommandHelper::fillPortColor(int box, int port, int red, int green, int blue)
{
    if (ZoraPorts::validBoxPort(box, port))
        boxArray[box].rainbowFan[port].fillOutput(red, green, blue);
}

void HalvoDezuCommandHelper::setEffectRandomSource(std::unique_ptr<RandomSource> random)
{
    // Only between passes: the running pass draws from the source it has.
    wait();
    m_pass->setRandomSource(std::move(random));
}

void HalvoDezuCommandHelper::softwareEffect()
{
    // A tick that finds the pass still running starts none and sends what the
    // last completed pass left.
    if (!isRunning()) {
        m_pass->merge(boxArray, thermalColor);
        m_pass->capture(boxArray, thermalColor, cpuTemperature, weatherType);
        // A pass with no port to step would change nothing: no thread for it.
        if (m_pass->capturedCount() > 0) {
            // The pass runs no event loop: a dispatcher that holds nothing
            // spares each start building and dropping Qt's default one. The
            // wait covers the last pass's thread ending, when it drops its
            // dispatcher.
            wait();
            if (!eventDispatcher())
                setEventDispatcher(new PassEventDispatcher);
            start(QThread::InheritPriority);
        }
    }
    handOutEffectFrames();
    syncSelectedBox();
}

void HalvoDezuCommandHelper::run()
{
    m_passThread.store(QThread::currentThreadId());
    m_pass->run();
    m_passThread.store(nullptr);
}

void HalvoDezuCommandHelper::handOutEffectFrames()
{
    // A worker is woken once for all the frames of its box, not once a port.
    m_holdWakeThread.store(QThread::currentThreadId());
    for (int box = 0; box < BoxCount; ++box) {
        const HalvoDezuBox& b = boxArray[box];
        if (!b.connected)
            continue;
        for (int port = 0; port < DezuPortCount; ++port)
            if (HalvoDezuEffectPass::isHandedOut(HalvoDezuEffectPass::resolvedMode(b, port)))
                sendPortOutput(box, port);
    }
    m_holdWakeThread.store(nullptr);
    QMutexLocker lock(&m_workerLock);
    for (int box = 0; box < BoxCount; ++box) {
        if (!m_wakeHeld[box])
            continue;
        m_wakeHeld[box] = false;
        if (m_workers[box])
            m_workers[box]->wake();
    }
}

void HalvoDezuCommandHelper::syncSelectedBox()
{
    const int selected = SelectBoxIndex;
    if (!validBox(selected) || checkControllerStr.at(selected) != QLatin1Char('1'))
        return;
    if (!m_hid->serves(selected))
        return;
    HalvoDezuBox& b = boxArray[selected];
    HalvoDezuFan& f = b.rainbowFan[0];
    const int m = f.lightMode;   // port 0's own mode, never Copy Color resolved
    if ((m >= LM_Flow && m <= LM_FullLighted) || m == LM_Cross || (m >= LM_Weather && m <= LM_Swirl)) {
        emit sendSyncRGB(m, f.outR, f.outG, f.outB);
    } else if (m >= LM_SoundControl_1 && m <= LM_Mobile_3) {
        emit sendSyncRGB(m, f.outR, f.outG, f.outB);
        int bands[VolumeBandCount];
        for (int i = 0; i < VolumeBandCount; ++i)
            bands[i] = volumeArr[std::size_t(i)];
        emit sendSyncMusic(bands);
    } else if (m == LM_Thermal) {
        // The target of the temperature, not the colour on its way there.
        const RgbColor target = thermalTargetColor(cpuTemperature);
        int red[DezuLedCount], green[DezuLedCount], blue[DezuLedCount];
        std::fill(std::begin(red), std::end(red), target.r);
        std::fill(std::begin(green), std::end(green), target.g);
        std::fill(std::begin(blue), std::end(blue), target.b);
        emit sendSyncRGB(LM_Thermal, red, green, blue);
    }
}
