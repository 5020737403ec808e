// The pages and the controllers agree, through the main window on simulated
// controllers: the first-generation palette and brightness slider send what
// the page shows, the Zora brightness slider shows what the frames carry
// after a light-mode change, and a Ternal fan that stopped while another box
// was on screen shows its stop when its box is chosen.

#include "app/qvhalvorainbow.h"
#include "settings/globals.h"
#include "ui/firstgen/halvorgbfanview.h"
#include "ui/mainview/alertview.h"
#include "ui/mainview/mainview.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/zora/rainbowfan.h"

#include "programworld.h"
#include "simfirstgen.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include "gradientpicture.h"

#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The colour of the last LED report of a first-generation fan.
QColor lastLed(const simusb::SimFirstGen& box, int fan)
{
    const auto leds = box.leds();
    for (auto it = leds.rbegin(); it != leds.rend(); ++it)
        if (it->fan == fan)
            return QColor(it->red, it->green, it->blue);
    return QColor();
}

// The brightest colour byte of each LED frame of port index `port` of a
// simulated Zora controller, in order.
QVector<int> framePeaks(const simusb::SimZora& box, int port)
{
    QVector<int> peaks;
    for (const simusb::WriteRecord& w : simusb::writesTo(box.path)) {
        const simusb::Bytes& d = w.data;
        if (d.size() >= 5 + 36 && d[1] == 0x32 && d[2] == 0x52 && d[3] == port + 1)
            peaks << *std::max_element(d.begin() + 5, d.begin() + 5 + 36);
    }
    return peaks;
}

// The peak of the last frame, once `count` frames came after the first
// `before`; -1 until then.
int peakAfter(const simusb::SimZora& box, int port, int before, int count)
{
    const QVector<int> peaks = framePeaks(box, port);
    return peaks.size() >= before + count ? peaks.last() : -1;
}

// What the page's brightness slider at `shown` promises for the brightest
// of its LED colours: the byte the frames should carry.
int promisedPeak(const RainbowFan* page, int shown)
{
    int peak = 0;
    if (page->colorMode == CM_Single) {
        peak = std::max({page->singleR, page->singleG, page->singleB});
    } else {
        for (int i = 0; i < RainbowFan::LedCount; ++i)
            peak = std::max({peak, page->ledR[i], page->ledG[i], page->ledB[i]});
    }
    return int(float(peak) * float(shown) / 10.0f);
}

// Steps the light mode with the page's arrows until it shows `mode`.
bool stepLightModeTo(RainbowFan* page, int mode)
{
    QPushButton* arrow = mode < page->lightMode ? page->btn_LightModeLeft : page->btn_LightModeRight;
    for (int i = 0; i < 30 && page->lightMode != mode; ++i)
        QTest::mouseClick(arrow, Qt::LeftButton);
    return page->lightMode == mode;
}

} // namespace

