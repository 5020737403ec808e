// End to end: prismora_sim with Zora controllers 1 and 2 and a
// first-generation controller 4 on a virtual X server. Real X clicks on the
// box bar pick controller 2, whose port page then changes its light mode, and
// controller 4, whose first-generation page then takes a colour from its
// palette: each reaches that controller's reports and no other's.
// With PRISMORA_SCREENSHOTS set to a folder, the test leaves a screenshot of
// each step there.

#include "simsession.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class TestMainViewClicks : public QObject
{
    Q_OBJECT

    SimSession m_session;

    void screenshot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("PRISMORA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        // A moment for the window to finish painting: only the picture needs it.
        QTest::qWait(300);
        QVERIFY(m_session.screenshot(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    QPoint centre(int port, const QString& name)
    {
        return m_session.entry(port, name).rect.center();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_session.startX(&error), qPrintable(error));
        QVERIFY(m_session.startSim({QStringLiteral("--zora"), QStringLiteral("0,1"), QStringLiteral("--first-gen"),
                                    QStringLiteral("3")}));
        QTRY_VERIFY_WITH_TIMEOUT(m_session.entry(-1, QStringLiteral("box1")).visible, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_session.entry(0, QStringLiteral("btn_LightModeRight")).visible, 30000);
        screenshot(QStringLiteral("1-start"));
    }

    void cleanupTestCase() { m_session.stop(); }

    // Trying the sim leaves the session's start at login alone: its first
    // start keeps its settings in its own config folder and writes no
    // autostart entry there.
    void writesNoAutostartEntry()
    {
        const QString config = m_session.home() + QStringLiteral("/.config");
        QVERIFY(QFileInfo::exists(config + QStringLiteral("/Qv/HalvoPrismora")));
        QVERIFY(!QFileInfo::exists(config + QStringLiteral("/autostart")));
    }

    void zoraBoxLightMode()
    {
        QVERIFY(m_session.click(centre(-1, QStringLiteral("box1"))));
        QTRY_COMPARE_WITH_TIMEOUT(m_session.entry(-1, QStringLiteral("box1")).text, QStringLiteral("checked"), 5000);

        const QStringList box1Port1 = {QStringLiteral(" 1 zora write 00 32 52 01 ")};
        const QStringList box0Port1 = {QStringLiteral(" 0 zora write 00 32 52 01 ")};
        const int before1 = m_session.reports(box1Port1).size();
        const int before0 = m_session.reports(box0Port1).size();
        // Step on to a static mode, whose LED frame goes out at once.
        for (int i = 0; i < 30; ++i) {
            const QString now = m_session.entry(0, QStringLiteral("lightModeLabel")).text;
            if (now == QLatin1String("Full Lighted") || now == QLatin1String("Light"))
                break;
            QVERIFY(m_session.click(centre(0, QStringLiteral("btn_LightModeRight"))));
            QTRY_VERIFY_WITH_TIMEOUT(m_session.entry(0, QStringLiteral("lightModeLabel")).text != now, 5000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_session.reports(box1Port1).size() > before1, 5000);
        // Box 2 now stands still in its static mode while box 1 goes on with
        // its moving one: the clicks reached box 2 only. Box 1's frames are
        // the clock: a few of them for what box 2 still had on its way, then
        // more, while box 2 sends nothing.
        const auto box0Frames = [&] { return m_session.reports(box0Port1).size(); };
        const int frames0 = box0Frames();
        QTRY_VERIFY_WITH_TIMEOUT(box0Frames() >= frames0 + 3, 10000);
        const int settled1 = m_session.reports(box1Port1).size();
        const int settled0 = box0Frames();
        QTRY_VERIFY_WITH_TIMEOUT(box0Frames() >= settled0 + 5, 10000);
        QCOMPARE(m_session.reports(box1Port1).size(), settled1);
        QVERIFY(settled0 > before0);
        screenshot(QStringLiteral("2-zora-box-2"));
    }

    void firstGenerationColour()
    {
        QVERIFY(m_session.click(centre(-1, QStringLiteral("box3"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_session.entry(0, QStringLiteral("halvoPage")).visible, 5000);
        screenshot(QStringLiteral("3-first-generation-box-4"));

        // Press 40 px left of the palette's centre: the pixel (35, 75) of the
        // program's own palette picture as the page shows it, stretched
        // smooth into 140 x 140.
        const QImage picture(m_session.programFolder() + QStringLiteral("/Images/Halvo/palette.png"));
        QVERIFY(!picture.isNull());
        QImage palette(140, 140, QImage::Format_ARGB32_Premultiplied);
        palette.fill(Qt::transparent);
        {
            QPainter painter(&palette);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(palette.rect(), picture);
        }
        const QColor c = palette.pixelColor(35, 75);
        const QString colour = QStringLiteral("%1 %2 %3")
                                   .arg(c.red(), 2, 16, QLatin1Char('0'))
                                   .arg(c.green(), 2, 16, QLatin1Char('0'))
                                   .arg(c.blue(), 2, 16, QLatin1Char('0'));
        const QStringList box4Leds = {QStringLiteral(" 3 firstgen write "), QStringLiteral(" 32 52 "), colour};
        QCOMPARE(m_session.reports(box4Leds).size(), 0);
        const QPoint page = m_session.entry(0, QStringLiteral("halvoPage")).rect.topLeft();
        QVERIFY(m_session.click(page + QPoint(88 - 40, 325)));
        QTRY_VERIFY_WITH_TIMEOUT(!m_session.reports(box4Leds).isEmpty(), 5000);
        QCOMPARE(m_session.reports({QStringLiteral(" zora write "), colour}).size(), 0);
        screenshot(QStringLiteral("4-first-generation-colour"));
    }
};

QTEST_GUILESS_MAIN(TestMainViewClicks)
#include "tst_mainviewclicks.moc"
