// The mobile application's requests: the dispatcher alone, the dispatcher
// with the real Zora service behind the main window, and the time from a
// request's last byte on loopback to the LED report at the simulated
// controller.

#include "app/qvhalvorainbow.h"
#include "core/base64text.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuhid.h"
#include "remote/mobileserversettings.h"
#include "remote/remotedispatcher.h"
#include "remote/remoteservices.h"
#include "remote/sockethelper.h"
#include "settings/globals.h"

#include "residentmemory.h"
#include "simzora.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSettings>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Light mode for the five ports of box 0.
const char* lightRequest = R"({"command":0,"Data":{"BoxNum":"1","FanNum":"11111","LightMode":6,"ColorMode":0,"Speed":1}})";

QVariantMap requestMap(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap();
}

class CountingServices : public RemoteServices
{
public:
    long calls = 0;
    bool zoraPresent(int box) const override { return box == 0; }
    bool halvoPresent(int) const override { return false; }
    int selectedBox() const override { return 0; }
    int selectedProfile() const override { return 1; }
    int zoraFanType(int, int) const override { return 0; }
    Brightness portBrightness(int, int) const override { return Brightness{}; }
    HalvoPort halvoPort(int, int) const override { return HalvoPort{}; }
    int halvoSavedProfile(int) const override { return 1; }
    int activeBox() const override { return 0; }
    ZoraPort zoraPort(int, int) const override { return ZoraPort{}; }
    int zoraSavedProfile(int) const override { return 1; }
    int zoraCurrentProfile(int) const override { return 1; }
    void changeLight(int, int, int, int, int, bool) override { ++calls; }
    void appColour(int, int, int, int, float, int, const QString&) override { ++calls; }
    void zoraBrightness(int, int, const QStringList&) override { ++calls; }
    void turnLed(int, int, int) override { ++calls; }
    void zoraMobileVolume(int) override { ++calls; }
    void zoraViewRequest() override { ++calls; }
    void setLedChecked(int, int, bool) override { ++calls; }
    void rgbData(int, const QStringList&, const QStringList&, const QStringList&, const QStringList&, int,
                 const QString&) override { ++calls; }
    void saveProfile(int, int) override { ++calls; }
    void selectProfile(int, int) override { ++calls; }
    void setProfileLabel(int) override { ++calls; }
    void speechMode(int, int, int, bool, int) override { ++calls; }
    void speechColor(int, int, int, float, const QString&, int) override { ++calls; }
    void speechFanSpeed(int) override { ++calls; }
    QStringList readVoiceScript(const QString&, int&) override { return {}; }
    void playVoiceScript(const QStringList&, int) override { ++calls; }
    void zoraDemo(int) override { ++calls; }
    void ternalDemo(int) override { ++calls; }
    void startEffectTimer() override { ++calls; }
    void halvoChangeLight(int, int, int, bool) override { ++calls; }
    void halvoColour(int, int, int, int, float, int) override { ++calls; }
    void halvoViewRequest() override { ++calls; }
    void halvoSave(int, int) override { ++calls; }
    void halvoFanSpeed(int, int, int) override { ++calls; }
    void halvoMobileVolume(int) override { ++calls; }
    void halvoSelectProfile(int, int) override { ++calls; }
};

void resetWorld()
{
    for (int n = 0; n < BoxCount; ++n)
        HalvoDezuHid::resetState(n);
    simusb::reset();
    simusb::setBlockingReadLimit(2000);
    for (PresenceMap* m : {&checkControllerStr, &checkHalvo, &checkHalvoDezuV2, &checkHalvoX})
        m->reset();
    SelectBoxIndex = 0;
    activeBoxIndex = 0;
    simusb::addZora(0);
}

// The dispatcher's own work per Zora light request.
void BM_DispatchZoraLight(benchmark::State& state)
{
    CountingServices services;
    const QVariantMap request = requestMap(QString::fromLatin1(lightRequest));
    for (auto _ : state)
        benchmark::DoNotOptimize(RemoteDispatcher(services).dispatch(request));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchZoraLight);

