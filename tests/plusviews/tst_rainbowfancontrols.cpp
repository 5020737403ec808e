// The Zora port page's light-mode and light-speed entries, fan-speed
// controls, PWM, monitor, LEDs-off, Default, Done, fan name and language
// reset, driven by real clicks under the offscreen platform.

#include "plusviews/fannamelineedit.h"
#include "plusviews/rainbowfan.h"
#include "settings/globals.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

// LED masks are strings of twelve characters, '1' for a selected LED and '0' for one that is not.
const QString none(12, QLatin1Char('0'));
const QString full(12, QLatin1Char('1'));

// The first argument of the latest signal, or an empty list when nothing was sent, so that a
// comparison fails cleanly instead of reading from an empty spy.
QStringList last(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QStringList() : spy.last().at(0).toStringList();
}

} // namespace

// Every test drives a new page and checks both its fields and the lists it emits. A light-mode
// list holds the command, port, light mode, light speed and colour mode, where colour mode 0 is
// RGB, 1 Single and 2 OFF.
class TestRainbowFanControls : public QObject
{
    Q_OBJECT

private:
    // Owns the page through Qt's parent link. Assigning a new parent in init() deletes the old one
    // together with its page.
    std::unique_ptr<QWidget> m_parent;
    // Not owned; it is valid only as long as m_parent holds the same widget.
    RainbowFan* m_page = nullptr;

    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

private slots:
    // Qt Test calls this before each test function, so no mode, speed or name carries over in the
    // page.
    void init()
    {
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(700, 500);
        m_page = new RainbowFan(m_parent.get());
        // Ports count from 0, so this is the second one, shown as "FAN 2" and sent as "1". Port 0
        // would skip Copy and break the tests that pass through mode 7.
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
        // The casts give the braced list a single element type; the loop could not deduce one from
        // different widget classes.
        for (QWidget* w : {static_cast<QWidget*>(m_page->btn_done), static_cast<QWidget*>(m_page->btn_default),
                           static_cast<QWidget*>(m_page->btn_showColor), static_cast<QWidget*>(m_page->slider_Light),
                           static_cast<QWidget*>(m_page->btn_turnoff),
                           static_cast<QWidget*>(m_page->btn_ColorModeLeft),
                           static_cast<QWidget*>(m_page->btn_LightSpeedRight)})
            QVERIFY(!w->isEnabled());
        // The mode arrows must stay usable in Copy, or the user could not leave it.
        QVERIFY(m_page->btn_LightModeRight->isEnabled());
        click(m_page->btn_LightModeRight);
        QCOMPARE(last(sent), (QStringList{"btn_music", "1", "8", "0", "0"}));
        // In a music mode the LED selection stays as it was (none in Copy).
        QCOMPARE(m_page->ledMask, none);
        // Two steps back lead from 8 through Copy to 6, which shows that leaving Copy switches the
        // controls on again.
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
        // The right arrow wraps from mode 28 to 0.
        click(m_page->btn_LightModeRight);
        QCOMPARE(m_page->lightMode, 0);
        QCOMPARE(m_page->colorMode, 2);
        QCOMPARE(m_page->ledMask, none);

        // After an arrow lands on Twinkle its speed arrows are on; after the
        // controller state for Twinkle (ending with the language reset, as the
        // main view's refresh does) they are off.
        m_page->setLightMode(19);
        // One click goes from 19 to 21: the arrow passes over 20.
        click(m_page->btn_LightModeRight);
        QCOMPARE(m_page->lightMode, 21);
        QVERIFY(m_page->btn_LightSpeedLeft->isEnabled());
        m_page->setLightMode(21);
        m_page->resetLanguage(0);
        QVERIFY(!m_page->btn_LightSpeedLeft->isEnabled());
    }

