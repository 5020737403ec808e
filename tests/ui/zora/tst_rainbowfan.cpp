// The Zora port page driven by real clicks under the offscreen platform:
// the state after construction, colour modes, LED selection, palette
// picks, brightness, the RGB entry panel, device types and the overlays.

#include "settings/globals.h"
#include "ui/common/fannamelineedit.h"
#include "ui/common/palettedrawrect.h"
#include "ui/zora/rainbowfan.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A selection mask has one character per LED with LED 0 leftmost, so LEDs 0 and 5 together read
// 100001000000.
const QString none(12, QLatin1Char('0'));
const QString full(12, QLatin1Char('1'));

// A palette whose left half is (200, 10, 30) and right half (5, 100, 250).
void writePalette(const QString& folder)
{
    // QImage::save() does not create folders, so this one has to exist before either picture is
    // written.
    QDir().mkpath(folder + QStringLiteral("/Images"));
    QImage image(144, 144, QImage::Format_RGB32);
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 144; ++x)
            image.setPixelColor(x, y, x < 72 ? QColor(200, 10, 30) : QColor(5, 100, 250));
    // PNG keeps colours without loss, which lets the tests compare a picked colour exactly.
    image.save(folder + QStringLiteral("/Images/palette.png"));
    // A black square on white, 340 by 340 pixels; selectionOverlay() expects an overlay of this
    // size with a mask that is not empty.
    QImage back(340, 340, QImage::Format_RGB32);
    back.fill(Qt::white);
    for (int y = 100; y < 240; ++y)
        for (int x = 100; x < 240; ++x)
            back.setPixelColor(x, y, Qt::black);
    back.save(folder + QStringLiteral("/Images/other_back.png"));
}

// Gives the command word of each recorded sendData() call, in order. A call with an empty list
// adds an empty string rather than failing an index check.
QStringList words(const QSignalSpy& spy)
{
    QStringList out;
    for (const auto& call : spy)
        out << call.at(0).toStringList().value(0);
    return out;
}

} // namespace