class TestPagesOnWire : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        // A 150 px palette picture whose pixel (x, y) has the colour (x, y, 7);
        // the page shows it in 140 px.
        QVERIFY(writeGradientPicture(m_folder.path() + QStringLiteral("/Images/Halvo/palette.png"), 150));
    }

    void init()
    {
        m_home = std::make_unique<TestHome>();
        resetProgramWorld();
    }

    // A press on the palette's centre sends the colour shown there (the
    // picture's pixel 80, 80), not the pixel the press would hit in the
    // picture file (75, 75); a click left of the brightness handle dims the
    // fan, one right of it brings it back to full.
    void firstGenerationPaletteAndBrightness()
    {
        auto box = simusb::addFirstGen(0);
        QvHalvoRainbow window;
        // The window takes its pictures from beside the program; this test
        // gives the page its own palette picture.
        appDirPrefix = m_folder.path() + QLatin1Char('/');
        QTRY_VERIFY(window.presenceSettled());
        QTRY_COMPARE(mainView->boxType(), int(BoxTypeHalvo));
        HalvoRGBFanView* page = mainView->halvoRGBFanView[1];
        page->setColor(0, 0, 0, 1.0f);

        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(88, 325));
        QTRY_COMPARE(lastLed(*box, 1), QColor(80, 80, 7));

        QSlider* slider = page->slider_Light_Fan;
        const int middle = slider->height() / 2;
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, middle));
        QTRY_VERIFY(lastLed(*box, 1).red() < 80);
        const QColor dimmed = lastLed(*box, 1);
        QVERIFY(dimmed.green() < 80 && dimmed.red() > 60);
        // A press on the groove moves the handle a page toward it, and a
        // presence check's refresh may still show the brightness the service
        // held before the last change: pressed until full light reaches the
        // controller.
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (lastLed(*box, 1) == QColor(80, 80, 7))
                    return true;
                QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, middle));
                return false;
            },
            10000));
    }

    // The Zora brightness slider shows the brightness the frames carry
    // after a light-mode change: Full Lighted in Single at half, then Wave,
    // which lights the LEDs' own colours at their own brightness.
    void zoraBrightnessFollowsTheLightMode()
    {
        auto box = simusb::addZora(0);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QTRY_COMPARE(mainView->boxType(), int(BoxTypeDezu));
        RainbowFan* page = mainView->rainbowFanView[0];
        QVERIFY(stepLightModeTo(page, LM_FullLighted));
        for (int i = 0; i < 3 && page->colorMode != CM_Single; ++i)
            QTest::mouseClick(page->btn_ColorModeRight, Qt::LeftButton);
        QCOMPARE(page->colorMode, int(CM_Single));
        QVERIFY(page->slider_Light->isEnabled());
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(page->slider_Light, Qt::Key_Left);
        QCOMPARE(page->slider_Light->value(), 5);
        QTRY_COMPARE(peakAfter(*box, 0, 0, 1), promisedPeak(page, 5));
        QVERIFY(promisedPeak(page, 5) < 200);

        // What the slider shows as the mode changes, before any refresh
        // from the controller could come, against the Wave frames that
        // follow on the effect ticks.
        const int before = framePeaks(*box, 0).size();
        QVERIFY(stepLightModeTo(page, LM_Wave));
        const int shown = page->slider_Light->value();
        QCOMPARE(page->colorMode, int(CM_RGB));
        QTRY_VERIFY(peakAfter(*box, 0, before, 3) >= 0);
        QCOMPARE(peakAfter(*box, 0, before, 3), promisedPeak(page, shown));
        QCOMPARE(shown, 10);
    }

    // Box 3's fan 1 stops while the Zora box 1 is on screen: the service
    // says so once. Chosen afterwards, box 3 shows fan 1 stopped behind its
    // warning, and fan 2 at its measured speed.
    void ternalStopShowsAfterBoxSwitch()
    {
        auto zora = simusb::addZora(0);
        for (auto& rpm : zora->rpm)
            rpm = 1200;
        auto ternal = simusb::addTernal(2);
        for (auto& rpm : ternal->rpm)
            rpm = 1200;
        ternal->rpm[0] = 0;
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QCOMPARE(SelectBoxIndex.load(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(alertView->isVisible(), 15000);
        QCOMPARE(alertView->message(), QStringLiteral("Controller No. 3"));
        QTest::mouseClick(alertView->okButton, Qt::LeftButton);

        window.changeBox(2);
        QCOMPARE(mainView->boxType(), int(BoxTypeTernal));
        HalvoDezuXView* stopped = mainView->halvoDezuXView[0];
        QCOMPARE(stopped->rpmLabel->text(), QStringLiteral("0"));
        QVERIFY(!stopped->label_MonitorMask->isHidden());
        QVERIFY(!stopped->warningIcon->isHidden());
        HalvoDezuXView* turning = mainView->halvoDezuXView[1];
        QCOMPARE(turning->rpmLabel->text(), QStringLiteral("1200"));
        QVERIFY(turning->label_MonitorMask->isHidden());

        // Back to box 1 and again to box 3: the same.
        window.changeBox(0);
        window.changeBox(2);
        QVERIFY(!stopped->label_MonitorMask->isHidden());
        QCOMPARE(turning->rpmLabel->text(), QStringLiteral("1200"));
    }
};

QTEST_MAIN(TestPagesOnWire)
#include "tst_pagesonwire.moc"
