#pragma once
// Helpers shared by the tests of the Zora service: expected reports, the
// speed-report signal, the global state a test starts from, and a recorder of
// the peripheral calls.

#include "core/socketclienthelper.h"
#include "devices/vyk/vykbridgetransport.h"
#include "devices/vyk/vyklink.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuhid.h"
#include "devices/zora/halvodezuthread.h"
#include "peripherals/peripherallinks.h"

#include "core/socketclienthelper.h"

#include "reportbytes.h"
#include "simzora.h"
#include "settings/globals.h"
#include "settings/inihelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// An LED frame of port p + 1 with the given colours, at full brightness.
inline QByteArray ledFrame(int p, const int* red, const int* green, const int* blue)
{
    QByteArray r = reportOf({0x00, 0x32, 0x52, p + 1, 0x18});
    for (int k = 0; k < 12; ++k) {
        r[5 + 3 * k] = char(green[k]);
        r[6 + 3 * k] = char(red[k]);
        r[7 + 3 * k] = char(blue[k]);
    }
    return r;
}

inline QByteArray ledFrame(int p, const QList<int>& red, const QList<int>& green, const QList<int>& blue)
{
    return ledFrame(p, red.toVector().constData(), green.toVector().constData(), blue.toVector().constData());
}

inline QByteArray darkFrame(int p)
{
    const int zero[12] = {};
    return ledFrame(p, zero, zero, zero);
}

inline QByteArray dutyReport(int p, int duty)
{
    return reportOf({0x00, 0x32, 0x51, p + 1, 0x01, duty});
}

inline QList<int> listOf(const int* values, int count = 12)
{
    return QList<int>(values, values + count);
}

using FanSpeedSignal = void (HalvoDezuCommandHelper::*)(int, int, int, int, bool, bool, bool);
const FanSpeedSignal fanSpeedSignal =
    qOverload<int, int, int, int, bool, bool, bool>(&HalvoDezuCommandHelper::sendFanSpeed);

// Waits until every worker of the service has served what it was asked,
// the firmware query of its start included.
inline bool settle(const HalvoDezuCommandHelper& s, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&s] {
        for (int box = 0; box < BoxCount; ++box)
            if (HalvoDezuThread* w = s.worker(box); w && !w->idle())
                return false;
        return true;
    }, timeoutMs);
}

// Waits until the detections asked of the service have been applied; they
// run off the calling thread and come back through its event loop.
inline bool detected(const HalvoDezuCommandHelper& s, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&] { return !s.detecting(); }, timeoutMs);
}

// Makes `call` while the worker of every given controller is held inside a
// write (HidDevice::hold): whether it returned with each write still held,
// that is without waiting for a controller. Every present box's worker is
// given a speed query to write. The hold ends here.
template <class Call>
bool returnsWhileHeld(HalvoDezuCommandHelper& s, const std::vector<std::shared_ptr<simusb::SimZora>>& zoras,
                      Call call)
{
    for (const auto& z : zoras)
        z->hold();
    for (int box = 0; box < BoxCount; ++box)
        if (s.worker(box))
            emit s.ThreadPulseThreadSendFanSpeed(box, 0);
    const auto allHeld = [&zoras] {
        return std::all_of(zoras.begin(), zoras.end(), [](const auto& z) { return z->heldWrites() > 0; });
    };
    bool held = QTest::qWaitFor(allHeld, 10000);
    if (!held) {
        qWarning("a held controller's worker never wrote");
    } else {
        call();
        held = allHeld();
        if (!held)
            qWarning("the call waited for a held controller");
    }
    for (const auto& z : zoras)
        held = z->release() && held;
    return held;
}

// Whether every read from the controller at `path` so far waited at most the
// link's reply time-out.
inline bool readsBounded(const std::string& path)
{
    for (const simusb::ReadRecord& r : simusb::readsFrom(path))
        if (r.timeoutMs < 0 || r.timeoutMs > HalvoDezuHid::ReplyTimeoutMs)
            return false;
    return true;
}

// The service's own handle of a controller: the one of its handshake, the
// second report of start-up.
inline int ownHandle(const std::string& path)
{
    return simusb::writesTo(path).at(1).handle;
}

