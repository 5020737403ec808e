// End to end: prismora_sim with one simulated Zora controller on a virtual
// X server the test starts. Real X clicks (xdotool) on the first port's page
// step its light mode to Full Lighted and pick a colour on its palette; the
// port's LED frame in the report log takes that colour.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "xvfbserver.h"

#include <csignal>

namespace {

const QString simPath = QStringLiteral(PRISMORA_SIM_BINARY);

struct Entry {
    QRect rect;
    bool visible = false;
    QString text;
};

} // namespace

class TestSimClicks : public QObject
{
    Q_OBJECT

private:
    QProcess m_xserver;
    QProcess m_sim;
    QString m_display;
    QTemporaryDir m_home;

    QString logPath() const { return m_home.path() + QStringLiteral("/reports.txt"); }
    QString mapPath() const { return m_home.path() + QStringLiteral("/map.txt"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("QT_FATAL_WARNINGS"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path() + QStringLiteral("/run"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS"))
                                                           + QStringLiteral(":strict_string_checks=0:detect_leaks=0"));
        return env;
    }

    // The widget map entry of `name` on port `port`.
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

    void click(const QPoint& at)
    {
        QProcess x;
        x.setProcessEnvironment(environment());
        x.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                            QString::number(at.y()), QStringLiteral("click"),
                                            QStringLiteral("1")});
        QVERIFY(x.waitForFinished(10000));
        QCOMPARE(x.exitCode(), 0);
    }

    // The LED frames (set-LED reports) of port index `port` of box 0 in the log.
    QStringList frames(int port) const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString head = QStringLiteral(" 0 zora write 00 32 52 %1 ").arg(port + 1, 2, 10, QLatin1Char('0'));
        QStringList out;
        for (const QString& line : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n')))
            if (line.contains(head))
                out << line;
        return out;
    }

    // The log lines that start with `bytes` written to box 0's Zora controller.
    int reports(const QString& bytes) const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        const QString head = QStringLiteral(" 0 zora write ") + bytes;
        int n = 0;
        for (const QString& line : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n')))
            n += line.contains(head) ? 1 : 0;
        return n;
    }

