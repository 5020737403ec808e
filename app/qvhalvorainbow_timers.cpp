// The pacing timers of the main window: the services ask for them to start
// and stop, and each tick calls back into a service.

#include "qvhalvorainbow.h"

#include "meteorrule.h"

#include "devices/firstgen/halvocommandhelper.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "inputs/computervolume.h"
#include "inputs/gethwinfo.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QTimer>

// Leaves a running timer alone, because QTimer::start would begin its interval again. A 50 ms
// timer asked to start every 30 ms would then never tick. It also means that a new interval takes
// effect only after a stop.
void QvHalvoRainbow::startOnce(QTimer* timer, int intervalMs, const char* name)
{
    // Logged for each request, also an ignored one; the "started" line below appears only for a
    // real start.
    qCDebug(lcApp) << name;
    if (timer->isActive())
        return;
    timer->start(intervalMs);
    qCDebug(lcApp) << name << "started," << intervalMs << "ms";
}

// Stopping a stopped timer would do no harm, so the check only keeps the log to real stops.
void QvHalvoRainbow::stopIfRunning(QTimer* timer, const char* name)
{
    if (!timer->isActive())
        return;
    timer->stop();
    qCDebug(lcApp) << name << "stopped";
}

// Builds the fan-speed loop: the service asks for the timer, each tick runs updateSpeed, and its
// signal has the service read one box. The service must exist before this call, since connect
// needs a valid sender and receiver.
void QvHalvoRainbow::setupTimer()
{
    readSpeedTimer = new QTimer(this);
    connect(readSpeedTimer, &QTimer::timeout, this, &QvHalvoRainbow::updateSpeed, Qt::DirectConnection);
    connect(halvoHelper, &HalvoCommandHelper::sendStartReadSpeedTimer, this, &QvHalvoRainbow::startReadSpeedTimer);
    // A direct connection runs the slot in the emitting thread, here the window's, whichever
    // thread the service belongs to. A slow read would therefore hold up the window.
    connect(this, &QvHalvoRainbow::sendUpdateHalvoSpeed, halvoHelper, &HalvoCommandHelper::sendCommandReadFanSpeed,
            Qt::DirectConnection);
}

// The service controls its own pace: its start and close signals switch the timer, and each tick
// comes back to it through runHalvoMusicTimer and sendHalvoMusicMode.
void QvHalvoRainbow::setupHalvoMusicTimer()
{
    halvoMusicTimer = new QTimer(this);
    connect(halvoMusicTimer, &QTimer::timeout, this, &QvHalvoRainbow::runHalvoMusicTimer, Qt::DirectConnection);
    connect(this, &QvHalvoRainbow::sendHalvoMusicMode, halvoHelper, &HalvoCommandHelper::runMusicModeTimer,
            Qt::DirectConnection);
    connect(halvoHelper, &HalvoCommandHelper::sendStartMusicModeTimer, this, &QvHalvoRainbow::startHalvoMusicTimer);
    connect(halvoHelper, &HalvoCommandHelper::sendCloseMusicModeTimer, this, &QvHalvoRainbow::closeHalvoMusicTimer);
}

// Only connects: musicModeTimer and ternalMusicTimer must have been created before this call,
// unlike the timers that other setup methods create themselves.
void QvHalvoRainbow::setupMusicModeTimer()
{
    connect(musicModeTimer, &QTimer::timeout, this, &QvHalvoRainbow::runMusicModeTimer, Qt::DirectConnection);
    // No connection type is given, so the call is queued when the service lives in another thread
    // and direct when it does not.
    connect(this, &QvHalvoRainbow::sendMusicMode, dezuHelper, &HalvoDezuCommandHelper::runMusicModeTimer);
    connect(dezuHelper, &HalvoDezuCommandHelper::sendStartMusicModeTimer, this, &QvHalvoRainbow::startModeTimer);
    connect(dezuHelper, &HalvoDezuCommandHelper::sendCloseMusicModeTimer, this, &QvHalvoRainbow::closeModeTimer);
    connect(ternalMusicTimer, &QTimer::timeout, this, &QvHalvoRainbow::runTernalMusicTimer, Qt::DirectConnection);
}

void QvHalvoRainbow::setupComputerMusicTimer()
{
    connect(computerMusicTimer, &QTimer::timeout, this, &QvHalvoRainbow::getVolumeValue, Qt::DirectConnection);
    connect(dezuHelper, &HalvoDezuCommandHelper::sendStartComputerMusicTimer, this,
            &QvHalvoRainbow::startComputerMusicTimer);
    connect(dezuHelper, &HalvoDezuCommandHelper::sendCloseComputerMusicTimer, this,
            &QvHalvoRainbow::closeComputerMusicTimer);
    // Each tick of computerMusicTimer runs getVolumeValue, which relies on this object. Creating
    // it after the connections is enough, because they call nothing until the timer has been
    // started.
    computerVolume = new ComputerVolume(this);
}

