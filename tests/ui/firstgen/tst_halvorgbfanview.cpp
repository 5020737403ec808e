// The first-generation fan page: its command lists, slider values, palette
// pick and painted colours, through real clicks and slider moves.

#include "ui/firstgen/halvorgbfanview.h"

#include "gradientpicture.h"
#include "settings/globals.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "viewtesting.h"

namespace {

using ViewTesting::click;
using ViewTesting::sentLists;

} // namespace

// The temporary folder is a member so that the palette picture lasts for all the tests and is
// removed with the object.
class TestHalvoRGBFanView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    // Runs once, before the other tests. The page finds its pictures below appDirPrefix, which
    // ends in a slash because paths are appended to it directly.
    void initTestCase()
    {
        // A palette picture whose pixel (x, y) has the colour (x, y, 7).
        QVERIFY(writeGradientPicture(m_folder.path() + QStringLiteral("/Images/Halvo/palette.png"), 150));
        appDirPrefix = m_folder.path() + QLatin1Char('/');
    }

    // Without PWM a level is worth 20 %, so 3 gives 60 %. With PWM the scale starts at 50 % and a
    // level adds 10 %, so 3 gives 80 % and 5 gives 100 %. Level 0 also marks the silent short-cut
    // and level 5 the performance one, in either scale.
    void speedLevel_data()
    {
        QTest::addColumn<bool>("pwm");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("performance");
        QTest::addColumn<bool>("silent");
        QTest::newRow("3 without PWM") << false << 3 << "60 %" << false << false;
        QTest::newRow("3 with PWM") << true << 3 << "80 %" << false << false;
        QTest::newRow("0 with PWM") << true << 0 << "Silent  50 %" << false << true;
        QTest::newRow("5 with PWM") << true << 5 << "Performance\n100 %" << true << false;
        QTest::newRow("0 without PWM") << false << 0 << "Silent  0 %" << false << true;
        QTest::newRow("1 without PWM") << false << 1 << "20 %" << false << false;
    }

    // A level move shows the speed text, sets the short-cuts and sends the level.
    void speedLevel()
    {
        QFETCH(bool, pwm);
        QFETCH(int, level);
        HalvoRGBFanView page;
        page.setFanIndex(2);
        page.setPwm(pwm);
        // A QSlider reports a value only when it changes, so the page starts on a level other than
        // the one under test.
        page.setFanSpeedValue(level == 2 ? 4 : 2);
        // The spy is made after the set-up, so it counts just the slider move.
        QSignalSpy sent(&page, &HalvoRGBFanView::sendData);
        page.slider_RPM_Fan->setValue(level);
        QTEST(page.speedLabel->text(), "text");
        QTEST(page.performanceButton->isChecked(), "performance");
        QTEST(page.silentButton->isChecked(), "silent");
        QCOMPARE(sentLists(sent), QStringList{QStringLiteral("changeSliderFanSpeed 2 %1").arg(level)});
    }

    // The short-cuts move the level first; a chosen short-cut stays chosen.
    void shortCuts()
    {
        HalvoRGBFanView page;
        page.setFanIndex(1);
        page.setFanSpeedValue(2);
        QSignalSpy sent(&page, &HalvoRGBFanView::sendData);

        // The level goes from 2 to 5, so the slider's own list is sent ahead of the button's.
        click(page.performanceButton);
        QCOMPARE(sentLists(sent), QStringList({"changeSliderFanSpeed 1 5", "btn_performance 1"}));
        sent.clear();
        // A plain checkable button would switch off on a second click; this one stays on, and with
        // the level already at 5 nothing is sent.
        click(page.performanceButton);
        QVERIFY(page.performanceButton->isChecked());
        QCOMPARE(sent.count(), 0);

        // Dropping from 5 to 0 also has to clear the other short-cut.
        click(page.silentButton);
        QCOMPARE(sentLists(sent), QStringList({"changeSliderFanSpeed 1 0", "btn_silent 1"}));
        QVERIFY(!page.performanceButton->isChecked());
        QCOMPARE(page.speedLabel->text(), QStringLiteral("Silent  0 %"));
    }

    // Light modes, copy, LEDs off, PWM and monitor, pressed in turn.
    void buttons()
    {
        HalvoRGBFanView page;
        page.setFanIndex(1);
        QSignalSpy sent(&page, &HalvoRGBFanView::sendData);

        // The colour cycle, mode 1, takes the dimming slider out of use until another mode is
        // chosen.
        click(page.rgbButton);
        QVERIFY(!page.slider_Light_Fan->isEnabled());
        click(page.turnOffButton);
        // Blink clears both the colour cycle and LEDs off, but sends one list only, its own
        // btn_done with mode 2.
        click(page.blinkButton);
        QVERIFY(!page.rgbButton->isChecked());
        QVERIFY(!page.turnOffButton->isChecked());
        QVERIFY(page.slider_Light_Fan->isEnabled());
        // The copy list carries the fan index and the light mode in force, here 2 for blink.
        click(page.copyButton);
        // Pressing the active mode again leaves it: blink falls back to mode 0, which is sent as
        // btn_done 1 0.
        click(page.blinkButton);
        click(page.pwmButton);
        // Setting the level from code sends nothing, so the expected lists hold no speed entry;
        // the label shows 80 % as PWM is now on.
        page.setFanSpeedValue(3);
        QCOMPARE(page.speedLabel->text(), QStringLiteral("80 %"));
        click(page.monitorToggle);
        QVERIFY(page.monitorCover->isHidden());
        click(page.monitorToggle);
        QVERIFY(!page.monitorCover->isHidden());

        QCOMPARE(sentLists(sent), QStringList({"btn_done 1 1", "btn_turnoff 1 1", "btn_done 1 2", "btn_copy 1 2",
                                               "btn_done 1 0", "btn_pwm 1 1", "pushMonitor 1 1",
                                               "pushMonitor 1 0"}));
        QCOMPARE(page.lightMode(), 0);
    }

    // The slider counts darkness, so brightness is (100 - slider) / 100: 25 gives 0.75 and 100
    // gives 0.
    void dimming_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<QString>("brightness");
        QTest::newRow("25") << 25 << "0.75";
        QTest::newRow("0") << 0 << "1";
        QTest::newRow("100") << 100 << "0";
        QTest::newRow("66") << 66 << "0.34";
    }

    void dimming()
    {
        QFETCH(int, slider);
        HalvoRGBFanView page;
        page.setFanIndex(2);
        // Moves the slider off the tested value first, as setting the same value again would emit
        // nothing. The row for 0 starts from 50, the others from 0.
        page.slider_Light_Fan->setValue(slider == 0 ? 50 : 0);
        QSignalSpy sent(&page, &HalvoRGBFanView::sendData);
        page.slider_Light_Fan->setValue(slider);
        QFETCH(QString, brightness);
        QCOMPARE(sentLists(sent), QStringList{QStringLiteral("changeSliderLight 2 ") + brightness});
    }

    // More light lies to the right and up: a click right of the handle, the
    // right arrow and the up arrow brighten; the groove runs from black to
    // the colour.
    void dimmingDirection()
    {
        HalvoRGBFanView page;
        page.setFanIndex(1);
        page.show();
        page.setColor(200, 100, 50, 0.5f);
        QSlider* slider = page.slider_Light_Fan;
        QSignalSpy sent(&page, &HalvoRGBFanView::sendData);
        // Brightness 0.5 puts the handle in the middle, at value 50. A click near the right end
        // moves it one page of 10 to 40, which is 0.6; each arrow key then moves it by 1, or 0.01.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 3, slider->height() / 2));
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Up);
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(sentLists(sent), QStringList({QStringLiteral("changeSliderLight 1 0.6"),
                                               QStringLiteral("changeSliderLight 1 0.61"),
                                               QStringLiteral("changeSliderLight 1 0.62"),
                                               QStringLiteral("changeSliderLight 1 0.61")}));
        // The right end shows the full base colour, not the dimmed one, whatever the handle's
        // position.
        QVERIFY(slider->styleSheet().contains(QStringLiteral("stop:0 rgb(0, 0, 0), stop:1 rgb(200, 100, 50)")));
    }

    // The expected step is (1 - brightness) * 100, rounded: 0.29 gives 71. A brightness of 1.5 is
    // cut to 1.0 first and gives 0.
    void refreshShowsWithoutEcho_data()
    {
        QTest::addColumn<float>("brightness");
        QTest::addColumn<int>("slider");
        QTest::newRow("0.33") << 0.33f << 67;
        QTest::newRow("0.29") << 0.29f << 71;
        QTest::newRow("0.57") << 0.57f << 43;
        QTest::newRow("full") << 1.0f << 0;
        QTest::newRow("dark") << 0.0f << 100;
        QTest::newRow("above full") << 1.5f << 0;
    }

    // A refresh puts the slider on the nearest step and sends nothing back,
    // so a stored brightness no longer drifts by a step on every refresh.
    void refreshShowsWithoutEcho()
    {
        QFETCH(float, brightness);
        HalvoRGBFanView page;
        // Both sliders start on values no row expects, so the refresh really moves them and an
        // echo would show up in the spy.
        page.slider_Light_Fan->setValue(50);
        page.slider_RPM_Fan->setValue(1);
        QSignalSpy sent(&page, &HalvoRGBFanView::sendData);
        page.setColor(10, 20, 30, brightness);
        page.setFanSpeedValue(5);
        QTEST(page.slider_Light_Fan->value(), "slider");
        QCOMPARE(page.currentBrightness(), qBound(0.0f, brightness, 1.0f));
        QCOMPARE(page.slider_RPM_Fan->value(), 5);
        QVERIFY(page.performanceButton->isChecked());
        QCOMPARE(page.speedLabel->text(), QStringLiteral("Performance\n100 %"));
        QCOMPARE(sent.count(), 0);
    }

    // Presses are in page coordinates, with the picture's label starting at (13, 250) and the
    // circle centred on (88, 325) with radius 75.
    void paletteLookup_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QString>("sent");
        // The 150 px picture is shown in 140 px: the label's pixel (75, 75)
        // shows the picture's pixel (80, 80).
        QTest::newRow("centre, static") << 0 << QPoint(88, 325) << "80,80,7 btn_done 2 0";
        // Exactly 75 away from the centre still counts as inside; it is the label's column 0.
        QTest::newRow("edge of the circle") << 0 << QPoint(13, 325) << "0,80,7 btn_done 2 0";
        // (100, 300) is the label's pixel (87, 50). Scaled by 150/140 that is 93.2 and 53.6, and
        // the fractions are dropped. Picking a colour ends the cycle, so mode 1 is sent as 0.
        QTest::newRow("colour cycle ends") << 1 << QPoint(100, 300) << "93,53,7 btn_done 2 0";
        QTest::newRow("blink stays") << 2 << QPoint(100, 300) << "93,53,7 btn_done 2 2";
        // 72 from the centre is inside the circle, but label column 147 lies past the picture's
        // 140 pixels, so there is no colour to take.
        QTest::newRow("in the circle, beside the picture") << 0 << QPoint(160, 325) << "";
        QTest::newRow("76 away") << 1 << QPoint(88, 401) << "";
        QTest::newRow("outside") << 0 << QPoint(250, 20) << "";
    }

    // A press inside the circle takes the colour shown under it, sends the
    // colour and then the light mode; a press outside does nothing.
    void paletteLookup()
    {
        QFETCH(int, mode);
        QFETCH(QPoint, press);
        QFETCH(QString, sent);
        HalvoRGBFanView page;
        page.setFanIndex(2);
        page.setLightMode(mode);
        // Starts with the slider disabled, so that the check at the end proves the press enabled
        // it again.
        if (mode == 1)
            page.slider_Light_Fan->setEnabled(false);
        page.turnOffButton->setChecked(true);
        QSignalSpy colours(&page, &HalvoRGBFanView::sendRGBData);
        QSignalSpy lists(&page, &HalvoRGBFanView::sendData);
        QTest::mouseClick(&page, Qt::LeftButton, {}, press);

        QStringList seen;
        // The signal carries red, green, blue, brightness and fan index; the press sends full
        // brightness.
        for (const QList<QVariant>& c : colours) {
            QCOMPARE(c.at(3).toFloat(), 1.0f);
            QCOMPARE(c.at(4).toInt(), 2);
            seen << QStringLiteral("%1,%2,%3").arg(c.at(0).toInt()).arg(c.at(1).toInt()).arg(c.at(2).toInt());
        }
        // Both signals end up in one text, so a row expecting an empty text proves that neither
        // was sent.
        seen << sentLists(lists);
        QCOMPARE(seen.join(QLatin1Char(' ')), sent);
        // A press that picks nothing leaves the buttons as they were, so these checks apply only
        // to rows with a pick.
        if (!sent.isEmpty()) {
            QVERIFY(!page.rgbButton->isChecked());
            QVERIFY(!page.turnOffButton->isChecked());
            QVERIFY(page.slider_Light_Fan->isEnabled());
        }
    }

    // Without the palette picture a press changes nothing.
    void paletteMissing()
    {
        const QString prefix = appDirPrefix;
        // Changed before the page is built, so the picture is missing whether it is loaded then or
        // at the press.
        appDirPrefix = m_folder.path() + QStringLiteral("/nowhere/");
        HalvoRGBFanView page;
        QSignalSpy colours(&page, &HalvoRGBFanView::sendRGBData);
        // The same point picks a colour in the paletteLookup row for the centre, so only the
        // missing picture makes the difference.
        QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(88, 325));
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the wrong folder to the tests that follow.
        appDirPrefix = prefix;
        QCOMPARE(colours.count(), 0);
        QCOMPARE(page.baseColor(), QColor(0, 0, 0));
    }

    // The disc shows the colour; the ring round the palette the dimmed colour.
    void paintedColours()
    {
        HalvoRGBFanView page;
        page.setColor(200, 100, 50, 0.5f);
        const QImage shot = page.grab().toImage();
        QCOMPARE(shot.pixelColor(30, 144), QColor(200, 100, 50));
        // Half brightness halves each channel: 200, 100, 50 becomes 100, 50, 25.
        QCOMPARE(shot.pixelColor(9, 320), QColor(100, 50, 25));
    }

    void setters()
    {
        HalvoRGBFanView page;
        // Fan index 0 has no copy button, and the label counts from 1.
        page.setFanIndex(0);
        QVERIFY(page.copyButton->isHidden());
        QCOMPARE(page.fanLabel->text(), QStringLiteral("FAN 1"));
        page.setFanIndex(2);
        QVERIFY(!page.copyButton->isHidden());

        // Modes 1 and 3 both show as the colour cycle. The order matters: 2 after 3 must clear
        // that button, and 0 after 2 must clear blink.
        const struct {
            int mode;
            bool rgb;
            bool blink;
        } modes[] = {{1, true, false}, {3, true, false}, {2, false, true}, {0, false, false}};
        for (const auto& m : modes) {
            page.setLightMode(m.mode);
            QCOMPARE(page.lightMode(), m.mode);
            QCOMPARE(page.rgbButton->isChecked(), m.rgb);
            QCOMPARE(page.blinkButton->isChecked(), m.blink);
        }

        page.setFanRpm(1234);
        QCOMPARE(page.rpmLabel->text(), QStringLiteral("1234"));
        page.setFanError(true);
        QVERIFY(!page.fanErrorPicture->isHidden());
        // The cover is the inverse of the setting: it shows while the monitor is off.
        page.setMonitor(false);
        QVERIFY(!page.monitorCover->isHidden());
        page.setMonitor(true);
        QVERIFY(page.monitorCover->isHidden());
        page.setTurnOff(true);
        QVERIFY(page.turnOffButton->isChecked());
    }

    // French shrinks the captions; a language outside the table keeps them.
    void languageFonts()
    {
        HalvoRGBFanView page;
        page.resetMutiLange(4);
        QVERIFY(page.levelCaption->styleSheet().contains(QLatin1String("font-size:9px")));
        QVERIFY(page.blinkButton->styleSheet().contains(QLatin1String("font-size:10px")));
        // Follows index 4 on the same page, so finding 9px again shows that an unknown index
        // leaves the last fonts in place.
        page.resetMutiLange(9);
        QVERIFY(page.levelCaption->styleSheet().contains(QLatin1String("font-size:9px")));
        page.resetMutiLange(6);
        QVERIFY(page.silentCaption->styleSheet().contains(QLatin1String("font-size:8px")));
        QCOMPARE(page.blinkButton->text(), QStringLiteral("Blink"));
        QCOMPARE(page.performanceButton->text(), QStringLiteral("Perfor-mance"));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestHalvoRGBFanView)
#include "tst_halvorgbfanview.moc"
