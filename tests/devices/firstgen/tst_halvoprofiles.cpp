/*
 * Drives HalvoCommandHelper against simulated controllers and checks what reaches them, the ini
 * files, the service's boxes and a companion on a local socket. Requests only queue work, so a
 * test runs the start-up detection first, makes its requests, and runs the queue with runQueued,
 * settle or a worker thread before it looks at results. init clears the data folder and the
 * process-wide settings, since the tests write real files and share those settings. Two tests
 * leave the service out and feed damaged tables straight to HalvoMaps.
 */
#include "firstgenworld.h"

#include "devices/firstgen/halvomaps.h"

#include "testhome.h"
#include "core/base64text.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

namespace {

QString deviceValue(const QString& key)
{
    return QSettings(IniHelper::deviceIniPath(), QSettings::IniFormat).value(key).toString();
}

// The JSON text inside a status message "<Base64>&".
QByteArray statusJson(const QString& message)
{
    // The closing & is not a Base64 character, so it is cut off before decoding.
    return QByteArray::fromBase64(message.chopped(1).toLatin1());
}

} // namespace

class TestHalvoProfiles : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    void init() { resetFirstGenWorld(); }

    // Saving box 0 under profile 2 writes the profile and Device.ini, tells the controller, and
    // hands the settings to box 3, which is stored under the same profile. Box 6 shares the
    // profile but not the type, so it stays unchanged.
    void saveSpreadsToBoxesUnderTheProfile()
    {
        auto box0 = simusb::addFirstGen(0);
        auto box3 = simusb::addFirstGen(3);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        s.boxes[3].savedProfile = 2;
        // Stored under profile 2 but as a Zora box: keeps its fans.
        s.boxes[6].savedProfile = 2;
        s.boxes[6].boxType = BoxTypeDezu;
        setLit(s.boxes[6].fans[0], HLM_Static, 1, 1, 1);
        setLit(s.boxes[0].fans[0], HLM_Static, 10, 20, 30);
        s.boxes[0].fans[0].brightness = 1.0f / 3.0f;
        // With PWM off the duty follows the level, 4 * 20 = 80 %, the one duty box 3 is expected
        // to receive.
        s.boxes[0].fans[1].pwm = false;
        s.boxes[0].fans[1].speedLevel = 4;
        MainSettings::isSyncQ5 = true;
        MainSettings::Password = QStringLiteral("1357");

        const QString profileFile = IniHelper::halvoProfilePath(2);
        bool waitedInOrder = false;
        // The save calls this where it would pause, which lets the test look at the half-finished
        // state from inside.
        s.setSaveWait([&](int ms) {
            // The profile file is written, Device.ini not yet, the
            // controller not yet told.
            waitedInOrder = ms == 500 && QFileInfo::exists(profileFile)
                && !QFileInfo::exists(IniHelper::deviceIniPath()) && box0->leds().empty();
        });
        // Anything the detection sent would spoil the empty check in the wait and the first frame
        // compared below.
        box0->clearRecords();
        box3->clearRecords();
        simusb::clearWrites();

        s.receiveHalvoSave(0, 2);
        settle(&s);

        QVERIFY(waitedInOrder);
        QCOMPARE(QSettings(profileFile, QSettings::IniFormat).value("Fan0/Bright").toString(),
                 QStringLiteral("0.333333"));
        QCOMPARE(deviceValue("Device0/Profile"), QStringLiteral("2"));
        QCOMPARE(deviceValue("Device0/HalvoMonitor"), QStringLiteral("1,1,1"));
        QCOMPARE(deviceValue("Device0/BoxType"), QStringLiteral("0"));
        QCOMPARE(deviceValue("Main/isSyncQ5"), QStringLiteral("1"));
        QCOMPARE(deviceValue("Main/Password"), QStringLiteral("1357"));
        QCOMPARE(deviceValue("Main/AutoUpdate"), QStringLiteral("1"));
        QCOMPARE(writtenTo(SimFirstGen::pathFor(0)).last(), reportOf({0, 0x32, 0x53}));
        QCOMPARE(s.boxes[0].selectedProfile, 2);

        // Box 3 takes box 0's settings and frames.
        QCOMPARE(s.boxes[3].fans[0].rColor, 10);
        // 10, 20 and 30 times 0.333333 give 3.33, 6.67 and 9.99999, cut to 3, 6 and 9. An
        // unrounded third would give 10 for blue, so box 3 works from the brightness as stored,
        // with six digits.
        QCOMPARE(box3->leds().front(), (Led{0, 0, 3, 6, 9}));
        QCOMPARE(box3->duties(), (std::vector<std::pair<int, int>>{{1, 80}}));
        QCOMPARE(s.boxes[6].fans[0].rColor, 1);
    }

    // Saves of a box that wait for their turn become one: the newest, in
    // the place of the newest request, so it keeps what was asked before it.
    void savesOfABoxMerge()
    {
        auto box0 = simusb::addFirstGen(0);
        auto box3 = simusb::addFirstGen(3);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        int waits = 0;
        s.setSaveWait([&](int) { ++waits; });
        simusb::clearWrites();
        // The service lives in this thread, so nothing runs during the loop: saves pile up,
        // alternating between profiles 2 and 3, each followed by a new red value.
        for (int i = 0; i < 20; ++i) {
            s.receiveHalvoSave(0, 2 + i % 2);
            s.receiveRGBData(0, i, 0, 0, 1.0f, 0);
        }
        s.receiveHalvoSave(0, 2);
        s.receiveHalvoSave(3, 4);
        settle(&s);
        // One wait per box, for 22 save requests.
        QCOMPARE(waits, 2);
        const QByteArray save = reportOf({0, 0x32, 0x53});
        QCOMPARE(writtenTo(SimFirstGen::pathFor(0)).count(save), 1);
        QCOMPARE(writtenTo(SimFirstGen::pathFor(3)).count(save), 1);
        QCOMPARE(deviceValue("Device0/Profile"), QStringLiteral("2"));
        QCOMPARE(deviceValue("Device3/Profile"), QStringLiteral("4"));
        // 19 is the last red asked for; a save run in an earlier request's place would have stored
        // another value.
        QCOMPARE(QSettings(IniHelper::halvoProfilePath(2), QSettings::IniFormat).value("Fan0/RColor").toInt(), 19);
    }

    void saveWaitsInTheServiceThread()
    {
        simusb::addFirstGen(0);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        QThread* waitedIn = nullptr;
        s.setSaveWait([&](int) { waitedIn = QThread::currentThread(); });
        // Declared after the service, so it is destroyed first and hands the service back to this
        // thread before the service goes.
        ServiceThread worker(&s);
        QMetaObject::invokeMethod(&s, "receiveHalvoSave", Qt::QueuedConnection, Q_ARG(int, 0), Q_ARG(int, 3));
        // waitedIn is a plain pointer written in the worker, so it may be read only once drain has
        // returned.
        worker.drain();
        QCOMPARE(waitedIn, worker.thread());
        QCOMPARE(writtenTo(SimFirstGen::pathFor(0)).last(), reportOf({0, 0x32, 0x53}));
    }

    // A hand-edited profile never stops a fan: a level above 5 counts as 5,
    // a missing, negative or unreadable value takes the default (level 5,
    // PWM on, full brightness).
    void profileValuesNeverStopFans_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("pwm");
        QTest::addColumn<QString>("bright");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("pwmOn");
        QTest::addColumn<float>("brightness");
        QTest::newRow("in range") << "3" << "0" << "0.5" << 3 << false << 0.5f;
        // 3e9 fits a float and is limited to 1, while the 1e39 further down is beyond a float's
        // range and counts as unreadable.
        QTest::newRow("above range") << "9" << "0" << "3e9" << 5 << false << 1.0f;
        // Limiting a negative level to 0 would stop the fan, so it takes the default instead.
        QTest::newRow("negative") << "-2" << "1" << "-1" << 5 << true << 1.0f;
        QTest::newRow("missing") << "" << "" << "" << 5 << true << 1.0f;
        QTest::newRow("not a number") << "fast" << "on" << "1e39" << 5 << true << 1.0f;
    }

    void profileValuesNeverStopFans()
    {
        QFETCH(QString, speed);
        QFETCH(QString, pwm);
        QFETCH(QString, bright);
        QFETCH(int, level);
        QFETCH(bool, pwmOn);
        QFETCH(float, brightness);
        HalvoBox box;
        // Positions 3, 4 and 6 hold brightness, speed level and PWM.
        const QStringList row = {"1", "2", "3", bright, speed, "2", pwm, "0", "0"};
        HalvoMaps::parseProfile(box, HalvoProfileTable{row, row, row});
        for (const HalvoFan& f : box.fans) {
            QCOMPARE(f.speedLevel, level);
            QCOMPARE(f.pwm, pwmOn);
            QCOMPARE(f.brightness, brightness);
        }
    }

    void handEditedProfileKeepsFansTurning()
    {
        auto box0 = simusb::addFirstGen(0);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        {
            // The block ends the QSettings object, whose destructor writes the values out before
            // the service reads the file.
            QSettings file(IniHelper::halvoProfilePath(1), QSettings::IniFormat);
            file.setValue("Fan0/Speed", "9");
            file.setValue("Fan0/PWM", "0");
        }
        box0->clearRecords();
        s.receiveHalvoSelectProfile(0, 1);
        settle(&s);
        // Fan 0 at full duty; fans 1 and 2 (no values at all) follow the temperature.
        QCOMPARE(box0->duties(), (std::vector<std::pair<int, int>>{{0, 100}}));
    }

    // Selecting applies a profile without saving the choice: selectedProfile becomes 4,
    // savedProfile stays 1 and no Device.ini appears.
    void selectLeavesTheStoredProfile()
    {
        auto box0 = simusb::addFirstGen(0);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        HalvoBox stored;
        setLit(stored.fans[2], HLM_ColorCycle, 0, 0, 0);
        IniHelper::writeHalvoProfile(HalvoMaps::buildProfileMap(stored), 4);
        QSignalSpy views(&s, &HalvoCommandHelper::sendResetMainView);
        box0->clearRecords();

        s.receiveHalvoSelectProfile(0, 4);
        // Profile 6 is refused, and it does not displace the request for 4 that is still waiting.
        s.receiveHalvoSelectProfile(0, 6);
        settle(&s);
        QCOMPARE(s.boxes[0].selectedProfile, 4);
        QCOMPARE(s.boxes[0].savedProfile, 1);
        QVERIFY(!QFileInfo::exists(IniHelper::deviceIniPath()));
        QCOMPARE(box0->leds().back(), (Led{2, 1, 0, 0, 0}));
        QCOMPARE(views.count(), 3);
    }

    void monitorSwitchWritesSettings()
    {
        simusb::addFirstGen(2);
        HalvoCommandHelper s;
        runQueued(&s);   // the start-up detection
        // Fan 1 of box 2 goes off, so the middle of the three flags becomes 0.
        s.receiveHalvoMonitor(2, 1, false);
        runQueued(&s);
        QCOMPARE(deviceValue("Device2/HalvoMonitor"), QStringLiteral("1,0,1"));
        // Boxes that are not present keep what the file holds.
        QVERIFY(!QSettings(IniHelper::deviceIniPath(), QSettings::IniFormat).contains("Device0/HalvoMonitor"));
    }

    // An absent row and an empty row differ: fan 2 has no row and keeps its values, fan 1 has an
    // empty row and takes the defaults. In fan 0's row the unreadable blue becomes 0.
    void malformedTables()
    {
        HalvoBox box;
        setLit(box.fans[2], HLM_Blink, 7, 7, 7);
        HalvoMaps::parseProfile(box, {{"1", "2", "x"}, {}});
        QCOMPARE(box.fans[0].gColor, 2);
        QCOMPARE(box.fans[0].bColor, 0);
        // What a row lacks takes the default profile's value.
        QCOMPARE(box.fans[0].brightness, 1.0f);
        QCOMPARE(box.fans[1].speedLevel, 5);
        QVERIFY(box.fans[1].pwm);
        QCOMPARE(box.fans[2].rColor, 7);

        HalvoBox boxes[BoxCount];
        DeviceIniTable table = IniHelper::defaultDeviceIniTable();
        // The monitor flags are one short here; the missing flag of fan 2 counts as on.
        table[1] = QStringList({"0", "3", "1", "0,1"});
        table[2] = QStringList({"0"});
        // Boxes from 3 up have no row now, so parsing has to stop at the table's end.
        table.resize(3);
        HalvoMaps::parseDeviceTable(boxes, table);
        QCOMPARE(boxes[1].boxType, 0);
        QCOMPARE(boxes[1].savedProfile, 3);
        QCOMPARE(boxes[1].selectedProfile, 3);
        QVERIFY(!boxes[1].fans[0].monitor && boxes[1].fans[1].monitor && boxes[1].fans[2].monitor);
        QCOMPARE(boxes[2].boxType, int(BoxTypeDezu));
    }

    // Empty json means that this companion type gets no message. Brightness goes out as a
    // percentage with six digits: 0.333333 * 100 is 33.3333.
    void statusMessages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("VoRivaz") << 1
                                 << QByteArray("{ \"Data\": { \"Brightness\": \"33.3333\", \"bColor\": \"0\", "
                                               "\"gColor\": \"255\", \"rColor\": \"255\" }, \"command\": \"3\" }");
        QTest::newRow("other companion") << 2 << QByteArray();
    }

    void statusMessages()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, json);
        QTcpServer listener;
        // No port is given, so the system picks a free one, which the service is then told.
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        simusb::addFirstGen(0);
        HalvoCommandHelper s(listener.serverPort());
        runQueued(&s);   // the start-up detection
        QTRY_VERIFY(listener.hasPendingConnections());
        QTcpSocket* peer = listener.nextPendingConnection();
        MainSettings::isSyncVendra = true;
        powerType = type;

        // Fan 2's brightness changes; the message tells fan 0's state, the
        // yellow of the default profile.
        s.boxes[0].fans[0].brightness = 0.333333f;
        s.receiveBright(0, 2, 0.5f);
        runQueued(&s);

        if (json.isEmpty()) {
            // Nothing for this companion: the messages of a change made for
            // the other kind afterwards are all that arrives.
            powerType = 1;
            // Silence cannot be waited for, so a change that does send messages follows and gives
            // the wait below an end.
            s.receiveBright(0, 2, 0.5f);
            runQueued(&s);
        }
        // Data may arrive in pieces, and QTRY_VERIFY evaluates its condition repeatedly, so the
        // pieces are collected here.
        QByteArray received;
        // Command 2 of the refresh, then command 3.
        QTRY_VERIFY((received += peer->readAll()).count('&') == 2);
        const QList<QByteArray> messages = received.split('&');
        QCOMPARE(statusJson(messages.at(0) + '&'), QByteArray("{ \"Data\": { \"LightMode\": \"1\" }, \"command\": \"2\" }"));
        if (!json.isEmpty())
            QCOMPARE(statusJson(messages.at(1) + '&'), json);
    }
};

QTEST_GUILESS_MAIN(TestHalvoProfiles)
#include "tst_halvoprofiles.moc"
