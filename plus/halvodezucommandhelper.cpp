/*
 * Finds the fan controllers, keeps their state in boxArray and passes work to one worker thread
 * per connected box. The constructor reads the settings, probes the boxes, restores their profiles
 * and then sets up the companion client, the timers and the weather generator. Requests leave as
 * signals that are queued to the workers, so the sender does not wait for them to be served.
 * openBox(), startWorker() and stopWorker() index by box without a check and rely on their callers
 * for a valid number.
 */
#include "halvodezucommandhelper.h"

#include "halvodezuhid.h"
#include "halvodezuthread.h"
#include "screenpixelsource.h"

#include "app/socketclienthelper.h"
#include "effects/computervolume.h"
#include "effects/spectrumwave.h"
#include "effects/weathereffect.h"
#include "settings/config.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"

#include <hidapi.h>

#include <QTimer>

#include <algorithm>

// The constructor copies SpectrumWave's start tables into the bigWave arrays, and std::copy takes
// its length from the source, so differing step counts must stop the build.
static_assert(HalvoDezuCommandHelper::BigWaveSteps == SpectrumWave::Steps, "one Aurora table");

// m_pixels is a plain pointer to the object m_screenPixels owns, so m_screenPixels has to be
// declared first in the class: members are built in declaration order.
HalvoDezuCommandHelper::HalvoDezuCommandHelper(QObject* parent)
    : QThread(parent)
    , m_screenPixels(std::make_unique<ScreenPixelSource>())
    , m_pixels(m_screenPixels.get())
{
    // PortFrame travels to the workers through a queued connection, which can store arguments of
    // registered types only.
    qRegisterMetaType<PortFrame>("PortFrame");
    std::copy(std::begin(SpectrumWave::startRed), std::end(SpectrumWave::startRed), bigWaveR);
    std::copy(std::begin(SpectrumWave::startGreen), std::end(SpectrumWave::startGreen), bigWaveG);
    std::copy(std::begin(SpectrumWave::startBlue), std::end(SpectrumWave::startBlue), bigWaveB);

    paraseDevice(IniHelper::readDeviceIni());
    // Sets the connected flags, so it has to run before the loop below tests them.
    getHalvoDezu();

    for (int box = 0; box < BoxCount; ++box) {
        // The profile is read for absent boxes too; just the refresh of LEDs and fans needs a
        // connected one.
        paraseProfile_V2(box, IniHelper::readHalvoTernalProfile(boxArray[box].savedProfile, 0));
        if (!boxArray[box].connected)
            continue;
        for (int port = 0; port < DezuPortCount; ++port) {
            refreshFanLed(box, port);
            refreshFanSpeed(box, port);
        }
    }

    const int selected = SelectBoxIndex;
    if (validBox(selected) && boxArray[selected].connected && boxArray[selected].boxType == BoxTypeDezu) {
        for (int port = 0; port < DezuPortCount; ++port)
            emitResetMainView(selected, port);
    }

    m_computerVolume = new ComputerVolume(this);

    m_companionClient = new SocketClientHelper;
    connect(this, &HalvoDezuCommandHelper::operate, m_companionClient, &SocketClientHelper::testSendCommand);
    connect(m_companionClient, &SocketClientHelper::sendPowerType, this, &HalvoDezuCommandHelper::receiveSocketClient);

    int firstBox = 0;
    // Stops at the first box found. With box 0 absent and box 1 present, the first table entry
    // becomes {1, 0, 0}; with none present firstBox stays 0.
    for (int box = 0; box < BoxCount; ++box) {
        if (boxArray[box].connected || checkControllerStr.at(box) == QLatin1Char('1')) {
            firstBox = box;
            break;
        }
    }
    meteorTable[0] = {firstBox, 0, 0};
    meteorTable[1] = {0, -1, 11};
    meteorTable[2] = {0, -1, 10};
    for (int i = 0; i < 3; ++i)
        qCDebug(lcPlus).nospace() << "boxIndex[" << i << "]:" << meteorTable[i].box << ",  fanIndex:"
                                  << meteorTable[i].port << ",  ledIndex:" << meteorTable[i].led;

    m_effectTimer = new QTimer(this);
    // A QThread object belongs to the thread that created it, so the slots of both timers run
    // there and not in this object's run().
    connect(m_effectTimer, &QTimer::timeout, this, &HalvoDezuCommandHelper::softwareEffect, Qt::DirectConnection);

    // The weather generator runs in the thread of whoever asks it.
    m_weather = new WeatherEffect;
    connect(this, &HalvoDezuCommandHelper::computeWeatherEffect, m_weather, &WeatherEffect::computeWeatherEffect,
            Qt::DirectConnection);
    connect(m_weather, &WeatherEffect::returnWeatherEffect, this, &HalvoDezuCommandHelper::receiveWeatherEffect,
            Qt::DirectConnection);
    // The generator was created without a parent because Qt does not move an object that has one;
    // the destructor deletes it by hand.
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
    for (int box = 0; box < BoxCount; ++box) {
        // The worker was given this box's handle, so it is stopped before the handle is closed.
        stopWorker(box);
        if (boxArray[box].handle) {
            hid_close(boxArray[box].handle);
            boxArray[box].handle = nullptr;
        }
        HalvoDezuHid::close(box);
    }
    wait();
    // The thread must have ended before the generator living in it is deleted, and a QThread must
    // not be deleted while it runs.
    m_weatherThread->quit();
    m_weatherThread->wait();
    delete m_weather;
    delete m_weatherThread;
    delete m_companionClient;
}