// One Zora light request as the main window handles it: dispatcher, Zora
// service, frames handed to the controller's worker. The event loop runs
// between requests, as it does between reads.
void BM_ZoraLightThroughService(benchmark::State& state)
{
    resetWorld();
    auto window = std::make_unique<QvHalvoRainbow>();
    QCoreApplication::processEvents();
    const QVariantMap request = requestMap(QString::fromLatin1(lightRequest));
    for (auto _ : state) {
        window->socketHelperReceiveData(request);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
    window.reset();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_ZoraLightThroughService)->Unit(benchmark::kMicrosecond);

// From the last byte of a colour request written on loopback to the LED
// report of that colour at the simulated controller.
void BM_RequestToControllerReport(benchmark::State& state)
{
    resetWorld();
    auto window = std::make_unique<QvHalvoRainbow>();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, socketHelper->serverPort());
    client.waitForConnected(5000);
    const auto send = [&](const QString& json) {
        client.write(toBase64String(json).toLatin1() + '&');
        client.flush();
    };
    send(R"({"command":5,"Data":{"BoxNum":"1","FanNum":"1","Status":0}})");
    send(R"({"command":0,"Data":{"BoxNum":"1","FanNum":"1","LightMode":6,"ColorMode":0}})");
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents();

    int red = 0;
    for (auto _ : state) {
        red = (red + 1) % 256;
        simusb::clearWrites();
        QElapsedTimer clock;
        clock.start();
        send(QStringLiteral(R"({"command":1,"Data":{"BoxNum":"1","FanNum":"1","RColor":%1,"LED1":"111111111111"}})")
                 .arg(red));
        bool seen = false;
        while (!seen && clock.elapsed() < 2000) {
            QCoreApplication::processEvents();
            for (const auto& w : simusb::writesTo(simusb::SimZora::pathFor(0)))
                if (w.data.size() > 6 && w.data[1] == 0x32 && w.data[2] == 0x52 && w.data[3] == 1 && w.data[4] == 0x18
                    && w.data[6] == red)
                    seen = true;
        }
        if (!seen)
            state.SkipWithError("no report within 2 s");
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    window.reset();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_RequestToControllerReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

constexpr int FloodLastMode = 7;

// The graphical thread's worst lateness, seen by a 5 ms timer, from
// construction on.
class LatenessProbe
{
public:
    LatenessProbe()
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(5);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            m_worst = std::max(m_worst, m_sinceTick.nsecsElapsed() - 5'000'000);
            m_sinceTick.restart();
        });
        m_sinceTick.start();
        m_tick.start();
    }
    double worstMs() const { return double(m_worst) / 1e6; }

private:
    QTimer m_tick;
    QElapsedTimer m_sinceTick;
    qint64 m_worst = 0;
};

// N mixed Zora requests for box 0 (light modes, colours, brightness, LEDs,
// default lighting), the last one light mode FloodLastMode.
QByteArray floodOf(int count)
{
    const QStringList forms{
        R"({"command":0,"Data":{"BoxNum":"1","FanNum":"11111","LightMode":%1,"ColorMode":0,"Speed":1}})",
        R"({"command":1,"Data":{"BoxNum":"1","FanNum":"11111","RColor":%1,"GColor":9,"BColor":3,"LED1":"111111111111"}})",
        R"({"command":4,"Data":{"BoxNum":"1","FanNum":"11111","Bright":%1,"ColorMode":0}})",
        R"({"command":11,"Data":{"BoxNum":"1","FanNum":"11111","LED1":"111111111111","Status":%1}})",
        R"({"command":8,"Data":{"BoxNum":"1","FanNum":"11111","LightMode":%1}})",
    };
    QByteArray flood;
    for (int i = 0; i < count - 1; ++i) {
        const int form = i % forms.size();
        const int value = form == 2 ? i % 11 : form == 3 ? i % 2 : form == 1 ? i % 256 : i % 20;
        flood += toBase64String(forms.at(form).arg(value)).toLatin1() + '&';
    }
    return flood + toBase64String(forms.at(0).arg(FloodLastMode)).toLatin1() + '&';
}

// Writes the flood to `server` from one client and measures the graphical
// thread's worst lateness with a 5 ms timer, over the whole flood or its
// first 30 s. Returns the requests handled.
int measureFlood(benchmark::State& state, SocketHelper* server)
{
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server->serverPort());
    client.waitForConnected(5000);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents();
    const int count = int(state.range(0));
    const QByteArray flood = floodOf(count);
    int handled = 0;
    const auto counting = QObject::connect(server, &SocketHelper::socketHelperSendData,
                                           [&handled](const QVariantMap&) { ++handled; });
    LatenessProbe probe;
    QElapsedTimer clock;
    clock.start();
    client.write(flood);
    while (handled < count && clock.elapsed() < 30'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QObject::disconnect(counting);
    state.counters["handled"] = handled;
    state.counters["worst_lateness_ms"] = probe.worstMs();
    state.counters["requests_per_s"] = handled / (clock.nsecsElapsed() / 1e9);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    return handled;
}

