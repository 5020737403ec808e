// The Ternal fan page: its construction, the commands its controls send
// (read by a directly connected receiver while the arrays are alive), the
// refresh that sends nothing and keeps the LED buttons in place, the ring
// rules, LED selection, palette colours and the state display.

#include "ui/mainview/mainview.h"
#include "ui/ternal/halvodezuxview.h"

#include "gradientpicture.h"
#include "settings/globals.h"
#include "ui/common/fannamelineedit.h"
#include "ui/common/palettedrawrect.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One command as the Ternal service would read it during the call.
struct Sent {
    // The minus ones mark fields not yet filled. takeCommand overwrites all three from the first
    // array of the command, where they stand in the order code, box, fan.
    int code = -1;
    int box = -1;
    int fan = -1;
    // One inner vector for each array after the head, so payload[0] is the command's second array
    // and a bare command leaves this empty.
    QVector<QVector<int>> payload;
};

// The arrays arrive as bare pointers without a length, so the length has to be known from the code
// and the position. A wrong count here would read past the end of an array. The values are copied
// because the pointers need not outlive the send.
QVector<QVector<int>> copyPayload(const QList<int*>& command)
{
    // value(0) gives a null pointer for an empty list, which yields code -1 and an empty result
    // instead of a read through a missing head.
    const int code = command.value(0) ? command.at(0)[0] : -1;
    QVector<QVector<int>> out;
    for (int i = 1; i < command.size(); ++i) {
        // Code 0 carries three arrays with one value per ring (light mode, colour mode, speed) and
        // then single values. A step of ring 1 to mode 8 is thus read as {8, 5, 5}, the colour
        // modes, the speeds and {0}. Other codes are read as one value per array.
        const int n = (code == 0 && i < 4) ? 3 : 1;
        out << QVector<int>(command.at(i), command.at(i) + n);
    }
    return out;
}

// Records every command and colour transfer of a page, copying at once.
struct Recorder {
    // In order of sending, so indices and last() in the tests refer to the sequence of user
    // actions.
    QVector<Sent> commands;
    // Index 30 + ring holds a single red: colours[0][31] is the red of the second ring in the
    // first transfer.
    QVector<QVector<int>> colours;   // red of LEDs 0..29 and the three single reds, per transfer
    QVector<float> brightness0;      // brightness of LED 0, per transfer

    // Both lambdas keep a pointer to this recorder, so it must stay alive and in place for every
    // send of the source. The context only ties the connections to the life of the test object.
    // The flag must match the real type of source, since the static_cast checks nothing at run
    // time.
    void attach(QObject* source, QObject* context, bool throughMainView = false)
    {
        // Runs inside the emit because of the direct connection. Reading the pointers at any later
        // time would depend on arrays that the sender may have given up.
        auto takeCommand = [this](QList<int*> command) {
            Sent s;
            s.code = command.at(0)[0];
            s.box = command.at(0)[1];
            s.fan = command.at(0)[2];
            s.payload = copyPayload(command);
            commands << s;
        };
        // Keeps reds and one brightness, enough to tell which LED or ring took a colour. The array
        // r must hold at least 30 values, as the copy takes r[0] to r[29] without asking for a
        // length.
        auto takeColours = [this](int, int, int* r, int*, int*, float* bright, int* singleR, int*, int*, float*) {
            QVector<int> c(r, r + 30);
            c << singleR[0] << singleR[1] << singleR[2];
            colours << c;
            brightness0 << bright[0];
        };
        using Rgb = void (MainView::*)(int, int, int*, int*, int*, float*, int*, int*, int*, float*);
        if (throughMainView) {
            auto* view = static_cast<MainView*>(source);
            QObject::connect(view, &MainView::resendData, context, takeCommand, Qt::DirectConnection);
            // Rgb spells out the whole signature, so the address names this ten-argument member
            // even if the name has overloads.
            QObject::connect(view, Rgb(&MainView::resendRGBData), context, takeColours, Qt::DirectConnection);
        } else {
            auto* page = static_cast<HalvoDezuXView*>(source);
            QObject::connect(page, &HalvoDezuXView::sendData, context, takeCommand, Qt::DirectConnection);
            QObject::connect(page, &HalvoDezuXView::sendRGBData, context, takeColours, Qt::DirectConnection);
        }
    }
    // Reduces the record to the sequence of codes, so that one comparison catches a missing, an
    // extra and a misplaced command at once.
    QVector<int> codes() const
    {
        QVector<int> out;
        for (const Sent& s : commands)
            out << s.code;
        return out;
    }
    // Forgets what the preparation of a test sent. The three lists are emptied together so that
    // their counts start again from the same moment.
    void clear()
    {
        commands.clear();
        colours.clear();
        brightness0.clear();
    }
};

// A fan state as the Ternal service refreshes it.
struct FanState {
    // Three values per ring field, in ring order. The defaults equal those of a new page: mode 5
    // is Wave, colour mode 0 is RGB and speed 2 is Normal.
    int lightMode[3] = {5, 5, 5};
    int colorMode[3] = {0, 0, 0};
    int lightSpeed[3] = {2, 2, 2};
    // Room for 180 LEDs, the size of the largest fan type used here, although the page has buttons
    // for 30.
    int r[180] = {};
    int g[180] = {};
    int b[180] = {};
    float brightness[180] = {};
    int singleR[3] = {255, 255, 255};
    int singleG[3] = {0, 0, 0};
    int singleB[3] = {0, 0, 0};
    float singleBrightness[3] = {1, 1, 1};
    // 0 is the three-ring type, 1 the two-ring type and 2 the 180-LED type, which has no entry in
    // the page's combo box.
    int fanType = 0;
    // Chooses which of the next two values counts: level (0 to 5) while true, number (0 to 10)
    // while false.
    bool pwm = true;
    int level = 5;
    int number = 10;
    bool ledsOff = false;
    bool monitor = true;
    QString name = QStringLiteral("Front");