    // Milliseconds, on the program's clock, from the last mouse press to the
    // first LED frame of `port` after it; -1 without both.
    qint64 pressToFrame(int port) const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QStringList lines = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
        const QString head = QStringLiteral(" 0 zora write 00 32 52 %1 ").arg(port + 1, 2, 10, QLatin1Char('0'));
        qint64 press = -1, frame = -1;
        for (const QString& line : lines) {
            if (line.contains(QLatin1String(" -1 input press "))) {
                press = line.section(QLatin1Char(' '), 0, 0).toLongLong();
                frame = -1;
            } else if (press >= 0 && frame < 0 && line.contains(head)) {
                frame = line.section(QLatin1Char(' '), 0, 0).toLongLong();
            }
        }
        return press >= 0 && frame >= 0 ? frame - press : -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(simPath).isExecutable());
        XvfbServer::makeRuntimeFolder(m_home.path());
        m_display = XvfbServer::start(m_xserver);
        QVERIFY2(!m_display.isEmpty(), "Xvfb is needed for this test");
    }

    void cleanupTestCase()
    {
        if (m_sim.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_sim.processId()), SIGTERM);
            m_sim.waitForFinished(30000);
        }
        m_xserver.terminate();
        m_xserver.waitForFinished(5000);
    }

    void clickReachesTheController()
    {
        m_sim.setProcessEnvironment(environment());
        m_sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Started from its own folder, as the autostart entry is not.
        m_sim.setWorkingDirectory(QFileInfo(simPath).absolutePath());
        m_sim.start(simPath, {QStringLiteral("--zora"), QStringLiteral("0"), QStringLiteral("--report-log"),
                              logPath(), QStringLiteral("--widget-map"), mapPath(), QStringLiteral("--log-input")});
        QVERIFY2(m_sim.waitForStarted(5000), qPrintable(m_sim.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(entry(0, QStringLiteral("btn_LightModeRight")).visible, 30000);
        // The controller's first frames have gone out.
        QTRY_VERIFY_WITH_TIMEOUT(!frames(0).isEmpty(), 30000);
        QTest::qWait(500);

        // Step the light mode to Full Lighted, a static mode sent at once.
        const QPoint right = entry(0, QStringLiteral("btn_LightModeRight")).rect.center();
        for (int i = 0; i < 30; ++i) {
            const QString name = entry(0, QStringLiteral("lightModeLabel")).text;
            if (name == QLatin1String("Full Lighted") || name == QLatin1String("Light"))
                break;
            click(right);
            QTRY_VERIFY_WITH_TIMEOUT(entry(0, QStringLiteral("lightModeLabel")).text != name, 5000);
        }
        QVERIFY(QStringList({QStringLiteral("Full Lighted"), QStringLiteral("Light")})
                    .contains(entry(0, QStringLiteral("lightModeLabel")).text));
        QCOMPARE(entry(0, QStringLiteral("ledMask")).text, QString(12, QLatin1Char('1')));

        // A static mode sends its frame once; a click back to Whirl starts the
        // effect frames again.
        QTest::qWait(300);
        const int still = frames(0).size();
        QTest::qWait(300);
        QCOMPARE(frames(0).size(), still);
        QElapsedTimer modeClock;
        modeClock.start();
        click(entry(0, QStringLiteral("btn_LightModeLeft")).rect.center());
        while (frames(0).size() == still && modeClock.elapsed() < 5000)
            QTest::qWait(1);
        QVERIFY(frames(0).size() > still);
        qInfo("light-mode click to its LED frame, on the program's clock: %lld ms", pressToFrame(0));
        click(right);
        QTRY_VERIFY_WITH_TIMEOUT(QStringList({QStringLiteral("Full Lighted"), QStringLiteral("Light")})
                                     .contains(entry(0, QStringLiteral("lightModeLabel")).text),
                                 5000);
        QTest::qWait(300);

        // Pick the colour a quarter of the way in from the palette's left edge.
        const Entry palette = entry(0, QStringLiteral("paletteLabel"));
        const QPoint offset(palette.rect.width() / 4, palette.rect.height() / 2);
        const QImage picture =
            QImage(QFileInfo(simPath).absolutePath() + QStringLiteral("/Images/palette.png"))
                .scaled(palette.rect.size(), Qt::KeepAspectRatio, Qt::FastTransformation);
        QVERIFY(!picture.isNull());
        const QColor c = picture.pixelColor(offset);
        const QString triplet = QStringLiteral("%1 %2 %3")
                                    .arg(c.green(), 2, 16, QLatin1Char('0'))
                                    .arg(c.red(), 2, 16, QLatin1Char('0'))
                                    .arg(c.blue(), 2, 16, QLatin1Char('0'));
        QVERIFY(!frames(0).last().contains(triplet));
        QElapsedTimer clock;
        clock.start();
        click(palette.rect.topLeft() + offset);
        while (frames(0).last().count(triplet) < 12 && clock.elapsed() < 5000)
            QTest::qWait(1);
        QVERIFY2(frames(0).last().count(triplet) >= 12,
                 qPrintable(QStringLiteral("wanted %1 in %2").arg(triplet, frames(0).last())));
        qInfo("palette click to its LED frame, on the program's clock: %lld ms", pressToFrame(0));
    }

    // The second port's page: a click on its fan-speed slider sends the
    // set-duty report (PWM on: of the speed level, (level + 5) x 10; PWM off:
    // of the speed number); switching its monitor off stops its speed
    // queries, not the first port's.
    void fanSpeedAndMonitor()
    {
        QVERIFY(m_sim.state() == QProcess::Running);
        click(entry(1, QStringLiteral("tab")).rect.center());
        QTRY_VERIFY_WITH_TIMEOUT(entry(1, QStringLiteral("slider_FanSpeed_Per")).visible, 5000);
        QCOMPARE(entry(1, QStringLiteral("btn_pwm")).text, QStringLiteral("1"));

        const Entry slider = entry(1, QStringLiteral("slider_FanSpeed_Per"));
        const int before = slider.text.toInt();
        QVERIFY(before > 0);
        const int level = before - 1;   // a click left of the handle steps one level down
        const QString duty = QStringLiteral("00 32 51 02 01 %1").arg((level + 5) * 10, 2, 16, QLatin1Char('0'));
        const int sent = reports(duty);
        click(slider.rect.topLeft() + QPoint(3, slider.rect.height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(entry(1, QStringLiteral("slider_FanSpeed_Per")).text, QString::number(level), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(reports(duty) > sent, 5000);

        // PWM off: the speed-number slider, whose duty no temperature reading
        // can also give: trunc(n x 10 x 0.7 + 30), 93 for 9.
        click(entry(1, QStringLiteral("btn_pwm")).rect.center());
        QTRY_COMPARE_WITH_TIMEOUT(entry(1, QStringLiteral("btn_pwm")).text, QStringLiteral("0"), 5000);
        const Entry numbers = entry(1, QStringLiteral("slider_FanSpeed_Num"));
        QCOMPARE(numbers.text, QStringLiteral("10"));
        const QString duty93 = QStringLiteral("00 32 51 02 01 5d");
        const int sent93 = reports(duty93);
        click(numbers.rect.topLeft() + QPoint(3, numbers.rect.height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(entry(1, QStringLiteral("slider_FanSpeed_Num")).text, QStringLiteral("9"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(reports(duty93), sent93 + 1, 5000);

        // Port 2 is queried for its speed while it is monitored.
        const QString query2 = QStringLiteral("00 33 51 02");
        const QString query1 = QStringLiteral("00 33 51 01");
        const int queried = reports(query2);
        QTRY_VERIFY_WITH_TIMEOUT(reports(query2) > queried, 5000);

        click(entry(1, QStringLiteral("close_Monitor")).rect.center());
        QTRY_COMPARE_WITH_TIMEOUT(entry(1, QStringLiteral("close_Monitor")).text, QStringLiteral("0"), 5000);
        QTest::qWait(500);   // a query already on its way
        const int stopped = reports(query2);
        const int first = reports(query1);
        QTest::qWait(4000);   // more than two polling rounds
        QCOMPARE(reports(query2), stopped);
        QVERIFY(reports(query1) > first);
    }
};

QTEST_GUILESS_MAIN(TestSimClicks)
#include "tst_simclicks.moc"