// The flood through the server and the dispatcher alone (services that
// only count): what the server's slicing leaves of the lateness.
void BM_FloodLatenessServer(benchmark::State& state)
{
    CountingServices services;
    SocketHelper server(MobileServerSettings{});
    QObject::connect(&server, &SocketHelper::socketHelperSendData,
                     [&services](const QVariantMap& r) { RemoteDispatcher(services).dispatch(r); });
    for (auto _ : state)
        if (measureFlood(state, &server) != state.range(0))
            state.SkipWithError("not every request was handled");
}
BENCHMARK(BM_FloodLatenessServer)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The flood through the main window, the Zora service and its page; when
// all are handled, the last request's light mode is the one the service
// holds.
void BM_FloodLateness(benchmark::State& state)
{
    resetWorld();
    auto window = std::make_unique<QvHalvoRainbow>();
    for (auto _ : state) {
        const int handled = measureFlood(state, socketHelper);
        if (handled == state.range(0) && window->dezuHelper->boxArray[0].rainbowFan[0].lightMode != FloodLastMode)
            state.SkipWithError("the last request's light mode is not the one held");
    }
    window.reset();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_FloodLateness)->Arg(400)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// 20,000 voice-assistant messages as fast as the MQTT link reads them (30
// per event-loop turn, about 30,000 a second): the window's worst lateness
// until all are carried out.
void BM_VoiceFloodLateness(benchmark::State& state)
{
    resetWorld();
    auto window = std::make_unique<QvHalvoRainbow>();
    QCoreApplication::processEvents();
    const QStringList messages{R"({"comm":"blink","color":"red"})", R"({"color":"rainbow"})",
                               R"({"comm":"snow","color":"blue"})"};
    constexpr int count = 20000;
    for (auto _ : state) {
        int sent = 0;
        QTimer feed;
        feed.setInterval(0);
        QObject::connect(&feed, &QTimer::timeout, [&] {
            for (int k = 0; k < 30 && sent < count; ++k, ++sent)
                window->mqttAnalysis(messages.at(sent % messages.size()));
        });
        LatenessProbe probe;
        QElapsedTimer clock;
        clock.start();
        feed.start();
        while (sent < count && clock.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        feed.stop();
        const qint64 fed = clock.elapsed();
        while (clock.elapsed() < fed + 200)   // the last batch
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.counters["worst_lateness_ms"] = probe.worstMs();
        state.counters["feed_ms"] = double(fed);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    window.reset();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_VoiceFloodLateness)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A client that writes 21 MB of box-information requests (command 9, each
// answered) and never reads: the program's growth until the server cuts it
// off.
void BM_NeverReadingClient(benchmark::State& state)
{
    resetWorld();
    auto window = std::make_unique<QvHalvoRainbow>();
    QCoreApplication::processEvents();
    const QByteArray request = toBase64String(R"({"command":9,"Data":{"BoxNum":"1"}})").toLatin1() + '&';
    for (auto _ : state) {
        QTcpSocket client;
        client.setReadBufferSize(1);   // takes the greeting's first byte, then nothing
        client.connectToHost(QHostAddress::LocalHost, socketHelper->serverPort());
        client.waitForConnected(5000);
        const long before = residentKiB();
        long peak = before;
        const QByteArray block = request.repeated(1000);
        qint64 written = 0;
        QElapsedTimer clock;
        clock.start();
        while (client.state() == QAbstractSocket::ConnectedState && written < 21 * 1024 * 1024
               && clock.elapsed() < 120'000) {
            if (client.bytesToWrite() < 256 * 1024) {
                client.write(block);
                written += block.size();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            peak = std::max(peak, residentKiB());
        }
        state.counters["rss_growth_MiB"] = (peak - before) / 1024.0;
        state.counters["sent_MiB"] = written / 1048576.0;
        state.counters["cut_off"] = client.state() != QAbstractSocket::ConnectedState;
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    window.reset();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_NeverReadingClient)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false\n"
                                                    "prismora.*.warning=false"));
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    SocketHelper::setListenPort(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
