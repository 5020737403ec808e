// The main view's settings menu, language reset, PIN pad, account item and
// sync view, through real clicks on the menu and the pad.

#include "remote/qvaccountlogin.h"
#include "ui/firstgen/halvorgbfanview.h"
#include "ui/mainview/infoview.h"
#include "ui/mainview/mainview.h"
#include "ui/mainview/syncobjview.h"

#include "settings/globals.h"
#include "ui/zora/rainbowfan.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include "viewtesting.h"

namespace {

using ViewTesting::click;
using ViewTesting::sentLists;

QStringList logged;

void keepLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logged << text;
}

QString digits(const MainView& view)
{
    QString out;
    for (QLabel* label : view.passwordDigitLabel)
        out += label->text().isEmpty() ? QStringLiteral("_") : label->text();
    return out;
}

void press(MainView& view, int key)
{
    click(view.keyboardButton[key]);
}

} // namespace

class TestMainViewSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MainSettings::resetToDefaults();
        SelectBoxIndex = 0;
        m_id = 0;
        fan_id = 0;
        for (std::atomic<bool>* flag : {&isVendraConnect, &isQ5Connect, &isTalvinConnect, &isEbonetConnect,
                                        &isMordalConnect, &isMousePadConnect})
            *flag = false;
    }

    // The menu as built, opened and closed by the settings button, and
    // closed by a press on the view's background.
    void menu()
    {
        MainView view;
        view.show();
        QCOMPARE(view.settingMenu->geometry(), QRect(796, 30, 131, 356));
        QCOMPARE(view.menuItem[3]->objectName(), QStringLiteral("MutiLang3"));
        QCOMPARE(view.menuItem[9]->geometry(), QRect(5, 320, 120, 30));
        QCOMPARE(view.mutiLangGroup->id(view.menuItem[6]), 6);
        QVERIFY(!view.menuItem[9]->isCheckable());
        QCOMPARE(view.menuItem[10], nullptr);
        view.setupSyncVendraBtn();
        QCOMPARE(view.settingMenu->height(), 389);
        QCOMPARE(view.menuItem[10]->geometry(), QRect(5, 355, 120, 30));
        QCOMPARE(view.menuItem[10]->text(), QStringLiteral("Qv Login"));

        QVERIFY(view.settingMenu->isHidden());
        click(view.settingButton);
        QVERIFY(!view.settingMenu->isHidden());
        click(view.settingButton);
        QVERIFY(view.settingMenu->isHidden());
        click(view.settingButton);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 595));
        QVERIFY(view.settingMenu->isHidden());
    }

    // Escape closes the menu, also with the focus on one of its buttons, and
    // so does another box, pressed on the box bar or chosen by the main
    // window; a press on the box already selected leaves it open.
    void menuClosedByEscapeAndBoxSwitch()
    {
        MainView view;
        view.show();
        for (int box = 0; box < 3; ++box)
            view.setControllerBoxEnabled(box, true);
        view.selectControllerBox(0);

        click(view.settingButton);
        QVERIFY(view.settingMenu->isVisible());
        QTest::keyClick(view.settingButton, Qt::Key_Escape);
        QVERIFY(view.settingMenu->isHidden());
        QTest::keyClick(&view, Qt::Key_Escape);
        QVERIFY(view.settingMenu->isHidden());

        click(view.settingButton);
        QTest::keyClick(view.menuItem[MainView::AutoUpdateItem], Qt::Key_Escape);
        QVERIFY(view.settingMenu->isHidden());

        click(view.settingButton);
        click(view.boxButton[0]);
        QVERIFY(view.settingMenu->isVisible());
        click(view.boxButton[1]);
        QCOMPARE(view.checkedBox(), 1);
        QVERIFY(view.settingMenu->isHidden());

        click(view.settingButton);
        view.selectControllerBox(2);
        QVERIFY(view.settingMenu->isHidden());
    }

    // A language item sends its index, the same index again when it is
    // already checked; the view's texts wait for resetLanguage.
    void languageItems()
    {
        MainView view;
        view.show();
        QSignalSpy sent(&view, &MainView::sendData);
        click(view.settingButton);
        click(view.menuItem[3]);
        QVERIFY(view.settingMenu->isHidden());
        click(view.settingButton);
        click(view.menuItem[3]);
        QCOMPARE(sentLists(sent), QStringList({"changeLanguage 3", "changeLanguage 3"}));
        QCOMPARE(view.language(), 0);
        // Without a translation the items name their languages themselves.
        QCOMPARE(view.menuItem[5]->text(), QStringLiteral("日本語"));
    }

    void profileFont_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("px");
        QTest::newRow("en") << 0 << 10;
        QTest::newRow("tc") << 1 << 12;
        QTest::newRow("de") << 3 << 12;
        QTest::newRow("jp") << 5 << 7;
        QTest::newRow("th") << 6 << 12;
    }

    void profileFont()
    {
        QFETCH(int, language);
        QFETCH(int, px);
        MainView view;
        view.resetLanguage(language);
        const QString style = view.profileButton[2]->styleSheet();
        QCOMPARE(style.count(QStringLiteral("font-size:%1px").arg(px)), 2);
        QVERIFY(style.contains(QLatin1String("Images/btn_profile.png")));
        QVERIFY(style.contains(QLatin1String("Images/btn_profile_h.png")));
        QVERIFY(view.menuItem[language]->isChecked());
        QCOMPARE(view.mutiLangGroup->checkedId(), language);
    }

    // Which pages a language change re-translates, by the selected box's
    // type; a bridge box gets the Zora pages too. The last warning follows
    // the language.
    void retranslation_data()
    {
        QTest::addColumn<int>("boxType");
        QTest::addColumn<bool>("zoraPages");
        QTest::newRow("first generation") << 0 << false;
        QTest::newRow("Zora on USB") << 1 << true;
        QTest::newRow("Zora behind the bridge") << 2 << true;
        QTest::newRow("Ternal") << 4 << false;
    }

    void retranslation()
    {
        QFETCH(int, boxType);
        QFETCH(bool, zoraPages);
        MainView view;
        view.setBoxType(boxType);
        view.showBoxWarning(false, 0, 0);
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(PRISMORA_TEST_QM)));
        QCoreApplication::installTranslator(&german);
        view.resetLanguage(3);
        QCoreApplication::removeTranslator(&german);

        QCOMPARE(view.saveButton->text(), QStringLiteral("SPEICHERN"));
        QCOMPARE(view.profileButton[0]->text(), QStringLiteral("PROFIL1"));
        QCOMPARE(view.profileLabel->text(), QStringLiteral("PROFIL_1"));
        QCOMPARE(view.halvoRGBFanView[2]->blinkButton->text(), QStringLiteral("Blinken"));
        QCOMPARE(view.rainbowFanView[4]->lightModeCaption->text() == QLatin1String("Lichtmodus"), zoraPages);
        QCOMPARE(view.boxWarning(), QStringLiteral("Kein Lüftersteuergerät gefunden. (Fehlercode:H_0x0001)"));
        // Not re-translated here: the menu's switch items.
        QCOMPARE(view.menuItem[7]->text(), QStringLiteral("Auto Update On"));
    }

    // Auto Update and the PIN lock switch: their texts and words.
    void switches()
    {
        MainView view;
        view.show();
        view.setAutoUpdate(true);
        view.setOpenPassword(false);
        QVERIFY(view.menuItem[7]->isChecked());
        QSignalSpy sent(&view, &MainView::sendData);
        click(view.settingButton);
        click(view.menuItem[7]);
        QVERIFY(view.settingMenu->isHidden());
        click(view.settingButton);
        click(view.menuItem[8]);
        QCOMPARE(sentLists(sent), QStringList({"AutoUpdate 0", "Password 1"}));
        QCOMPARE(view.menuItem[7]->text(), QStringLiteral("Auto Update Off"));
        QCOMPARE(view.menuItem[8]->text(), QStringLiteral("Password On"));
        view.setOpenPassword(false);
        QCOMPARE(view.menuItem[8]->text(), QStringLiteral("Password Off"));
        QVERIFY(!view.menuItem[8]->isChecked());
    }

    // The PIN pad opens empty whatever PIN is stored, shows what is typed
    // masked, takes exactly four digits, and the PIN reaches no log line
    // and no text of the view.
    void pinPad()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=true"));
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepLine);
        MainView view;
        view.show();
        view.setPassword(QStringLiteral("0917"));
        QCOMPARE(view.menuItem[9]->text(), QStringLiteral("Password:****"));
        QSignalSpy sent(&view, &MainView::sendData);

        click(view.settingButton);
        click(view.menuItem[9]);
        QVERIFY(!view.keyboardMask->isHidden());
        QCOMPARE(view.keyboardPanel->geometry(), QRect(349, 109, 299, 388));
        QCOMPARE(view.keyboardButton[5]->geometry(), QRect(119, 167, 57, 57));
        QCOMPARE(digits(view), QStringLiteral("____"));

        press(view, 1);
        press(view, 5);
        press(view, 6);
        press(view, MainView::OkKey);
        QVERIFY(!view.keyboardMask->isHidden());
        QCOMPARE(digits(view), QStringLiteral("***_"));
        press(view, MainView::ClearKey);
        QCOMPARE(digits(view), QStringLiteral("____"));
        for (int key : {1, 5, 6, 8, 9})
            press(view, key);
        QCOMPARE(digits(view), QStringLiteral("****"));
        QCOMPARE(view.pinEntry(), QStringLiteral("1568"));
        press(view, MainView::OkKey);
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        QVERIFY(view.keyboardMask->isHidden());
        QCOMPARE(sentLists(sent), QStringList{"saveDevice 0 1568"});
        QCOMPARE(view.password(), QStringLiteral("1568"));
        QCOMPARE(view.menuItem[9]->text(), QStringLiteral("Password:****"));
        QVERIFY(!logged.isEmpty());
        for (const QString& line : logged) {
            QVERIFY2(!line.contains(QLatin1String("1568")) && !line.contains(QLatin1String("0917")),
                     qPrintable(line));
        }
        // Open again: empty, not the new PIN.
        click(view.settingButton);
        click(view.menuItem[9]);
        QCOMPARE(digits(view), QStringLiteral("____"));
        QCOMPARE(view.pinEntry(), QString());
    }

    // Escape, or a press on the mask beside the pad, leaves the pad with
    // the PIN as it was and nothing sent; a press on the pad itself does not.
    void pinPadLeftUnchanged_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("press beside the pad") << false;
    }

    void pinPadLeftUnchanged()
    {
        QFETCH(bool, escape);
        MainView view;
        view.show();
        view.setPassword(QStringLiteral("0917"));
        QSignalSpy sent(&view, &MainView::sendData);
        click(view.settingButton);
        click(view.menuItem[9]);
        sent.clear();
        for (int key : {1, 5})
            press(view, key);
        QTest::mouseClick(view.keyboardPanel, Qt::LeftButton, {}, QPoint(150, 20));
        QVERIFY(view.keyboardMask->isVisible());
        if (escape)
            QTest::keyClick(view.keyboardButton[5], Qt::Key_Escape);
        else
            QTest::mouseClick(view.keyboardMask, Qt::LeftButton, {}, QPoint(100, 300));
        QVERIFY(view.keyboardMask->isHidden());
        QCOMPARE(view.password(), QStringLiteral("0917"));
        QCOMPARE(sent.count(), 0);
        // It opens empty again.
        click(view.settingButton);
        click(view.menuItem[9]);
        QCOMPARE(digits(view), QStringLiteral("____"));
        QCOMPARE(view.pinEntry(), QString());
    }

    // The information window carries the program's name, says when the scan
    // found no sensor, follows the language and closes on Escape.
    void infoWindow()
    {
        MainView view;
        QCOMPARE(view.infoView->windowTitle(), QStringLiteral("Prismora - Sensors"));
        view.showComputerData({});
        QCOMPARE(view.infoTextEdit->toPlainText(), QStringLiteral("No sensor was found."));

        QTranslator german;
        QVERIFY(german.load(QStringLiteral(PRISMORA_TEST_QM)));
        QCoreApplication::installTranslator(&german);
        view.resetLanguage(3);
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(view.infoView->windowTitle(), QStringLiteral("Prismora - Sensoren"));
        QCOMPARE(view.infoTextEdit->toPlainText(), QStringLiteral("Es wurde kein Sensor gefunden."));

        view.showComputerData({QStringLiteral("CPU: 41"), QStringLiteral("Fan1: 1200")});
        QCOMPARE(view.infoTextEdit->toPlainText(), QStringLiteral("CPU: 41\nFan1: 1200"));
        view.resetLanguage(0);
        QCOMPARE(view.infoTextEdit->toPlainText(), QStringLiteral("CPU: 41\nFan1: 1200"));

        click(view.infoButton);
        QVERIFY(view.infoView->isVisible());
        QTest::keyClick(view.infoTextEdit, Qt::Key_Escape);
        QVERIFY(view.infoView->isHidden());
    }

    // The login item: log out clears the ids and says so; logged out it
    // opens and closes the login view.
    void account()
    {
        MainView view;
        view.show();
        view.setupSyncVendraBtn();
        QSignalSpy mqtt(&view, &MainView::sendConnectMQTT);
        view.receiveLoginSuccess(true);
        QVERIFY(view.menuItem[10]->isChecked());
        QCOMPARE(view.menuItem[10]->text(), QStringLiteral("Qv LogOut"));
        view.receiveConnectState(true);
        QCOMPARE(view.mqttStateLabel->text(), QStringLiteral("Server Connect."));

        m_id = 7;
        fan_id = 9;
        click(view.settingButton);
        click(view.menuItem[10]);
        QCOMPARE(m_id, 0);
        QCOMPARE(fan_id, 0);
        QCOMPARE(mqtt.count(), 1);
        QCOMPARE(mqtt.at(0).at(0).toBool(), false);
        QCOMPARE(view.menuItem[10]->text(), QStringLiteral("Qv Login"));
        QVERIFY(!view.menuItem[10]->isChecked());
        QVERIFY(view.settingMenu->isHidden());
        // Nobody logged in: the state line keeps its text.
        view.receiveConnectState(false);
        QCOMPARE(view.mqttStateLabel->text(), QStringLiteral("Server Connect."));

        QVERIFY(view.accountLoginView->isHidden());
        click(view.menuItem[10]);
        QVERIFY(!view.accountLoginView->isHidden());
        click(view.menuItem[10]);
        QVERIFY(view.accountLoginView->isHidden());
        QCOMPARE(mqtt.count(), 1);
    }

    // One tile per connected peripheral, four to a row, each relaying its
    // switch; leaving for a box closes them.
    void syncView()
    {
        MainSettings::isSyncQ5 = true;
        for (std::atomic<bool>* flag : {&isVendraConnect, &isQ5Connect, &isTalvinConnect, &isMordalConnect,
                                        &isMousePadConnect})
            *flag = true;
        MainView view;
        view.show();
        click(view.syncButton);
        QCOMPARE(view.syncObjViewList.size(), 5);
        QCOMPARE(view.syncObjViewList.at(1)->deviceIndex, 2);
        QCOMPARE(view.syncObjViewList.at(3)->deviceIndex, 5);
        QCOMPARE(view.syncObjViewList.at(3)->geometry(), QRect(757, 140, 231, 181));
        QCOMPARE(view.syncObjViewList.at(4)->geometry(), QRect(13, 330, 231, 181));
        for (SyncObjView* tile : view.syncObjViewList)
            QVERIFY(!tile->isHidden());
        QVERIFY(view.profileLabel->isHidden());
        QVERIFY(!view.syncLogoLabel->isHidden());
        for (RainbowFan* page : view.rainbowFanView)
            QVERIFY(page->isHidden());

        const auto syncOn = [&view](int tile) {
            return view.syncObjViewList.at(tile)->findChild<QRadioButton*>(QStringLiteral("SyncOn"));
        };
        QVERIFY(syncOn(1)->isChecked());
        QVERIFY(!syncOn(0)->isChecked());
        QSignalSpy relayed(&view, &MainView::sendSyncEvent);
        QTest::mouseClick(syncOn(4), Qt::LeftButton, {}, QPoint(5, 8));
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.at(0).at(0).toInt(), 6);
        QCOMPARE(relayed.at(0).at(1).toBool(), true);

        view.setBoxType(1);
        QVERIFY(view.syncObjViewList.isEmpty());

        for (std::atomic<bool>* flag : {&isVendraConnect, &isQ5Connect, &isTalvinConnect, &isMordalConnect,
                                        &isMousePadConnect})
            *flag = false;
        click(view.syncButton);
        QVERIFY(view.syncObjViewList.isEmpty());
        QVERIFY(!view.syncLogoLabel->isHidden());
    }
};

QTEST_MAIN(TestMainViewSettings)
#include "tst_mainviewsettings.moc"
