// The main view's frame, box bar, profiles, page sets and relays, through
// real clicks on its buttons and the signals of its real pages.

#include "remote/qvaccountlogin.h"
#include "ui/firstgen/halvorgbfanview.h"
#include "ui/mainview/infoview.h"
#include "ui/mainview/lockpin.h"
#include "ui/mainview/mainview.h"
#include "ui/mainview/syncobjview.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/ternal/halvoternalbackgroundanimation.h"

#include "settings/config.h"
#include "settings/globals.h"
#include "ui/zora/joineldezuview.h"
#include "ui/zora/rainbowfan.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "viewtesting.h"

namespace {

using ViewTesting::click;
using ViewTesting::sentLists;

// Which page sets are shown, as one letter each: h first generation,
// z Zora, t Ternal pages, c Ternal cards, j Joinel Zora.
QString shownSets(const MainView& view)
{
    // isHidden() is asked instead of isVisible() because many tests never show the main view: a
    // child of an unshown window is not visible, yet counts as hidden only once it was hidden
    // itself. The null check is needed because a set may hold pages that do not exist yet, as
    // joinelDezuView does after construction. One page not hidden is enough for the set to count.
    auto some = [](auto& pages) {
        for (auto* page : pages)
            if (page && !page->isHidden())
                return true;
        return false;
    };
    QString out;
    // The order of this table is the order of the letters in the result, so expected strings must
    // follow it: "hz" and "tc", never "zh" or "ct".
    const std::pair<char, bool> sets[] = {
        {'h', some(view.halvoFanFrame)},   {'z', some(view.rainbowFanView)}, {'t', some(view.halvoDezuXView)},
        {'c', some(view.ternalBackground)}, {'j', some(view.joinelDezuView)},
    };
    for (const auto& s : sets) {
        if (s.second)
            out += QLatin1Char(s.first);
    }
    return out;
}

} // namespace

