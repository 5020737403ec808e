// The pages and the controllers agree, through the main window on simulated
// controllers: the first-generation palette and brightness slider send what
// the page shows, the Zora brightness slider shows what the frames carry
// after a light-mode change, a Ternal fan that stopped while another box
// was on screen shows its stop when its box is chosen, and the Ternal and
// first-generation speed texts show the duty on the wire.

#include "app/qvhalvorainbow.h"
#include "devices/firstgen/halvocommandhelper.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "inputs/gethwinfo.h"
#include "settings/globals.h"
#include "ui/firstgen/halvorgbfanview.h"
#include "ui/mainview/alertview.h"
#include "ui/mainview/mainview.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/zora/rainbowfan.h"

#include "programworld.h"
#include "servicehold.h"
#include "simfirstgen.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QTemporaryDir>
#include "gradientpicture.h"

#include <QtTest>

#include <algorithm>
#include <functional>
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

// The last duty sent to a fan (0-based), -1 before any.
int lastDuty(const simusb::SimTernal& box, int port)
{
    const auto duties = box.duties();
    for (auto it = duties.rbegin(); it != duties.rend(); ++it)
        if (it->data.size() > 5 && it->data[3] == port + 1)
            return it->data[5];
    return -1;
}

int lastDuty(const simusb::SimFirstGen& box, int fan)
{
    const auto duties = box.duties();
    for (auto it = duties.rbegin(); it != duties.rend(); ++it)
        if (it->first == fan)
            return it->second;
    return -1;
}

