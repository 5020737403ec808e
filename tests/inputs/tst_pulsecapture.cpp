// The capture through a real PulseAudio server that this test starts for
// itself (a null sink with a tone playing into it, on a socket of its own):
// the level rises, a new playback device or a failed read of the stream
// costs one read, and a server that goes away fails the reads. Skipped where
// no server can be started.

#include "inputs/computervolume.h"
#include "inputs/pulsesoundcapture.h"
#include "inputs/soundcapture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

// Reads of the stream still to fail.
std::atomic<int> failingReads{0};

int peekOrFail(pa_stream* stream, const void** data, std::size_t* bytes)
{
    int left = failingReads.load();
    while (left > 0)
        if (failingReads.compare_exchange_weak(left, left - 1))
            return -1;
    return pa_stream_peek(stream, data, bytes);
}

} // namespace

class TestPulseCapture : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_socket;

    QProcessEnvironment serverEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("XDG_RUNTIME_DIR", m_dir.path() + "/run");
        env.insert("PULSE_RUNTIME_PATH", m_dir.path() + "/run/pulse");
        env.insert("PULSE_STATE_PATH", m_dir.path() + "/state");
        env.insert("PULSE_SERVER", "unix:" + m_socket);
        return env;
    }

    bool pactl(const QStringList& args)
    {
        const QString tool = QStandardPaths::findExecutable("pactl");
        if (tool.isEmpty())
            return false;
        QProcess p;
        p.setProcessEnvironment(serverEnvironment());
        p.start(tool, args);
        return p.waitForFinished(5000) && p.exitCode() == 0;
    }

    // Reads until `wanted` holds, for at most `ms`; the last level read.
    template <class Wanted>
    int readUntil(ComputerVolume& volume, Wanted wanted, int ms = 5000)
    {
        int level = 0;
        (void)QTest::qWaitFor(   // the caller checks the level
            [&] { return wanted(level = volume.updateSpectrum()); }, ms);
        return level;
    }

private slots:
    void initTestCase()
    {
        const QString server = QStandardPaths::findExecutable("pulseaudio");
        if (server.isEmpty())
            QSKIP("no pulseaudio program on this machine");
        QDir().mkpath(m_dir.path() + "/run");
        QFile::setPermissions(m_dir.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner);
        m_socket = m_dir.path() + "/native";
        m_server.setProcessEnvironment(serverEnvironment());
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(server, {"--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
                                "--log-target=stderr", "--load=module-null-sink sink_name=prismora_test",
                                "--load=module-native-protocol-unix auth-anonymous=1 socket=" + m_socket,
                                "--load=module-sine sink=prismora_test frequency=150"});
        // Checked just below.
        (void)QTest::qWaitFor([this] { return QFileInfo::exists(m_socket) || m_server.state() == QProcess::NotRunning; },
                              5000);
        if (!QFileInfo::exists(m_socket) || m_server.state() == QProcess::NotRunning)
            QSKIP(qPrintable("no PulseAudio server could be started: " + QString::fromLocal8Bit(m_server.readAll())));
        qputenv("PULSE_SERVER", ("unix:" + m_socket).toLocal8Bit());
    }

    void cleanupTestCase()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(3000);
    }

    // A read of the stream fails: one level read fails, and the capture
    // starts again by itself, without any change of the playback devices.
    void failedReadRecovers()
    {
        auto* source = new PulseSoundCapture(&peekOrFail);
        ComputerVolume volume(std::make_shared<SoundCapture>(std::unique_ptr<SoundCaptureSource>(source)));
        QTRY_VERIFY_WITH_TIMEOUT(source->devices().serverUp, 5000);
        QVERIFY(readUntil(volume, [](int level) { return level > 0; }) > 0);

        failingReads = 1;
        QTRY_COMPARE_WITH_TIMEOUT(failingReads.load(), 0, 5000);
        QCOMPARE(readUntil(volume, [](int level) { return level < 0; }), -1);
        QVERIFY(readUntil(volume, [](int level) { return level > 0; }) > 0);
    }

    void toneRaisesLevel()
    {
        auto* source = new PulseSoundCapture;
        ComputerVolume volume(std::make_shared<SoundCapture>(std::unique_ptr<SoundCaptureSource>(source)));
        QTRY_VERIFY_WITH_TIMEOUT(source->devices().serverUp, 5000);
        QCOMPARE(source->devices().sinkCount, 1);
        QCOMPARE(QString::fromStdString(source->devices().defaultSink), QString("prismora_test"));

        QVERIFY(readUntil(volume, [](int level) { return level > 0; }) > 0);
        const ComputerVolume::Bands bands = volume.getBandLevels();
        QVERIFY(bands[0] >= 0 && bands[0] <= 100);

        // A second playback device: exactly one read fails, then the tone
        // is heard again.
        if (pactl({"load-module", "module-null-sink", "sink_name=prismora_second"})) {
            QTRY_COMPARE_WITH_TIMEOUT(source->devices().sinkCount, 2, 5000);
            QCOMPARE(volume.updateSpectrum(), -1);
            QVERIFY(readUntil(volume, [](int level) { return level > 0; }) > 0);
        }

        // The server goes: the reads fail and the bands are zero.
        cleanupTestCase();
        QCOMPARE(readUntil(volume, [](int level) { return level < 0; }), -1);
        QCOMPARE(volume.getBandLevels(), ComputerVolume::Bands{});
    }
};

QTEST_GUILESS_MAIN(TestPulseCapture)
#include "tst_pulsecapture.moc"
