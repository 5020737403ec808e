#pragma once
// A real mosquitto broker for tests, on 127.0.0.1 and a free port, with its
// log kept so a test can see clients come, subscribe and leave.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <mosquitto.h>

class MosquittoBroker
{
public:
    static QString binary() { return QStringLiteral("/usr/sbin/mosquitto"); }

    ~MosquittoBroker() { stop(); }

    // Starts on `port`, or on a free one when 0; true once it listens.
    bool start(quint16 port = 0)
    {
        if (port == 0) {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return false;
            port = probe.serverPort();
        }
        m_port = port;
        const QString config = m_dir.filePath(QStringLiteral("mosquitto.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\nlog_dest stderr\nlog_type all\n"
                                  "persistence false\n")
                       .arg(port)
                       .toUtf8());
        file.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead, [this] { m_log += m_process.readAll(); });
        m_process.start(binary(), {QStringLiteral("-c"), config});
        if (!m_process.waitForStarted(5000))
            return false;
        // Listening once a connection is taken.
        bool listening = false;
        (void)QTest::qWaitFor([&] {   // `listening` says how it ended
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            listening = socket.waitForConnected(100);
            return listening || m_process.state() != QProcess::Running;
        }, 15000);
        return listening;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
        m_log += m_process.readAll();
        QObject::disconnect(&m_process, &QProcess::readyRead, nullptr, nullptr);
    }

    // Publishes one message at QoS 1 from a client of its own; true once
    // the broker took it.
    bool publish(const QByteArray& topic, const QByteArray& payload) const
    {
        mosquitto_lib_init();
        bool done = false;
        mosquitto* m = mosquitto_new(nullptr, true, &done);
        mosquitto_publish_callback_set(m, [](mosquitto*, void* flag, int) { *static_cast<bool*>(flag) = true; });
        bool ok = mosquitto_connect(m, "127.0.0.1", m_port, 10) == MOSQ_ERR_SUCCESS
            && mosquitto_publish(m, nullptr, topic.constData(), payload.size(), payload.constData(), 1, false)
                == MOSQ_ERR_SUCCESS;
        for (int i = 0; ok && !done && i < 100; ++i)
            ok = mosquitto_loop(m, 50, 1) == MOSQ_ERR_SUCCESS;
        mosquitto_disconnect(m);
        mosquitto_loop(m, 10, 1);
        mosquitto_destroy(m);
        return ok && done;
    }

    quint16 port() const { return m_port; }
    QByteArray log() const { return m_log; }
    bool logHas(const QByteArray& text) const { return m_log.contains(text); }
    int logCount(const QByteArray& text) const { return m_log.count(text); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_log;
    quint16 m_port = 0;
};
