#pragma once
// A virtual X server for tests that start the real program: it picks a free
// display itself and writes its number once it listens, so tests running
// side by side never share one. It never resets: by default an X server
// starts afresh each time its last client leaves, and refuses or drops a
// client that comes meanwhile, as a program started just after an X tool
// ended would. A home folder for the program, with the private runtime
// folder a desktop session gives.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace XvfbServer {

// Starts `server`; the display (":N") once it listens, or an empty text.
inline QString start(QProcess& server)
{
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1280x800x24"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                          QStringLiteral("-noreset")});
    if (!server.waitForStarted(5000))
        return QString();
    if (!QTest::qWaitFor([&server] { return server.canReadLine(); }, 30000))
        return QString();
    const int n = server.readLine().trimmed().toInt();
    return n >= 0 ? QStringLiteral(":%1").arg(n) : QString();
}

// Makes `home`/run, readable by its owner only.
inline void makeRuntimeFolder(const QString& home)
{
    QDir().mkpath(home + QStringLiteral("/run"));
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace XvfbServer