bool HalvoDezuCommandHelper::validBox(int box) const
{
    return box >= 0 && box < BoxCount;
}

HalvoDezuThread* HalvoDezuCommandHelper::worker(int box) const
{
    return validBox(box) ? m_workers[box] : nullptr;
}

QThread* HalvoDezuCommandHelper::workerThread(int box) const
{
    return validBox(box) ? m_workerThreads[box] : nullptr;
}

bool HalvoDezuCommandHelper::openBox(int box, const char* trace)
{
    HalvoDezuBox& b = boxArray[box];
    // The product id tells the boxes apart: box 1 is zoraProductBase + 1. No serial number is
    // given, so the first device with these ids is taken. The result replaces the old handle even
    // when opening failed, which leaves b.handle null and not pointing at a closed device.
    hid_device* handle = hid_open(Config::makerVendorId, Config::zoraProductBase + box, nullptr);
    if (b.handle)
        hid_close(b.handle);
    b.handle = handle;
    qCDebug(lcPlus) << trace << box << static_cast<void*>(handle);
    return handle != nullptr;
}

void HalvoDezuCommandHelper::startWorker(int box)
{
    auto* w = new HalvoDezuThread;
    auto* t = new QThread;
    w->moveToThread(t);
    // This plain call comes before t->start(), while no other thread runs the worker's code. The
    // signals connected below are queued, since the worker lives in another thread. One emit
    // reaches the workers of several boxes, which is why ThreadPulseThreadData carries the box
    // number.
    w->setController(boxArray[box].handle, box);
    connect(this, &HalvoDezuCommandHelper::ThreadPulseThreadData, w, &HalvoDezuThread::ThreadPulseThreadData);
    connect(this, &HalvoDezuCommandHelper::ThreadPulseThreadTurnOff, w, &HalvoDezuThread::ThreadPulseThreadTurnOff);
    connect(this, &HalvoDezuCommandHelper::ThreadPulseThreadSendFanSpeed, w,
            &HalvoDezuThread::ThreadPulseThreadSendFanSpeed);
    connect(this, &HalvoDezuCommandHelper::setFanSpeed_Per, w, &HalvoDezuThread::setFanSpeed_Per);
    m_workers[box] = w;
    m_workerThreads[box] = t;
    t->start(QThread::InheritPriority);
}

// Stops the box's worker after the request it is serving; requests still
// queued to it are dropped with it. Its link handle is then free to replace.
void HalvoDezuCommandHelper::stopWorker(int box)
{
    HalvoDezuThread* w = m_workers[box];
    QThread* t = m_workerThreads[box];
    if (!w)
        return;
    disconnect(this, nullptr, w, nullptr);
    t->quit();
    // Blocks the caller until the slot in progress has returned; the worker can be deleted from
    // this thread only after that.
    t->wait();
    delete w;
    delete t;
    m_workers[box] = nullptr;
    m_workerThreads[box] = nullptr;
}