// Tests of the main view on real widgets. Those that need a view build their own, so widget state
// does not pass from one test to the next; SelectBoxIndex lives outside the view and does not go
// away with it.
class TestMainView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init() { ViewTesting::resetBoxes(); }

    // The frame, the box bar and the profile buttons as built.
    void construction()
    {
        MainView view;
        QVERIFY(view.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(view.size(), QSize(999, 606));
        QCOMPARE(view.windowTitle(), QStringLiteral("Prismora"));
        // Names and group ids count from 0, captions from 1: button 4 is named "4", has id 4,
        // reads "5" and starts at x 180.
        for (int i = 0; i < MainView::BoxButtonCount; ++i) {
            QCOMPARE(view.boxButton[i]->objectName(), QString::number(i));
            QCOMPARE(view.boxButton[i]->text(), QString::number(i + 1));
            QCOMPARE(view.controllerGroup->id(view.boxButton[i]), i);
            QCOMPARE(view.boxButton[i]->x(), 45 * i);
        }
        // The sync button sits in the same group as the box buttons. Its id 16 is not a box, which
        // is why checkedBox() has to answer -1 while it is checked, as boxPress() expects.
        QCOMPARE(view.controllerGroup->id(view.syncButton), 16);
        QCOMPARE(view.boxScrollArea->widget()->width(), 713);
        for (int i = 0; i < MainView::ProfileCount; ++i)
            QCOMPARE(view.profileGroup->id(view.profileButton[i]), i);
        // Profile buttons also have ids from 0 while profiles count from 1, so button 0 goes with
        // PROFILE_1.
        QVERIFY(view.profileButton[0]->isChecked());
        QCOMPARE(view.profileLabel->text(), QStringLiteral("PROFILE_1"));
        QCOMPARE(view.halvoFanFrame[2]->geometry(), QRect(678, 105, 302, 430));
        QCOMPARE(view.halvoRGBFanView[2]->fanIndex(), 2);
        QCOMPARE(view.rainbowFanView[1]->geometry(), QRect(339, 149, 322, 427));
        QCOMPARE(view.ternalBackground[3]->geometry(), QRect(425, 213, 522, 276));
        QCOMPARE(view.ternalBackground[3]->index(), 3);
        QCOMPARE(view.warningLabel->geometry(), QRect(166, 151, 666, 303));
        QCOMPARE(view.accountLoginView->geometry(), QRect(0, 29, 999, 577));
        QCOMPARE(view.versionLabel->text(), QStringLiteral("V 1.0.0 , F 1.0.0"));
        // The default PIN is in place before any setPassword() call.
        QCOMPARE(view.password(), QString::fromLatin1(Config::defaultLockPin));
        // Until the first setBoxType() two page sets are unhidden at once; pageSets() checks that
        // a type then leaves just its own.
        QCOMPARE(shownSets(view), QStringLiteral("hz"));
        // The Joinel Zora page is not built with the view. Code that walks over the page sets must
        // expect a null pointer here.
        QVERIFY(!view.joinelDezuView[0]);
        QVERIFY(view.infoView->isHidden());
        // Without a parent the information window is a top-level window of its own, not a child
        // drawn inside the main view.
        QVERIFY(!view.infoView->parent());
    }

    // The window keeps its place where it fits on the screen's available
    // area; otherwise it is moved in, and one larger than the area keeps
    // its title strip on it.
    void placement_data()
    {
        // Each row places the same window, 999 x 606 at (200, 200), so its right edge is at 1199
        // and its bottom edge at 806.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("at");
        const QRect desk(0, 0, 1920, 1040);
        QTest::newRow("fits") << desk << QPoint(200, 200);
        // The width fits, but 806 is below 770, so y becomes 770 - 606 = 164 and x stays.
        QTest::newRow("1280 x 800 less a panel") << QRect(0, 0, 1280, 770) << QPoint(200, 164);
        // The area does not start at 0: its bottom is 30 + 770 = 800, which gives y = 800 - 606 =
        // 194. Using the height alone would give 164.
        QTest::newRow("panel at the top and left") << QRect(60, 30, 1220, 770) << QPoint(200, 194);
        // The window is larger than the area both ways, so it goes to the area's top left corner
        // instead of a negative position.
        QTest::newRow("scale 2 on 1280 x 800") << QRect(0, 0, 640, 400) << QPoint(0, 0);
        // The window lies wholly to the left of this area, so x is raised to 1920; y 200 fits,
        // since 806 is less than 1024.
        QTest::newRow("second screen to the right") << QRect(1920, 0, 1280, 1024) << QPoint(1920, 200);
    }

    void placement()
    {
        QFETCH(QRect, available);
        QFETCH(QPoint, at);
        // The calculation takes plain rectangles and needs no view, so screens the test machine
        // does not have can be tried.
        QCOMPARE(MainView::fittedPosition(QRect(200, 200, 999, 606), available), at);
    }

    // Shown on this test's screen, the window lies on it.
    void placementOnShow()
    {
        MainView view;
        view.show();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The expected place is computed from the real screen, so the test does not depend on its
        // size. The window is frameless, so pos() is also the top left corner of geometry().
        QCOMPARE(view.pos(), MainView::fittedPosition(QRect(QPoint(200, 200), view.size()), area));
        QVERIFY(area.contains(view.geometry()) || view.pos() == area.topLeft());
        // Where the wanted place does not fit, staying at (200, 200) would mean that showing the
        // window skipped the fitting.
        if (!area.contains(QRect(200, 200, 999, 606)))
            QVERIFY(view.pos() != QPoint(200, 200));
    }

    // The last IPv4 address that is not the loopback address wins.
    void ipLine()
    {
        const QHostAddress loopback(QHostAddress::LocalHost);
        // With only a loopback and an IPv6 address there is nothing to show, and the whole line is
        // empty, host name included.
        QCOMPARE(MainView::ipLine(QStringLiteral("host"), {loopback, QHostAddress(QStringLiteral("::1"))}), QString());
        QCOMPARE(MainView::ipLine(QStringLiteral("host"), {QHostAddress(QStringLiteral("10.0.0.1")), loopback,
                                                          QHostAddress(QStringLiteral("192.168.1.5")),
                                                          QHostAddress(QStringLiteral("fe80::1"))}),
                 QStringLiteral("host IP Address:192.168.1.5"));
    }

    void boxButtonLooks_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("warning");  // -1 no warning call, else its argument
        QTest::addColumn<bool>("checkable");
        // Both look columns hold a text colour and a picture name separated by one space; the
        // lambda in boxButtonLooks() splits them there.
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("checked");
        QTest::newRow("enabled") << true << -1 << true << "white device.png" << "white device_h.png";
        QTest::newRow("disabled") << false << -1 << false << "gray device.png" << "gray device_h.png";
        QTest::newRow("warning, enabled") << true << 1 << true << "white device_r.png" << "white device_r.png";
        // A warning call rewrites the whole style. For a disabled box the normal state stays gray,
        // but the checked state turns white, unlike in the "disabled" row without a warning call.
        QTest::newRow("warning, disabled") << false << 1 << false << "gray device_r.png" << "white device_r.png";
        QTest::newRow("no warning, enabled") << true << 0 << true << "white device.png" << "white device_h.png";
        // Taking a warning back is a warning call too: the pictures return to the plain ones, but
        // the checked colour is white and not the gray that setControllerBoxEnabled() alone
        // leaves.
        QTest::newRow("no warning, disabled") << false << 0 << false << "gray device.png" << "white device_h.png";
    }

    // Presence decides checkability and colour; a warning the picture.
    void boxButtonLooks()
    {
        QFETCH(bool, enabled);
        QFETCH(int, warning);
        MainView view;
        view.setControllerBoxEnabled(4, enabled);
        // With -1 the call is left out altogether, so the style is the one
        // setControllerBoxEnabled() wrote.
        if (warning >= 0)
            view.setControllerBoxWarning(4, warning == 1);
        QTEST(view.boxButton[4]->isCheckable(), "checkable");
        const QString style = view.boxButton[4]->styleSheet();
        // Builds the expected part of one rule. For 16 and "white device.png" it gives
        // "font-size:16px; color:white; border-image: url(", the program directory, then
        // "Images/device.png);". The three texts go into one arg() call, so a percent sign in the
        // directory is not taken for a placeholder.
        auto part = [](int px, const QString& spec) {
            const QStringList s = spec.split(QLatin1Char(' '));
            return QStringLiteral("font-size:%1px; color:%2; border-image: url(%3Images/%4);")
                .arg(px)
                .arg(s[0], appDirPrefix, s[1]);
        };
        QFETCH(QString, normal);
        QFETCH(QString, checked);
        // The normal caption is 16 px and the checked one 14 px. Only these parts are looked for,
        // so other rules in the sheet may change freely.
        QVERIFY2(style.contains(QStringLiteral("QPushButton{font-family: Arial; ") + part(16, normal)),
                 qPrintable(style));
        QVERIFY2(style.contains(QStringLiteral("QPushButton:checked{font-family: Arial; ") + part(14, checked)),
                 qPrintable(style));
        if (warning >= 0)
            QCOMPARE(view.boxButtonStyle(), style);
    }

    // A selectable box is sent, again when pressed again; a box that cannot be
    // selected sends nothing. Either press leaves the sync caption.
    void boxPress()
    {
        MainView view;
        // The isVisible() checks below need the window itself to be shown.
        view.show();
        view.setControllerBoxEnabled(5, false);
        QSignalSpy sent(&view, &MainView::sendData);

        click(view.syncButton);
        QVERIFY(view.syncLogoLabel->isVisible());
        QVERIFY(!view.profileLabel->isVisible());
        QCOMPARE(view.checkedBox(), -1);

        click(view.boxButton[2]);
        QCOMPARE(SelectBoxIndex.load(), 2);
        QVERIFY(!view.syncButton->isChecked());
        // The button is already checked, so its checked state does not change, yet the box must be
        // sent again. A relay that listened for a change of state would miss this press.
        click(view.boxButton[2]);
        click(view.syncButton);
        click(view.boxButton[5]);
        // The press on the disabled box 5 leaves the global index at 2, although it does end the
        // sync caption.
        QCOMPARE(SelectBoxIndex.load(), 2);
        QVERIFY(!view.syncLogoLabel->isVisible());
        QVERIFY(view.profileLabel->isVisible());
        // Of the five clicks only the two on box 2 send something; the sync button and box 5 add
        // nothing to the list.
        QCOMPARE(sentLists(sent), QStringList({"changeControllerBox 2", "changeControllerBox 2"}));
    }

    // The main window answers a box press before the press is done.
    void boxPressIsAnsweredFirst()
    {
        MainView view;
        view.show();
        // Sender and receiver share a thread, so this slot runs inside the emit, while the press
        // is still being handled. Whatever the press does after sending must not undo the page set
        // chosen here.
        connect(&view, &MainView::sendData, &view, [&view](const QStringList&) { view.setBoxType(BoxTypeHalvo); });
        click(view.boxButton[1]);
        QCOMPARE(shownSets(view), QStringLiteral("h"));
    }

    void scroll_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("to");
        // One arrow click moves by 45, the distance between two box buttons, and stops at the
        // ends: 30 - 45 gives 0, and 480 + 45 = 525 gives 495.
        QTest::newRow("left from 30") << 30 << false << 0;
        QTest::newRow("left from 100") << 100 << false << 55;
        QTest::newRow("right from 480") << 480 << true << 495;
        QTest::newRow("right from 0") << 0 << true << 45;
    }

    void scroll()
    {
        QFETCH(int, from);
        QFETCH(bool, right);
        MainView view;
        view.show();
        QScrollBar* bar = view.boxScrollArea->horizontalScrollBar();
        // The maximum is the content width less the visible width, 713 - 218. The row "right from
        // 480" relies on it.
        QCOMPARE(bar->maximum(), 495);
        bar->setValue(from);
        click(right ? view.arrowRight : view.arrowLeft);
        QTEST(bar->value(), "to");
    }

    // Profile button 3 stands for profile 4; SAVE saves the checked one.
    void profiles()
    {
        MainView view;
        view.show();
        QSignalSpy sent(&view, &MainView::sendData);
        click(view.profileButton[3]);
        // Choosing a profile sends the request but leaves the caption alone; here the caption
        // follows only after SAVE.
        QCOMPARE(view.profileLabel->text(), QStringLiteral("PROFILE_1"));
        click(view.saveButton);
        QCOMPARE(sentLists(sent), QStringList({"selectProfile 4", "saveProfile 4"}));
        QCOMPARE(view.profileLabel->text(), QStringLiteral("PROFILE_4"));

        // setProfile() takes the profile number from 1, so 2 checks button 1.
        view.setProfile(2);
        QVERIFY(view.profileButton[1]->isChecked());
        // The caption and the checked button are separate states: profile() follows the caption to
        // 5 while button 1 stays checked, as the last check of this test confirms.
        view.setProfileLabel(5);
        QCOMPARE(view.profileLabel->text(), QStringLiteral("PROFILE_5"));
        QCOMPARE(view.profile(), 5);
        // Profiles run from 1 to 5. Numbers outside, including 0 and the first one past the end,
        // change neither the caption nor the button.
        for (int bad : {0, 6, -1}) {
            view.setProfile(bad);
            view.setProfileLabel(bad);
        }
        QCOMPARE(view.profile(), 5);
        QVERIFY(view.profileButton[1]->isChecked());
    }

    void pageSets_data()
    {
        // A list, because what was shown before matters: the types are set in turn and the last
        // one must win.
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first generation") << QList<int>{0} << "h";
        QTest::newRow("Zora") << QList<int>{1} << "z";
        QTest::newRow("Zora behind the bridge") << QList<int>{2} << "z";
        // A type of -1 shows the Zora pages, not an empty view.
        QTest::newRow("none") << QList<int>{-1} << "z";
        // This is the one type that shows two sets together, the pages and their cards.
        QTest::newRow("Ternal") << QList<int>{4} << "tc";
        QTest::newRow("Joinel Zora") << QList<int>{3} << "j";
        // The Joinel Zora page appears only once type 3 has been set, so leaving it is tried for
        // each other type: the "j" must be gone and only the new set left.
        for (int next : {0, 1, 2, 4})
            QTest::newRow(qPrintable(QStringLiteral("Joinel Zora, then %1").arg(next)))
                << QList<int>{3, next} << (next == 0 ? "h" : next == 4 ? "tc" : "z");
    }

    // The box type picks the page set; it also leaves the sync view.
    void pageSets()
    {
        QFETCH(QList<int>, types);
        MainView view;
        // The view is not shown, so the new child does not count as hidden yet, and the isHidden()
        // check at the end proves that setBoxType() hid it.
        auto* tile = new SyncObjView(&view);
        view.syncObjViewList << tile;
        for (int type : types)
            view.setBoxType(type);
        QTEST(shownSets(view), "shown");
        QCOMPARE(view.boxType(), types.last());
        QVERIFY(view.syncObjViewList.isEmpty());
        // The tile is read after it has left the list, so setBoxType() must not delete it on the
        // spot.
        QVERIFY(tile->isHidden());
    }

    // Page signals reach the main window unchanged, page rotations never.
    void relays()
    {
        MainView view;
        QSignalSpy data(&view, &MainView::sendData);
        QSignalSpy halvoData(&view, &MainView::sendHalvoData);
        QSignalSpy rgb(&view, &MainView::sendRGBData_V2);
        QSignalSpy halvoRgb(&view, &MainView::sendHalvoRGBData);
        // The Ternal commands carry pointers into the page's stack frame: they
        // are looked at during the delivery, as their receivers do.
        int ternalHead = -1;
        connect(&view, &MainView::resendData, this, [&ternalHead](QList<int*> command) { ternalHead = *command[0]; });
        int ternalFan = -1;
        // qOverload spells out the ten-argument signature to connect to.
        connect(&view, qOverload<int, int, int*, int*, int*, float*, int*, int*, int*, float*>(&MainView::resendRGBData),
                this, [&ternalFan](int, int fan, int*, int*, int*, float*, int*, int*, int*, float*) { ternalFan = fan; });
        QSignalSpy names(&view, &MainView::ternalEditFanName);

        // The two rotation words are held back and everything else goes on, even a word no one
        // knows. A new page command therefore reaches the main window without being listed.
        for (const char* word : {"clockwise", "btn_done", "counterClockwise", "someWordNobodyKnows"})
            emit view.rainbowFanView[3]->sendData({QString::fromLatin1(word), QStringLiteral("3")});
        QCOMPARE(sentLists(data), QStringList({"btn_done 3", "someWordNobodyKnows 3"}));

        const QStringList r{"1", "2"};
        emit view.rainbowFanView[1]->sendRGBData_V2(r, r, r, {"0.5"}, 1, QStringLiteral("110000000000"), 4, 5, 6,
                                                     0.25f);
        QCOMPARE(rgb.count(), 1);
        // Places 5 and 9 are the text and the last float, so a mixed-up argument order in the
        // relay shows. 0.25 has an exact float value and can be compared directly.
        QCOMPARE(rgb.at(0).at(5).toString(), QStringLiteral("110000000000"));
        QCOMPARE(rgb.at(0).at(9).toFloat(), 0.25f);

        click(view.halvoRGBFanView[2]->pwmButton);
        // The 2 is the fan index of the page whose button was clicked.
        QCOMPARE(sentLists(halvoData), QStringList{"btn_pwm 2 1"});
        emit view.halvoRGBFanView[1]->sendRGBData(1, 2, 3, 0.5f, 1);
        QCOMPARE(halvoRgb.count(), 1);
        QCOMPARE(halvoRgb.at(0).at(4).toInt(), 1);

        int head[3] = {2, 0, 1};
        // The list holds one pointer, to head, so reading through its first entry gives 2.
        emit view.halvoDezuXView[4]->sendData({head});
        QCOMPARE(ternalHead, 2);
        int colours[36] = {};
        float bright[36] = {};
        emit view.halvoDezuXView[4]->sendRGBData(0, 4, colours, colours, colours, bright, colours, colours, colours,
                                                  bright);
        QCOMPARE(ternalFan, 4);
        emit view.halvoDezuXView[0]->ternalEditFanName(0, QStringLiteral("front"));
        QCOMPARE(names.at(0).at(1).toString(), QStringLiteral("front"));
        // Still the two words from the Zora page: the first-generation and Ternal signals did not
        // also go out through sendData.
        QCOMPARE(data.count(), 2);
    }

    // The first-generation setters reach the page of the fan and send
    // nothing back; a fan that does not exist is ignored.
    void firstGenerationSetters()
    {
        MainView view;
        QSignalSpy echo(&view, &MainView::sendHalvoData);
        // The fan is the first argument here and in setHalvoMonitor(), but the second in the other
        // setHalvo calls, where the 7 in front does not pick the page. setFanSpeed() takes the
        // speed first and the fan last.
        view.setHalvoColor(1, 10, 20, 30, 0.33f);
        view.setHalvoFanSpeedValue(7, 1, 4);
        view.setHalvoLightMode(7, 1, 2);
        view.setHalvoPWM(7, 1, true);
        view.setHalvoTurnOff(7, 1, true);
        view.setHalvoMonitor(1, true);
        HalvoRGBFanView* page = view.halvoRGBFanView[1];
        // The slider runs against the brightness: 0.33 puts it at 100 - 33 = 67.
        QCOMPARE(page->slider_Light_Fan->value(), 67);
        QCOMPARE(page->slider_RPM_Fan->value(), 4);
        QCOMPARE(page->lightMode(), 2);
        QVERIFY(page->pwmButton->isChecked() && page->turnOffButton->isChecked() && page->monitorToggle->isChecked());
        // Moving the sliders and buttons from code must stay silent, or values set from outside
        // would be sent straight back as if the user had chosen them.
        QCOMPARE(echo.count(), 0);

        view.setBoxType(BoxTypeHalvo);
        view.setFanSpeed(900, 1);
        QCOMPARE(page->rpmLabel->text(), QStringLiteral("900"));
        // Fans are 0 to 2, so 3 is the first past the end.
        for (int fan : {-1, 3, 100}) {
            view.setHalvoColor(fan, 1, 1, 1, 1.0f);
            view.setHalvoLightMode(0, fan, 1);
            view.setHalvoTurnOff(0, fan, true);
            view.setHalvoFanSpeedValue(0, fan, 1);
            view.setHalvoPWM(0, fan, true);
            view.setHalvoMonitor(fan, true);
            view.setFanSpeed(1, fan);
            view.setFanWarning(fan, true);
        }
        // 16 is more than just out of range: it is the sync button's id in the group, so a lookup
        // by id alone would find a button for it.
        for (int box : {-1, 16, 99}) {
            view.setControllerBoxEnabled(box, true);
            view.setControllerBoxWarning(box, true);
            view.checkControllerBox(box);
            view.selectControllerBox(box);
        }
        QCOMPARE(view.checkedBox(), -1);
    }

    void storedPin_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("warned");
        const QString fallback = QString::fromLatin1(Config::defaultLockPin);
        QTest::newRow("four digits") << "0917" << "0917" << false;
        // The PIN is kept as text; as a number it would lose its zeros and come back as 42.
        QTest::newRow("leading zeros") << "0042" << "0042" << false;
        // An absent key reads as an empty text: no PIN stored.
        QTest::newRow("none stored") << "" << fallback << false;
        QTest::newRow("short") << "91" << fallback << true;
        QTest::newRow("long") << "12345" << fallback << true;
        QTest::newRow("not digits") << "12a4" << fallback << true;
        // Four characters that Unicode counts as decimal digits but that are not 0 to 9, so a test
        // with QChar::isDigit() would let them through.
        QTest::newRow("wide digits") << QStringLiteral("\u0661\u0662\u0663\u0664") << fallback << true;
    }

    // A stored PIN that is not four digits stands for the default PIN; a
    // malformed one is warned of, never with its value, and none stored is
    // not.
    void storedPin()
    {
        QFETCH(QString, stored);
        QFETCH(bool, warned);
        // The message handler must be a plain function pointer, so its lambda cannot capture; a
        // static list can be used without that. It outlives the data row and is cleared each time.
        static QStringList logged;
        logged.clear();
        // Only what taking the PIN logs: the view's own start logs other
        // values (an installation id may hold any two digits).
        MainView view;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                // Each entry starts with the number of its message type, so that warnings can be
                // filtered out of the list below.
                logged << QString::number(type) + QLatin1Char(' ') + text;
            });
        view.setPassword(stored);
        // The former handler is put back before the first check, because a failing check returns
        // at once and would leave this one installed.
        qInstallMessageHandler(previous);
        QTEST(view.password(), "shown");
        for (int i = 0; i < LockPin::Length; ++i)
            QCOMPARE(LockPin::digit(view.password(), i), view.password().at(i));
        const QStringList warnings = logged.filter(QRegularExpression(QStringLiteral("^%1 ").arg(QtWarningMsg)));
        QVERIFY2(warnings.size() == (warned ? 1 : 0), qPrintable(logged.join(QLatin1Char('\n'))));
        // The empty text is contained in every line, so searching for it would fail on any
        // message.
        if (stored.size() >= 2) {
            for (const QString& line : logged)
                QVERIFY2(!line.contains(stored), qPrintable(line));
        }
        // A place beyond the text, or a negative one, gives a blank instead of reading outside the
        // string.
        QCOMPARE(LockPin::digit(QStringLiteral("12"), 3), QLatin1Char(' '));
        QCOMPARE(LockPin::digit(QStringLiteral("12"), -1), QLatin1Char(' '));
    }
};

// QTEST_MAIN supplies main() and the application object that widgets need. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
