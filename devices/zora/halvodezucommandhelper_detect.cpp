// Detection of the Zora controllers: which boxes answer, their handles and
// workers. The graphical thread only hands a pass its boxes and applies its
// result; the opens, the greetings and the wait for a stopped worker's
// request in progress run in the detection pool.

#include "halvodezucommandhelper.h"

#include "halvodezuhid.h"
#include "halvodezuthread.h"

#include "settings/config.h"
#include "settings/globals.h"
#include "settings/hidapilock.h"
#include "settings/logcategories.h"

#include <hidapi.h>

#include <QMutexLocker>

#include <thread>

struct HalvoDezuCommandHelper::DetectionPass {
    // -1 for the pass of every box, else the box of getHalvoDezuByOne.
    int onlyBox = -1;
    bool chosen[BoxCount] = {};
    // Handed over by the graphical thread: the handles to replace and the
    // workers that wrote on them.
    hid_device* oldHandle[BoxCount] = {};
    std::vector<std::pair<HalvoDezuThread*, QThread*>> stopping;
    // The result.
    hid_device* handle[BoxCount] = {};
    bool opened[BoxCount] = {};
    bool answered[BoxCount] = {};
    bool applied = false;

    DetectionPass() = default;
    DetectionPass(const DetectionPass&) = delete;
    DetectionPass& operator=(const DetectionPass&) = delete;
    // A pass whose result is never applied (the service went first) closes
    // what it opened.
    ~DetectionPass()
    {
        releaseStopped();
        if (applied)
            return;
        for (int n = 0; n < BoxCount; ++n) {
            if (oldHandle[n])
                hid_close(oldHandle[n]);
            if (handle[n])
                hid_close(handle[n]);
        }
    }

    // The stopped workers, whose threads have ended.
    void releaseStopped()
    {
        for (auto& [w, t] : stopping) {
            t->wait();
            delete w;
            delete t;
        }
        stopping.clear();
    }
};

namespace {

// Opens the service's own handle of box n and closes the one it replaces.
hid_device* openServiceHandle(int n, hid_device* old, const char* trace)
{
    hid_device* handle = nullptr;
    {
        std::lock_guard<std::mutex> lock(hidApiLock());
        handle = hid_open(Config::makerVendorId, Config::zoraProductBase + n, nullptr);
    }
    if (old)
        hid_close(old);
    qCDebug(lcPlus) << trace << n << static_cast<void*>(handle);
    return handle;
}

} // namespace

bool HalvoDezuCommandHelper::detecting() const
{
    if (m_fullPassBusy || m_fullPassWanted)
        return true;
    for (int n = 0; n < BoxCount; ++n)
        if (m_onePassBusy[n] || m_onePassWanted[n])
            return true;
    return false;
}

void HalvoDezuCommandHelper::getHalvoDezu()
{
    qCDebug(lcPlus) << "getHalvoDezu";
    m_fullPassWanted = true;
    schedulePasses();
}

void HalvoDezuCommandHelper::getHalvoDezuByOne(int box)
{
    qCDebug(lcPlus) << "getHalvoDezuByOne";
    if (!validBox(box)) {
        qCWarning(lcPlus) << "getHalvoDezuByOne: box index out of range:" << box;
        return;
    }
    m_onePassWanted[box] = true;
    schedulePasses();
}

void HalvoDezuCommandHelper::schedulePasses()
{
    bool oneBusy = false;
    for (int n = 0; n < BoxCount; ++n)
        oneBusy = oneBusy || m_onePassBusy[n];
    if (m_fullPassWanted && !m_fullPassBusy && !oneBusy) {
        m_fullPassWanted = false;
        startPass(makePass(-1));
    }
    // A pass of every box asked for goes before the single boxes.
    if (m_fullPassBusy || m_fullPassWanted)
        return;
    for (int n = 0; n < BoxCount; ++n) {
        if (m_onePassWanted[n] && !m_onePassBusy[n]) {
            m_onePassWanted[n] = false;
            startPass(makePass(n));
        }
    }
}

std::shared_ptr<HalvoDezuCommandHelper::DetectionPass> HalvoDezuCommandHelper::makePass(int onlyBox)
{
    auto pass = std::make_shared<DetectionPass>();
    pass->onlyBox = onlyBox;
    for (int n = 0; n < BoxCount; ++n)
        pass->chosen[n] = onlyBox < 0 || n == onlyBox;
    return pass;
}

void HalvoDezuCommandHelper::startPass(const std::shared_ptr<DetectionPass>& pass)
{
    if (pass->onlyBox < 0)
        m_fullPassBusy = true;
    else
        m_onePassBusy[pass->onlyBox] = true;
    // The workers write on the handles about to be replaced: they stop taking
    // requests now, and the pass waits for the one each is serving.
    pass->stopping = releaseWorkers([&pass](int n) { return pass->chosen[n]; });
    for (int n = 0; n < BoxCount; ++n)
        if (pass->chosen[n])
            pass->oldHandle[n] = std::exchange(boxArray[n].handle, nullptr);
    m_detectPool->start([this, pass] {
        runPass(*pass);
        QMetaObject::invokeMethod(this, [this, pass] { finishPass(*pass); }, Qt::QueuedConnection);
    });
}