// Keeps the real poll out of a test that drives the poll's slot itself.
inline void stopSpeedPoll(HalvoDezuCommandHelper& s)
{
    for (QTimer* t : s.findChildren<QTimer*>())
        if (t->interval() == HalvoDezuCommandHelper::SpeedPollIntervalMs)
            t->stop();
}

// Companion clients connect to a listener of the test's own that never
// answers, whatever listens on the machine's companion port.
inline quint16 silentCompanionPort()
{
    static QTcpServer* sink = nullptr;          // lives until the process ends
    if (!sink) {
        sink = new QTcpServer;
        sink->listen(QHostAddress::LocalHost);
    }
    return sink->serverPort();
}

// Gives the service its link to the Vyk boxes, as the Vyk family does in the
// program.
inline void addVykBridge(HalvoDezuCommandHelper& s)
{
    s.addTransport(std::make_unique<VykBridgeTransport>(s));
}

// Keeps the Vyk queue's consumer out of a test that reads the queue: the end
// markers of the start-up detection are dropped and nothing is sent.
inline void holdVykQueue(HalvoDezuCommandHelper& s)
{
    QObject::disconnect(s.vykQueueTimer, nullptr, &s, nullptr);
    s.vykCommandQueue.clear();
}

// Points the companion clients made without a port at the silent listener
// above, instead of the companion's real port on this machine.
inline void useUnusedCompanionPort()
{
    SocketClientHelper::setCompanionPort(silentCompanionPort());
}

// The process-wide state every test starts from: no devices, box 0 selected,
// no peripherals, default settings and no profile files; debug lines off.
inline void resetZoraWorld()
{
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    useUnusedCompanionPort();
    for (int n = 0; n < BoxCount; ++n)
        HalvoDezuHid::resetState(n);
    simusb::reset();
    simusb::setBlockingReadLimit(2000);
    SelectBoxIndex = 0;
    checkControllerStr.reset();
    checkHalvoDezuV2.reset();
    MainSettings::resetToDefaults();
    isVendraConnect = isQ5Connect = isTalvinConnect = false;
    isEbonetConnect = isMordalConnect = isMousePadConnect = false;
    zr_handleArray.fill(-1);
    computerVolumeValue = 100;
    powerType = 0;
    SocketClientHelper::setCompanionPort(silentCompanionPort());
    QDir(IniHelper::dataFolder()).removeRecursively();
}

// Records every call to the peripheral links, one text per call: its name and
// its numbers (arrays as their values; brightness times 100).
class PeripheralRecorder : public PeripheralLinks
{
public:
    QStringList calls;

    void vendraSetLightData(const int* red, const int* green, const int* blue, const float* brightness) override
    {
        add("vendraSetLightData", {ints(red, 13), ints(green, 13), ints(blue, 13), percents(brightness, 13)});
    }
    void vendraSendEffectFrame(int lightMode, int colorMode, int lightSpeed) override
    {
        add("vendraSendEffectFrame", {lightMode, colorMode, lightSpeed});
    }
    void vendraSendLedFrame(int mode, const int* red, const int* green, const int* blue,
                            const float* brightness) override
    {
        add("vendraSendLedFrame", {mode, ints(red), ints(green), ints(blue), percents(brightness, 12)});
    }
    void vendraTurnOff() override { add("vendraTurnOff", {}); }
    bool opens = false;                 // what vendraOpen answers
    bool vendraOpen() override
    {
        add("vendraOpen", {});
        return opens;
    }
    void q5SendGradient(const int* red, const int* green, const int* blue) override
    {
        add("q5SendGradient", {ints(red), ints(green), ints(blue)});
    }
    void talvinSetColor(int red, int green, int blue) override { add("talvinSetColor", {red, green, blue}); }
    void syncSendLedBuffer(int device, int byteCount, const int* red, const int* green, const int* blue) override
    {
        add("syncSendLedBuffer", {device, byteCount, ints(red), ints(green), ints(blue)});
    }

private:
    static QString ints(const int* v, int n = 12)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QString::number(v[i]);
        return out.join(QLatin1Char(','));
    }
    static QString percents(const float* v, int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QString::number(int(v[i] * 100));
        return out.join(QLatin1Char(','));
    }
    void add(const char* name, std::initializer_list<QVariant> args)
    {
        QStringList parts{QLatin1String(name)};
        for (const QVariant& a : args)
            parts << a.toString();
        calls << parts.join(QLatin1Char(' '));
    }
};
