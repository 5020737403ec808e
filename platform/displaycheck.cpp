#include "displaycheck.h"

#include <QByteArray>
#include <QList>
#include <QPair>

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

QString noDisplayLine()
{
    return QStringLiteral("prismora: no display could be opened (DISPLAY=\"%1\"); start it inside a graphical session.")
        .arg(envText("DISPLAY"));
}

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplayLine()));
        std::fflush(stderr);
        ::_exit(NoDisplayExitCode);
    }
    heldMessages.append({type, {QString::fromLatin1(context.category ? context.category : "default"), text}});
}

} // namespace

QString missingDisplay()
{
    const QString platform = envText("QT_QPA_PLATFORM");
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
    qInstallMessageHandler(previousHandler);
    for (const auto& m : heldMessages) {
        const QByteArray category = m.second.first.toLatin1();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(m.first, context, m.second.second);
    }
    heldMessages.clear();
}

} // namespace DisplayCheck