void HalvoDezuCommandHelper::runPass(DetectionPass& pass)
{
    for (auto& stopped : pass.stopping)
        stopped.second->wait();
    {
        std::lock_guard<std::mutex> lock(hidApiLock());
        hid_init();
    }
    if (pass.onlyBox >= 0) {
        const int n = pass.onlyBox;
        pass.handle[n] = openServiceHandle(n, std::exchange(pass.oldHandle[n], nullptr), "getHalvoDezuByOne---2---1---");
        pass.opened[n] = pass.handle[n] != nullptr;
        pass.answered[n] = pass.opened[n] && HalvoDezuHid::handshake(pass.handle[n]);
        // A controller that came back is a new device: the link's handle
        // from before would write into the void.
        if (pass.answered[n])
            HalvoDezuHid::open(n, false);
        return;
    }
    // Every box side by side: a silent controller costs its bounded waits
    // once, not once per box.
    std::vector<std::thread> openers;
    openers.reserve(BoxCount);
    for (int n = 0; n < BoxCount; ++n) {
        openers.emplace_back([&pass, n] {
            pass.handle[n] = openServiceHandle(n, std::exchange(pass.oldHandle[n], nullptr), "getHalvoDezu---2---1---");
            pass.opened[n] = pass.handle[n] != nullptr;
            // The worker asks for the firmware version once it runs.
            HalvoDezuHid::open(n, false);
            if (!pass.opened[n]) {
                qCDebug(lcPlus) << "Not OPEN";
                return;
            }
            qCDebug(lcPlus) << "進入握手程序";
            pass.answered[n] = HalvoDezuHid::handshake(pass.handle[n]);
            qCDebug(lcPlus) << (pass.answered[n] ? "handle---OK" : "handle---FF");
        });
    }
    for (std::thread& t : openers)
        t.join();
}

void HalvoDezuCommandHelper::applyPass(DetectionPass& pass)
{
    pass.releaseStopped();
    pass.applied = true;
    for (int n = 0; n < BoxCount; ++n) {
        if (!pass.chosen[n])
            continue;
        HalvoDezuBox& b = boxArray[n];
        if (b.handle)
            hid_close(b.handle);
        b.handle = std::exchange(pass.handle[n], nullptr);
        const bool present = pass.opened[n] && pass.answered[n];
        if (pass.onlyBox < 0) {
            checkControllerStr.set(n, present ? QLatin1Char('1') : QLatin1Char('0'));
            b.connected = present;
            b.boxType = present ? BoxTypeDezu : BoxTypeNone;
            if (present)
                startWorker(n);
            qCDebug(lcPlus) << "getHalvoDezu---2---2---" << n;
            continue;
        }
        // One box: a controller that does not open keeps its type.
        if (!pass.opened[n]) {
            qCDebug(lcPlus) << "Not OPEN";
        } else {
            qCDebug(lcPlus) << (present ? "handle---OK" : "handle---FF");
            b.boxType = present ? BoxTypeDezu : BoxTypeNone;
        }
        b.connected = present;
        if (present)
            startWorker(n);
        checkControllerStr.set(n, present ? QLatin1Char('1') : QLatin1Char('0'));
        emit sendCanControl(n, present);
        qCDebug(lcPlus) << "getHalvoDezuByOne---2---2---" << n;
    }
}

void HalvoDezuCommandHelper::finishPass(DetectionPass& pass)
{
    if (pass.onlyBox < 0)
        m_fullPassBusy = false;
    else
        m_onePassBusy[pass.onlyBox] = false;
    applyPass(pass);
    schedulePasses();
    if (!detecting())
        emit sendDetectionFinished();
}

void HalvoDezuCommandHelper::startWorker(int box)
{
    auto* w = new HalvoDezuThread;
    auto* t = new QThread;
    w->moveToThread(t);
    w->setController(boxArray[box].handle, box);
    t->start(QThread::InheritPriority);
    w->post(ZoraRequest{ZoraRequest::Firmware});
    QMutexLocker lock(&m_workerLock);
    m_workers[box] = w;
    m_workerThreads[box] = t;
}

std::vector<std::pair<HalvoDezuThread*, QThread*>>
HalvoDezuCommandHelper::releaseWorkers(const std::function<bool(int)>& chosen)
{
    std::vector<std::pair<HalvoDezuThread*, QThread*>> stopping;
    {
        QMutexLocker lock(&m_workerLock);
        for (int box = 0; box < BoxCount; ++box) {
            if (!m_workers[box] || !chosen(box))
                continue;
            stopping.emplace_back(m_workers[box], m_workerThreads[box]);
            m_workers[box] = nullptr;
            m_workerThreads[box] = nullptr;
        }
    }
    for (auto& [w, t] : stopping) {
        w->stop();
        // Behind the worker's own queued work: exit frames asked for are
        // written before its thread ends.
        QMetaObject::invokeMethod(w, [t = t] { t->quit(); }, Qt::QueuedConnection);
    }
    return stopping;
}

// Stops the chosen boxes' workers: their queues are dropped at once and each
// finishes only the request it is serving; the workers end side by side.
void HalvoDezuCommandHelper::stopWorkers(const std::function<bool(int)>& chosen)
{
    for (auto& [w, t] : releaseWorkers(chosen)) {
        t->wait();
        delete w;
        delete t;
    }
}
