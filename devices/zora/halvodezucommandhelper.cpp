/*
 * Sets up and tears down the service that drives the controller boxes, and routes work to them.
 * The constructor fills in defaults, reads the device settings, detects the boxes, loads their
 * profiles, sends the first frames and starts the speed polling; the destructor stops the threads
 * before it frees what they use. Frames, turn-offs, duties and speed queries are emitted as
 * signals, which direct connections turn into postRequest() calls for the box's worker. Calls that
 * need the link itself get it from transport(), which picks it by box type.
 */
#include "halvodezucommandhelper.h"

#include "halvodezuhid.h"
#include "halvodezuthread.h"
#include "screenpixelsource.h"
#include "zorahidtransport.h"
#include "zoraports.h"

#include "core/socketclienthelper.h"
#include "effects/aurorawave.h"
#include "effects/weathereffect.h"
#include "inputs/computervolume.h"
#include "settings/config.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"

#include <hidapi.h>

#include <QMutexLocker>
#include <QTimer>

#include <algorithm>
#include <vector>

// The constructor copies whole AuroraWave tables into the bigWave arrays, so the two step counts
// must agree.
static_assert(HalvoDezuCommandHelper::BigWaveSteps == AuroraWave::Steps, "one Aurora table");

HalvoDezuCommandHelper::HalvoDezuCommandHelper(QObject* parent)
    : QThread(parent)
    , m_screenPixels(std::make_unique<ScreenPixelSource>())
    , m_pixels(m_screenPixels.get())
{
    // Lets a PortFrame travel through queued signal connections, which have to copy their
    // arguments by registered type.
    qRegisterMetaType<PortFrame>("PortFrame");
    m_transports.push_back(std::make_unique<ZoraHidTransport>(*this));
    // A plain pointer to the first link. It stays valid because addTransport() never replaces this
    // entry and the list holds its links by pointer.
    m_hid = m_transports.front().get();
    std::copy(std::begin(AuroraWave::startRed), std::end(AuroraWave::startRed), bigWaveR);
    std::copy(std::begin(AuroraWave::startGreen), std::end(AuroraWave::startGreen), bigWaveG);
    std::copy(std::begin(AuroraWave::startBlue), std::end(AuroraWave::startBlue), bigWaveB);

    // The bridge thread and the queue timer exist before anything is queued.
    openVykPart();

    std::copy(std::begin(ColorWheel::red), std::end(ColorWheel::red), seriesRColor);
    std::copy(std::begin(ColorWheel::green), std::end(ColorWheel::green), seriesGColor);
    std::copy(std::begin(ColorWheel::blue), std::end(ColorWheel::blue), seriesBColor);
    // The entry after the twelve LED colours is the single colour, red at the start.
    seriesRColor[DezuLedCount] = 255;
    seriesGColor[DezuLedCount] = 0;
    seriesBColor[DezuLedCount] = 0;

    // Each worker request goes to the worker of its box only, without
    // waiting, whichever thread emits it.
    connect(this, &HalvoDezuCommandHelper::ThreadPulseThreadData, this,
            [this](int box, int port, PortFrame frame) {
                // postRequest() fills in the port, so only the kind and the payload are set here.
                ZoraRequest r;
                r.kind = ZoraRequest::Frame;
                r.frame = frame;
                postRequest(box, port, r);
            }, Qt::DirectConnection);
    connect(this, &HalvoDezuCommandHelper::ThreadPulseThreadTurnOff, this,
            [this](int box, int port) { postRequest(box, port, ZoraRequest{ZoraRequest::TurnOff}); },
            Qt::DirectConnection);
    connect(this, &HalvoDezuCommandHelper::ThreadPulseThreadSendFanSpeed, this,
            [this](int box, int port) { postRequest(box, port, ZoraRequest{ZoraRequest::SpeedQuery}); },
            Qt::DirectConnection);
    connect(this, &HalvoDezuCommandHelper::setFanSpeed_Per, this,
            [this](int box, int port, int duty) {
                ZoraRequest r{ZoraRequest::Duty};
                r.value = duty;
                postRequest(box, port, r);
            }, Qt::DirectConnection);

    paraseDevice(IniHelper::readDeviceIni());
    // Start-up detection: the passes side by side, applied before the first
    // frames; no worker runs yet, so nothing is waited for but the opens.
    m_detectPool = new QThreadPool(this);
    m_detectPool->setMaxThreadCount(BoxCount + 1);
    {
        const std::shared_ptr<DetectionPass> pass = makePass(-1);
        runPass(*pass);
        applyPass(*pass);
    }
    getVykHalvoDezu();

    // Every box gets its saved profile, connected or not; LED and speed data go out only to the
    // connected ones.
    for (int box = 0; box < BoxCount; ++box) {
        paraseProfile_V2(box, IniHelper::readHalvoTernalProfile(boxArray[box].savedProfile, 0));
        if (!boxArray[box].connected)
            continue;
        for (int port = 0; port < DezuPortCount; ++port) {
            refreshFanLed(box, port);
            refreshFanSpeed(box, port);
        }
    }

    const int selected = SelectBoxIndex;
    if (m_hid->serves(selected))
        emitResetMainViewPorts(selected, m_hid->portCount());

    m_computerVolume = new ComputerVolume(this);

    m_companionClient = new SocketClientHelper;   // at SocketClientHelper::companionPort()
    connect(this, &HalvoDezuCommandHelper::operate, m_companionClient, &SocketClientHelper::testSendCommand);
    connect(m_companionClient, &SocketClientHelper::sendPowerType, this, &HalvoDezuCommandHelper::receiveSocketClient);

    int firstBox = 0;
    for (int box = 0; box < BoxCount; ++box) {
        if (boxArray[box].connected || checkControllerStr.at(box) == QLatin1Char('1')) {
            firstBox = box;
            break;
        }
    }
    // The head starts on LED 0 of port 0 in the first box found, or in box 0 when there is none.
    // Port -1 matches no real port, so both tails start off the ports.
    meteorTable[0] = {firstBox, 0, 0};
    meteorTable[1] = {0, -1, 11};
    meteorTable[2] = {0, -1, 10};
    for (int i = 0; i < 3; ++i)
        qCDebug(lcPlus).nospace() << "boxIndex[" << i << "]:" << meteorTable[i].box << ",  fanIndex:"
                                  << meteorTable[i].port << ",  ledIndex:" << meteorTable[i].led;

    m_effectTimer = new QTimer(this);
    connect(m_effectTimer, &QTimer::timeout, this, &HalvoDezuCommandHelper::softwareEffect, Qt::DirectConnection);

    // The weather generator runs in the thread of whoever asks it.
    m_weather = new WeatherEffect;
    connect(this, &HalvoDezuCommandHelper::computeWeatherEffect, m_weather, &WeatherEffect::computeWeatherEffect,
            Qt::DirectConnection);
    connect(m_weather, &WeatherEffect::returnWeatherEffect, this, &HalvoDezuCommandHelper::receiveWeatherEffect,
            Qt::DirectConnection);
    m_pass->setWeatherStep([this](int box, int port, int fanType, int* r, int* g, int* b, int type, int step) {
        emit computeWeatherEffect(box, port, fanType, r, g, b, type, step);
    });
    // The generator is created without a parent because Qt refuses to move an object that has one
    // to another thread; the destructor deletes both it and the thread.
    m_weatherThread = new QThread;
    m_weather->moveToThread(m_weatherThread);
    m_weatherThread->start(QThread::InheritPriority);

    m_speedPollTimer = new QTimer(this);
    connect(m_speedPollTimer, &QTimer::timeout, this, qOverload<>(&HalvoDezuCommandHelper::sendFanSpeed),
            Qt::DirectConnection);
    m_speedPollTimer->start(SpeedPollIntervalMs);
}

