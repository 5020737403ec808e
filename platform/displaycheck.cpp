/*
 * Turns a missing graphical session into one printed line. missingDisplay() judges by environment
 * variables alone; the guard covers the case where they are set but the platform layer still
 * fails, by replacing Qt's message handler until endGuard(). The old handler and the held messages
 * are single globals, so guards must not be nested and each beginGuard() needs its endGuard().
 */
#include "displaycheck.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace DisplayCheck {

namespace {

QtMessageHandler previousHandler = nullptr;
QList<QPair<QtMsgType, QPair<QString, QString>>> heldMessages;

QString envText(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// `reason`, when given, is what the platform layer said.
QString noDisplayLine(const QString& reason = QString())
{
    const QString display = QStringLiteral("DISPLAY=\"%1\"").arg(envText("DISPLAY"));
    return QStringLiteral("prismora: no display could be opened (%1); start it inside a graphical session.")
        .arg(reason.isEmpty() ? display : display + QStringLiteral("; ") + reason);
}

// The warnings the platform layer gave before it failed (such as "could not
// connect to display :1"), else the first line of its fatal message.
QString platformReason(const QString& fatalText)
{
    QStringList warnings;
    for (const auto& m : heldMessages)
        if (m.first != QtDebugMsg && m.first != QtInfoMsg)
            warnings << m.second.second.simplified();
    return warnings.isEmpty() ? fatalText.section(QLatin1Char('\n'), 0, 0).simplified()
                              : warnings.join(QStringLiteral("; "));
}

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt aborts the process once the handler returns from a fatal message, so it has to end here
    // to give its own exit code.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplayLine(platformReason(text))));
        std::fflush(stderr);
        ::_exit(NoDisplayExitCode);
    }
    heldMessages.append({type, {QString::fromLatin1(context.category ? context.category : "default"), text}});
}

} // namespace

QString missingDisplay()
{
    const QString platform = envText("QT_QPA_PLATFORM");
    // An unset platform is treated like xcb. Names such as offscreen match neither check and pass.
    const bool wantsX = platform.isEmpty() || platform.startsWith(QLatin1String("xcb"));
    if (wantsX && envText("DISPLAY").isEmpty())
        return noDisplayLine();
    if (platform.startsWith(QLatin1String("wayland")) && envText("WAYLAND_DISPLAY").isEmpty())
        return QStringLiteral("prismora: no Wayland display could be opened; start it inside a graphical session.");
    return {};
}

void beginGuard()
{
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(guardHandler);
}

void endGuard()
{
    // The old handler goes back first: otherwise the messages passed on below would land in
    // guardHandler() and grow the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const auto& m : heldMessages) {
        // The context stores only a pointer, so these bytes must live until the message is out.
        const QByteArray category = m.second.first.toLatin1();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(m.first, context, m.second.second);
    }
    heldMessages.clear();
}

} // namespace DisplayCheck
