// Start of the program up to the main view on screen, with no controller and
// with sixteen simulated Zora controllers, and the resident memory after it.

#include "app/qvhalvorainbow.h"
#include "devices/zora/halvodezuhid.h"
#include "settings/globals.h"
#include "ui/mainview/mainview.h"

#include "memorysecretstore.h"
#include "simzora.h"
#include "remote/stringcipher.h"
#include "remote/voiceassistantsettings.h"
#include "settings/inihelper.h"

#include "qtbenchmarkmain.h"
#include "residentmemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

double residentMegabytes()
{
    return double(residentKiB()) / 1024.0;
}

void resetWorld(int controllers)
{
    for (int n = 0; n < BoxCount; ++n)
        HalvoDezuHid::resetState(n);
    simusb::reset();
    simusb::setBlockingReadLimit(2000);
    for (PresenceMap* m : {&checkControllerStr, &checkHalvo, &checkHalvoDezuV2, &checkHalvoX})
        m->reset();
    for (int box = 0; box < controllers; ++box)
        simusb::addZora(box);
}

// Times each start up to the main view, after `prepare` (untimed); `rss`
// takes the resident memory with the window up.
void timeStarts(benchmark::State& state, const std::function<void()>& prepare, double* rss = nullptr)
{
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        auto window = std::make_unique<QvHalvoRainbow>();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(mainView->isVisible());
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);

        state.PauseTiming();
        if (rss)
            *rss = residentMegabytes();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_StartToMainView(benchmark::State& state)
{
    const int controllers = int(state.range(0));
    double rss = 0;
    timeStarts(state, [controllers] { resetWorld(controllers); }, &rss);
    state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_StartToMainView)->Arg(0)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with a stored voice-assistant account whose login host takes the
// connection and never answers (a black hole): the automatic login must not
// delay the main view.
void BM_StartWithUnreachableLogin(benchmark::State& state)
{
    QTcpServer blackHole;
    blackHole.listen(QHostAddress::LocalHost, 0);
    blackHole.pauseAccepting();
    VoiceAssistantSettings voice;
    voice.loginHost = QStringLiteral("127.0.0.1:%1").arg(blackHole.serverPort());
    voice.write();
    static MemorySecretStore secrets;
    SecretStore::setShared(&secrets);
    timeStarts(state, [] {
        resetWorld(0);
        QSettings config(IniHelper::dataFolder() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("Setting/account"), QStringLiteral("anna"));
        config.setValue(QStringLiteral("Setting/password"), stringCipher().encryptText(QStringLiteral("pw")));
    });
    VoiceAssistantSettings().write();
    SecretStore::setShared(nullptr);
}
BENCHMARK(BM_StartWithUnreachableLogin)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

PRISMORA_QT_BENCHMARK_MAIN()
