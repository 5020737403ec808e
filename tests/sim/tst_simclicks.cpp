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
        QTest::qWait(500);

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
};

QTEST_GUILESS_MAIN(TestSimClicks)
#include "tst_simclicks.moc"
