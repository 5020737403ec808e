// The main window's presence check, box selection and page commands, on
// simulated controllers.

#include "app/qvhalvorainbow.h"
#include "core/deviceaccess.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/zora/halvodezuhid.h"
#include "peripherals/syncdeviceclass.h"
#include "remote/sockethelper.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "ui/mainview/mainview.h"

#include "programworld.h"
#include "simfirstgen.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"

#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Each test builds a main window over simulated controllers, waits until its start-up presence
// check has settled, then acts on it by direct calls or by page words sent through the main view.
// Results are read back from signal spies, the view, the ini file and globals such as
// SelectBoxIndex and activeBoxIndex. Because those globals are shared by the whole process, they
// are reset before each test. Simulated devices are added before the window is built, so that its
// start-up check finds them, and spies are attached after settling, so that they count only what
// the test itself causes.
class TestRouting : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;

    // Reads through a QSettings object of its own, so a test sees what was stored and not the
    // window's copy of the option. A key that was never saved gives an empty string.
    static QString savedMain(const char* key)
    {
        QSettings file(IniHelper::deviceIniPath(), QSettings::IniFormat);
        return file.value(QStringLiteral("Main/") + QLatin1String(key)).toString();
    }

private slots:
    // QtTest runs this before every test function and every data row, so no row inherits the
    // settings or presence marks of the row before it.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        resetProgramWorld();
    }

    // The warning label after the start-up check, and the lowest present box
    // selected.
    void startUpWarning_data()
    {
        QTest::addColumn<QList<int>>("zoras");
        QTest::addColumn<QList<int>>("ternals");
        QTest::addColumn<QList<int>>("refusing");   // Zoras present whose node refuses this user
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("selected");
        // An empty code means that no warning may be shown. Index 0 is also the selection expected
        // when no box is usable, so a selected 0 alone does not prove that box 0 exists.
        QTest::newRow("none") << QList<int>{} << QList<int>{} << QList<int>{} << "H_0x0001" << 0;
        QTest::newRow("one Zora at 3") << QList<int>{3} << QList<int>{} << QList<int>{} << "" << 3;
        // Two families answering on the same index still leave the box enabled and selected; only
        // the warning tells of the clash.
        QTest::newRow("Zora and Ternal at 1") << QList<int>{1} << QList<int>{1} << QList<int>{} << "H_0x0004" << 1;
        QTest::newRow("a Zora this user may not open")
            << QList<int>{} << QList<int>{} << QList<int>{2} << "H_0x0006" << 0;
    }

    void startUpWarning()
    {
        QFETCH(QList<int>, zoras);
        QFETCH(QList<int>, ternals);
        QFETCH(QList<int>, refusing);
        QFETCH(QString, code);
        QFETCH(int, selected);
        // The check has to be in place before the window exists, since the presence check starts
        // with the window.
        DeviceAccess::setCheck(&simusb::refusedForRights);
        for (int box : zoras)
            simusb::addZora(box);
        for (int box : refusing)
            simusb::addZora(box)->refusesUser = true;
        // The expected warning is registered before the window can log it, and only for rows with
        // a refusing Zora: QtTest fails a test whose expected message never arrives.
        if (!refusing.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("may not open it")));
        for (int box : ternals)
            simusb::addTernal(box);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        QCOMPARE(mainView->isBoxWarningShown(), !code.isEmpty());
        // Only the end of the text is compared, so the wording may change while the code stays.
        // For the clash row the label must end in "H_0x0004)".
        if (!code.isEmpty())
            QVERIFY2(mainView->boxWarning().endsWith(code + QLatin1Char(')')), qPrintable(mainView->boxWarning()));
        QCOMPARE(SelectBoxIndex.load(), selected);
        QCOMPARE(activeBoxIndex.load(), selected);
        // A refused Zora belongs to neither list, so its box must stay disabled although the
        // device is present.
        for (int box = 0; box < BoxCount; ++box)
            QCOMPARE(mainView->isBoxEnabled(box), zoras.contains(box) || ternals.contains(box));
        // The answer prepared for the phone's box query must match the presence string the window
        // has just filled.
        QCOMPARE(socketHelper->boxNumResponse(), checkControllerStr.text());
        // The check is set through a static call and outlives the window, so it is taken out again
        // for the tests that follow.
        DeviceAccess::setCheck(nullptr);
    }

    // Index 4 has a message of its own, index 5 names the device-access
    // rules; an index past the table changes nothing.
    void warningTable()
    {
        MainView view;
        // The code shown is the index plus one: index 4 gives H_0x0005 and index 5 gives H_0x0006.
        view.showBoxWarning(false, 0, 4);
        QCOMPARE(view.boxWarning(), QStringLiteral("Fan Controller number is repeated, please reset the Fan "
                                                   "Controller number. (Error Code:H_0x0005)"));
        QVERIFY(view.isBoxWarningShown());
        view.showBoxWarning(false, 0, 5);
        QCOMPARE(view.boxWarning(), QStringLiteral("The Fan Controller is connected, but this user may not open it. "
                                                   "Install the device-access rules (see \"Device access\" in the "
                                                   "README), then plug it in again. (Error Code:H_0x0006)"));
        // Each expected message covers one occurrence, so both calls with a bad index need their
        // own. The first is just past the table, the second is negative.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no controller warning")));
        view.showBoxWarning(false, 0, 6);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no controller warning")));
        view.showBoxWarning(false, 7, -1);
        // The text of index 5 is still there, which shows that the two rejected calls left the
        // label alone.
        QVERIFY(view.boxWarning().endsWith(QLatin1String("H_0x0006)")));
        // With true as the first argument the warning is hidden, whatever the index.
        view.showBoxWarning(true, 0, 0);
        QVERIFY(!view.isBoxWarningShown());
    }

    // A box change brings the page set and the service of the box's family;
    // an absent box changes nothing.
    void changeBox()
    {
        simusb::addZora(0);
        simusb::addTernal(2);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        // Boxes 1 and 3 have no simulated device; a mark in the presence string of their family is
        // enough for changeBox to accept them.
        checkHalvo.set(1, QLatin1Char('1'));
        vykJoinelCountStr.set(3, QLatin1Char('1'));
        QSignalSpy dezuFirmware(&window, &QvHalvoRainbow::sendDezuGetFirmware);
        QSignalSpy halvoFirmware(&window, &QvHalvoRainbow::sendHalvoGetFirmware);
        QSignalSpy halvoView(&window, &QvHalvoRainbow::sendResetViewRequest);
        QSignalSpy ternalPage(window.ternalHelper, &HalvoXCommandHelper::sendHalvoXData);
        QSignalSpy status(window.syncDeviceClass, &SyncDeviceClass::getAllDeviceStatus);

        window.changeBox(1);
        QCOMPARE(mainView->boxType(), int(BoxTypeHalvo));
        QCOMPARE(halvoView.count(), 1);
        // takeFirst also removes the signal from the spy, which the sum at the end of this test
        // relies on.
        QCOMPARE(halvoFirmware.takeFirst().at(0).toInt(), 1);

        window.changeBox(2);
        QCOMPARE(mainView->boxType(), int(BoxTypeTernal));
        QCOMPARE(ternalPage.count(), 5);
        QCOMPARE(ternalPage.at(0).at(0).toInt(), 2);

        window.changeBox(3);
        QCOMPARE(mainView->boxType(), int(BoxTypeJoinel));
        QCOMPARE(SelectBoxIndex.load(), 3);

        window.changeBox(0);
        QCOMPARE(mainView->boxType(), int(BoxTypeDezu));
        QCOMPARE(dezuFirmware.takeFirst().at(0).toInt(), 0);
        // Four accepted changes so far, to boxes 1, 2, 3 and 0, have led to four status requests
        // in total.
        QCOMPARE(status.count(), 4);
        QVERIFY(window.readSpeedTimer->isActive());

        // Box 9 is simply absent, while -1, 16 and 1000 are no box numbers at all; all four must
        // be turned down in the same way.
        for (int absent : {9, -1, 16, 1000})
            window.changeBox(absent);
        QCOMPARE(SelectBoxIndex.load(), 0);
        QCOMPARE(activeBoxIndex.load(), 0);
        QCOMPARE(status.count(), 4);
        // Both firmware spies were emptied by takeFirst, so the sum is 0 + 0 + 5, the five being
        // the page signals from the change to box 2. Anything sent for an absent box would raise
        // it.
        QCOMPARE(dezuFirmware.count() + halvoFirmware.count() + ternalPage.count(), 5);
    }

    // A failed re-detection of the selected box moves the selection.
    void receiveCanControl()
    {
        simusb::addZora(2);
        simusb::addZora(5);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        window.changeBox(5);
        // Box 3 was never selected, so its failure disables its button and leaves the selection on
        // 5.
        window.receiveCanControl(3, false);
        QCOMPARE(SelectBoxIndex.load(), 5);
        QVERIFY(!mainView->isBoxEnabled(3));
        window.receiveCanControl(5, false);
        QVERIFY(!mainView->isBoxEnabled(5));
        // Box 2 is the only controller left, so the selection falls back to it and the checked
        // button in the view follows.
        QCOMPARE(SelectBoxIndex.load(), 2);
        QCOMPARE(mainView->checkedBox(), 2);
    }

    // Page words reach the service of the selected box with its index.
    void pageWords()
    {
        simusb::addZora(1);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        QCOMPARE(activeBoxIndex.load(), 1);
        QSignalSpy light(&window, &QvHalvoRainbow::changeLight);
        QSignalSpy bright(&window, &QvHalvoRainbow::sendDezuBrighr_V2);
        QSignalSpy halvoSpeed(&window, &QvHalvoRainbow::sendChangeFanSpeed);
        QSignalSpy status(window.syncDeviceClass, &SyncDeviceClass::getAllDeviceStatus);

        mainView->sendData({"btn_done", "2", "5", "1", "0"});
        // The box index is put in front and the last two words swap places: "2", "5", "1", "0"
        // arrives as 1, 2, 5, 0, 1. The closing flag is false for btn_done and true for
        // btn_turnoff.
        QCOMPARE(light.takeFirst(), (QVariantList{1, 2, 5, 0, 1, false}));
        QCOMPARE(status.count(), 1);
        mainView->sendData({"btn_turnoff", "2", "5", "1", "0"});
        QCOMPARE(light.takeFirst(), (QVariantList{1, 2, 5, 0, 1, true}));
        // Turning off asks for no device status, so the count stays at the one request made by
        // btn_done.
        QCOMPARE(status.count(), 1);
        mainView->sendData({"slider_Light", "0", "", "", "", "1,2,3,4,5,6,7,8,9,10,10,10,10", "0.5"});
        // The sixth word is split at its commas into 13 entries and the seventh becomes the
        // factor. first() leaves the signal in the spy, unlike takeFirst.
        QCOMPARE(bright.first().at(2).toStringList().size(), 13);
        QCOMPARE(bright.first().at(3).toFloat(), 0.5f);
        mainView->sendHalvoData({"changeSliderFanSpeed", "1", "4"});
        QCOMPARE(halvoSpeed.takeFirst(), (QVariantList{1, 1, 4, 0}));
        // Lists that are too short must be dropped without a signal. The light spy was emptied
        // above and the bright spy still holds one entry, so the total stays 1.
        mainView->sendData({"btn_done", "2"});
        mainView->sendData({"slider_Light", "0", "", "", "", "1,2", "0.5"});
        QCOMPARE(light.count() + bright.count(), 1);
    }

    // Profile words go to the family of the selected box: Zora before first
    // generation before Ternal; none still saves on the Zora service.
    void profileWords()
    {
        simusb::addTernal(4);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        QSignalSpy zoraSave(&window, &QvHalvoRainbow::sendSaveProfile);
        QSignalSpy zoraSelect(&window, &QvHalvoRainbow::sendSelectProfile);
        QSignalSpy halvoSave(&window, &QvHalvoRainbow::sendSaveHalvo);
        QSignalSpy ternalSave(&window, &QvHalvoRainbow::sendHalvoTernalDataList);
        QSignalSpy ternalPage(window.ternalHelper, &HalvoXCommandHelper::sendHalvoXData);

        // Box 2 is marked as both Zora and first generation to show which family wins, and
        // activeBoxIndex is set directly because no page change is wanted here.
        checkControllerStr.set(2, QLatin1Char('1'));
        checkHalvo.set(2, QLatin1Char('1'));
        activeBoxIndex = 2;
        mainView->sendData({"saveProfile", "3"});
        QCOMPARE(zoraSave.takeFirst(), (QVariantList{2, 3}));
        QCOMPARE(halvoSave.count(), 0);
        QCOMPARE(selectedProfileNumber.load(), 3);

        activeBoxIndex = SelectBoxIndex = 4;
        mainView->sendData({"selectProfile", "2"});
        QCOMPARE(zoraSelect.count(), 0);
        QVERIFY(!ternalPage.isEmpty());
        // The profile number travels as the last argument of the page signal.
        QCOMPARE(ternalPage.last().last().toInt(), 2);
        mainView->sendData({"saveProfile", "2"});
        QCOMPARE(ternalSave.count(), 1);

        activeBoxIndex = 9;
        mainView->sendData({"saveProfile", "5"});
        mainView->sendData({"selectProfile", "5"});
        // This also proves that the save for box 4 bypassed the Zora service: otherwise its signal
        // would come first here. Box 9 has no family, so its save goes out as (9, 5) while its
        // select is dropped.
        QCOMPARE(zoraSave.takeFirst(), (QVariantList{9, 5}));
        QCOMPARE(zoraSelect.count(), 0);
    }

    // Options are saved at once; the lock reaches the TCP server at once.
    void optionWords()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        mainView->sendData({"saveDevice", "0", "12a"});
        mainView->sendData({"Password", "1"});
        mainView->sendData({"AutoUpdate", "0"});
        // The names cross over: the PIN from saveDevice is stored under Password, while the on/off
        // switch sent as the word Password is stored under OpenPassword.
        QCOMPARE(savedMain("Password"), QStringLiteral("12a"));
        QCOMPARE(savedMain("OpenPassword"), QStringLiteral("1"));
        QCOMPARE(savedMain("AutoUpdate"), QStringLiteral("0"));
        QCOMPARE(socketHelper->password(), QStringLiteral("12a"));
        QVERIFY(socketHelper->passwordEnabled());
    }

    // A language loads from the program folder whatever the current folder;
    // an unknown index is neither stored nor shown.
    void languageWord()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());   // the counts and the start-up detections are in
        appDirPrefix = QStringLiteral(PROGRAM_DIR);
        const QString before = QDir::currentPath();
        // From the root folder a path relative to the current folder would not find the
        // translation, so a loaded translator proves that appDirPrefix was used.
        QDir::setCurrent(QDir::rootPath());
        mainView->sendData({"changeLanguage", "6"});
        // The folder is restored before the first check, because a failing check leaves the
        // function at once and later tests would run from the root.
        QDir::setCurrent(before);
        QVERIFY(!window.translator->isEmpty());
        QCOMPARE(MainSettings::Language, 6);
        QCOMPARE(savedMain("Language"), QStringLiteral("6"));
        QCOMPARE(mainView->language(), 6);

        // The index is held in three places, the setting, the ini file and the view, and all must
        // still say 6 after the unknown 9.
        mainView->sendData({"changeLanguage", "9"});
        QCOMPARE(MainSettings::Language, 6);
        QCOMPARE(savedMain("Language"), QStringLiteral("6"));
        QCOMPARE(mainView->language(), 6);
    }
};

QTEST_MAIN(TestRouting)
#include "tst_routing.moc"