void QvHalvoRainbow::setupHalvoRandomTimer()
{
    halvoRandomTimer = new QTimer(this);
    connect(halvoRandomTimer, &QTimer::timeout, this, &QvHalvoRainbow::halvoRandom, Qt::DirectConnection);
    connect(this, &QvHalvoRainbow::sendHalvoRandomMode, halvoHelper, &HalvoCommandHelper::receiveRandomMode,
            Qt::DirectConnection);
    connect(halvoHelper, &HalvoCommandHelper::sendStartRandomModeTimer, this,
            &QvHalvoRainbow::startHalvoRandomTimer);
    connect(halvoHelper, &HalvoCommandHelper::sendCloseRandomModeTimer, this,
            &QvHalvoRainbow::closeHalvoRandomTimer);
}

void QvHalvoRainbow::setupMeteorTimer()
{
    meteorTimer = new QTimer(this);
    connect(meteorTimer, &QTimer::timeout, dezuHelper, &HalvoDezuCommandHelper::sendMeteor, Qt::DirectConnection);
    // Qt calls the slots of one signal in the order they were connected, so sendMeteor does its
    // step first and meteorTick then decides whether the timer goes on.
    connect(meteorTimer, &QTimer::timeout, this, &QvHalvoRainbow::meteorTick, Qt::DirectConnection);
    connect(dezuHelper, &HalvoDezuCommandHelper::sendStartMeteorTimer, this, &QvHalvoRainbow::startMeteorTimer);
    connect(dezuHelper, &HalvoDezuCommandHelper::sendCloseMeteorTimer, this, &QvHalvoRainbow::closeMeteorTimer);
}

// The tick goes straight to the service, with no window method in between; the window only starts
// and stops the timer.
void QvHalvoRainbow::setupBigWave()
{
    bigWaveTimer = new QTimer(this);
    connect(bigWaveTimer, &QTimer::timeout, dezuHelper, &HalvoDezuCommandHelper::receiveBigWave,
            Qt::DirectConnection);
    connect(dezuHelper, &HalvoDezuCommandHelper::sendStartBigWaveTimer, this, &QvHalvoRainbow::startBigWaveTimer);
    connect(dezuHelper, &HalvoDezuCommandHelper::sendCloseBigWaveTimer, this, &QvHalvoRainbow::closeBigWaveTimer);
}

void QvHalvoRainbow::setupScriptTimer()
{
    scriptTimer = new QTimer(this);
    connect(scriptTimer, &QTimer::timeout, dezuHelper, &HalvoDezuCommandHelper::runScript, Qt::DirectConnection);
    // The slot runs directly in the thread that emits, and a QTimer can be started only from its
    // own thread. The service must therefore emit scriptTimerStart in the window's thread.
    connect(dezuHelper, &HalvoDezuCommandHelper::scriptTimerStart, this, &QvHalvoRainbow::startScritpTimer,
            Qt::DirectConnection);
}

// One timer feeds the effect slots of both services, Zora first. Stopping it ends the ticks for
// both, and both services must exist before this call.
void QvHalvoRainbow::setupEffectTimer()
{
    effectTimer = new QTimer(this);
    connect(effectTimer, &QTimer::timeout, dezuHelper, &HalvoDezuCommandHelper::receiveEffect,
            Qt::DirectConnection);
    connect(dezuHelper, &HalvoDezuCommandHelper::sendEffectTimerStop, this, &QvHalvoRainbow::closeEffectTimer);
    connect(effectTimer, &QTimer::timeout, ternalHelper, &HalvoXCommandHelper::receiveEffect, Qt::DirectConnection);
}

void QvHalvoRainbow::setupHWiNFO()
{
    hwInfoTimer = new QTimer(this);
    hwInfo = new GetHWiNFO(this);
    // Each tick starts a reading, and its result arrives later through done. With hwInfo as the
    // context object, the connection ends when hwInfo is destroyed.
    connect(hwInfoTimer, &QTimer::timeout, hwInfo, [this] { hwInfo->start(); });
    connect(hwInfo, &GetHWiNFO::done, this, &QvHalvoRainbow::finishGetTemp);
    connect(hwInfo, &GetHWiNFO::doneScanComputer, this, &QvHalvoRainbow::finishGetComputerData);
    // Runs from setup on, without waiting for a service to ask. The first reading comes one
    // interval later, not at once.
    hwInfoTimer->start(HwInfoIntervalMs);
}

void QvHalvoRainbow::startReadSpeedTimer()
{
    startOnce(readSpeedTimer, ReadSpeedIntervalMs, "startReadSpeedTimer");
}

void QvHalvoRainbow::startModeTimer()
{
    // Set even if the timer is already running, because closeComputerMusicTimer looks at this flag
    // and not at the timer.
    dezuMusicActive = true;
    startOnce(musicModeTimer, MusicIntervalMs, "startModeTimer");
}