// The test gives the temperatures: the window's own readings stop, and one
// under way has ended.
void stopTemperatureReadings(QvHalvoRainbow& window)
{
    window.hwInfoTimer->stop();
    window.hwInfo->wait();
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

// The box button of `box` asks the held first-generation service for the
// box's view; the service gives it and is held again, so the view is on its
// way to a window that has not taken it yet. Null when the service is not
// held in time.
std::unique_ptr<ServiceHold> viewOnItsWay(QvHalvoRainbow& window, int box)
{
    ServiceHold first(window.halvoHelper);
    if (!first.entered())
        return nullptr;
    window.changeBox(box);
    auto second = std::make_unique<ServiceHold>(window.halvoHelper);
    first.release();
    return second->entered() ? std::move(second) : nullptr;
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
        // A press on the groove moves the handle a page toward it.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, middle));
        QTRY_COMPARE(lastLed(*box, 1), QColor(80, 80, 7));
    }

    // A press on a first-generation page while the service is busy, and a
    // view the service gave before it took the press, which reaches the page
    // after it: no control shows the press taken back, and every one ends on
    // what the service holds after the press.
    void firstGenerationPageEndsOnThePress()
    {
        simusb::addFirstGen(0);
        QvHalvoRainbow window;
        stopTemperatureReadings(window);
        appDirPrefix = m_folder.path() + QLatin1Char('/');
        QTRY_VERIFY(window.presenceSettled());
        QTRY_COMPARE(mainView->boxType(), int(BoxTypeHalvo));
        HalvoRGBFanView* page = mainView->halvoRGBFanView[1];
        const auto held = [&window] {
            HalvoFan f;
            QMetaObject::invokeMethod(
                window.halvoHelper, [&] { f = window.halvoHelper->boxes[0].fans[1]; }, Qt::BlockingQueuedConnection);
            return f;
        };
        const auto slide = [](QSlider* slider) {
            QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, slider->height() / 2));
        };
        struct Control {
            const char* name;
            std::function<void()> press;
            std::function<int()> shown;
            std::function<int(const HalvoFan&)> holds;
        };
        const Control controls[] = {
            {"brightness", [&] { slide(page->slider_Light_Fan); }, [&] { return page->slider_Light_Fan->value(); },
             [](const HalvoFan& f) { return qRound((1.0f - f.brightness) * 100.0f); }},
            {"colour", [&] { QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(88, 325)); },
             [&] { return int(page->baseColor().rgb()); },
             [](const HalvoFan& f) { return int(qRgb(f.rColor, f.gColor, f.bColor)); }},
            {"light mode", [&] { page->blinkButton->click(); }, [&] { return page->lightMode(); },
             [](const HalvoFan& f) { return f.lightMode; }},
            {"LEDs off", [&] { page->turnOffButton->click(); }, [&] { return int(page->turnOffButton->isChecked()); },
             [](const HalvoFan& f) { return int(f.isTurnOffLed); }},
            {"speed", [&] { page->silentButton->click(); }, [&] { return page->slider_RPM_Fan->value(); },
             [](const HalvoFan& f) { return f.speedLevel; }},
            {"PWM", [&] { page->pwmButton->click(); }, [&] { return int(page->pwmButton->isChecked()); },
             [](const HalvoFan& f) { return int(f.pwm); }},
            {"monitor", [&] { page->monitorToggle->click(); }, [&] { return int(page->monitorToggle->isChecked()); },
             [](const HalvoFan& f) { return int(f.monitor); }},
        };
        for (const Control& c : controls) {
            QTRY_VERIFY2(c.shown() == c.holds(held()), c.name);
            const int before = c.shown();
            const std::unique_ptr<ServiceHold> hold = viewOnItsWay(window, 0);
            QVERIFY(hold);
            c.press();
            // The view given before the press arrives: it does not take the
            // press back, not even until the answer comes.
            QCoreApplication::processEvents();
            QVERIFY2(c.shown() != before, c.name);
            hold->release();
            QMetaObject::invokeMethod(window.halvoHelper, [] {}, Qt::BlockingQueuedConnection);
            QCoreApplication::processEvents();
            const HalvoFan after = held();
            QVERIFY2(c.holds(after) != before, c.name);
            QVERIFY2(c.shown() == c.holds(after), c.name);
        }
    }

    // The state of a first-generation box that reaches the window after the
    // user chose another box leaves the pages alone.
    void firstGenerationStateOfALeftBoxIsDropped()
    {
        simusb::addFirstGen(0);
        simusb::addFirstGen(1);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        HalvoRGBFanView* page = mainView->halvoRGBFanView[0];
        emit window.sendChangeFanSpeed(1, 0, 2, 0);
        window.changeBox(1);
        QTRY_COMPARE(page->slider_RPM_Fan->value(), 2);
        // Box 0 is chosen and left again while its state is on its way.
        const std::unique_ptr<ServiceHold> hold = viewOnItsWay(window, 0);
        QVERIFY(hold);
        window.changeBox(1);
        QCoreApplication::processEvents();
        QCOMPARE(page->slider_RPM_Fan->value(), 2);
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

    // The Ternal speed text shows the duty the port gets. With PWM on, a
    // level caps the temperature duty from the next reading on, and until
    // then the fan and the text keep the duty it had; without PWM the speed
    // number's duty goes out at once. A box change shows the box's duty.
    void ternalSpeedTextShowsDutyOnWire()
    {
        auto box = simusb::addTernal(0);
        QvHalvoRainbow window;
        stopTemperatureReadings(window);
        QTRY_VERIFY(window.presenceSettled());
        QTRY_COMPARE(mainView->boxType(), int(BoxTypeTernal));
        HalvoDezuXView* page = mainView->halvoDezuXView[0];
        QLabel* text = page->speedModeLabel;
        QTRY_VERIFY(page->btn_pwm->isChecked() && page->slider_FanSpeed_Per->value() == 5);
        const auto temperature = [&window](int celsius) { emit window.ternalHelper->sendGetTemperature(celsius); };
        const auto duty = [&box] { return lastDuty(*box, 0); };
        // The opened box first gets its profile's duty: the level's cap.
        QTRY_COMPARE(duty(), 100);
        QTRY_COMPARE(text->text(), QStringLiteral("Performance\n100 %"));

        temperature(35);
        QTRY_COMPARE(duty(), 30);
        QTRY_COMPARE(text->text(), QStringLiteral("Performance\n30 %"));

        page->btn_silent->click();
        QCOMPARE(text->text(), QStringLiteral("Silent 30 %"));
        temperature(50);   // 60 % capped by level 0
        QTRY_COMPARE(duty(), 50);
        QTRY_COMPARE(text->text(), QStringLiteral("Silent 50 %"));
        temperature(35);
        QTRY_COMPARE(duty(), 30);
        QTRY_COMPARE(text->text(), QStringLiteral("Silent 30 %"));

        page->btn_performance->click();
        QCOMPARE(text->text(), QStringLiteral("Performance\n30 %"));
        temperature(70);
        QTRY_COMPARE(duty(), 100);
        QTRY_COMPARE(text->text(), QStringLiteral("Performance\n100 %"));

        // Without PWM the number slider's duty: 30 % for Silent, 79 % for 7.
        page->btn_pwm->click();
        page->btn_silent->click();
        QTRY_COMPARE(duty(), 30);
        QTRY_COMPARE(text->text(), QStringLiteral("Silent 30 %"));
        QSignalSpy reports(window.ternalHelper, &HalvoXCommandHelper::sendFanDuty);
        page->slider_FanSpeed_Num->setValue(7);
        QTRY_COMPARE(duty(), 79);
        QTRY_COMPARE(text->text(), QStringLiteral("79 %"));
        // The page has heard of it (the text showed the number's duty before).
        QTRY_VERIFY(reports.contains(QVariantList({0, 0, 79})));

        // PWM on again: the fixed duty holds until the next reading.
        page->btn_pwm->click();
        QCOMPARE(text->text(), QStringLiteral("Performance\n79 %"));
        temperature(46);
        QTRY_COMPARE(duty(), 50);
        QTRY_COMPARE(text->text(), QStringLiteral("Performance\n50 %"));

        // The refresh of a box change puts the level back and shows the duty
        // the box's fan has.
        page->commandsEnabled = false;
        page->slider_FanSpeed_Per->setValue(3);
        page->commandsEnabled = true;
        QCOMPARE(text->text(), QStringLiteral("50 %"));
        window.changeBox(0);
        QTRY_COMPARE(text->text(), QStringLiteral("Performance\n50 %"));
    }

    // The first-generation speed text shows the duty the fan gets: with PWM
    // on, Silent sends nothing and the fan keeps the temperature duty until
    // the next reading caps it; PWM off sends the level's duty.
    void firstGenerationSpeedTextShowsDutyOnWire()
    {
        auto box = simusb::addFirstGen(0);
        QvHalvoRainbow window;
        stopTemperatureReadings(window);
        QTRY_VERIFY(window.presenceSettled());
        QTRY_COMPARE(mainView->boxType(), int(BoxTypeHalvo));
        HalvoRGBFanView* page = mainView->halvoRGBFanView[0];
        QLabel* text = page->speedLabel;
        QSlider* level = page->slider_RPM_Fan;
        QTRY_VERIFY(page->pwmButton->isChecked() && level->value() == 5);
        const auto temperature = [&window](int celsius) { emit window.sendTempetatureToHalvo(celsius); };
        const auto duty = [&box] { return lastDuty(*box, 0); };
        // A press, and the service's answer to it on the page.
        const auto press = [&window, level](QPushButton* button, int to) {
            button->click();
            QMetaObject::invokeMethod(window.halvoHelper, [] {}, Qt::BlockingQueuedConnection);
            QCoreApplication::processEvents();
            return level->value() == to;
        };

        temperature(35);
        QTRY_COMPARE(duty(), 30);
        QTRY_COMPARE(text->text(), QStringLiteral("Performance\n30 %"));

        QVERIFY(press(page->silentButton, 0));
        QCOMPARE(text->text(), QStringLiteral("Silent  30 %"));
        QCOMPARE(duty(), 30);
        temperature(50);
        QTRY_COMPARE(duty(), 50);
        QTRY_COMPARE(text->text(), QStringLiteral("Silent  50 %"));

        QVERIFY(press(page->performanceButton, 5));
        QCOMPARE(text->text(), QStringLiteral("Performance\n50 %"));
        QCOMPARE(duty(), 50);
        temperature(58);
        QTRY_COMPARE(duty(), 90);
        QTRY_COMPARE(text->text(), QStringLiteral("Performance\n90 %"));

        // The refresh of a box change puts the level back and shows the
        // duty the box's fan has.
        page->setFanSpeedValue(3);
        window.changeBox(0);
        QTRY_COMPARE(text->text(), QStringLiteral("Performance\n90 %"));

        // Without PWM the level's duty, at once.
        page->pwmButton->click();
        QTRY_COMPARE(duty(), 100);
        QTRY_COMPARE(text->text(), QStringLiteral("Performance\n100 %"));
        page->slider_RPM_Fan->setValue(2);
        QTRY_COMPARE(duty(), 40);
        QTRY_COMPARE(text->text(), QStringLiteral("40 %"));
    }
};

QTEST_MAIN(TestPagesOnWire)
#include "tst_pagesonwire.moc"
