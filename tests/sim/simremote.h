#pragma once
// prismora_sim with simulated Zora controllers on a virtual X server of its
// own, its mobile-application server on a free port, and a client on
// loopback. Used by the end-to-end test and the latency benchmark.

#include "core/base64text.h"

#include "xvfbserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

class SimRemote
{
public:
    ~SimRemote()
    {
        m_client.abort();
        if (m_sim.state() != QProcess::NotRunning) {
            m_sim.terminate();
            if (!m_sim.waitForFinished(5000))
                m_sim.kill();
            m_sim.waitForFinished(2000);
        }
        if (m_xserver.state() != QProcess::NotRunning) {
            m_xserver.terminate();
            m_xserver.waitForFinished(5000);
        }
    }

    // Starts the X server and `sim` with `arguments`, and connects to its
    // server; false with `error` set when any step fails.
    bool start(const QString& sim, const QStringList& arguments)
    {
        const QString display = XvfbServer::start(m_xserver);
        if (display.isEmpty())
            return fail("the X server did not start");
        XvfbServer::makeRuntimeFolder(m_home.path());
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return fail("no free port");
        const quint16 port = probe.serverPort();
        probe.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("QT_FATAL_WARNINGS"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path() + QStringLiteral("/run"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("PRISMORA_MOBILE_PORT"), QString::number(port));
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS"))
                                                           + QStringLiteral(":strict_string_checks=0:detect_leaks=0"));
        m_sim.setProcessEnvironment(env);
        m_sim.setProcessChannelMode(QProcess::ForwardedChannels);
        m_sim.start(sim, arguments + QStringList{QStringLiteral("--report-log"), logPath()});
        if (!m_sim.waitForStarted(10000))
            return fail("prismora_sim did not start");

        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000 && m_sim.state() == QProcess::Running) {
            m_client.connectToHost(QHostAddress::LocalHost, port);
            if (m_client.waitForConnected(1000) && m_client.waitForReadyRead(5000))
                break;
            m_client.abort();
            QTest::qWait(200);   // before the next attempt
        }
        if (m_client.state() != QAbstractSocket::ConnectedState)
            return fail("the mobile-application server did not answer");
        m_greeting = m_client.readAll();
        return true;
    }

    QByteArray greeting() const { return m_greeting; }
    // The program's home; files put here before start() are its settings.
    QString homePath() const { return m_home.path(); }
    QString error() const { return m_error; }
    QString logPath() const { return m_home.path() + QStringLiteral("/reports.txt"); }

    // Sends one request, its last byte flushed to the socket.
    void send(const QString& json)
    {
        m_client.write(toBase64String(json).toLatin1() + '&');
        m_client.flush();
        m_client.waitForBytesWritten(1000);
    }

    // True once the report log holds a line containing `text` after byte
    // offset `from`; `from` moves past what was read.
    bool logHas(const QString& text, qint64& from) const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly) || !f.seek(from))
            return false;
        const QByteArray tail = f.readAll();
        const int end = tail.lastIndexOf('\n');
        if (end < 0)
            return false;
        const bool found = tail.left(end).contains(text.toLatin1());
        from += end + 1;
        return found;
    }

    qint64 logSize() const { return QFile(logPath()).size(); }

    // Polls the report log for `text` (as logHas) until `ms` have passed
    // since `clock` started; true once it is there.
    bool waitForLog(const QString& text, qint64& from, const QElapsedTimer& clock, int ms) const
    {
        while (clock.elapsed() < ms) {
            if (logHas(text, from))
                return true;
            QThread::usleep(200);
        }
        return false;
    }

private:
    bool fail(const char* why)
    {
        m_error = QString::fromLatin1(why);
        return false;
    }

    QProcess m_xserver;
    QProcess m_sim;
    QTemporaryDir m_home;
    QTcpSocket m_client;
    QByteArray m_greeting;
    QString m_error;
};
