// The program entry: one running copy per user, then the whole system built
// by the main window, then the event loop until the tray's Exit or a
// termination signal.

#include "infooptions.h"
#include "logoptions.h"
#include "qvhalvorainbow.h"
#include "platform/displaycheck.h"
#include "platform/singleinstance.h"
#include "platform/terminationsignals.h"

#include "settings/config.h"
#include "settings/settingsfiles.h"

#include <QApplication>

#include <cstdio>

namespace {

// The usage on standard error for an argument the program does not know.
int refuseUnknown(const QString& unknown)
{
    std::fprintf(stderr, "prismora: unknown option '%s'\n%s", qPrintable(unknown), qPrintable(InfoOptions::helpText()));
    return InfoOptions::UsageExitCode;
}

} // namespace

int main(int argc, char* argv[])
{
    const QString info = InfoOptions::text(argc, argv);
    if (!info.isEmpty()) {
        std::fputs(qPrintable(info), stdout);
        return 0;
    }
    // What cannot be one of Qt's options ends the program before it reaches
    // for a display, which may be slow to answer or refuse it.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString unknownBeforeQt = InfoOptions::unknownArgument(arguments, false);
    if (!unknownBeforeQt.isEmpty())
        return refuseUnknown(unknownBeforeQt);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // The views draw without OpenGL; loading a GL driver for nothing would
    // cost tens of megabytes.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");

    const QString noDisplay = DisplayCheck::missingDisplay();
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return DisplayCheck::NoDisplayExitCode;
    }
    DisplayCheck::beginGuard();
    QApplication app(argc, argv);
    DisplayCheck::endGuard();
    // Qt has taken its own options (-platform, -style, ...) out of the
    // arguments; a single-dash word it left ends the program here, before
    // any window or file.
    const QString unknown = InfoOptions::unknownArgument(app.arguments(), true);
    if (!unknown.isEmpty())
        return refuseUnknown(unknown);
    LogOptions::apply(app.arguments());
    // Closing the main view only hides it; the program lives in the tray.
    app.setQuitOnLastWindowClosed(false);

    const QString name = QString::fromLatin1(Config::instanceName);
    SingleInstance instance(name);
    if (!instance.acquire()) {
        instance.sendMessage(SingleInstance::WakeUpMessage, 1, 1);
        return 0;
    }
    SettingsFiles::removeStaleLocks();
    SettingsFiles::restrictDataFolder();

    TerminationSignals termination;
    QvHalvoRainbow window;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     &QvHalvoRainbow::closeApplication);
    QObject::connect(&instance, &SingleInstance::messageReceived, &window, &QvHalvoRainbow::receiveOtherProcessMessage);
    // The controller window carries the title but is never mapped: X11 has
    // no place for a window of no size.
    window.setWindowTitle(name);
    return app.exec();
}
