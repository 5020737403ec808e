// The main view's refresh slots and setters: what reaches the pages and the
// status lines, the controller warning panel and the volume warning.

#include "ui/firstgen/halvorgbfanview.h"
#include "ui/mainview/mainview.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/ternal/halvoternalbackgroundanimation.h"

#include "settings/globals.h"
#include "ui/common/fannamelineedit.h"
#include "ui/zora/rainbowfan.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// One Zora port's colours as the service holds them.
struct ZoraColours {
    int r[13] = {};
    int g[13] = {};
    int b[13] = {};
    float bright[13] = {};
};

void zoraRefresh(MainView& view, int port, bool pwm, int speedNum, int speedPer, int savedProfile,
                 int selectedProfile)
{
    ZoraColours c;
    for (int i = 0; i < 13; ++i) {
        c.r[i] = 10 * i;
        c.bright[i] = 1.0f;
    }
    view.receiveResetView_V2(0, port, LM_Blink, CM_RGB, LS_Normal, c.r, c.g, c.b, c.bright, speedNum, speedPer,
                             pwm, true, DFT_HalvoZora, QStringLiteral("front"), savedProfile, selectedProfile,
                             false, 255, 0, 0, 1.0f);
}

// The 180-LED arrays of one Ternal fan.
struct TernalFan {
    int mode[3] = {}, colorMode[3] = {}, speed[3] = {};
    int r[180] = {}, g[180] = {}, b[180] = {};
    float bright[180] = {};
    int sr[3] = {}, sg[3] = {}, sb[3] = {};
    float sbright[3] = {};
};

void ternalRefresh(MainView& view, int box, int fan, int savedProfile, int selectedProfile, bool monitor = true)
{
    TernalFan t;
    view.receiveHalvoXData(box, fan, t.mode, t.colorMode, t.speed, t.r, t.g, t.b, t.bright, t.sr, t.sg, t.sb,
                           t.sbright, 0, false, 5, 10, false, monitor, QStringLiteral("fan"), savedProfile,
                           selectedProfile);
}

} // namespace