HalvoDezuCommandHelper::~HalvoDezuCommandHelper()
{
    // Detections under way end first (each waits at most for the request its
    // stopped workers were serving); results not yet applied are dropped.
    m_detectPool->waitForDone();
    // Stops the bridge thread first: no result may reach a service half gone.
    closeVykPart();
    // The workers end before the handles are closed below, so none can still be using one.
    stopWorkers([](int) { return true; });
    for (int box = 0; box < BoxCount; ++box) {
        if (boxArray[box].handle) {
            hid_close(boxArray[box].handle);
            boxArray[box].handle = nullptr;
        }
        HalvoDezuHid::close(box);
    }
    wait();
    // The thread has to be finished before the generator living in it is deleted. The timers and
    // the detection pool are children of this object and go with it.
    m_weatherThread->quit();
    m_weatherThread->wait();
    delete m_weather;
    delete m_weatherThread;
    delete m_companionClient;
}

void HalvoDezuCommandHelper::addTransport(std::unique_ptr<ZoraTransport> link)
{
    if (!link)
        return;
    for (std::unique_ptr<ZoraTransport>& known : m_transports) {
        // A link of an already known box type takes the old one's place and destroys it, so a
        // pointer from transport() must not be kept across this call. The HID link is exempt
        // because m_hid points to it.
        if (known->boxType() == link->boxType() && known.get() != m_hid) {
            known = std::move(link);
            return;
        }
    }
    m_transports.push_back(std::move(link));
}

