// Switching boxes in the main view's box bar: the press, the page-set change
// the main window answers with, and the synchronous repaint of the window,
// with the program's own pictures. And the Zora port refresh the main window
// runs after every Zora request: the page takes the controller's state and
// the window paints what changed.

#include "settings/globals.h"
#include "ui/mainview/mainview.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Box 0 a first-generation box, box 1 a Zora box, box 2 a Ternal box.
constexpr int boxTypes[] = {BoxTypeHalvo, BoxTypeDezu, BoxTypeTernal};

void BM_BoxSwitch(benchmark::State& state)
{
    MainView view;
    QObject::connect(&view, &MainView::sendData, &view, [&view](const QStringList& list) {
        if (list.value(0) == QLatin1String("changeControllerBox"))
            view.setBoxType(boxTypes[list.value(1).toInt()]);
    });
    view.show();
    QCoreApplication::processEvents();
    int next = 0;
    for (auto _ : state) {
        view.boxButton[next]->click();
        view.repaint();
        next = (next + 1) % 3;
    }
}
BENCHMARK(BM_BoxSwitch)->Iterations(100)->Unit(benchmark::kMillisecond);

// One port's state as the Zora service hands it to the main view.
struct PortState {
    int r[13], g[13], b[13];
    float bright[13];
    int lightMode = 3;
    int colorMode = 0;
    int lightSpeed = 2;
};

void refreshPort(MainView& view, PortState& s, int port)
{
    view.receiveResetView_V2(0, port, s.lightMode, s.colorMode, s.lightSpeed, s.r, s.g, s.b, s.bright, 6, 3, true,
                             true, 0, QStringLiteral("Fan"), 1, 1, false, 255, 0, 0, 1.0f);
}

// Arg 0: the same state again (a request that changed another port);
// arg 1: one LED's colour changes (a colour pick);
// arg 2: the light mode, colour mode and all LED colours change every time.
void BM_ZoraPageRefresh(benchmark::State& state)
{
    MainView view;
    view.setBoxType(BoxTypeDezu);
    view.show();
    PortState s;
    for (int i = 0; i < 13; ++i) {
        s.r[i] = 20 * i;
        s.g[i] = 255 - 20 * i;
        s.b[i] = 100;
        s.bright[i] = 1.0f;
    }
    for (int port = 0; port < DezuPortCount; ++port)
        refreshPort(view, s, port);
    QCoreApplication::processEvents();
    const int change = int(state.range(0));
    int step = 0;
    for (auto _ : state) {
        if (change == 1)
            s.g[5] = (s.g[5] + 7) % 256;
        if (change == 2) {
            ++step;
            s.lightMode = step % 2 ? 4 : 6;
            s.colorMode = step % 3 == 0 ? 1 : 0;
            for (int i = 0; i < 12; ++i)
                s.r[i] = (s.r[i] + 7) % 256;
        }
        refreshPort(view, s, 0);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ZoraPageRefresh)->Arg(0)->Arg(1)->Arg(2)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    appDirPrefix = QStringLiteral(PROGRAM_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