void QvHalvoRainbow::startHalvoMusicTimer()
{
    startOnce(halvoMusicTimer, MusicIntervalMs, "startHalvoMusicTimer");
}

void QvHalvoRainbow::startHalvoRandomTimer()
{
    startOnce(halvoRandomTimer, HalvoRandomIntervalMs, "startHalvoRandomTimer");
}

void QvHalvoRainbow::startScritpTimer()
{
    // The script's interval is raised to the minimum where it is smaller: a scriptInterval of 0
    // becomes MinScriptIntervalMs. A QTimer with interval 0 would fire on every pass of the event
    // loop.
    startOnce(scriptTimer, qMax(scriptInterval, int(MinScriptIntervalMs)), "startScritpTimer");
}

void QvHalvoRainbow::startComputerMusicTimer()
{
    startOnce(computerMusicTimer, MusicIntervalMs, "startComputerMusicTimer");
}

void QvHalvoRainbow::startBigWaveTimer()
{
    startOnce(bigWaveTimer, BigWaveIntervalMs, "startBigWaveTimer");
}

void QvHalvoRainbow::startEffectTimer()
{
    startOnce(effectTimer, EffectIntervalMs, "startEffectTimer");
}

void QvHalvoRainbow::startTernalMusicTimer()
{
    // Marks the Ternal side as a user of the sound samples, as startModeTimer does for Zora.
    ternalMusicActive = true;
    startOnce(ternalMusicTimer, MusicIntervalMs, "startTernalMusicTimer");
}

void QvHalvoRainbow::startMeteorTimer()
{
    startOnce(meteorTimer, MeteorIntervalMs, "startMeteorTimer");
}

// Gives up the Zora claim on the sound samples but leaves the sampling running. The service's own
// close signal for the sampling timer must come after this, because it is refused while the flag
// is set.
void QvHalvoRainbow::closeModeTimer()
{
    stopIfRunning(musicModeTimer, "closeModeTimer");
    dezuMusicActive = false;
}

void QvHalvoRainbow::closeHalvoMusicTimer()
{
    stopIfRunning(halvoMusicTimer, "closeHalvoMusicTimer");
}

void QvHalvoRainbow::closeHalvoRandomTimer()
{
    stopIfRunning(halvoRandomTimer, "closeHalvoRandomTimer");
}

void QvHalvoRainbow::stopScritpTimer()
{
    stopIfRunning(scriptTimer, "stopScritpTimer");
}

// The sound sampling is shared, so it stops only when neither music mode needs it. With Zora
// closed and Ternal still active the call returns and the samples go on.
void QvHalvoRainbow::closeComputerMusicTimer()
{
    if (dezuMusicActive || ternalMusicActive)
        return;
    stopIfRunning(computerMusicTimer, "closeComputerMusicTimer");
}

void QvHalvoRainbow::closeBigWaveTimer()
{
    stopIfRunning(bigWaveTimer, "closeBigWaveTimer");
}

void QvHalvoRainbow::closeEffectTimer()
{
    stopIfRunning(effectTimer, "closeEffectTimer");
}

void QvHalvoRainbow::closetTernalMusicTimer()
{
    stopIfRunning(ternalMusicTimer, "closetTernalMusicTimer");
    // Cleared before the call below, which would otherwise return at once because of this flag. If
    // Zora music is still active, the sampling goes on all the same.
    ternalMusicActive = false;
    closeComputerMusicTimer();
}

void QvHalvoRainbow::closeMeteorTimer()
{
    stopIfRunning(meteorTimer, "closeMeteorTimer");
}

// Lets the meteor timer end by itself: once no port in the box records is a chase port, the tick
// that finds this stops it.
void QvHalvoRainbow::meteorTick()
{
    if (!MeteorRule::anyChasePort(dezuHelper->boxArray))
        closeMeteorTimer();
}

// Asks for one box per tick, so a full round takes BoxCount ticks. The counter moves on after the
// signal and goes from BoxCount - 1 back to 0, which keeps it a valid box number.
void QvHalvoRainbow::updateSpeed()
{
    emit sendUpdateHalvoSpeed(speedPollBox);
    if (++speedPollBox > BoxCount - 1)
        speedPollBox = 0;
}

void QvHalvoRainbow::runMusicModeTimer()
{
    // The volume is only logged here. The signal carries no value, so a slot that needs the level
    // has to get it elsewhere.
    qCDebug(lcApp) << "runMusicModeTimer---volume:" << computerVolumeValue.load();
    emit sendMusicMode();
}

void QvHalvoRainbow::runHalvoMusicTimer()
{
    qCDebug(lcApp) << "runHalvoMusicTimer---mobileVolumeValue:" << mobileVolumeValue.load();
    emit sendHalvoMusicMode();
}

void QvHalvoRainbow::halvoRandom()
{
    emit sendHalvoRandomMode();
}

void QvHalvoRainbow::runTernalMusicTimer()
{
    emit sendTernalMusicMode();
}