void HalvoDezuCommandHelper::getHalvoDezu()
{
    qCDebug(lcPlus) << "getHalvoDezu";
    hid_init();
    for (int n = 0; n < BoxCount; ++n) {
        HalvoDezuBox& b = boxArray[n];
        // Comes before openBox(), which closes the handle the worker was given.
        stopWorker(n);
        const bool opened = openBox(n, "getHalvoDezu---2---1---");
        HalvoDezuHid::open(n);
        bool present = false;
        if (!opened) {
            qCDebug(lcPlus) << "Not OPEN";
        } else {
            qCDebug(lcPlus) << "進入握手程序";
            // Opening is not enough: a device that fails the handshake is marked '0' and
            // disconnected and gets no worker.
            present = HalvoDezuHid::handshake(b.handle);
            qCDebug(lcPlus) << (present ? "handle---OK" : "handle---FF");
        }
        checkControllerStr.set(n, present ? QLatin1Char('1') : QLatin1Char('0'));
        b.connected = present;
        b.boxType = present ? BoxTypeDezu : BoxTypeNone;
        if (present)
            startWorker(n);
        qCDebug(lcPlus) << "getHalvoDezu---2---2---" << n;
    }
}

// Probes a single box again and, unlike the full scan, reports the outcome through
// sendCanControl(), whether or not the controller answered. A bad index ends without that signal.
void HalvoDezuCommandHelper::getHalvoDezuByOne(int box)
{
    qCDebug(lcPlus) << "getHalvoDezuByOne";
    if (!validBox(box)) {
        qCWarning(lcPlus) << "getHalvoDezuByOne: box index out of range:" << box;
        return;
    }
    hid_init();
    HalvoDezuBox& b = boxArray[box];
    bool ok = false;
    if (!openBox(box, "getHalvoDezuByOne---2---1---")) {
        qCDebug(lcPlus) << "Not OPEN";
        b.connected = false;
    } else if (!HalvoDezuHid::handshake(b.handle)) {
        qCDebug(lcPlus) << "handle---FF";
        b.connected = false;
        b.boxType = BoxTypeNone;
    } else {
        qCDebug(lcPlus) << "handle---OK";
        b.connected = true;
        b.boxType = BoxTypeDezu;
        ok = true;
        // A controller that came back is a new device: its worker and the
        // link's handle from before would write into the void.
        stopWorker(box);
        HalvoDezuHid::open(box);
        startWorker(box);
    }
    checkControllerStr.set(box, ok ? QLatin1Char('1') : QLatin1Char('0'));
    emit sendCanControl(box, ok);
    qCDebug(lcPlus) << "getHalvoDezuByOne---2---2---" << box;
}

QString HalvoDezuCommandHelper::getFirmware(int box)
{
    if (!validBox(box))
        return QStringLiteral("0");
    const HalvoDezuBox& b = boxArray[box];
    qCDebug(lcPlus) << "getFirmware---boxArray[boxNum].boxType:" << b.boxType;
    // The worker is called as a plain object here, so the query runs in the caller's thread and
    // the text is ready on return. Without a usable worker the answer is "0".
    if (b.connected && b.boxType == BoxTypeDezu && m_workers[box]) {
        const QString text = m_workers[box]->getFirmwareVersion(box);
        qCDebug(lcPlus) << "HalvoDezuCommandHelper::getFirmware==" << text;
        return text;
    }
    return QStringLiteral("0");
}

void HalvoDezuCommandHelper::emitResetMainView(int box, int port)
{
    // Neither index is checked here; the caller passes a valid box and port.
    HalvoDezuBox& b = boxArray[box];
    HalvoDezuFan& f = b.rainbowFan[port];
    emit sendResetMainView_V2(box, port, f.lightMode, f.colorMode, f.lightSpeed, f.rColor, f.gColor, f.bColor,
                              f.bright, f.Speed_Num, f.Speed_Per, f.pwm, f.monitor, f.fanType, f.fanName,
                              b.savedProfile, b.selectedProfile, f.isTurnOffLed, f.singleR, f.singleG, f.singleB,
                              f.singleBright);
}

void HalvoDezuCommandHelper::sendPortOutput(int box, int port)
{
    // Sends what the port's out arrays hold now, so the colours must be written to them before the
    // call.
    const HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    emit ThreadPulseThreadData(box, port, PortFrame::fromArrays(f.outR, f.outG, f.outB));
}

void HalvoDezuCommandHelper::appendVykCommand()
{
    // The builder is not cleared here; that is left to the caller.
    vykCommandQueue.append(vykCommandBuilder);
}

void HalvoDezuCommandHelper::receiveSocketClient(int type)
{
    // Keeps the last type the companion client reported; nothing is sent from here.
    powerType = type;
}
