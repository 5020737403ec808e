#pragma once
// One run of prismora_sim on a virtual X server of its own, for end-to-end
// tests: the widget map of the running program, real X clicks (xdotool),
// screenshots (ImageMagick's import) and the report log.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include "xvfbserver.h"

#include <csignal>

class SimSession
{
public:
    struct Entry {
        QRect rect;
        bool visible = false;
        QString text;
    };

    // The sim's home folder; its XDG_CONFIG_HOME is .config in it.
    QString home() const { return m_home.path(); }
    QString logPath() const { return m_home.path() + QStringLiteral("/reports.txt"); }
    QString mapPath() const { return m_home.path() + QStringLiteral("/map.txt"); }
    QString programFolder() const { return QFileInfo(QStringLiteral(PRISMORA_SIM_BINARY)).absolutePath(); }

    // Starts the X server; false (with the reason in `error`) when it cannot.
    bool startX(QString* error)
    {
        XvfbServer::makeRuntimeFolder(m_home.path());
        m_display = XvfbServer::start(m_xserver);
        if (m_display.isEmpty()) {
            *error = QStringLiteral("Xvfb is needed for this test");
            return false;
        }
        return true;
    }

    // Starts prismora_sim with these options, its report log and widget map.
    bool startSim(const QStringList& options)
    {
        m_sim.setProcessEnvironment(environment());
        m_sim.setProcessChannelMode(QProcess::ForwardedChannels);
        // Started from its own folder, as a user starts it: from another
        // folder the program takes itself for the autostart and stays hidden.
        m_sim.setWorkingDirectory(programFolder());
        m_sim.start(QStringLiteral(PRISMORA_SIM_BINARY),
                    options + QStringList{QStringLiteral("--report-log"), logPath(), QStringLiteral("--widget-map"),
                                          mapPath()});
        return m_sim.waitForStarted(5000);
    }

    void stop()
    {
        if (m_sim.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_sim.processId()), SIGTERM);
            m_sim.waitForFinished(30000);
        }
        m_xserver.terminate();
        m_xserver.waitForFinished(5000);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("QT_FATAL_WARNINGS"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path() + QStringLiteral("/run"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("prismora.*.debug=false"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS"))
                                                           + QStringLiteral(":strict_string_checks=0:detect_leaks=0"));
        return env;
    }

    // The widget map entry of `name` on port (or fan) `port`.
    Entry entry(int port, const QString& name) const
    {
        QFile f(mapPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QStringList p = line.split(QLatin1Char(' '));
            if (p.size() >= 7 && p.at(0).toInt() == port && p.at(1) == name)
                return {QRect(p.at(2).toInt(), p.at(3).toInt(), p.at(4).toInt(), p.at(5).toInt()),
                        p.at(6) == QLatin1String("1"), p.mid(7).join(QLatin1Char(' '))};
        }
        return {};
    }

    // A real left click at a screen point; false when xdotool failed.
    bool click(const QPoint& at) const
    {
        return run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                               QString::number(at.y()), QStringLiteral("click"),
                                               QStringLiteral("1")});
    }

    // A picture of the whole screen, for a person to look at.
    bool screenshot(const QString& path) const
    {
        return run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    }

    // The lines of the report log that contain every one of `parts`.
    QStringList reports(const QStringList& parts) const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QString& line : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'))) {
            bool all = !line.isEmpty();
            for (const QString& part : parts)
                all = all && line.contains(part);
            if (all)
                out << line;
        }
        return out;
    }

private:
    bool run(const QString& program, const QStringList& arguments) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, arguments);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QProcess m_xserver;
    QProcess m_sim;
    QString m_display;
    QTemporaryDir m_home;
};