    // Gives neighbouring LEDs different colours, so a copy that is shifted or mixes the channels
    // shows up. LED 29 gets (29, 58, 226). The modulo keeps green in range: LED 179 gets 358 % 256
    // = 102.
    FanState()
    {
        for (int i = 0; i < 180; ++i) {
            r[i] = i;
            g[i] = 2 * i % 256;
            b[i] = 255 - i;
            brightness[i] = 1.0f;
        }
    }
    // Hands over pointers to the arrays of this object, so the state must live at least until the
    // call returns. Calling it again repeats the same refresh, which ledsStayInPlaceOverRefreshes
    // relies on.
    void apply(HalvoDezuXView& page)
    {
        page.receiveData(lightMode, colorMode, lightSpeed, r, g, b, brightness, singleR, singleG, singleB,
                         singleBrightness, fanType, pwm, level, number, ledsOff, monitor, name);
    }
};

// Delivers the event straight to the widget, without looking for a child under the point. The
// position is in the widget's own coordinates, and the handler has finished when this returns, so
// results can be checked at once.
void send(QWidget* w, QEvent::Type type, const QPoint& at)
{
    // Qt reports the buttons still down after the event, so a release of the left button must come
    // with none held, while press and move carry it.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Goes through the midpoint so that the page sees more than one move: from (650, 140) to (700,
// 190) it passes (675, 165). The release comes last, at the end point, because it closes the
// selection.
void drag(QWidget* w, const QPoint& from, const QPoint& to)
{
    send(w, QEvent::MouseButtonPress, from);
    send(w, QEvent::MouseMove, (from + to) / 2);
    send(w, QEvent::MouseMove, to);
    send(w, QEvent::MouseButtonRelease, to);
}

// Gives the indices in ascending order, counted from 0, while the button captions count from 1.
// The bound matters, as the slot after the last button is a null pointer.
QVector<int> checkedLeds(const HalvoDezuXView& page)
{
    QVector<int> out;
    for (int i = 0; i < HalvoDezuXView::LedButtons; ++i)
        if (page.btn_Led[i]->isChecked())
            out << i;
    return out;
}

// Presses and releases at the button's centre, so the toggle and the button's own signals run as
// for a user. Setting the checked state in code would leave out clicked().
void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots in order of declaration, after initTestCase. Tests build their
// own pages, so page state does not carry over, but the globals for box, picture folder and
// language do. A test that changes one has to put it back. The folder is a member so that the
// pictures exist until the last test has run.
class TestHalvoDezuXView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    // Must come before the first page is built, as the pictures and the globals are prepared here
    // once for all tests.
    void initTestCase()
    {
        // A palette picture whose pixel (x, y) has the colour (x, y, 7).
        QVERIFY(writeGradientPicture(m_folder.path() + QStringLiteral("/Images/palette.png"), 144));
        // The colour editor's panel: plain grey.
        QImage panel(322, 228, QImage::Format_RGB32);
        // The grey lets colourEditorPreview tell the panel's picture from the colour painted over
        // it.
        panel.fill(QColor(128, 128, 128));
        QVERIFY(panel.save(m_folder.path() + QStringLiteral("/Images/colorWidget.png")));
        appDirPrefix = m_folder.path() + QLatin1Char('/');
        // Commands carry this number as their box, which fanControls and commandRoadIsDirect
        // expect to read back as 6.
        SelectBoxIndex = 6;
    }

    // Fixes the state a page has before any refresh. Other tests build on it without setting it,
    // for instance when they expect {8, 5, 5} after stepping one ring.
    void newPage()
    {
        HalvoDezuXView page;
        // Fans count from 0 inside and from 1 on screen, so number 2 must show as 3 and as "Fan 3"
        // below.
        page.setFanNumber(2);
        QCOMPARE(page.size(), QSize(750, 412));
        for (int ring = 0; ring < 3; ++ring) {
            QCOMPARE(page.lightModeLabel[ring]->text(), QStringLiteral("Wave"));
            QCOMPARE(page.colorModeLabel[ring]->text(), QStringLiteral("RGB"));
            QCOMPARE(page.lightSpeedLabel[ring]->text(), QStringLiteral("Normal"));
            QCOMPARE(page.singleR[ring], 255);
            QCOMPARE(page.singleG[ring], 0);
            QCOMPARE(page.singleBrightness[ring], 1.0f);
        }
        // Each button's style must carry the colour stored for the same index, so the arrays and
        // the picture of the fan agree from the start.
        for (int i = 0; i < 30; ++i) {
            QCOMPARE(page.btn_Led[i]->text(), QString::number(i + 1));
            QVERIFY(page.btn_Led[i]->styleSheet().contains(
                QStringLiteral("rgb(%1,%2, %3)").arg(page.ledR[i]).arg(page.ledG[i]).arg(page.ledB[i])));
        }
        // The array has a slot beyond the 30 buttons, and it stays null. Loops over the buttons
        // must stop before it.
        QCOMPARE(page.btn_Led[30], nullptr);
        QCOMPARE(page.ledB[0], 255);
        QCOMPARE(page.ledR[18], 255);
        // Level 5 and number 10 are the upper ends of the two sliders' scales, which is why
        // Performance is the checked button below.
        QCOMPARE(page.slider_FanSpeed_Per->value(), 5);
        QCOMPARE(page.slider_FanSpeed_Num->value(), 10);
        QVERIFY(page.btn_performance->isChecked());
        QVERIFY(page.btn_pwm->isChecked());
        QVERIFY(!page.btn_silent->isChecked());
        QCOMPARE(page.rpmLabel->text(), QStringLiteral("0"));
        QCOMPARE(page.fanNumberLabel->text(), QStringLiteral("3"));
        QCOMPARE(page.deviceTypeLabel->text(), QStringLiteral("Fan 3"));
        QVERIFY(page.backgroundLabel->isHidden());
        QCOMPARE(page.deviceTypeCombo->count(), 2);
    }

    // Checking grows a button about its centre; the type switch moves the
    // second ring and hides the third, and back, checked buttons included.
    void ledButtonsAndLayouts()
    {
        HalvoDezuXView page;
        QPushButton* led13 = page.btn_Led[12];
        // The sizes are 20 unchecked and 30 checked. Growing by 10 about the centre moves the
        // corner by 5, from (642, 32) to (637, 27), and leaves the centre at (652, 42).
        QCOMPARE(led13->geometry(), QRect(642, 32, 20, 20));
        page.setBtnLedChecked(led13, true);
        QCOMPARE(led13->geometry(), QRect(637, 27, 30, 30));
        // Without a check of the present state, a second call would grow the button again and
        // shift it to (632, 22).
        page.setBtnLedChecked(led13, true);   // again: no move
        QCOMPARE(led13->geometry(), QRect(637, 27, 30, 30));

        page.deviceTypeCombo->setCurrentIndex(1);
        // Called by hand, because setting the combo box in code does not by itself stand for the
        // user's choice. fanNameAndType expects exactly one command from this pair of calls.
        page.currentDeviceIndex(1);
        // The layout positions are those of unchecked buttons, so a checked one needs the offset
        // of 5 on top: (589, 123) becomes (584, 118).
        QCOMPARE(led13->geometry(), QRect(589 - 5, 123 - 5, 30, 30));   // on the inner circle
        QCOMPARE(page.btn_Led[13]->pos(), QPoint(611, 161));
        for (int i = 18; i < 30; ++i)
            QVERIFY(page.btn_Led[i]->isHidden());
        QVERIFY(page.lightModeLabel[2]->isHidden());
        QVERIFY(page.ringPanel[2]->isHidden());
        QCOMPARE(page.ringPanel[0]->geometry(), QRect(59, 185, 94, 174));
        // With the third ring gone the second column moves right, from x 117 to 164, and it must
        // return on the way back.
        QCOMPARE(page.btn_LightModeLeft[1]->geometry(), QRect(164, 238, 12, 20));

        page.deviceTypeCombo->setCurrentIndex(0);
        page.currentDeviceIndex(0);
        QCOMPARE(led13->geometry(), QRect(637, 27, 30, 30));
        QCOMPARE(page.btn_Led[13]->pos(), QPoint(696, 87));
        QVERIFY(!page.btn_Led[29]->isHidden());
        QCOMPARE(page.btn_LightModeLeft[1]->geometry(), QRect(117, 238, 12, 20));
        page.setBtnLedChecked(led13, false);
        // Ends at the starting rectangle, which shows that neither of the two type switches left
        // an offset behind.
        QCOMPARE(led13->geometry(), QRect(642, 32, 20, 20));
    }

    // A refresh copies the state and sends nothing back, whatever it holds.
    void refreshSendsNothing_data()
    {
        // The rows cover both speed modes, monitoring on and off, and the three fan types. Each
        // asks for a change of sliders, buttons or selection that would send a command if a user
        // made it.
        QTest::addColumn<bool>("pwm");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("fanType");
        QTest::addColumn<bool>("monitor");
        QTest::addColumn<int>("lightMode");
        QTest::newRow("PWM, level 3") << true << 3 << 10 << 0 << true << 5;
        QTest::newRow("fixed number 0, two rings") << false << 5 << 0 << 1 << true << 3;
        QTest::newRow("number 7, monitor off, Single ring") << false << 0 << 7 << 0 << false << 2;
        QTest::newRow("180-LED type") << true << 0 << 4 << 2 << true << 26;
    }

    // Setting widgets in code fires the same signals as a user's hand. If these were passed on, a
    // refresh would answer the service with commands and could overwrite the state it has just
    // reported.
    void refreshSendsNothing()
    {
        QFETCH(bool, pwm);
        QFETCH(int, level);
        QFETCH(int, number);
        QFETCH(int, fanType);
        QFETCH(bool, monitor);
        QFETCH(int, lightMode);
        HalvoDezuXView page;
        // isVisible() is true only when the parents are shown too, so the mask could not be
        // checked on a hidden page.
        page.show();
        // Only the counts are used. The spy would store the pointers of a command, not the values
        // behind them, so reading its arguments afterwards would not be sound.
        QSignalSpy commands(&page, &HalvoDezuXView::sendData);
        QSignalSpy colours(&page, &HalvoDezuXView::sendRGBData);
        QSignalSpy names(&page, &HalvoDezuXView::ternalEditFanName);
        FanState s;
        s.pwm = pwm;
        s.level = level;
        s.number = number;
        s.fanType = fanType;
        s.monitor = monitor;
        s.lightMode[0] = lightMode;
        s.apply(page);
        // Changing the language rewrites captions and labels, and this too has to stay silent.
        page.resetMutiLange(0);
        QCOMPARE(commands.count(), 0);
        QCOMPARE(colours.count(), 0);
        QCOMPARE(names.count(), 0);
        // The refresh must switch sending back on when it ends, otherwise the sliders would stay
        // mute for the user as well.
        QVERIFY(page.commandsEnabled);
        QCOMPARE(page.slider_FanSpeed_Per->value(), level);
        QCOMPARE(page.slider_FanSpeed_Num->value(), number);
        // Exactly one slider can be moved, the one belonging to the active mode, but both show the
        // values from the refresh.
        QCOMPARE(page.slider_FanSpeed_Per->isEnabled(), pwm);
        QCOMPARE(page.slider_FanSpeed_Num->isEnabled(), !pwm);
        QCOMPARE(page.close_Monitor->isChecked(), !monitor);
        QCOMPARE(page.label_MonitorMask->isVisible(), !monitor);
        QCOMPARE(page.ledR[29], 29);
        QCOMPARE(page.labelFanName->text(), QStringLiteral("Front"));
        // The combo box has two entries, so type 2 leaves it without a selection instead of on a
        // wrong entry.
        QCOMPARE(page.deviceTypeCombo->currentIndex(), fanType < 2 ? fanType : -1);
    }

    // A refresh that selects a whole Single ring, ten times over, leaves the
    // LED buttons where the first put them.
    void ledsStayInPlaceOverRefreshes()
    {
        HalvoDezuXView page;
        FanState s;
        // Blink leaves the colour mode as given. A light mode with a fixed colour mode could
        // replace the Single set below, and the ring would then not be selected.
        s.lightMode[0] = 3;   // Blink, colour mode of the user's choice
        s.colorMode[0] = 1;   // Single
        s.apply(page);
        QVector<QRect> first;
        for (int i = 0; i < 30; ++i)
            first << page.btn_Led[i]->geometry();
        // LED 0 belongs to the selected ring and is grown, from (624, 64) to (619, 59). LED 12 is
        // the first of the second ring and keeps its plain size.
        QCOMPARE(first[0], QRect(624 - 5, 64 - 5, 30, 30));
        QCOMPARE(first[12], QRect(642, 32, 20, 20));
        // Growing by 5 to each side on every refresh would bring LED 0 to (569, 9) after ten
        // rounds, so even a small drift adds up to a clear failure.
        for (int n = 0; n < 10; ++n)
            s.apply(page);
        for (int i = 0; i < 30; ++i)
            QCOMPARE(page.btn_Led[i]->geometry(), first[i]);
        QCOMPARE(checkedLeds(page).size(), 12);
    }

    // Values outside the lists are held to the nearest end before they serve as an index: speed 9
    // becomes 3, colour mode -3 becomes 0 and light mode 40 becomes 28. The ring rules run
    // afterwards and may change the held value again.
    void refreshHoldsValuesToTheLists()
    {
        HalvoDezuXView page;
        FanState s;
        s.lightMode[1] = 40;
        s.colorMode[2] = -3;
        s.lightSpeed[0] = 9;
        // Expected warnings have to be announced before the call that prints them, and the test
        // fails if one of them does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("light mode 40 is outside")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("colour mode -3 is outside")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("light speed 9 is outside")));
        s.apply(page);
        QCOMPARE(page.lightSpeed[0], 3);
        QCOMPARE(page.lightSpeedLabel[0]->text(), QStringLiteral("Slow"));
        // Swirl (28) on ring 2 follows ring 1 back to Wave.
        QCOMPARE(page.lightModeLabel[1]->text(), QStringLiteral("Wave"));
        QCOMPARE(page.colorMode[2], 0);
    }

    // A PWM level shows as 50 + 10 * level percent, so 3 gives 80. A number shows as 30 + 7 *
    // number, so 7 gives 79. In the rows at either end of a scale the idle value sits at the
    // opposite end, so reading the wrong slider would give another text and another button.
    void speedDisplay_data()
    {
        QTest::addColumn<bool>("pwm");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("performance");
        QTest::addColumn<bool>("silent");
        QTest::newRow("PWM level 3") << true << 3 << 10 << "80 %" << false << false;
        QTest::newRow("PWM level 5") << true << 5 << 0 << "Performance\n100 %" << true << false;
        QTest::newRow("PWM level 0") << true << 0 << 10 << "Silent\n50 %" << false << true;
        QTest::newRow("number 0") << false << 5 << 0 << "Silent\n30 %" << false << true;
        QTest::newRow("number 10") << false << 0 << 10 << "Performance\n100 %" << true << false;
        QTest::newRow("number 7") << false << 0 << 7 << "79 %" << false << false;
    }

    void speedDisplay()
    {
        QFETCH(bool, pwm);
        QFETCH(int, level);
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(bool, performance);
        QFETCH(bool, silent);
        HalvoDezuXView page;
        FanState s;
        s.pwm = pwm;
        s.level = level;
        s.number = number;
        s.apply(page);
        // Rebuilds the label from the stored state, so the text must come out of the mode and the
        // slider and not from what was shown before.
        page.resetMutiLange(0);
        QCOMPARE(page.speedModeLabel->text(), text);
        QCOMPARE(page.btn_performance->isChecked(), performance);
        QCOMPARE(page.btn_silent->isChecked(), silent);
    }

    // The speed sliders send only while their mode is on; PWM sends always.
    void fanControls()
    {
        HalvoDezuXView page;
        page.setFanNumber(3);
        page.show();
        Recorder rec;
        // Attached after the fan number is set and the page shown, so the record starts with the
        // first user action.
        rec.attach(&page, this);

        // The slider keeps the 4 although nothing is sent. It takes effect further down, when PWM
        // goes off.
        page.slider_FanSpeed_Num->setValue(4);   // PWM on: the number slider is idle
        QCOMPARE(rec.commands.size(), 0);
        QCOMPARE(page.speedModeLabel->text(), QStringLiteral("Performance\n100 %"));

        // Code 3 carries the PWM level, and 50 + 10 * 2 gives the 70 % expected below.
        page.slider_FanSpeed_Per->setValue(2);
        QCOMPARE(rec.codes(), QVector<int>({3}));
        QCOMPARE(rec.commands[0].box, 6);
        QCOMPARE(rec.commands[0].fan, 3);
        QCOMPARE(rec.commands[0].payload, QVector<QVector<int>>({{2}}));
        QCOMPARE(page.speedModeLabel->text(), QStringLiteral("70 %"));

        // The button works by moving the slider of the active mode to 0, so a single command with
        // code 3 goes out.
        click(page.btn_silent);   // level 0
        QCOMPARE(rec.codes(), QVector<int>({3, 3}));
        QCOMPARE(rec.commands[1].payload[0][0], 0);
        QCOMPARE(page.speedModeLabel->text(), QStringLiteral("Silent 50 %"));
        // A slider that already stands at 0 reports no change, so nothing is sent. The button must
        // stay checked all the same, though a click on a checkable button would toggle it off.
        click(page.btn_silent);   // already there: nothing more
        QCOMPARE(rec.commands.size(), 2);
        QVERIFY(page.btn_silent->isChecked());

        // Code 5 carries the new PWM state, 0 for off. The 4 set earlier now counts: 30 + 7 * 4 =
        // 58.
        click(page.btn_pwm);   // off: the number slider (at 4) takes over
        QCOMPARE(rec.codes(), QVector<int>({3, 3, 5}));
        QCOMPARE(rec.commands[2].payload[0][0], 0);
        QVERIFY(!page.slider_FanSpeed_Per->isEnabled());
        QVERIFY(page.slider_FanSpeed_Num->isEnabled());
        QCOMPARE(page.speedModeLabel->text(), QStringLiteral("58 %"));
        // The same button now moves the number slider, so code 4 goes out instead of 3.
        click(page.btn_silent);
        QCOMPARE(rec.commands.last().code, 4);
        QCOMPARE(rec.commands.last().payload[0][0], 0);
        QCOMPARE(page.speedModeLabel->text(), QStringLiteral("Silent 30 %"));

        // During a refresh the sliders are quiet, PWM is not.
        page.commandsEnabled = false;
        // Compares with the count so far, since the earlier steps have already filled the record.
        const int before = rec.commands.size();
        page.slider_FanSpeed_Num->setValue(6);
        QCOMPARE(rec.commands.size(), before);
        click(page.btn_pwm);
        QCOMPARE(rec.commands.last().code, 5);
        QCOMPARE(rec.commands.last().payload[0][0], 1);
    }

    // Follows mask and warning through the order of events. The mask answers both to a standing
    // fan and to monitoring being off, so the same picture can have two causes, and the next speed
    // report decides whether it stays.
    void monitorAndFault()
    {
        HalvoDezuXView page;
        page.show();
        Recorder rec;
        rec.attach(&page, this);
        page.setFanRpm(0);
        QVERIFY(page.isFanError);
        QVERIFY(page.label_MonitorMask->isVisible());
        QVERIFY(page.warningIcon->isVisible());
        QVERIFY(page.topBar->isVisible());

        // Checked means monitoring is off, so the command carries the opposite of the button: 0
        // here, 1 after the second click.
        click(page.close_Monitor);   // monitoring off
        QCOMPARE(rec.codes(), QVector<int>({9}));
        QCOMPARE(rec.commands[0].payload[0][0], 0);
        QVERIFY(page.label_MonitorMask->isVisible());
        QVERIFY(!page.warningIcon->isVisible());
        // With monitoring off, even a report of 0 takes the mask away, as a standing fan is then
        // no fault to show.
        page.setFanRpm(0);
        QVERIFY(!page.label_MonitorMask->isVisible());
        // The warning returns at once, without waiting for another speed report.
        click(page.close_Monitor);   // on again while the fan stands: mask and warning
        QCOMPARE(rec.commands[1].payload[0][0], 1);
        QVERIFY(page.label_MonitorMask->isVisible());
        QVERIFY(page.warningIcon->isVisible());
        page.setFanRpm(900);
        QVERIFY(!page.label_MonitorMask->isVisible());
        QCOMPARE(page.rpmLabel->text(), QStringLiteral("900"));

        // A refresh with monitoring off shows the mask just as the click does, and again a speed
        // report removes it.
        FanState s;
        s.monitor = false;
        s.apply(page);
        QVERIFY(page.close_Monitor->isChecked());
        QVERIFY(page.label_MonitorMask->isVisible());
        page.setFanRpm(1200);
        QVERIFY(!page.label_MonitorMask->isVisible());
        page.setFanError(true);
        QVERIFY(!page.label_MonitorMask->isVisible());
        // isVisible() would be false here because the mask is hidden. isVisibleTo() asks whether
        // the icon would show if the mask did.
        QVERIFY(page.warningIcon->isVisibleTo(page.label_MonitorMask));
    }

    // Light-mode steps: ring 1 of fan 0 never lands on Copy; elsewhere Copy
    // on ring 1 takes the other rings along and sends no colours.
    void lightModeSteps()
    {
        // No fan number is set, as a new page stands for fan 0.
        HalvoDezuXView fan0;
        fan0.show();
        Recorder rec0;
        rec0.attach(&fan0, this);
        // Fields are set directly to reach a starting point without sending anything. From 6 the
        // next mode would be 7, Copy, so the step has to go on to 8.
        fan0.lightMode[0] = 6;
        click(fan0.btn_LightModeRight[0]);
        QCOMPARE(fan0.lightMode[0], 8);
        QCOMPARE(fan0.lightModeLabel[0]->text(), QStringLiteral("Music_1"));
        QCOMPARE(rec0.codes(), QVector<int>({0}));
        // A change of light mode sends the command and one colour transfer, unlike the colour and
        // speed steps in colorAndSpeedSteps.
        QCOMPARE(rec0.colours.size(), 1);
        QCOMPARE(rec0.commands[0].payload[0], QVector<int>({8, 5, 5}));
        QCOMPARE(rec0.commands[0].payload[3], QVector<int>({0}));

        HalvoDezuXView fan1;
        fan1.setFanNumber(1);
        fan1.show();
        Recorder rec1;
        rec1.attach(&fan1, this);
        // Checking the button in code sends nothing, as the single command further down confirms.
        // It only prepares a fan with its lights off.
        fan1.btn_turnoff->setChecked(true);
        fan1.lightMode[0] = 6;
        click(fan1.btn_LightModeRight[0]);
        QCOMPARE(rec1.codes(), QVector<int>({0}));
        QCOMPARE(rec1.colours.size(), 0);
        QCOMPARE(rec1.commands[0].payload[0], QVector<int>({7, 7, 7}));
        QCOMPARE(rec1.commands[0].payload[1], QVector<int>({2, 2, 2}));
        QCOMPARE(rec1.commands[0].payload[3], QVector<int>({0}));   // lights back on
        // While the rings copy another fan their colour mode is not free, so the buttons that
        // would change it are disabled.
        QVERIFY(!fan1.btn_ColorModeLeft[2]->isEnabled());

        // Ring 2 onto Firefly follows ring 1's whole-fan mode, else Flow.
        HalvoDezuXView page;
        page.show();
        page.lightMode[0] = 26;
        page.lightMode[1] = 21;
        // The step from 21 goes to 24, a whole-fan mode. Ring 2 cannot hold one alone, so it takes
        // the 26 of ring 1. With ring 1 at Flow there is nothing to follow and it falls back to 0.
        click(page.btn_LightModeRight[1]);
        QCOMPARE(page.lightMode[1], 26);
        page.lightMode[0] = 0;
        page.lightMode[1] = 21;
        click(page.btn_LightModeRight[1]);
        QCOMPARE(page.lightMode[1], 0);
        // Flow brings its own colour mode, 2 for OFF, which must reach both the field and the
        // label.
        QCOMPARE(page.colorMode[1], 2);
        QCOMPARE(page.colorModeLabel[1]->text(), QStringLiteral("OFF"));

        // Ring 1 leaving a whole-fan mode takes the others with it.
        page.lightMode[0] = 25;
        page.lightMode[1] = 25;
        page.lightMode[2] = 25;
        click(page.btn_LightModeLeft[0]);   // 24 Firefly: still whole-fan
        QCOMPARE(page.lightMode[1], 24);
        click(page.btn_LightModeLeft[0]);   // 21 Twinkle
        QCOMPARE(page.lightMode[0], 21);
        QCOMPARE(page.lightMode[1], 21);
        QCOMPARE(page.lightMode[2], 21);
        // The speed is taken over together with the mode, so the rings keep running alike.
        QCOMPARE(page.lightSpeed[2], page.lightSpeed[0]);
    }

    void colorAndSpeedSteps()
    {
        HalvoDezuXView page;
        page.show();
        Recorder rec;
        rec.attach(&page, this);
        page.lightMode[0] = 3;   // Blink: RGB and Single
        click(page.btn_ColorModeRight[0]);
        QCOMPARE(page.colorMode[0], 1);
        QCOMPARE(checkedLeds(page).size(), 12);   // a Single ring is selected whole
        // Blink offers two colour modes, so the step from 1 returns to 0 and never reaches 2, OFF.
        click(page.btn_ColorModeRight[0]);
        QCOMPARE(page.colorMode[0], 0);
        // The left arrow raises the value towards Slow: 2 becomes 3. The right arrow lowers it, as
        // commandRoadIsDirect shows with 2 to 1.
        click(page.btn_LightSpeedLeft[2]);
        QCOMPARE(page.lightSpeed[2], 3);
        QCOMPARE(page.lightSpeedLabel[2]->text(), QStringLiteral("Slow"));
        QCOMPARE(rec.codes(), QVector<int>({0, 0, 0}));
        // A step on one ring still sends the values of all three, so the unchanged rings must keep
        // theirs.
        QCOMPARE(rec.commands[2].payload[2], QVector<int>({2, 2, 3}));
        QCOMPARE(rec.colours.size(), 0);
    }

    // Selection is a matter of the page alone. It decides which LEDs a later colour or brightness
    // goes to, but no command leaves while it changes.
    void ledSelection()
    {
        HalvoDezuXView page;
        page.show();
        QSignalSpy commands(&page, &HalvoDezuXView::sendData);
        // Single ring 2: one click selects and deselects it whole.
        page.colorMode[1] = 1;
        click(page.btn_Led[15]);
        QCOMPARE(checkedLeds(page).size(), 12);
        click(page.btn_Led[20]);
        QCOMPARE(checkedLeds(page).size(), 0);
        // OFF ring 3: a click leaves it unselected.
        page.colorMode[2] = 2;
        click(page.btn_Led[25]);
        QVERIFY(checkedLeds(page).isEmpty());
        // The size is checked as well, since a button could be unchecked and still keep the grown
        // shape.
        QCOMPARE(page.btn_Led[25]->size(), QSize(20, 20));

        // A drag selects the LEDs whose corner lies inside, either way round.
        drag(&page, QPoint(650, 140), QPoint(700, 190));
        QCOMPARE(checkedLeds(page), QVector<int>({2}));
        click(page.btn_done);
        QVERIFY(checkedLeds(page).isEmpty());
        // The corners come in reverse order, so the page has to bring the rectangle into normal
        // form before it tests what lies inside.
        drag(&page, QPoint(700, 190), QPoint(650, 140));
        QCOMPARE(checkedLeds(page), QVector<int>({2}));
        // The overlay exists once a drag has taken place and must be hidden after the release, or
        // it would go on covering the picture.
        QVERIFY(page.selectionOverlay && page.selectionOverlay->isHidden());
        QCOMPARE(commands.count(), 0);

        // Behind the front page a drag selects nothing.
        click(page.btn_done);
        page.setFanLocation(2);
        drag(&page, QPoint(650, 140), QPoint(700, 190));
        QVERIFY(checkedLeds(page).isEmpty());
    }

    void paletteColour()
    {
        HalvoDezuXView page;
        page.show();
        Recorder rec;
        rec.attach(&page, this);
        // The offset from the palette's corner is the pixel that is picked. With the gradient
        // picture, (30, 72) gives the colour (30, 72, 7).
        const QPoint pick(page.paletteX + 30, page.paletteY + 72);
        send(&page, QEvent::MouseButtonPress, pick);   // nothing selected
        QVERIFY(rec.commands.isEmpty());
        QVERIFY(rec.colours.isEmpty());

        click(page.btn_Led[0]);
        page.colorMode[1] = 1;   // a Single ring takes the colour as its single colour
        // LED 0 is selected by itself, whereas this click selects the whole second ring. One pick
        // must then serve both kinds of selection.
        click(page.btn_Led[12]);
        send(&page, QEvent::MouseButtonPress, pick);
        QCOMPARE(page.ledR[0], 30);
        QCOMPARE(page.ledG[0], 72);
        QCOMPARE(page.ledB[0], 7);
        QCOMPARE(page.singleR[1], 30);
        QCOMPARE(page.singleG[1], 72);
        // The LED's own colour stays as it was, so it is still there if the ring leaves Single.
        QCOMPARE(page.ledR[12], 0);
        QCOMPARE(rec.codes(), QVector<int>({0}));
        QCOMPARE(rec.colours.size(), 1);
        QCOMPARE(rec.colours[0][0], 30);
        // 30 LEDs come first, then the single reds, so 31 belongs to the second ring.
        QCOMPARE(rec.colours[0][31], 30);
        QVERIFY(page.slider_Light->styleSheet().contains(QStringLiteral("rgb(30, 72, 7)")));

        // Typed colours, then the brightness of the selected LEDs.
        click(page.btn_showColor);
        QVERIFY(page.colorWidget->isVisible());
        QCOMPARE(page.colorEditR->text(), QStringLiteral("30"));
        page.colorEditR->setText(QStringLiteral("200"));
        // An emptied field has to count as 0, not as the old value, which is why green is 0 after
        // OK.
        page.colorEditG->clear();
        click(page.btn_colorLabel_OK);
        QVERIFY(page.colorWidget->isHidden());
        QCOMPARE(page.ledR[0], 200);
        QCOMPARE(page.ledG[0], 0);
        QCOMPARE(page.singleR[1], 200);
        QCOMPARE(rec.codes(), QVector<int>({0, 0}));
        // The slider runs in tenths, so 4 is a brightness of 0.4 for the selected LED and for the
        // single colour alike.
        page.slider_Light->setValue(4);
        QCOMPARE(rec.brightness0.last(), 0.4f);
        QCOMPARE(page.singleBrightness[1], 0.4f);
        click(page.btn_done);
        page.slider_Light->setValue(7);   // nothing selected: sent all the same
        QCOMPARE(rec.codes(), QVector<int>({0, 0, 0, 0}));
        // Four actions sent colours: the palette pick, OK and two slider moves. Each gave one
        // command and one transfer.
        QCOMPARE(rec.colours.size(), 4);
    }

    // The editor's preview shows the colour of the first selected LED in
    // the band between its outer and inner circle, not the panel's picture,
    // and then follows the fields as they are typed (an emptied field is 0).
    void colourEditorPreview()
    {
        HalvoDezuXView page;
        page.show();
        click(page.btn_Led[3]);
        click(page.btn_showColor);
        QVERIFY(page.colorWidget->isVisible());
        // Five pixels in from the left edge, about half way down, lies on the band. The point is
        // expressed in the panel's coordinates, because the panel is what gets grabbed.
        const QPoint band = page.colorPreview->geometry().topLeft() + QPoint(5, 83);
        // Renders the panel anew at each call, so it sees the latest colour. The image is in
        // device pixels, hence the scaling: at a ratio of 2 the point is read at twice its
        // coordinates.
        auto shownAtBand = [&] {
            const QImage shown = page.colorPanel->grab().toImage();
            return shown.pixelColor(band * shown.devicePixelRatioF());
        };
        QCOMPARE(shownAtBand(), QColor(page.ledR[3], page.ledG[3], page.ledB[3]));
        const QImage panel = page.colorPanel->grab().toImage();
        // A point near the panel's corner still shows the grey, so the colour was painted on the
        // band and not over the whole panel.
        QCOMPARE(panel.pixelColor(QPoint(5, 5) * panel.devicePixelRatioF()), QColor(128, 128, 128));

        const struct {
            QLineEdit* field;
            const char* typed;
        } typing[] = {{page.colorEditR, "255"}, {page.colorEditG, "40"}, {page.colorEditB, "0"}};
        // Selecting the old text first makes the typed digits replace it; otherwise they would be
        // added to it.
        for (const auto& t : typing) {
            t.field->selectAll();
            QTest::keyClicks(t.field, QLatin1String(t.typed));
        }
        QCOMPARE(shownAtBand(), QColor(255, 40, 0));
        page.colorEditG->selectAll();
        // Deletes the selected text and leaves green empty. OK is never pressed here, so the
        // preview must follow each edit by itself.
        QTest::keyClick(page.colorEditG, Qt::Key_Backspace);
        QCOMPARE(shownAtBand(), QColor(255, 0, 0));
    }

    // The default resets colours, speeds and colour modes but leaves the light modes of the first
    // two rings alone. What a colour mode returns to depends on the light mode: OFF for Flow,
    // Single for Ripple and RGB for the third ring.
    void defaultButton()
    {
        HalvoDezuXView page;
        page.show();
        Recorder rec;
        rec.attach(&page, this);
        page.lightMode[0] = 0;   // Flow
        page.lightMode[1] = 2;   // Ripple
        page.lightMode[2] = 21;
        page.colorMode[2] = 1;
        page.lightSpeed[0] = 0;
        page.ledR[5] = 1;
        click(page.btn_Led[3]);
        page.slider_Light->setValue(3);
        // The slider move above has sent commands of its own, and these must not count for the
        // default.
        rec.clear();
        click(page.btn_default);
        QCOMPARE(page.lightMode[0], 0);
        QCOMPARE(page.lightMode[1], 2);
        QCOMPARE(page.colorMode[0], 2);
        QCOMPARE(page.colorMode[1], 1);
        QCOMPARE(page.colorMode[2], 0);
        QCOMPARE(page.lightSpeed[0], 2);
        // Yellow is the start colour of LED 5, so the stray red of 1 is gone.
        QCOMPARE(page.ledR[5], 255);
        QCOMPARE(page.ledG[5], 255);
        QCOMPARE(page.ledB[5], 0);
        QCOMPARE(page.colorModeLabel[0]->text(), QStringLiteral("OFF"));
        // Flow made ring 1 OFF, which cleared its selection before the
        // brightness step: the default ends with code 10.
        QCOMPARE(rec.codes().last(), 10);
        QVERIFY(rec.commands.last().payload.isEmpty());
    }

    void languageAndPlace()
    {
        HalvoDezuXView page;
        page.setFanNumber(4);
        page.resetMutiLange(3);
        // The font size is expected after the global and the argument agree on language 3, so the
        // page is told once more after this assignment.
        MainSettings::Language = 3;
        page.resetMutiLange(3);
        QVERIFY(page.lightModeCaption[0]->styleSheet().contains(QStringLiteral("font-size:8px")));
        QVERIFY(page.lightSpeedCaption[2]->styleSheet().contains(QStringLiteral("font-size:8px")));
        QVERIFY(page.btn_performance->styleSheet().contains(QStringLiteral("font-size:10px")));
        // Pages of later tests read the same global, so it returns to 0 before this test ends.
        MainSettings::Language = 0;
        page.resetFontSize(0);
        QVERIFY(page.lightModeCaption[0]->styleSheet().contains(QStringLiteral("font-size:10px")));

        // Place 0 is the front. In another place the page is covered by its background label.
        page.setFanLocation(2);
        QVERIFY(!page.backgroundLabel->isHidden());
        QCOMPARE(page.deviceTypeLabel->text(), QStringLiteral("Fan 5"));
        page.setFanLocation(0);
        QVERIFY(page.backgroundLabel->isHidden());
    }

    void fanNameAndType()
    {
        HalvoDezuXView page;
        page.setFanNumber(1);
        page.show();
        // Focus changes reach widgets only in an active window, so the page has to be on screen
        // before the name is edited.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.activateWindow();
        Recorder rec;
        rec.attach(&page, this);
        QSignalSpy names(&page, &HalvoDezuXView::ternalEditFanName);
        click(page.btn_editFanName);
        QVERIFY(page.isEditFanName);
        QVERIFY(page.btn_editFanName->isHidden());
        page.labelFanName->setText(QStringLiteral("Top"));
        QVERIFY(page.labelFanName->isEnabled());
        // Leaving the editor is what ends the edit and sends the name. The wait below allows for a
        // focus change that arrives through the event loop.
        page.setFocus();   // the editor loses the focus: editing ends
        QTRY_COMPARE(names.count(), 1);
        QVERIFY(!page.labelFanName->isEnabled());
        QCOMPARE(names[0][0].toInt(), 1);
        QCOMPARE(names[0][1].toString(), QStringLiteral("Top"));
        QVERIFY(!page.btn_editFanName->isHidden());

        page.deviceTypeCombo->setCurrentIndex(1);
        page.currentDeviceIndex(1);
        // The name has its own signal and leaves no trace among the commands, so the fan type's
        // code 6 stands alone, with the new index as its value.
        QCOMPARE(rec.codes(), QVector<int>({6}));
        QCOMPARE(rec.commands[0].payload[0][0], 1);
    }

    // The page's command road is direct: through the main view the receiver
    // reads the arrays during the send; a queued hop is refused by Qt.
    void commandRoadIsDirect()
    {
        // The recorder listens to the main view instead of the page, so a command has to pass
        // through both signals while the arrays still exist.
        MainView view;
        Recorder rec;
        rec.attach(&view, this, true);
        HalvoDezuXView* page = view.halvoDezuXView[1];
        // A plain call has no sending button from which to tell the ring, so the first ring is
        // taken and its speed goes from 2 to 1.
        page->lightSpeedRight();   // no sender: ring 1
        QCOMPARE(rec.codes(), QVector<int>({0}));
        QCOMPARE(rec.commands[0].fan, 1);
        QCOMPARE(rec.commands[0].box, 6);
        QCOMPARE(rec.commands[0].payload[2], QVector<int>({1, 2, 2}));

        QObject queuedReceiver;
        int queued = 0;
        // A queued call needs a copy of its arguments, and Qt can make one only for types known to
        // its meta-type system. Refusing is the wanted outcome: a copied list would still hold
        // pointers to arrays that may be gone on delivery.
        connect(page, &HalvoDezuXView::sendData, &queuedReceiver, [&queued](QList<int*>) { ++queued; },
                Qt::QueuedConnection);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot queue arguments of type "
                                                                             "'QList<int\\*>'")));
        page->sendChangeMode();
        // Gives a queued call the chance to arrive, so a count of 0 means it was dropped and not
        // just late.
        QCoreApplication::processEvents();
        QCOMPARE(queued, 0);
        // The direct receiver got the second command as usual; the refused connection does not
        // disturb the others.
        QCOMPARE(rec.commands.size(), 2);
    }
};

// Creates the QApplication that widgets need and runs the tests. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestHalvoDezuXView)
#include "tst_halvodezuxview.moc"