    // A mode that comes by message uses other numbers than the page: message 12 selects mode 14,
    // while after message 20 the page is in mode 0.
    void lightModeMessage()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        m_page->changeLightMode(20);
        QCOMPARE(m_page->lightMode, 0);
        m_page->changeLightMode(12);
        QCOMPARE(m_page->lightMode, 14);
        QVERIFY(!m_page->btn_done->isEnabled() && !m_page->slider_Light->isEnabled());
        QCOMPARE(last(sent), (QStringList{"btn_done", "1", "14", "0", "0"}));
        // Setting the same mode directly enables Done again, so the lock belongs to the message
        // path and not to mode 14.
        m_page->setLightMode(14);
        QVERIFY(m_page->btn_done->isEnabled());
    }

    void lightSpeed()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        m_page->setLightMode(3);
        m_page->setLightSpeed(3);
        // The setters only show a state and stay silent; the clicks below are what sends.
        QCOMPARE(sent.count(), 0);
        // The speed arrows run in a ring: left leads from 3 to 0, and right from 0 back to 3.
        click(m_page->btn_LightSpeedLeft);
        QCOMPARE(m_page->lightSpeed, 0);
        QCOMPARE(m_page->lightSpeedLabel->text(), QStringLiteral("So Fast"));
        click(m_page->btn_LightSpeedRight);
        QCOMPARE(m_page->lightSpeed, 3);
        QCOMPARE(last(sent), (QStringList{"btn_done", "1", "3", "3", "0"}));
        // In Copy a speed change by message changes the page but sends nothing.
        m_page->setLightMode(7);
        // Taken after the mode is set, so that only the speed message can change the count.
        const int before = sent.count();
        m_page->changeLightSpeed(1);
        QCOMPARE(m_page->lightSpeedLabel->text(), QStringLiteral("Fast"));
        QCOMPARE(sent.count(), before);
    }

    // PWM decides which of the two sliders counts. The number slider stands for 0 to 100 % in
    // steps of ten, so 7 is 70 %; the level slider starts at 50 %, so 3 is 50 + 30 = 80 %.
    void fanSpeedSliders()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        // PWM off: the number slider is in use.
        click(m_page->btn_pwm);
        // A new page has PWM on, which is why the first click sends 0.
        QCOMPARE(last(sent), (QStringList{"btn_pwm", "1", "0"}));
        QCOMPARE(m_page->speedModeLabel->text(), QStringLiteral("Performance\n100 %"));
        QVERIFY(!m_page->slider_FanSpeed_Per->isEnabled());
        m_page->slider_FanSpeed_Num->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(last(sent), (QStringList{"slider_FanSpeed_Num", "1", "0"}));
        QCOMPARE(m_page->speedModeLabel->text(), QStringLiteral("Silent 0 %"));
        // Reaching the value of a preset with the slider also selects its button and speedMode.
        QVERIFY(m_page->btn_silent->isChecked());
        QCOMPARE(m_page->speedMode, 1);
        // 70 % belongs to no preset, so the label shows the bare number.
        m_page->slider_FanSpeed_Num->setValue(7);
        QCOMPARE(m_page->speedModeLabel->text(), QStringLiteral("70 %"));
        // An active Silent pressed again stays checked and sends nothing.
        click(m_page->btn_performance);
        // A preset button works by moving the slider in use, and the list therefore carries the
        // slider's name and not the button's.
        QCOMPARE(last(sent), (QStringList{"slider_FanSpeed_Num", "1", "10"}));
        const int before = sent.count();
        // The button is checkable, and a second click would normally uncheck it; the page has to
        // keep it checked so that the preset stays visible.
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
        // With PWM on, the number slider may move without touching the fan speed.
        m_page->slider_FanSpeed_Num->setValue(4);
        QCOMPARE(sent.count(), count);
    }

    // Switching the monitor off slides the fan button down from y = 14 to y = 196 and shows the
    // overlay; switching it on does the reverse.
    void monitor()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        click(m_page->btn_fanNum);   // a watched port: nothing
        QCOMPARE(sent.count(), 0);
        click(m_page->close_Monitor);
        QCOMPARE(last(sent), (QStringList{"pushMonitor", "1", "0"}));
        QVERIFY(!m_page->fanCloseOverlay->isHidden());
        // The move is animated, so the geometry is polled while the event loop runs.
        QTRY_COMPARE(m_page->btn_fanNum->geometry(), QRect(60, 196, 200, 20));
        // The overlay is checked again once the animation has stopped, because the end of the
        // opposite move is what hides it.
        QTRY_COMPARE(m_page->fanNumAnimation->state(), QAbstractAnimation::Stopped);
        QVERIFY(!m_page->fanCloseOverlay->isHidden());
        // The same button that did nothing on a watched port now switches the monitor on.
        click(m_page->btn_fanNum);
        QCOMPARE(last(sent), (QStringList{"pushMonitor", "1", "1"}));
        QTRY_COMPARE(m_page->btn_fanNum->geometry(), QRect(60, 14, 200, 20));
        QTRY_VERIFY(m_page->fanCloseOverlay->isHidden());
        // Set from code, the state applies at once: the plain comparison allows no time for an
        // animation.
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
        // The button is a toggle; the second click sends the opposite command and unchecks it.
        click(m_page->btn_turnoff);
        QCOMPARE(last(sent).first(), QStringLiteral("btn_turnon"));
        QVERIFY(!m_page->btn_turnoff->isChecked());
        // Mode 20 refuses the button: nothing is sent, and the check mark that a click would leave
        // is taken back.
        m_page->setLightMode(20);
        const int before = sent.count();
        click(m_page->btn_turnoff);
        QCOMPARE(sent.count(), before);
        QVERIFY(!m_page->btn_turnoff->isChecked());

        // Default in Ripple: Single, red, Normal speed; colours then the list.
        m_page->setLightMode(2);
        click(m_page->btn_default);
        QCOMPARE(colours.count(), 1);
        QCOMPARE(last(sent), (QStringList{"btn_default", "1", "2", "2", "1"}));
        // Default resets the colour sets separately: the first LED of the RGB set gets (0, 127,
        // ...), while the single colour becomes red. LED button 3 shows red because Single is
        // active.
        QCOMPARE(m_page->ledR[0], 0);
        QCOMPARE(m_page->ledG[0], 127);
        QCOMPARE(m_page->singleR, 255);
        // Matches the style text exactly, uneven spaces included, so a change of its formatting
        // fails here.
        QVERIFY(m_page->btn_Led[3]->styleSheet().contains(QStringLiteral("rgb(255,0, 0)")));
        // Default in Flow keeps OFF and greys the chosen colour.
        m_page->setLightMode(0);
        click(m_page->btn_default);
        QCOMPARE(last(sent), (QStringList{"btn_default", "1", "0", "2", "2"}));
        QCOMPARE(m_page->chosenR, 128);

        // Done in RGB deselects and shrinks, sends nothing.
        m_page->setLightMode(3);
        // Entering this RGB mode selects all LEDs, which gives Done something to deselect.
        QCOMPARE(m_page->ledMask, full);
        const int count = sent.count();
        click(m_page->btn_done);
        QCOMPARE(m_page->ledMask, none);
        QCOMPARE(m_page->btn_Led[2]->size(), QSize(20, 20));
        QVERIFY(!m_page->slider_Light->isEnabled());
        // "btn_done" is also what the speed arrows send, yet the Done button itself sends nothing
        // in RGB.
        QCOMPARE(sent.count(), count);
    }

    // resetLanguage rebuilds texts, fonts and enabled states from the page's fields, so it must
    // not undo the locks of the current mode.
    void languageReset()
    {
        m_page->setLightMode(7);
        m_page->resetLanguage(0);
        QCOMPARE(m_page->btn_fanNum->text(), QStringLiteral("FAN 2"));
        QVERIFY(!m_page->btn_ColorModeLeft->isEnabled() && !m_page->btn_done->isEnabled());
        QVERIFY(m_page->btn_LightModeLeft->isEnabled());
        QVERIFY(m_page->lightSpeedLabel->styleSheet().contains(QStringLiteral("#c0c0c0")));
        // The fields are written directly, past the controls, so the label can get its text only
        // from resetLanguage: PWM level 3 without a preset is 80 %.
        m_page->isPWM = true;
        m_page->speedMode = 0;
        m_page->fanSpeedValue = 3;
        m_page->setLightMode(27);
        m_page->resetLanguage(3);
        QCOMPARE(m_page->speedModeLabel->text(), QStringLiteral("80 %"));
        // The font size depends on both language and mode: in language 3, mode 27 needs 10px while
        // mode 22 keeps 12px.
        QVERIFY(m_page->lightModeLabel->styleSheet().contains(QStringLiteral("font-size:10px")));
        m_page->setLightMode(22);
        m_page->resetLanguage(3);
        QVERIFY(m_page->lightModeLabel->styleSheet().contains(QStringLiteral("font-size:12px")));
        m_page->setLightMode(0);
        m_page->resetLanguage(1);
        QVERIFY(m_page->lightModeLabel->styleSheet().contains(QStringLiteral("font-size:12px")));
        m_page->resetLanguage(0);
    }

    void fanName()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        m_page->setFanName(QStringLiteral("Front"));
        // Only a widget in the active window gets the keyboard focus, so this has to come before
        // the click that starts editing.
        m_parent->activateWindow();
        click(m_page->btn_editFanName);
        QVERIFY(m_page->isEditFanName);
        QVERIFY(m_page->btn_editFanName->isHidden());
        // Activation and focus may arrive through the event loop, so the focus is waited for.
        QTRY_VERIFY(m_page->labelFanName->hasFocus());
        // Losing the focus is what ends the edit. The name is sent even though it was not changed,
        // and the edit button returns.
        m_page->labelFanName->clearFocus();
        QCOMPARE(last(sent), (QStringList{"finishEdit", "1", "Front"}));
        QVERIFY(!m_page->isEditFanName);
        QVERIFY(!m_page->btn_editFanName->isHidden());
    }
};

// Creates a QApplication, which widgets need; the GUI-less variant would not do here.
QTEST_MAIN(TestRainbowFanControls)
#include "tst_rainbowfancontrols.moc"
