/*
 * Defines the whole main of a widget benchmark as one macro, whose steps depend on their order.
 * The platform is put in the environment before QApplication, which reads it while being
 * constructed. The settings path is set before the benchmarks run, because QSettings objects that
 * already exist keep their old location.
 */
#pragma once
// The main function of a benchmark that builds widgets: an offscreen
// application unless a platform is chosen, quiet logging, and a settings
// folder of its own.

#include <QApplication>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// An empty QT_QPA_PLATFORM counts as unset, while a chosen one is kept. The temporary folder lives
// until main returns, so settings last for the whole run and then vanish.
#define PRISMORA_QT_BENCHMARK_MAIN()                                                                        \
    int main(int argc, char** argv)                                                                         \
    {                                                                                                       \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                 \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                        \
        QApplication app(argc, argv);                                                                       \
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));  \
        QTemporaryDir home;                                                                                 \
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());                        \
        benchmark::Initialize(&argc, argv);                                                                 \
        benchmark::RunSpecifiedBenchmarks();                                                                \
        return 0;                                                                                           \
    }