// Drives one page per test through clicks and setters, and reads the result from its public
// members, its pictures and the signals it sends. initTestCase() writes the pictures and points
// the program folder at them, then init() builds a fresh page on port 2 before each test, so that
// order matters and no page state carries over. Expected messages are string lists: a command
// word, the port, and then the values that belong to that command. Many tests first call
// setLightMode(24), setColorMode(0) and pushDone() to reach RGB with nothing selected.
class TestRainbowFan : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the pictures stay readable for every page; the folder
    // is removed with it.
    QTemporaryDir m_dir;
    // Owns the page through Qt's parent link; replacing this widget deletes the page of the
    // previous test as well.
    std::unique_ptr<QWidget> m_parent;
    // Borrowed from m_parent and not to be deleted here.
    RainbowFan* m_page = nullptr;

    // Assigning the new parent destroys the old one with its page, so m_page dangles until init()
    // stores the returned pointer. Ports count from 0: port 2 is shown to the user as FAN3.
    RainbowFan* makePage(int port)
    {
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(1000, 500);
        auto* page = new RainbowFan(m_parent.get());
        page->setFanNumber(port);
        page->setFanLocation(0);
        // The page is created before its parent is shown because a child added to a visible parent
        // would stay hidden until shown itself.
        m_parent->show();
        return page;
    }

    // The point of the palette label at (dx, dy) from its corner, in page coordinates.
    QPoint onPalette(int dx, int dy) const
    {
        // The corner is read at call time, so the point stays right after a device type has moved
        // the palette.
        return QPoint(m_page->paletteX + dx, m_page->paletteY + dy);
    }

    // Takes page coordinates and converts them to the label's own, which works because the label
    // sits inside the page.
    void clickPalette(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The label passes the press on to the page.
        QTest::mouseClick(m_page->paletteLabel, button, {}, m_page->paletteLabel->mapFrom(m_page, at));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writePalette(m_dir.path());
        // Set before the first init(), so that every page finds the test pictures. The slash is
        // needed because QTemporaryDir::path() ends without one.
        appDirPrefix = m_dir.path() + QLatin1Char('/');
    }

    // Qt Test calls this before every test function and every data row. Port 2 is the "2" in the
    // second place of the expected messages.
    void init() { m_page = makePage(2); }

    void afterConstruction()
    {
        RainbowFan* p = m_page;
        QCOMPARE(p->geometry(), QRect(300, 0, 322, 427));
        QCOMPARE(p->btn_fanNum->text(), QStringLiteral("FAN3"));
        QCOMPARE(p->fanNumLabel->text(), QStringLiteral("3"));
        QCOMPARE(p->lightModeLabel->text(), QStringLiteral("Snake"));
        QCOMPARE(p->lightSpeedLabel->text(), QStringLiteral("So Fast"));
        QCOMPARE(p->colorModeLabel->text(), QStringLiteral("OFF"));
        QCOMPARE(p->colorMode, 2);
        QCOMPARE(p->ledMask, none);
        QCOMPARE(p->rpmLabel->text(), QStringLiteral("0"));
        QCOMPARE(p->speedModeLabel->text(), QStringLiteral("Performance\n100 %"));
        QVERIFY(p->btn_pwm->isChecked());
        QVERIFY(!p->btn_performance->isChecked() && !p->btn_silent->isChecked());
        QCOMPARE(p->slider_Light->value(), 10);
        QVERIFY(!p->slider_Light->isEnabled());
        QVERIFY(!p->btn_showColor->isEnabled());
        QCOMPARE(p->pageComboBox->count(), 0);
        QVERIFY(!p->labelFanName->isEnabled());
        // isHidden() reports that a widget itself was hidden, whatever the state of its parents,
        // so it does not depend on the window being on screen.
        for (QWidget* hidden : {static_cast<QWidget*>(p->fanCloseOverlay), static_cast<QWidget*>(p->warningIcon),
                                static_cast<QWidget*>(p->backgroundShade), static_cast<QWidget*>(p->sideLabel),
                                static_cast<QWidget*>(p->mainBodyLabel), static_cast<QWidget*>(p->colorWidgetBackdrop),
                                static_cast<QWidget*>(p->volumeWarningPanel)})
            QVERIFY(hidden->isHidden());
        // Object names are checked along with the places. They may differ from the member names,
        // as SelectType does for pageComboBox, and an LED button is named after its index.
        const struct {
            QWidget* w;
            const char* name;
            QRect rect;
        } table[] = {
            {p->btn_performance, "btn_performance", {153, 61, 42, 42}},
            {p->btn_silent, "btn_silent", {201, 61, 42, 42}},
            {p->btn_pwm, "btn_pwm", {249, 61, 42, 42}},
            {p->slider_FanSpeed_Per, "slider_FanSpeed_Per", {168, 113, 103, 12}},
            {p->slider_FanSpeed_Num, "slider_FanSpeed_Num", {168, 149, 103, 12}},
            {p->btn_LightModeLeft, "btn_LightModeLeft", {17, 228, 12, 20}},
            {p->btn_LightModeRight, "btn_LightModeRight", {91, 228, 12, 20}},
            {p->btn_done, "btn_done", {26, 355, 30, 30}},
            {p->btn_default, "btn_default", {64, 355, 30, 30}},
            {p->btn_showColor, "btn_showColor", {102, 355, 30, 30}},
            {p->btn_turnoff, "btn_turnoff", {276, 362, 25, 28}},
            {p->slider_Light, "slider_Light", {141, 397, 147, 17}},
            {p->btn_fanNum, "btn_fanNum", {60, 14, 200, 20}},
            {p->pageComboBox, "SelectType", {60, 0, 130, 20}},
            {p->close_Monitor, "close_Monitor", {35, 3, 14, 14}},
            {p->labelFanName, "labelFanName", {113, 39, 95, 15}},
            {p->btn_editFanName, "btn_editFanName", {208, 40, 12, 12}},
            {p->btn_Led[0], "0", {241, 206, 20, 20}},
            {p->btn_Led[11], "11", {197, 195, 20, 20}},
            {p->volumeWarningPanel, "", {10, 85, 302, 130}},
            {p->warningIcon, "", {120, 178, 81, 70}},
        };
        for (const auto& row : table) {
            QCOMPARE(row.w->objectName(), QLatin1String(row.name));
            QCOMPARE(row.w->geometry(), row.rect);
        }
    }

    // Values from a stored profile, the controller or a window message
    // outside the name lists are held to them, with a log line, before they
    // pick a name; the setters send nothing.
    void settersStayInsideTheNameLists()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("light mode 40 is outside")));
        // 40 is held to 28, the last name in the list, and the label must show the name of the
        // held value.
        m_page->setLightMode(40);
        QCOMPARE(m_page->lightMode, 28);
        QCOMPARE(m_page->lightModeLabel->text(), QStringLiteral("Swirl"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("light speed -2 is outside")));
        m_page->setLightSpeed(-2);
        QCOMPARE(m_page->lightSpeedLabel->text(), QStringLiteral("So Fast"));
        // Mode 24 ties the page to no colour, so the OFF seen below comes from holding 6 to 2 and
        // not from a rule of the light mode.
        m_page->setLightMode(24);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("colour mode 6 is outside")));
        m_page->setColorMode(6);
        QCOMPARE(m_page->colorMode, 2);
        QCOMPARE(m_page->colorModeLabel->text(), QStringLiteral("OFF"));
        QCOMPARE(sent.count(), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("light speed 9 is outside")));
        // Unlike the setters, this entry sends. The message carries the port, light mode, speed
        // and colour mode, with speed 9 already held to 3.
        m_page->changeLightSpeed(9);
        QCOMPARE(sent.last().at(0).toStringList(), (QStringList{"btn_done", "2", "24", "3", "2"}));
    }

    // In Blink both arrows alternate RGB and Single and send btn_done; OFF
    // deselects everything.
    void colourModeArrows()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        // Entering Blink moves the page from OFF to RGB and selects all twelve LEDs, without a
        // message.
        m_page->setLightMode(3);
        QCOMPARE(sent.count(), 0);
        QCOMPARE(m_page->colorMode, 0);
        QCOMPARE(m_page->ledMask, full);
        QCOMPARE(m_page->btn_Led[4]->size(), QSize(34, 34));
        // Button and flag are set by hand because setChecked() does not count as a click; the next
        // arrow must clear both.
        m_page->btn_turnoff->setChecked(true);
        m_page->isTurnOffLed = true;
        QTest::mouseClick(m_page->btn_ColorModeRight, Qt::LeftButton);
        QCOMPARE(m_page->colorMode, 1);
        QCOMPARE(sent.last().at(0).toStringList(),
                 (QStringList{"btn_done", "2", "3", "0", "1"}));
        QVERIFY(!m_page->isTurnOffLed && !m_page->btn_turnoff->isChecked());
        QTest::mouseClick(m_page->btn_ColorModeLeft, Qt::LeftButton);
        QCOMPARE(m_page->colorMode, 0);
        QCOMPARE(m_page->ledMask, full);   // an arrow to RGB keeps the selection
        // The window-message entry with RGB clears it LED by LED.
        m_page->changeColorMode(0);
        // This entry differs from the arrow on purpose of the test above: with RGB it empties the
        // selection, and the buttons shrink from 34 back to 20 px.
        QCOMPARE(m_page->ledMask, none);
        QCOMPARE(m_page->btn_Led[4]->size(), QSize(20, 20));
        QCOMPARE(m_page->btn_Led[4]->pos(), QPoint(240, 359));
        // In Copy the entry sets OFF and sends nothing.
        m_page->setLightMode(7);
        // Counted after the switch to Copy, so that only a message from changeColorMode() could
        // alter it.
        const int before = sent.count();
        m_page->changeColorMode(1);
        QCOMPARE(m_page->colorMode, 2);
        QCOMPARE(sent.count(), before);
    }

    void ledClicksAndPalettePick()
    {
        m_page->setLightMode(0);   // OFF, nothing selected
        m_page->setColorMode(0);   // Flow forces OFF again
        QCOMPARE(m_page->colorMode, 2);
        m_page->setLightMode(24);  // Firefly keeps a stored colour mode
        m_page->setColorMode(0);
        m_page->pushDone();        // deselects in RGB
        QCOMPARE(m_page->ledMask, none);
        // The spies start after the set-up, so whatever pushDone() sends is not counted.
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        QSignalSpy colours(m_page, &RainbowFan::sendRGBData_V2);

        // Nothing selected: the pick sends nothing and keeps the LEDs-off flag.
        m_page->isTurnOffLed = true;
        // x = 30 lies in the left half of the test palette, so a pick here gives (200, 10, 30).
        clickPalette(onPalette(30, 72));
        QCOMPARE(sent.count(), 0);
        QVERIFY(m_page->isTurnOffLed);

        QTest::mouseClick(m_page->btn_Led[0], Qt::LeftButton);
        QTest::mouseClick(m_page->btn_Led[5], Qt::LeftButton);
        QCOMPARE(m_page->ledMask, QStringLiteral("100001000000"));
        QCOMPARE(sent.last().at(0).toStringList(), (QStringList{"selectLEDBtn", "2", "100001000000"}));
        // A selected button grows about its centre: from 20 to 34 px it gains 7 on each side, so
        // the corner moves from (241, 206) to (234, 199).
        QCOMPARE(m_page->btn_Led[0]->geometry(), QRect(234, 199, 34, 34));
        QVERIFY(m_page->slider_Light->isEnabled());
        QVERIFY(m_page->btn_showColor->isEnabled());

        // triggerAction() acts like the user's own step, and 9 on the slider must reach the picked
        // LEDs as a brightness of 0.9.
        m_page->slider_Light->triggerAction(QAbstractSlider::SliderSingleStepSub);   // the user: 9
        sent.clear();
        clickPalette(onPalette(30, 72));
        QCOMPARE(colours.count(), 1);
        // One pick sends the colour lists once and btn_done once, however many LEDs are selected.
        QCOMPARE(words(sent), (QStringList{"btn_done"}));
        QCOMPARE(sent.last().at(0).toStringList(), (QStringList{"btn_done", "2", "24", "0", "0"}));
        for (int led : {0, 5}) {
            QCOMPARE(m_page->ledR[led], 200);
            QCOMPARE(m_page->ledG[led], 10);
            QCOMPARE(m_page->ledB[led], 30);
            QCOMPARE(m_page->ledBrightness[led], 0.9f);
        }
        // LED 1 was not selected and keeps its starting white.
        QCOMPARE(m_page->ledR[1], 255);
        const QList<QVariant> lists = colours.last();
        // The first list holds the reds and the fourth the brightness, both as text by LED number;
        // the port and the mask follow.
        QCOMPARE(lists.at(0).toStringList().at(0), QStringLiteral("200"));
        QCOMPARE(lists.at(3).toStringList().at(0), QStringLiteral("0.9"));
        QCOMPARE(lists.at(4).toInt(), 2);
        QCOMPARE(lists.at(5).toString(), QStringLiteral("100001000000"));
        QVERIFY(!m_page->isTurnOffLed);
        QCOMPARE(m_page->chosenR, 200);

        // A right press, a press outside the palette and a move in RGB pick nothing.
        sent.clear();
        // x = 110 is in the right half, so a wrong pick would turn LED 0's red from 200 to 5 and
        // show in the check below.
        clickPalette(onPalette(110, 72), Qt::RightButton);
        QTest::mouseClick(m_page, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(m_page->paletteLabel, QPoint(110, 72));
        QCOMPARE(sent.count(), 0);
        QCOMPARE(m_page->ledR[0], 200);

        // A page at the back asks only for the rotation.
        m_page->setFanLocation(3);
        clickPalette(onPalette(110, 72));
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.last().at(0).toStringList(), (QStringList{"clockwise", "2"}));
        m_page->setFanLocation(4);
        QTest::mouseClick(m_page, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(sent.last().at(0).toStringList(), (QStringList{"counterClockwise", "2"}));
        QCOMPARE(m_page->ledR[0], 200);
    }

    // In Copy and Thermal a click never selects; in Single it never deselects.
    void ledClickRules()
    {
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        // Thermal is fixed to OFF, so the setColorMode(0) that follows leaves nothing selectable.
        m_page->setLightMode(14);
        m_page->setColorMode(0);
        m_page->pushDone();
        QTest::mouseClick(m_page->btn_Led[2], Qt::LeftButton);
        QVERIFY(!m_page->btn_Led[2]->isChecked());
        // The refused click is still reported, with an empty mask.
        QCOMPARE(sent.last().at(0).toStringList(), (QStringList{"selectLEDBtn", "2", none}));
        m_page->setLightMode(4);
        m_page->setColorMode(1);
        // Single selects all twelve LEDs, and the click below must leave LED 2 checked and at its
        // large size.
        QCOMPARE(m_page->ledMask, full);
        QTest::mouseClick(m_page->btn_Led[2], Qt::LeftButton);
        QVERIFY(m_page->btn_Led[2]->isChecked());
        QCOMPARE(sent.last().at(0).toStringList().at(2).at(2), QLatin1Char('1'));
        QCOMPARE(m_page->btn_Led[2]->size(), QSize(34, 34));
    }

    // setLedChecked selects without sending.
    void ledsCheckedByTheMainWindow()
    {
        m_page->setLightMode(24);
        m_page->setColorMode(0);
        m_page->pushDone();
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        m_page->setLedChecked(0, true);
        m_page->setLedChecked(11, true);
        // The repeated call shows that the state is set and not toggled.
        m_page->setLedChecked(11, true);
        QCOMPARE(m_page->ledMask, QStringLiteral("100000000001"));
        QCOMPARE(sent.count(), 0);
        m_page->setLightMode(7);
        m_page->setLedChecked(3, true);
        QVERIFY(!m_page->btn_Led[3]->isChecked());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("setLedChecked: no LED 12")));
        // 12 is one past the last LED; the call is logged and leaves the page alone.
        m_page->setLedChecked(12, true);
    }

    void brightnessSlider()
    {
        m_page->setLightMode(24);
        m_page->setColorMode(0);
        m_page->pushDone();
        QTest::mouseClick(m_page->btn_Led[3], Qt::LeftButton);
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        // Five single steps bring the slider from 10 to 5, and each step sends its own message, so
        // only the last one is examined.
        for (int i = 0; i < 5; ++i)
            m_page->slider_Light->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(m_page->slider_Light->value(), 5);
        const QStringList last = sent.last().at(0).toStringList();
        QCOMPARE(last.mid(0, 5), (QStringList{"slider_Light", "2", "24", "0", "0"}));
        // The list has thirteen entries although the page has twelve LED buttons. LED 3, the only
        // one selected, is the fourth entry and reads 0.5.
        QCOMPARE(last.at(5), QStringLiteral("1,1,1,0.5,1,1,1,1,1,1,1,1,1"));
        QCOMPARE(last.at(6), QStringLiteral("1"));
    }

    // A controller refresh moves the slider without applying the value to
    // the selected LEDs or sending it back.
    void refreshDoesNotApplyTheSlider()
    {
        m_page->setLightMode(24);
        m_page->setColorMode(0);
        // With every LED selected, a slider move taken for the user's would overwrite all their
        // brightness values, which the checks below would catch.
        QCOMPARE(m_page->ledMask, full);
        int r[13], g[13], b[13];
        float bright[13];
        for (int k = 0; k < 13; ++k) {
            r[k] = 10 * k;
            g[k] = 1;
            b[k] = 2;
            bright[k] = 0.3f;
        }
        // LED 0 alone gets 0.7, so the slider's 7 can only come from it and not from the others'
        // 0.3 or the 0.4 passed last.
        bright[0] = 0.7f;
        // An LED that is full white is drawn with black in its style, while its neighbour LED 5
        // shows its real colour, red 50 from 10 * 5.
        r[4] = g[4] = b[4] = 255;
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        m_page->setLedColors_V2(r, g, b, bright, 9, 8, 7, 0.4f);
        QCOMPARE(m_page->slider_Light->value(), 7);
        QCOMPARE(sent.count(), 0);
        QCOMPARE(m_page->ledBrightness[5], 0.3f);
        // The chosen red matches LED 0's value, 10 * 0, and not the 9 passed separately.
        QCOMPARE(m_page->chosenR, 0);
        QCOMPARE(m_page->ledMask, full);
        QVERIFY(m_page->btn_Led[4]->styleSheet().contains(QStringLiteral("stop: 1 black")));
        QVERIFY(m_page->btn_Led[5]->styleSheet().contains(QStringLiteral("rgb(50,1, 2)")));
    }

    void rgbEntryPanel()
    {
        m_page->setLightMode(24);
        m_page->setColorMode(0);
        m_page->pushDone();
        QTest::mouseClick(m_page->btn_Led[6], Qt::LeftButton);
        QTest::mouseClick(m_page->btn_showColor, Qt::LeftButton);
        QVERIFY(!m_page->colorWidgetBackdrop->isHidden());
        // The panel opens with the selected LED's colour, still white here.
        QCOMPARE(m_page->colorEditR->text(), QStringLiteral("255"));
        m_page->colorEditR->setText(QStringLiteral("12"));
        // An emptied field counts as 0 when OK is pressed.
        m_page->colorEditG->clear();
        m_page->colorEditB->setText(QStringLiteral("34"));
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        QSignalSpy colours(m_page, &RainbowFan::sendRGBData_V2);
        QTest::mouseClick(m_page->btn_colorLabel_OK, Qt::LeftButton);
        QVERIFY(m_page->colorWidgetBackdrop->isHidden());
        QCOMPARE(m_page->ledR[6], 12);
        QCOMPARE(m_page->ledG[6], 0);
        QCOMPARE(m_page->ledB[6], 34);
        QCOMPARE(m_page->ledR[5], 255);
        QCOMPARE(colours.count(), 1);
        QCOMPARE(words(sent), (QStringList{"btn_done"}));
        // A value the validator lets through while typing is clamped.
        QTest::mouseClick(m_page->btn_showColor, Qt::LeftButton);
        m_page->colorEditR->clear();
        // Typed key by key so that the validator takes part, which setText() would bypass. 300
        // gets through as unfinished input and is held to 255 on OK.
        QTest::keyClicks(m_page->colorEditR, QStringLiteral("300"));
        QTest::mouseClick(m_page->btn_colorLabel_OK, Qt::LeftButton);
        QCOMPARE(m_page->ledR[6], 255);
        QCOMPARE(sent.count(), 2);
        // In Copy OK sends nothing.
        m_page->setLightMode(7);
        QTest::mouseClick(m_page->btn_colorLabel_OK, Qt::LeftButton);
        QCOMPARE(sent.count(), 2);
    }

    // The steps build on each other: each type is set over the layout left by the one before, so
    // widgets hidden by one must come back with the next.
    void deviceTypes()
    {
        m_page->setBoxType(5);
        QCOMPARE(m_page->pageComboBox->count(), 0);
        // Box type 1 fills the list with eight device types; box type 5 above leaves it empty.
        m_page->setBoxType(1);
        QCOMPARE(m_page->pageComboBox->count(), 8);
        QSignalSpy sent(m_page, &RainbowFan::sendData);

        // The user picks Velu Zora.
        m_page->pageComboBox->setCurrentIndex(6);
        // setCurrentIndex() does not emit activated(), the signal for a choice by the user, so the
        // test emits it itself.
        emit m_page->pageComboBox->activated(6);
        QCOMPARE(sent.last().at(0).toStringList(), (QStringList{"selectFanType", "2", "6"}));
        QVERIFY(m_page->btn_performance->isHidden());
        QVERIFY(m_page->gaugeLabel->isHidden());
        QVERIFY(!m_page->mainBodyLabel->isHidden());
        QVERIFY(!m_page->sideLabel->isHidden());
        QCOMPARE(m_page->deviceIconLabel->geometry(), QRect(10, 11, 8, 49));
        QCOMPARE(m_page->paletteLabel->geometry(), QRect(89, 105, 144, 144));
        QCOMPARE(m_page->btn_LightModeLeft->pos(), QPoint(118, 323));
        QCOMPARE(m_page->lightModeLabel->pos(), QPoint(128, 323));
        QCOMPARE(m_page->btn_LightSpeedRight->pos(), QPoint(192, 387));
        QCOMPARE(m_page->btn_done->pos(), QPoint(210, 350));
        QCOMPARE(m_page->slider_Light->pos(), QPoint(141, 267));
        QCOMPARE(m_page->btn_Led[0]->pos(), QPoint(55, 202));

        // A refresh sets KV440 without sending: the row of 17 px buttons.
        sent.clear();
        m_page->setFanType(2);
        QCOMPARE(sent.count(), 0);
        QCOMPARE(m_page->pageComboBox->currentText(), QStringLiteral("KV440 Zora"));
        // LED 3 is 63 px, or three steps of 21, to the right of x = 29.
        QCOMPARE(m_page->btn_Led[3]->geometry(), QRect(29 + 63, 220, 17, 17));
        QCOMPARE(m_page->btn_turnoff->pos(), QPoint(277, 165));

        // Frennel shows the six odd LEDs numbered 1 to 6, and its logo.
        m_page->setFanType(1);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(m_page->btn_Led[i]->isHidden(), i % 2 == 0);
        // The visible buttons are renumbered: index 1 shows 1 and index 11 shows 6, that is (index
        // + 1) / 2.
        QCOMPARE(m_page->btn_Led[11]->text(), QStringLiteral("6"));
        QVERIFY(!m_page->logoLabel->isHidden());

        // Sorn: nine LEDs and the fan controls again.
        m_page->setFanType(7);
        QVERIFY(m_page->btn_Led[9]->isHidden());
        QVERIFY(!m_page->btn_Led[8]->isHidden());
        QVERIFY(!m_page->btn_performance->isHidden());
        QVERIFY(m_page->mainBodyLabel->isHidden());
        QVERIFY(m_page->logoLabel->isHidden());

        // A corrupt type selects entry 0 and keeps the layout.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no device type 9")));
        // 9 lies beyond the eight entries. LED 9 staying hidden shows that Sorn's nine-LED layout
        // is still in place.
        m_page->setFanType(9);
        QCOMPARE(m_page->pageComboBox->currentIndex(), 0);
        QVERIFY(m_page->btn_Led[9]->isHidden());

        // On an unwatched port a device layout shows the closed overlay and the sign.
        m_page->setMonitor(false);
        m_page->setFanType(4);
        QVERIFY(!m_page->fanCloseOverlay->isHidden());
        QVERIFY(!m_page->warningIcon->isHidden());
    }

    // The ring round the palette shows in the chosen colour for the ring
    // types of a Zora box only.
    void selectionRing_data()
    {
        QTest::addColumn<int>("boxType");
        QTest::addColumn<int>("fanType");
        QTest::addColumn<bool>("ring");
        QTest::newRow("N6") << 1 << 4 << true;
        QTest::newRow("KV440") << 1 << 2 << true;
        QTest::newRow("Gravik") << 1 << 5 << false;
        QTest::newRow("Sorn") << 1 << 7 << false;
        QTest::newRow("N6 on another box type") << 2 << 4 << false;
    }
    void selectionRing()
    {
        QFETCH(int, boxType);
        QFETCH(int, fanType);
        // The fan type is first set under box type 1 and then again under the row's box type. In
        // the last row the ring must therefore disappear with the box type, even after a ring type
        // had been in force.
        m_page->setBoxType(1);
        m_page->setFanType(fanType);
        m_page->setBoxType(boxType);
        m_page->setFanType(fanType);
        m_page->setLightMode(3);   // RGB: the chosen colour is LED 0's red
        QCOMPARE(m_page->chosenR, 255);
        // The ring is 139 px wide for KV440 and 155 px for the other rows, and it starts 5 px
        // outside the palette's corner.
        const int side = fanType == 2 ? 139 : 155;
        // The left edge of the ring's band, level with its centre.
        const QPoint band(m_page->paletteX - 5 + 2, m_page->paletteY - 5 + side / 2);
        const QColor c = m_page->grab().toImage().pixelColor(band);
        // QTEST compares with the row's ring column. The limits ask for a clearly red pixel rather
        // than an exact shade.
        QTEST(c.red() > 200 && c.green() < 80 && c.blue() < 80, "ring");
    }

    // Every call restarts the fade from full opacity; after the fade the
    // panel hides on a watched port and stays on an unwatched one.
    void volumeWarning()
    {
        m_page->showVolumeWarning();
        QVERIFY(!m_page->volumeWarningPanel->isHidden());
        // The fade has to be well under way first; a time below 200 after the second call then
        // proves a restart.
        QTRY_VERIFY(m_page->volumeWarningAnimation->currentTime() >= 300);
        m_page->showVolumeWarning();
        QVERIFY(m_page->volumeWarningAnimation->currentTime() < 200);
        QVERIFY(m_page->volumeWarningEffect->opacity() > 0.9);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->volumeWarningPanel->isHidden(), 3000);
        // Written straight to the member, so only the flag read at the end of the fade changes.
        m_page->isMonitor = false;
        m_page->showVolumeWarning();
        // The panel should stay here, so the test waits for the animation to stop and only then
        // looks.
        QTRY_COMPARE_WITH_TIMEOUT(m_page->volumeWarningAnimation->state(), QAbstractAnimation::Stopped, 3000);
        QVERIFY(!m_page->volumeWarningPanel->isHidden());
    }

    // On a watched port overlay and sign both follow the warning. On an unwatched port the overlay
    // shows either way and the sign is the reverse of the warning.
    void fanWarningAndLocation_data()
    {
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("monitored");
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<bool>("sign");
        QTest::newRow("warn, watched") << true << true << true << true;
        QTest::newRow("warn, unwatched") << true << false << true << false;
        QTest::newRow("calm, watched") << false << true << false << false;
        QTest::newRow("calm, unwatched") << false << false << true << true;
    }
    void fanWarningAndLocation()
    {
        QFETCH(bool, warn);
        QFETCH(bool, monitored);
        m_page->isMonitor = monitored;
        m_page->showFanWarning(warn);
        QTEST(!m_page->fanCloseOverlay->isHidden(), "overlay");
        QTEST(!m_page->warningIcon->isHidden(), "sign");
        for (int location = 0; location < 5; ++location) {
            m_page->setFanLocation(location);
            // The shade covers the two back places, 3 and 4, only.
            QCOMPARE(!m_page->backgroundShade->isHidden(), location >= 3);
        }
        // "Name" is the editor's placeholder, so as a stored name it leaves the field empty.
        m_page->setFanName(QStringLiteral("Name"));
        QCOMPARE(m_page->labelFanName->text(), QString());
        m_page->setFanName(QStringLiteral("Pump"));
        QCOMPARE(m_page->labelFanName->text(), QStringLiteral("Pump"));
        // A negative speed is shown as it comes, without being held to 0.
        m_page->setFanRpm(-1);
        QCOMPARE(m_page->rpmLabel->text(), QStringLiteral("-1"));
    }

    void fanNameEditor()
    {
        FanNameLineEdit* edit = m_page->labelFanName;
        QSignalSpy focus(edit, &FanNameLineEdit::focussed);
        // The editor is disabled until its button is pressed, so this click must not give it
        // focus.
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(focus.count(), 0);
        QCOMPARE(edit->placeholderText(), QStringLiteral("Name"));
        QSignalSpy sent(m_page, &RainbowFan::sendData);
        // Keyboard focus needs an active window, and activation may arrive late, hence the waiting
        // check below.
        m_parent->activateWindow();
        QTest::mouseClick(m_page->btn_editFanName, Qt::LeftButton);
        QVERIFY(edit->isEnabled());
        QTRY_COMPARE(focus.count(), 1);
        QCOMPARE(focus.first().at(0).toBool(), true);
        edit->setText(QStringLiteral("Rear"));
        // Losing focus ends the edit: the name is sent with the port and the field is disabled
        // again.
        edit->clearFocus();
        QCOMPARE(sent.last().at(0).toStringList(), (QStringList{"finishEdit", "2", "Rear"}));
        QVERIFY(!edit->isEnabled());
    }

    // The overlay takes its shape from the program folder's picture; before
    // the first rectangle it draws an empty one at the origin.
    void selectionOverlay()
    {
        // Built on its own without a page; it needs only the picture in the folder set by
        // initTestCase().
        Palette_draw_rect overlay;
        QCOMPARE(overlay.geometry(), QRect(0, 0, 340, 340));
        QCOMPARE(overlay.drawnRect(), QRect(0, 0, 0, 0));
        QVERIFY(!overlay.mask().isEmpty());
        overlay.setRect(3, 4, 50, 60);
        QCOMPARE(overlay.drawnRect(), QRect(3, 4, 50, 60));
        // The background is fully transparent, so what lies under the overlay stays visible.
        QCOMPARE(overlay.palette().color(QPalette::Window).alpha(), 0);
    }
};

// Starts a full QApplication, which the widgets, clicks and grabbed pictures need.
QTEST_MAIN(TestRainbowFan)
#include "tst_rainbowfan.moc"
