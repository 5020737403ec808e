// The mobile application's requests: the dispatcher alone, the dispatcher
// with the real Zora service behind the main window, and the time from a
// request's last byte on loopback to the LED report at the simulated
// controller.

#include "app/base64text.h"
#include "app/qvhalvorainbow.h"
#include "app/remotedispatcher.h"
#include "app/remoteservices.h"
#include "app/sockethelper.h"
#include "plus/halvodezuhid.h"
#include "settings/globals.h"

#include "simzora.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSettings>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
