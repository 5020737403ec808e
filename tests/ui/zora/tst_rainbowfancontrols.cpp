// The Zora port page's light-mode and light-speed entries, fan-speed
// controls, PWM, monitor, LEDs-off, Default, Done, fan name and language
// reset, driven by real clicks under the offscreen platform.

#include "settings/globals.h"
#include "ui/common/fannamelineedit.h"
#include "ui/zora/rainbowfan.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

const QString none(12, QLatin1Char('0'));
const QString full(12, QLatin1Char('1'));

QStringList last(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QStringList() : spy.last().at(0).toStringList();
}

} // namespace

class TestRainbowFanControls : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_parent;
    RainbowFan* m_page = nullptr;

    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

private slots:
    void init()
    {
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(700, 500);
        m_page = new RainbowFan(m_parent.get());
        m_page->setFanNumber(1);
        m_parent->show();
    }

    // The first port skips Copy; the other ports pass through it, and Copy
    // sends "btn_copy" with every control off.
    void lightModeArrows()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        m_page->setLightMode(6);
        click(m_page->btn_LightModeRight);
        QCOMPARE(m_page->lightMode, 7);
        QCOMPARE(last(sent), (QStringList{"btn_copy", "1", "7", "0", "2"}));
        for (QWidget* w : {static_cast<QWidget*>(m_page->btn_done), static_cast<QWidget*>(m_page->btn_default),
                           static_cast<QWidget*>(m_page->btn_showColor), static_cast<QWidget*>(m_page->slider_Light),
                           static_cast<QWidget*>(m_page->btn_turnoff),
                           static_cast<QWidget*>(m_page->btn_ColorModeLeft),
                           static_cast<QWidget*>(m_page->btn_LightSpeedRight)})
            QVERIFY(!w->isEnabled());
        QVERIFY(m_page->btn_LightModeRight->isEnabled());
        click(m_page->btn_LightModeRight);
        QCOMPARE(last(sent), (QStringList{"btn_music", "1", "8", "0", "0"}));
        // In a music mode the LED selection stays as it was (none in Copy).
        QCOMPARE(m_page->ledMask, none);
        click(m_page->btn_LightModeLeft);
        click(m_page->btn_LightModeLeft);
        QCOMPARE(m_page->lightMode, 6);
        QVERIFY(m_page->btn_done->isEnabled());

        // To Blink: RGB with all LEDs selected; to Flow: OFF with none.
        m_page->setLightMode(2);
        click(m_page->btn_LightModeRight);
        QCOMPARE(m_page->colorMode, 0);
        QCOMPARE(m_page->ledMask, full);
        m_page->setLightMode(28);
        click(m_page->btn_LightModeRight);
        QCOMPARE(m_page->lightMode, 0);
        QCOMPARE(m_page->colorMode, 2);
        QCOMPARE(m_page->ledMask, none);

        // After an arrow lands on Twinkle its speed arrows are on; after the
        // controller state for Twinkle (ending with the language reset, as the
        // main view's refresh does) they are off.
        m_page->setLightMode(19);
        click(m_page->btn_LightModeRight);
        QCOMPARE(m_page->lightMode, 21);
        QVERIFY(m_page->btn_LightSpeedLeft->isEnabled());
        m_page->setLightMode(21);
        m_page->resetLanguage(0);
        QVERIFY(!m_page->btn_LightSpeedLeft->isEnabled());
    }

    // Full Lighted, Shooting Star and Black Hole have no speed: an arrow that
    // lands on them, from either side, leaves the speed arrows off.
    void lightModeArrowsWithoutSpeed_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("to");
        QTest::newRow("Wave to Full Lighted") << 5 << false << 6;
        QTest::newRow("Copy to Full Lighted") << 7 << true << 6;
        QTest::newRow("Cross to Shooting Star") << 15 << false << 17;
        QTest::newRow("Aurora to Black Hole") << 19 << true << 18;
    }
    void lightModeArrowsWithoutSpeed()
    {
        QFETCH(int, from);
        QFETCH(bool, left);
        QFETCH(int, to);
        m_page->setLightMode(from);
        m_page->resetLanguage(0);
        click(left ? m_page->btn_LightModeLeft : m_page->btn_LightModeRight);
        QCOMPARE(m_page->lightMode, to);
        QVERIFY(!m_page->btn_LightSpeedLeft->isEnabled());
        QVERIFY(!m_page->btn_LightSpeedRight->isEnabled());
        QVERIFY(m_page->btn_done->isEnabled() && m_page->btn_ColorModeLeft->isEnabled());
    }

    void lightModeMessage()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        m_page->changeLightMode(20);
        QCOMPARE(m_page->lightMode, 0);
        m_page->changeLightMode(12);
        QCOMPARE(m_page->lightMode, 14);
        QVERIFY(!m_page->btn_done->isEnabled() && !m_page->slider_Light->isEnabled());
        QCOMPARE(last(sent), (QStringList{"btn_done", "1", "14", "0", "0"}));
        m_page->setLightMode(14);
        QVERIFY(m_page->btn_done->isEnabled());
    }

    void lightSpeed()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        m_page->setLightMode(3);
        m_page->setLightSpeed(3);
        QCOMPARE(sent.count(), 0);
        click(m_page->btn_LightSpeedLeft);
        QCOMPARE(m_page->lightSpeed, 0);
        QCOMPARE(m_page->lightSpeedLabel->text(), QStringLiteral("So Fast"));
        click(m_page->btn_LightSpeedRight);
        QCOMPARE(m_page->lightSpeed, 3);
        QCOMPARE(last(sent), (QStringList{"btn_done", "1", "3", "3", "0"}));
        // In Copy a speed change by message changes the page but sends nothing.
        m_page->setLightMode(7);
        const int before = sent.count();
        m_page->changeLightSpeed(1);
        QCOMPARE(m_page->lightSpeedLabel->text(), QStringLiteral("Fast"));
        QCOMPARE(sent.count(), before);
    }

    void fanSpeedSliders()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        // PWM off: the number slider is in use.
        click(m_page->btn_pwm);
        QCOMPARE(last(sent), (QStringList{"btn_pwm", "1", "0"}));
        QCOMPARE(m_page->speedModeLabel->text(), QStringLiteral("Performance\n100 %"));
        QVERIFY(!m_page->slider_FanSpeed_Per->isEnabled());
        m_page->slider_FanSpeed_Num->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(last(sent), (QStringList{"slider_FanSpeed_Num", "1", "0"}));
        QCOMPARE(m_page->speedModeLabel->text(), QStringLiteral("Silent 30 %"));
        QVERIFY(m_page->btn_silent->isChecked());
        QCOMPARE(m_page->speedMode, 1);
        m_page->slider_FanSpeed_Num->setValue(7);
        QCOMPARE(m_page->speedModeLabel->text(), QStringLiteral("79 %"));
        // An active Silent pressed again stays checked and sends nothing.
        click(m_page->btn_performance);
        QCOMPARE(last(sent), (QStringList{"slider_FanSpeed_Num", "1", "10"}));
        const int before = sent.count();
        click(m_page->btn_performance);
        QVERIFY(m_page->btn_performance->isChecked());
        QCOMPARE(sent.count(), before);

        // PWM on: the level slider; Silent moves it to 0.
        click(m_page->btn_pwm);
        QCOMPARE(last(sent), (QStringList{"btn_pwm", "1", "1"}));
        click(m_page->btn_silent);
        QCOMPARE(last(sent), (QStringList{"slider_FanSpeed_Per", "1", "0"}));
        QCOMPARE(m_page->speedModeLabel->text(), QStringLiteral("Silent 50 %"));
        m_page->slider_FanSpeed_Per->setValue(3);
        QCOMPARE(m_page->speedModeLabel->text(), QStringLiteral("80 %"));
        // The slider not in use ignores a change.
        const int count = sent.count();
        m_page->slider_FanSpeed_Num->setValue(4);
        QCOMPARE(sent.count(), count);
    }

    // A refresh (PWM first, then the slider, then the language reset, as
    // the main view runs it) shows the controller's value, held to the
    // slider's range, and sends nothing back.
    void refreshSpeed_data()
    {
        QTest::addColumn<bool>("pwm");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("mode");
        QTest::newRow("number 4") << false << 4 << 4 << "58 %" << 0;
        QTest::newRow("number above 10") << false << 15 << 10 << "Performance\n100 %" << 2;
        QTest::newRow("number below 0") << false << -3 << 0 << "Silent 30 %" << 1;
        QTest::newRow("level 3") << true << 3 << 3 << "80 %" << 0;
        QTest::newRow("level above 5") << true << 9 << 5 << "Performance\n100 %" << 2;
        QTest::newRow("level 0") << true << 0 << 0 << "Silent 50 %" << 1;
    }
    void refreshSpeed()
    {
        QFETCH(bool, pwm);
        QFETCH(int, value);
        QFETCH(int, shown);
        QFETCH(QString, label);
        QFETCH(int, mode);
        // Start elsewhere, so the refresh moves the slider.
        m_page->setPWM(pwm);
        (pwm ? m_page->slider_FanSpeed_Per : m_page->slider_FanSpeed_Num)->setValue(pwm ? 1 : 6);
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        if (value != shown)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside")));
        if (pwm)
            m_page->setFanSpeedSlider_Per(value);
        else
            m_page->setFanSpeedSlider_Num(value);
        QCOMPARE((pwm ? m_page->slider_FanSpeed_Per : m_page->slider_FanSpeed_Num)->value(), shown);
        QCOMPARE(m_page->fanSpeedValue, shown);
        QCOMPARE(m_page->speedMode, mode);
        QCOMPARE(m_page->btn_silent->isChecked(), mode == 1);
        QCOMPARE(m_page->btn_performance->isChecked(), mode == 2);
        m_page->resetLanguage(0);
        QCOMPARE(m_page->speedModeLabel->text(), label);
        QCOMPARE(sent.count(), 0);
    }

    void monitor()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        click(m_page->btn_fanNum);   // a watched port: nothing
        QCOMPARE(sent.count(), 0);
        click(m_page->close_Monitor);
        QCOMPARE(last(sent), (QStringList{"pushMonitor", "1", "0"}));
        QVERIFY(!m_page->fanCloseOverlay->isHidden());
        QTRY_COMPARE(m_page->btn_fanNum->geometry(), QRect(60, 196, 200, 20));
        QTRY_COMPARE(m_page->fanNumAnimation->state(), QAbstractAnimation::Stopped);
        QVERIFY(!m_page->fanCloseOverlay->isHidden());
        click(m_page->btn_fanNum);
        QCOMPARE(last(sent), (QStringList{"pushMonitor", "1", "1"}));
        QTRY_COMPARE(m_page->btn_fanNum->geometry(), QRect(60, 14, 200, 20));
        QTRY_VERIFY(m_page->fanCloseOverlay->isHidden());
        m_page->setMonitor(false);
        QCOMPARE(m_page->btn_fanNum->geometry(), QRect(60, 196, 200, 20));
        QVERIFY(!m_page->fanCloseOverlay->isHidden() && m_page->warningIcon->isHidden());
    }

    void turnOffDefaultDone()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        QSignalSpy colours(m_page, &RainbowFan::sendRGBData_V2);
        m_page->setLightMode(5);
        click(m_page->btn_turnoff);
        QCOMPARE(last(sent), (QStringList{"btn_turnoff", "1", "5", "0", "0"}));
        QVERIFY(m_page->btn_turnoff->isChecked());
        click(m_page->btn_turnoff);
        QCOMPARE(last(sent).first(), QStringLiteral("btn_turnon"));
        QVERIFY(!m_page->btn_turnoff->isChecked());
        m_page->setLightMode(20);
        const int before = sent.count();
        click(m_page->btn_turnoff);
        QCOMPARE(sent.count(), before);
        QVERIFY(!m_page->btn_turnoff->isChecked());

        // Default in Ripple: Single, red, Normal speed; the brightness
        // slider's own list (full brightness) first, then the colours, then
        // the list.
        m_page->setLightMode(2);
        m_page->slider_Light->setValue(4);
        QCOMPARE(m_page->singleBrightness, 0.4f);
        const int beforeDefault = sent.count();
        click(m_page->btn_default);
        QCOMPARE(colours.count(), 1);
        QCOMPARE(sent.count(), beforeDefault + 2);
        QCOMPARE(sent.at(beforeDefault).at(0).toStringList().first(), QStringLiteral("slider_Light"));
        QCOMPARE(sent.at(beforeDefault).at(0).toStringList().last(), QStringLiteral("1"));
        QCOMPARE(m_page->singleBrightness, 1.0f);
        QCOMPARE(last(sent), (QStringList{"btn_default", "1", "2", "2", "1"}));
        QCOMPARE(m_page->ledR[0], 0);
        QCOMPARE(m_page->ledG[0], 127);
        QCOMPARE(m_page->singleR, 255);
        QVERIFY(m_page->btn_Led[3]->styleSheet().contains(QStringLiteral("rgb(255,0, 0)")));
        // Default in Flow keeps OFF and greys the chosen colour.
        m_page->setLightMode(0);
        click(m_page->btn_default);
        QCOMPARE(last(sent), (QStringList{"btn_default", "1", "0", "2", "2"}));
        QCOMPARE(m_page->chosenR, 128);

        // Done in RGB deselects and shrinks, sends nothing.
        m_page->setLightMode(3);
        QCOMPARE(m_page->ledMask, full);
        const int count = sent.count();
        click(m_page->btn_done);
        QCOMPARE(m_page->ledMask, none);
        QCOMPARE(m_page->btn_Led[2]->size(), QSize(20, 20));
        QVERIFY(!m_page->slider_Light->isEnabled());
        QCOMPARE(sent.count(), count);
    }

    void languageReset()
    {
        m_page->setLightMode(7);
        m_page->resetLanguage(0);
        QCOMPARE(m_page->btn_fanNum->text(), QStringLiteral("FAN 2"));
        QVERIFY(!m_page->btn_ColorModeLeft->isEnabled() && !m_page->btn_done->isEnabled());
        QVERIFY(m_page->btn_LightModeLeft->isEnabled());
        QVERIFY(m_page->lightSpeedLabel->styleSheet().contains(QStringLiteral("#c0c0c0")));
        m_page->isPWM = true;
        m_page->speedMode = 0;
        m_page->fanSpeedValue = 3;
        m_page->setLightMode(27);
        m_page->resetLanguage(3);
        QCOMPARE(m_page->speedModeLabel->text(), QStringLiteral("80 %"));
        QVERIFY(m_page->lightModeLabel->styleSheet().contains(QStringLiteral("font-size:10px")));
        m_page->setLightMode(22);
        m_page->resetLanguage(3);
        QVERIFY(m_page->lightModeLabel->styleSheet().contains(QStringLiteral("font-size:12px")));
        m_page->setLightMode(0);
        m_page->resetLanguage(1);
        QVERIFY(m_page->lightModeLabel->styleSheet().contains(QStringLiteral("font-size:12px")));
        m_page->resetLanguage(0);
    }

    // Cells of the per-language font table: the top bar, Default,
    // Performance, and the light-mode name, whose size the light mode picks
    // (Chinese keeps the language's own size). Default's caption, here the
    // untranslated "Default", takes 6 px where the table's size would bring
    // it near its circle's rim.
    void languageFonts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("topBar");
        QTest::addColumn<int>("deflt");
        QTest::addColumn<int>("performance");
        QTest::addColumn<int>("modeName");
        QTest::newRow("en Whirl") << 0 << 5 << 14 << 6 << 10 << 14;
        QTest::newRow("en Copy") << 0 << 7 << 14 << 6 << 10 << 12;
        QTest::newRow("tc Roundabout") << 1 << 27 << 14 << 6 << 12 << 12;
        QTest::newRow("cn Cycle") << 2 << 1 << 14 << 6 << 12 << 12;
        QTest::newRow("de Roundabout") << 3 << 27 << 14 << 6 << 8 << 10;
        QTest::newRow("de Whirl") << 3 << 5 << 14 << 6 << 8 << 9;
        QTest::newRow("de Flow") << 3 << 0 << 14 << 6 << 8 << 8;
        QTest::newRow("de Gaming") << 3 << 22 << 14 << 6 << 8 << 12;
        QTest::newRow("fr Cycle") << 4 << 1 << 12 << 6 << 10 << 11;
        QTest::newRow("jp Copy") << 5 << 7 << 14 << 5 << 9 << 11;
        QTest::newRow("th Blink") << 6 << 3 << 12 << 6 << 7 << 10;
        QTest::newRow("th Swirl") << 6 << 28 << 12 << 6 << 7 << 11;
    }
    void languageFonts()
    {
        QFETCH(int, language);
        QFETCH(int, mode);
        QFETCH(int, topBar);
        QFETCH(int, deflt);
        QFETCH(int, performance);
        QFETCH(int, modeName);
        auto size = [](int px) { return QStringLiteral("font-size:%1px;").arg(px); };
        m_page->setLightMode(mode);
        m_page->resetLanguage(language);
        QVERIFY(m_page->btn_fanNum->styleSheet().contains(size(topBar)));
        QVERIFY(m_page->btn_default->styleSheet().contains(size(deflt)));
        QCOMPARE(m_page->btn_performance->styleSheet().count(size(performance)), 2);
        QVERIFY(m_page->btn_pwm->styleSheet().contains(size(12)));
        QVERIFY(m_page->lightModeLabel->styleSheet().contains(size(modeName)));
        // A language outside the list changes no size.
        m_page->resetLanguage(9);
        QVERIFY(m_page->btn_fanNum->styleSheet().contains(size(topBar)));
        QVERIFY(m_page->lightModeLabel->styleSheet().contains(size(modeName)));
        m_page->resetLanguage(0);
    }

    // The brightness caption and slider form one centred row, measured in
    // the caption's own 10 px font, also on a page never shown (the pages
    // behind the current tab).
    void brightnessRowCentred()
    {
        RainbowFan hidden;
        hidden.setFanNumber(3);
        hidden.setBoxType(1);   // a Zora box: the combo names the device types
        hidden.setFanType(4);   // N6: not the Halvo Zora layout
        hidden.resetLanguage(0);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(10);
        const int w = QFontMetrics(font).horizontalAdvance(QStringLiteral("LED BRIGHTNESS"));
        QVERIFY(w < 110);
        const int y = hidden.slider_Light->y();
        const int sliderX = w + 1 + (RainbowFan::PageWidth - w - 1 - 147) / 2;
        QCOMPARE(hidden.slider_Light->geometry(), QRect(sliderX, y, 147, 17));
        QCOMPARE(hidden.brightnessCaption->geometry(), QRect(sliderX - w - 1, hidden.brightnessCaption->y(), w, 14));
        // Again: the row stays where it is.
        hidden.resetLanguage(0);
        QCOMPARE(hidden.slider_Light->x(), sliderX);
        // The Halvo Zora layout keeps its fixed places.
        hidden.setFanType(0);
        hidden.resetLanguage(0);
        QCOMPARE(hidden.slider_Light->pos(), QPoint(141, 397));
        QCOMPARE(hidden.brightnessCaption->geometry(), QRect(30, 397, 110, 14));
    }

    void fanName()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        m_page->setFanName(QStringLiteral("Front"));
        m_parent->activateWindow();
        click(m_page->btn_editFanName);
        QVERIFY(m_page->isEditFanName);
        QVERIFY(m_page->btn_editFanName->isHidden());
        QTRY_VERIFY(m_page->labelFanName->hasFocus());
        m_page->labelFanName->clearFocus();
        QCOMPARE(last(sent), (QStringList{"finishEdit", "1", "Front"}));
        QVERIFY(!m_page->isEditFanName);
        QVERIFY(!m_page->btn_editFanName->isHidden());
    }
};

QTEST_MAIN(TestRainbowFanControls)
#include "tst_rainbowfancontrols.moc"