class TestMainViewRefresh : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MainSettings::resetToDefaults();
        SelectBoxIndex = 0;
    }

    // With PWM on the percentage slider stays usable, with PWM off the
    // number slider; the profile arguments reach the bar and the caption.
    void zoraRefresh_data()
    {
        QTest::addColumn<bool>("pwm");
        QTest::newRow("PWM on") << true;
        QTest::newRow("PWM off") << false;
    }

    void zoraRefresh()
    {
        QFETCH(bool, pwm);
        MainView view;
        const int otherPage = view.rainbowFanView[1]->ledR[4];
        ::zoraRefresh(view, 2, pwm, 7, 3, 3, 3);
        RainbowFan* page = view.rainbowFanView[2];
        QTRY_COMPARE(page->lightMode, int(LM_Blink));
        QCOMPARE(page->slider_FanSpeed_Per->isEnabled(), pwm);
        QCOMPARE(page->slider_FanSpeed_Num->isEnabled(), !pwm);
        QCOMPARE(page->slider_FanSpeed_Num->value(), 7);
        QCOMPARE(page->slider_FanSpeed_Per->value(), 3);
        QCOMPARE(page->ledR[4], 40);
        QVERIFY(view.profileButton[2]->isChecked());
        QCOMPARE(view.profileLabel->text(), QStringLiteral("PROFILE_3"));
        QCOMPARE(view.profile(), 3);
        // Nothing of another port.
        QCOMPARE(view.rainbowFanView[1]->ledR[4], otherPage);
    }

    // Refreshes asked for in one turn of the event loop (a burst of remote
    // requests) become one per port, with the newest state, taken from the
    // service's record at the time of the call.
    void zoraRefreshesMerge()
    {
        MainView view;
        RainbowFan* page = view.rainbowFanView[0];
        ZoraColours c;
        c.r[3] = 30;
        const auto refresh = [&](int lightMode, const QString& name) {
            view.receiveResetView_V2(0, 0, lightMode, CM_RGB, LS_Normal, c.r, c.g, c.b, c.bright, 4, 2, false, true,
                                     DFT_HalvoZora, name, 2, 2, false, 255, 0, 0, 1.0f);
        };
        int appliedNames = 0;
        connect(page->labelFanName, &QLineEdit::textChanged, this, [&] { ++appliedNames; });
        refresh(LM_Blink, QStringLiteral("front"));
        refresh(LM_Pulse, QStringLiteral("top"));
        c.r[3] = 99;   // the service's record changes after the call
        QCOMPARE(page->lightMode, 0);
        QTRY_COMPARE(page->lightMode, int(LM_Pulse));
        QCOMPARE(page->ledR[3], 30);
        QCOMPARE(appliedNames, 1);
        QCOMPARE(view.profileLabel->text(), QStringLiteral("PROFILE_2"));
    }

    // A burst that refreshes every port never costs the window a whole page
    // set in one turn of the event loop: the pages take their newest state
    // one after the other, in turn.
    void zoraPagesRefreshOnePerTurn()
    {
        MainView view;
        for (int port = 0; port < DezuPortCount; ++port)
            ::zoraRefresh(view, port, false, 7, 3, 3, 3);
        const auto shown = [&view](int port) { return view.rainbowFanView[port]->lightMode == LM_Blink; };
        for (int turn = 0; turn < 1000 && !shown(0); ++turn)
            QCoreApplication::processEvents();
        QVERIFY(shown(0));
        QVERIFY(!shown(1));
        QVERIFY(!shown(DezuPortCount - 1));
        // A page refreshed again waits for its turn.
        ZoraColours c;
        view.receiveResetView_V2(0, 0, LM_Pulse, CM_RGB, LS_Normal, c.r, c.g, c.b, c.bright, 7, 3, false, true,
                                 DFT_HalvoZora, QStringLiteral("front"), 3, 3, false, 255, 0, 0, 1.0f);
        for (int turn = 0; turn < 1000 && !shown(1); ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(view.rainbowFanView[0]->lightMode, int(LM_Blink));
        QTRY_VERIFY(shown(DezuPortCount - 1));
        QTRY_COMPARE(view.rainbowFanView[0]->lightMode, int(LM_Pulse));
        for (int port = 1; port < DezuPortCount; ++port)
            QCOMPARE(view.rainbowFanView[port]->ledR[4], 40);
    }

    // LED choices made while a page's refresh waits (the phone's brightness
    // command selects LEDs, then asks for a refresh) end as they would with
    // every refresh shown at once: the page shows the same selection.
    void ledChoicesWhileRefreshWaits_data()
    {
        QTest::addColumn<int>("firstMode");
        QTest::addColumn<int>("firstColour");
        QTest::addColumn<int>("nextMode");
        QTest::addColumn<int>("nextColour");
        QTest::newRow("no newer refresh") << int(LM_Blink) << int(CM_RGB) << -1 << -1;
        QTest::newRow("newer refresh selects all") << int(LM_Blink) << int(CM_RGB) << int(LM_Pulse) << int(CM_RGB);
        QTest::newRow("newer refresh keeps the selection")
            << int(LM_Blink) << int(CM_RGB) << int(LM_CopyColor) << int(CM_RGB);
        QTest::newRow("music keeps the selection")
            << int(LM_Blink) << int(CM_RGB) << int(LM_SoundControl_1) << int(CM_RGB);
        QTest::newRow("from copy colour") << int(LM_CopyColor) << int(CM_RGB) << int(LM_Blink) << int(CM_Off);
        QTest::newRow("single colour") << int(LM_Blink) << int(CM_Single) << int(LM_Blink) << int(CM_Single);
    }

    void ledChoicesWhileRefreshWaits()
    {
        QFETCH(int, firstMode);
        QFETCH(int, firstColour);
        QFETCH(int, nextMode);
        QFETCH(int, nextColour);
        MainView waiting;
        MainView atOnce;
        ZoraColours c;
        const auto refresh = [&c](MainView& view, int lightMode, int colorMode) {
            view.receiveResetView_V2(0, 1, lightMode, colorMode, LS_Normal, c.r, c.g, c.b, c.bright, 4, 2, false,
                                     true, DFT_HalvoZora, QStringLiteral("fan"), 2, 2, false, 255, 0, 0, 1.0f);
        };
        const auto steps = [&](MainView& view, bool showAtOnce) {
            for (int round = 0; round < 2; ++round) {
                refresh(view, firstMode, firstColour);
                if (showAtOnce)
                    view.applyPendingZoraRefreshes();
                for (int led : {3, 0, 7})
                    view.setZoraLedChecked(1, led, round == 1);
                if (nextMode >= 0) {
                    refresh(view, nextMode, nextColour);
                    if (showAtOnce)
                        view.applyPendingZoraRefreshes();
                }
            }
        };
        steps(atOnce, true);
        steps(waiting, false);
        RainbowFan* page = waiting.rainbowFanView[1];
        QTRY_COMPARE(page->lightMode, nextMode >= 0 ? nextMode : firstMode);
        RainbowFan* reference = atOnce.rainbowFanView[1];
        for (int led = 0; led < RainbowFan::LedCount; ++led)
            QCOMPARE(page->btn_Led[led]->isChecked(), reference->btn_Led[led]->isChecked());
        QCOMPARE(page->ledMask, reference->ledMask);
        QCOMPARE(page->colorMode, reference->colorMode);
    }

    // A click on a page whose refresh still waits (the box was just
    // changed) acts on the state the refresh brings: the page ends showing
    // what it sent, as it does with the refresh shown at once.
    void clickWhileRefreshWaits()
    {
        MainView waiting;
        MainView atOnce;
        ZoraColours c;
        QString sent[2];
        const auto clickAfterBoxChange = [&](MainView& view, bool showAtOnce, QString& mode) {
            connect(&view, &MainView::sendData, this, [&mode](const QStringList& list) {
                if (list.size() > 2)
                    mode = list.at(2);
            });
            view.receiveResetView_V2(0, 0, LM_Pulse, CM_RGB, LS_Normal, c.r, c.g, c.b, c.bright, 4, 2, false,
                                     true, DFT_HalvoZora, QStringLiteral("fan"), 2, 2, false, 255, 0, 0, 1.0f);
            view.applyPendingZoraRefreshes();
            view.receiveResetView_V2(1, 0, LM_Blink, CM_RGB, LS_Normal, c.r, c.g, c.b, c.bright, 4, 2, false,
                                     true, DFT_HalvoZora, QStringLiteral("fan"), 2, 2, false, 255, 0, 0, 1.0f);
            if (showAtOnce)
                view.applyPendingZoraRefreshes();
            QTest::mouseClick(view.rainbowFanView[0]->btn_LightModeRight, Qt::LeftButton);
        };
        clickAfterBoxChange(atOnce, true, sent[0]);
        clickAfterBoxChange(waiting, false, sent[1]);
        QVERIFY(!sent[0].isEmpty());
        QCOMPARE(sent[1], sent[0]);
        QTRY_VERIFY(waiting.pendingZoraRefreshBox(0) < 0);
        QCoreApplication::processEvents();
        QCOMPARE(waiting.rainbowFanView[0]->lightMode, sent[0].toInt());
        QCOMPARE(waiting.rainbowFanView[0]->lightModeLabel->text(), atOnce.rainbowFanView[0]->lightModeLabel->text());
    }

    // A Ternal refresh counts only for the selected box; a port or profile
    // outside the tables is ignored.
    void ternalRefresh()
    {
        MainView view;
        view.setBoxType(BoxTypeTernal);
        SelectBoxIndex = 3;
        ::ternalRefresh(view, 2, 1, 4, 4);
        QCOMPARE(view.profileLabel->text(), QStringLiteral("PROFILE_1"));
        QVERIFY(view.profileButton[0]->isChecked());
        ::ternalRefresh(view, 3, 1, 4, 4);
        QCOMPARE(view.profileLabel->text(), QStringLiteral("PROFILE_4"));
        QVERIFY(view.profileButton[3]->isChecked());
        QCOMPARE(view.profile(), 1);
        ::ternalRefresh(view, 3, 5, 2, 2);
        ::ternalRefresh(view, 3, 1, 2, 9);
        ::zoraRefresh(view, -1, true, 1, 1, 1, 1);
        QVERIFY(view.profileButton[3]->isChecked());
    }

    // A burst of Ternal refreshes (a flood of demonstrations from a phone)
    // takes each card's picture once, on the next turn, showing the newest
    // state: a page grab costs milliseconds of the graphical thread.
    void ternalCardPictureOncePerTurn()
    {
        MainView view;
        view.setBoxType(BoxTypeTernal);
        SelectBoxIndex = 1;
        HalvoDezuXView* page = view.halvoDezuXView[2];
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } counter;
        QCoreApplication::processEvents();
        page->installEventFilter(&counter);
        for (int i = 0; i < 50; ++i)
            ::ternalRefresh(view, 1, 2, 1, 1);
        page->rpmLabel->setText(QStringLiteral("4321"));   // after the last refresh
        QCOMPARE(counter.paints, 0);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 1);
        const QImage card = view.ternalBackground[2]->pixmap().toImage();
        QCOMPARE(card, page->grab(QRect(QPoint(0, 0), QSize(750, 412))).toImage());
    }

    // The five Ternal pages serve every Ternal box: turned to a box they
    // show its last reported speeds, whichever box was on screen when they
    // came, and a stop reported once keeps its warning.
    void ternalPagesTakeTheBoxsLastReadings()
    {
        MainView view;
        view.setBoxType(BoxTypeTernal);
        view.rememberFanReading(2, 0, 0, true);
        view.rememberFanReading(2, 1, 1200, false);
        view.rememberFanReading(2, 2, 0, true);
        view.rememberFanReading(3, 1, 800, false);
        view.rememberFanReading(16, 1, 5, false);   // no such box
        SelectBoxIndex = 2;
        for (int fan = 0; fan < 4; ++fan)
            ::ternalRefresh(view, 2, fan, 1, 1, fan != 2);
        HalvoDezuXView* const* page = view.halvoDezuXView;
        QCOMPARE(page[0]->rpmLabel->text(), QStringLiteral("0"));
        QVERIFY(!page[0]->label_MonitorMask->isHidden());
        QVERIFY(!page[0]->warningIcon->isHidden());
        QCOMPARE(page[1]->rpmLabel->text(), QStringLiteral("1200"));
        QVERIFY(page[1]->label_MonitorMask->isHidden());
        // Not watched: the cover shows, without the warning picture.
        QVERIFY(!page[2]->label_MonitorMask->isHidden());
        QVERIFY(page[2]->warningIcon->isHidden());
        // No report yet.
        QCOMPARE(page[3]->rpmLabel->text(), QStringLiteral("0"));
        QVERIFY(page[3]->label_MonitorMask->isHidden());

        SelectBoxIndex = 3;
        for (int fan : {0, 1})
            ::ternalRefresh(view, 3, fan, 1, 1);
        QCOMPARE(page[0]->rpmLabel->text(), QStringLiteral("0"));
        QVERIFY(page[0]->label_MonitorMask->isHidden());
        QVERIFY(page[0]->warningIcon->isHidden());
        QCOMPARE(page[1]->rpmLabel->text(), QStringLiteral("800"));
        // The selected box's reports go on as before.
        view.setFanSpeed(0, 1);
        QVERIFY(!page[1]->label_MonitorMask->isHidden());
    }

    void temperature_data()
    {
        QTest::addColumn<int>("celsius");
        QTest::addColumn<QString>("text");
        QTest::newRow("45") << 45 << "TEMP:45°C / 113°F";
        QTest::newRow("0") << 0 << "TEMP:0°C / 32°F";
        QTest::newRow("-1 truncates toward zero") << -1 << "TEMP:-1°C / 31°F";
        QTest::newRow("-40") << -40 << "TEMP:-40°C / -40°F";
    }

    void temperature()
    {
        QFETCH(int, celsius);
        MainView view;
        view.setTemperature(celsius);
        QTEST(view.tempLabel->text(), "text");
    }

    // Speeds and stopped-fan warnings go to the page set of the box type.
    void fanSpeed()
    {
        MainView view;
        view.setBoxType(BoxTypeVyk);
        view.setFanSpeed(1200, 1);
        QCOMPARE(view.rainbowFanView[1]->rpmLabel->text(), QStringLiteral("1200"));
        view.setFanWarning(1, true);
        QVERIFY(!view.rainbowFanView[1]->warningIcon->isHidden());
        view.setBoxType(BoxTypeHalvo);
        view.setFanSpeed(900, 1);
        QCOMPARE(view.halvoRGBFanView[1]->rpmLabel->text(), QStringLiteral("900"));
        QCOMPARE(view.rainbowFanView[1]->rpmLabel->text(), QStringLiteral("1200"));
        view.setBoxType(BoxTypeTernal);
        for (int fan : {-1, 5})
            view.setFanSpeed(100, fan), view.setFanWarning(fan, true);
        view.setFirmwareVersion(QStringLiteral("1.2.3"));
        QCOMPARE(view.versionLabel->text(), QStringLiteral("V 1.0.0 , F 1.2.3"));
    }

    // The version line shows the whole of a longer version, in whatever
    // font stands in for Arial, and keeps its right edge.
    void versionLineFits_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("firmware");
        QTest::newRow("as laid out") << "1.0.0" << "1.2.3";
        QTest::newRow("program build number") << "1.1.817" << "2.1.7";
        QTest::newRow("long firmware text") << "1.1.817" << "10.20.300-beta";
    }

    void versionLineFits()
    {
        QFETCH(QString, program);
        QFETCH(QString, firmware);
        MainView view;
        view.setVersion(program);
        view.setFirmwareVersion(firmware);
        QLabel* line = view.versionLabel;
        QCOMPARE(line->text(), QStringLiteral("V ") + program + QStringLiteral(" , F ") + firmware);
        QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width(),
                 qPrintable(line->font().family()));
        QCOMPARE(line->geometry().right(), 988);
        QCOMPARE(line->y(), 568);
        QVERIFY(line->width() >= 80);
    }

    void boxWarning_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        const QString repeated = QStringLiteral("Fan Controller number is repeated, please reset the Fan Controller "
                                                "number. (Error Code:H_0x000%1)");
        QTest::newRow("0") << 0
                           << "Could not find Fan Controller, please check the Fan Controller is connected. "
                              "(Error Code:H_0x0001)";
        for (int i = 1; i <= 4; ++i)
            QTest::addRow("%d", i) << i << repeated.arg(i + 1);
    }

    void boxWarning()
    {
        QFETCH(int, index);
        MainView view;
        view.showBoxWarning(false, 0, index);
        QTEST(view.boxWarning(), "text");
        QVERIFY(view.isBoxWarningShown());
        QCOMPARE(MainView::lastWarningIndex, index);
        view.showBoxWarning(true, 0, 0);
        QVERIFY(!view.isBoxWarningShown());
        // Hidden, the panel keeps its text; an index past the table keeps it
        // too, also through a language reset.
        QVERIFY(view.boxWarning().endsWith(QLatin1String("H_0x0001)")));
        view.showBoxWarning(false, 0, 6);
        view.resetLanguage(0);
        QVERIFY(view.boxWarning().endsWith(QLatin1String("H_0x0001)")));
        QCOMPARE(view.errorMessageH.size(), 6);
        QCOMPARE(view.errorCodeH.last(), QStringLiteral("H_0x0006"));
    }

    // The volume warning of another box than the selected one is not shown.
    void volumeWarning()
    {
        MainView view;
        SelectBoxIndex = 2;
        view.showVolumeWarning(1, 3);
        QVERIFY(view.rainbowFanView[3]->volumeWarningPanel->isHidden());
        view.showVolumeWarning(2, 7);
        view.showVolumeWarning(2, 3);
        QVERIFY(!view.rainbowFanView[3]->volumeWarningPanel->isHidden());
        QVERIFY(view.rainbowFanView[2]->volumeWarningPanel->isHidden());
    }
};

QTEST_MAIN(TestMainViewRefresh)
#include "tst_mainviewrefresh.moc"