ZoraTransport* HalvoDezuCommandHelper::transport(int box) const
{
    if (!validBox(box))
        return nullptr;
    // The first link of the box's type decides alone; when it doesn't serve the box, no other link
    // is tried.
    for (const std::unique_ptr<ZoraTransport>& link : m_transports)
        if (link->boxType() == boxArray[box].boxType)
            return link->serves(box) ? link.get() : nullptr;
    return nullptr;
}

bool HalvoDezuCommandHelper::reachable(int box) const
{
    // Needs a valid box index, as the array is read first. Either the connected flag or a serving
    // link is enough.
    return boxArray[box].connected || transport(box);
}

void HalvoDezuCommandHelper::forEachLinkedPort(
    const std::function<void(ZoraTransport& link, int box, int port)>& visit) const
{
    for (int box = 0; box < BoxCount; ++box) {
        for (int port = 0; port < DezuPortCount; ++port) {
            ZoraTransport* link = transport(box);   // a visit may change the box
            if (link && port < link->portCount())
                visit(*link, box, port);
        }
    }
}

bool HalvoDezuCommandHelper::validBox(int box) const
{
    return ZoraPorts::validBox(box);
}

HalvoDezuThread* HalvoDezuCommandHelper::worker(int box) const
{
    // The lock covers the lookup alone, not later use of the returned pointer; postRequest() does
    // its own lookup and the post under one lock.
    QMutexLocker lock(&m_workerLock);
    return validBox(box) ? m_workers[box] : nullptr;
}

// False means that nothing was queued: the box or port is out of range, the box has no worker, or
// post() refused.
bool HalvoDezuCommandHelper::postRequest(int box, int port, ZoraRequest request)
{
    request.port = port;
    // While the calling thread is the one named in m_holdWakeThread, requests are queued without
    // waking the worker, and the box is marked in m_wakeHeld to record that its wake-up is still
    // due.
    const bool hold = m_holdWakeThread.load() == QThread::currentThreadId();
    QMutexLocker lock(&m_workerLock);
    HalvoDezuThread* w = ZoraPorts::validBoxPort(box, port) ? m_workers[box] : nullptr;
    if (!w || !w->post(request, !hold))
        return false;
    if (hold)
        m_wakeHeld[box] = true;
    return true;
}

QThread* HalvoDezuCommandHelper::workerThread(int box) const
{
    return validBox(box) ? m_workerThreads[box] : nullptr;
}

QString HalvoDezuCommandHelper::getFirmware(int box)
{
    if (!validBox(box))
        return QStringLiteral("0");
    qCDebug(lcPlus) << "getFirmware---boxArray[boxNum].boxType:" << boxArray[box].boxType;
    ZoraTransport* link = transport(box);
    return link ? link->firmware(box) : QStringLiteral("0");
}

void HalvoDezuCommandHelper::emitResetMainView(int box, int port)
{
    // Box and port must be valid; they index the arrays unchecked.
    HalvoDezuBox& b = boxArray[box];
    HalvoDezuFan& f = b.rainbowFan[port];
    emit sendResetMainView_V2(box, port, f.lightMode, f.colorMode, f.lightSpeed, f.rColor, f.gColor, f.bColor,
                              f.bright, f.Speed_Num, f.Speed_Per, f.pwm, f.monitor, f.fanType, f.fanName,
                              b.savedProfile, b.selectedProfile, f.isTurnOffLed, f.singleR, f.singleG, f.singleB,
                              f.singleBright);
}

void HalvoDezuCommandHelper::sendPortOutput(int box, int port)
{
    // Sends the out arrays, not the stored colours. The frame is built at once and the signal
    // takes it to postRequest(), whose result is not looked at, so for a box without a worker the
    // frame is dropped silently.
    const HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    emit ThreadPulseThreadData(box, port, PortFrame::fromArrays(f.outR, f.outG, f.outB));
}

void HalvoDezuCommandHelper::receiveSocketClient(int type)
{
    powerType = type;
}
