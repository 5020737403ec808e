// End to end: prismora_sim with one simulated Zora controller on a virtual
// X server the test starts. Real X clicks (xdotool) on the first port's page
// step its light mode to Full Lighted and pick a colour on its palette; the
// port's LED frame in the report log takes that colour.

#include "simsession.h"

#include <QElapsedTimer>
#include <QImage>
#include <QtTest>

class TestSimClicks : public QObject
{
    Q_OBJECT

private:
    SimSession m_session;

    SimSession::Entry entry(int port, const QString& name) const { return m_session.entry(port, name); }

    void click(const QPoint& at) { QVERIFY(m_session.click(at)); }

    // The LED frames (set-LED reports) of port index `port` of box 0 in the log.
    QStringList frames(int port) const
    {
        return m_session.reports({QStringLiteral(" 0 zora write 00 32 52 %1 ").arg(port + 1, 2, 10, QLatin1Char('0'))});
    }

    // How many reports written to box 0's Zora controller start with `bytes`.
    int reports(const QString& bytes) const
    {
        return m_session.reports({QStringLiteral(" 0 zora write ") + bytes}).size();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(QStringLiteral(PRISMORA_SIM_BINARY)).isExecutable());
        QString error;
        QVERIFY2(m_session.startX(&error), qPrintable(error));
    }

    void cleanupTestCase() { m_session.stop(); }

    void clickReachesTheController()
    {
        QVERIFY(m_session.startSim({QStringLiteral("--zora"), QStringLiteral("0")}));
        QTRY_VERIFY_WITH_TIMEOUT(entry(0, QStringLiteral("btn_LightModeRight")).visible, 30000);
        // The controller's first frames have gone out.
        QTRY_VERIFY_WITH_TIMEOUT(!frames(0).isEmpty(), 30000);

        // Step the light mode to Full Lighted, a static mode sent at once.
        const QPoint right = entry(0, QStringLiteral("btn_LightModeRight")).rect.center();
        qint64 latency = -1;
        for (int i = 0; i < 30; ++i) {
            const QString name = entry(0, QStringLiteral("lightModeLabel")).text;
            if (name == QLatin1String("Full Lighted") || name == QLatin1String("Light"))
                break;
            const int before = frames(0).size();
            QElapsedTimer clock;
            clock.start();
            click(right);
            const QString wanted = QStringLiteral("Full Lighted|Light");
            QTRY_VERIFY_WITH_TIMEOUT(entry(0, QStringLiteral("lightModeLabel")).text != name, 5000);
            const QString now = entry(0, QStringLiteral("lightModeLabel")).text;
            if (wanted.split(QLatin1Char('|')).contains(now)) {
                QTRY_VERIFY_WITH_TIMEOUT(frames(0).size() > before, 5000);
                latency = clock.elapsed();
            }
        }
        QVERIFY(QStringList({QStringLiteral("Full Lighted"), QStringLiteral("Light")})
                    .contains(entry(0, QStringLiteral("lightModeLabel")).text));
        if (latency >= 0)
            qInfo("click on the light mode to the LED frame (through xdotool and the log): %lld ms", latency);
        QCOMPARE(entry(0, QStringLiteral("ledMask")).text, QString(12, QLatin1Char('1')));

        // Pick the colour a quarter of the way in from the palette's left edge.
        const SimSession::Entry palette = entry(0, QStringLiteral("paletteLabel"));
        const QPoint offset(palette.rect.width() / 4, palette.rect.height() / 2);
        const QImage picture =
            QImage(m_session.programFolder() + QStringLiteral("/Images/palette.png"))
                .scaled(palette.rect.size(), Qt::KeepAspectRatio, Qt::FastTransformation);
        QVERIFY(!picture.isNull());
        const QColor c = picture.pixelColor(offset);
        const QString triplet = QStringLiteral("%1 %2 %3")
                                    .arg(c.green(), 2, 16, QLatin1Char('0'))
                                    .arg(c.red(), 2, 16, QLatin1Char('0'))
                                    .arg(c.blue(), 2, 16, QLatin1Char('0'));
        QVERIFY(!frames(0).last().contains(triplet));
        click(palette.rect.topLeft() + offset);
        QTRY_VERIFY_WITH_TIMEOUT(frames(0).last().count(triplet) >= 12, 5000);
    }

    // The second port's page: a click on its fan-speed slider sends the
    // set-duty report (PWM on: of the speed level, (level + 5) x 10; PWM off:
    // of the speed number); switching its monitor off stops its speed
    // queries, not the first port's.
    void fanSpeedAndMonitor()
    {
        QTRY_VERIFY_WITH_TIMEOUT(entry(1, QStringLiteral("slider_FanSpeed_Per")).visible, 5000);
        QCOMPARE(entry(1, QStringLiteral("btn_pwm")).text, QStringLiteral("1"));

        const SimSession::Entry slider = entry(1, QStringLiteral("slider_FanSpeed_Per"));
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
        const SimSession::Entry numbers = entry(1, QStringLiteral("slider_FanSpeed_Num"));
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
        // Port 1, still monitored, is the clock: a query already on its way
        // has gone out after a round more, and then two more rounds pass.
        const int asked1 = reports(query1);
        QTRY_VERIFY_WITH_TIMEOUT(reports(query1) >= asked1 + 2, 15000);
        const int stopped = reports(query2);
        const int first = reports(query1);
        QTRY_VERIFY_WITH_TIMEOUT(reports(query1) >= first + 2, 15000);
        QCOMPARE(reports(query2), stopped);
    }
};

QTEST_GUILESS_MAIN(TestSimClicks)
#include "tst_simclicks.moc"
