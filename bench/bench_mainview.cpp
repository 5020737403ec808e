// Switching boxes in the main view's box bar: the press, the page-set change
// the main window answers with, and the synchronous repaint of the window,
// with the program's own pictures.

#include "settings/globals.h"
#include "views/mainview.h"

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
