// End to end: prismora_sim with one simulated Ternal controller on a virtual
// X server the test starts. Real X clicks (xdotool) on the front fan page
// step ring 1 to Full Lighted, select its first LED and pick a colour on
// the palette; fan 1's paged LED frame in the report log takes that colour.
// A screenshot of the page is left in the build folder for a person.

#include "simsession.h"

#include <QImage>
#include <QtTest>

class TestTernalPageClicks : public QObject
{
    Q_OBJECT

private:
    SimSession m_session;

    SimSession::Entry entry(int fan, const QString& name) const { return m_session.entry(fan, name); }

    void click(const QPoint& at) { QVERIFY(m_session.click(at)); }

    // The LED pages of port `port` of box 0 (any page of the frame).
    QStringList pages(int port) const
    {
        return m_session.reports({QStringLiteral(" 0 ternal write 00 32 52 %1 24 ").arg(port + 1, 2, 10, QLatin1Char('0'))});
    }

    // LED 0 of the last first page of port `port`: "gg rr bb", the colour
    // bytes right after the eight header bytes.
    QString lastLedZero(int port) const
    {
        const QStringList all = pages(port);
        for (int i = all.size() - 1; i >= 0; --i) {
            const QStringList words = all.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const int at = words.indexOf(QStringLiteral("write")) + 1;
            if (at > 0 && words.size() >= at + 11 && words.at(at + 6) == QLatin1String("01"))
                return words.mid(at + 8, 3).join(QLatin1Char(' '));
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(QStringLiteral(PRISMORA_SIM_BINARY)).isExecutable());
        QString error;
        QVERIFY2(m_session.startX(&error), qPrintable(error));
    }

    void cleanupTestCase() { m_session.stop(); }

    void ringColourReachesTheFrame()
    {
        QVERIFY(m_session.startSim({QStringLiteral("--ternal"), QStringLiteral("0")}));
        QTRY_VERIFY_WITH_TIMEOUT(entry(0, QStringLiteral("ternalPage")).visible, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(entry(0, QStringLiteral("ternalLightModeRight1")).visible, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!lastLedZero(0).isEmpty(), 30000);

        // Ring 1 to Full Lighted, a static mode.
        const QPoint right = entry(0, QStringLiteral("ternalLightModeRight1")).rect.center();
        for (int i = 0; i < 30 && entry(0, QStringLiteral("ternalLightMode1")).text != QLatin1String("FullLight")
                                  && entry(0, QStringLiteral("ternalLightMode1")).text != QLatin1String("Full Lighted");
             ++i) {
            const QString name = entry(0, QStringLiteral("ternalLightMode1")).text;
            click(right);
            QTRY_VERIFY_WITH_TIMEOUT(entry(0, QStringLiteral("ternalLightMode1")).text != name, 5000);
        }

        // Select LED 1 and pick the colour a quarter of the way into the palette.
        click(entry(0, QStringLiteral("ternalLed0")).rect.center());
        QTRY_COMPARE_WITH_TIMEOUT(entry(0, QStringLiteral("ternalLed0")).text, QStringLiteral("checked"), 5000);
        const SimSession::Entry palette = entry(0, QStringLiteral("ternalPalette"));
        const QPoint offset(palette.rect.width() / 4, palette.rect.height() / 2);
        const QImage picture = QImage(m_session.programFolder() + QStringLiteral("/Images/palette.png"))
                                   .scaled(palette.rect.size(), Qt::KeepAspectRatio, Qt::FastTransformation);
        QVERIFY(!picture.isNull());
        const QColor c = picture.pixelColor(offset);
        // Green, red, blue: the order of the LED page.
        const QString triplet = QStringLiteral("%1 %2 %3")
                                    .arg(c.green(), 2, 16, QLatin1Char('0'))
                                    .arg(c.red(), 2, 16, QLatin1Char('0'))
                                    .arg(c.blue(), 2, 16, QLatin1Char('0'));
        QVERIFY(lastLedZero(0) != triplet);
        click(palette.rect.topLeft() + offset);
        QTRY_COMPARE_WITH_TIMEOUT(lastLedZero(0), triplet, 5000);

        const QString shot = QDir::currentPath() + QStringLiteral("/tst_ternalpageclicks.png");
        QVERIFY(m_session.screenshot(shot));
        qInfo("screenshot: %s", qPrintable(shot));
    }
};

QTEST_GUILESS_MAIN(TestTernalPageClicks)
#include "tst_ternalpageclicks.moc"
