// The sync commander on the simulated peripherals: the status answer, what
// each device gets for the fans' colours, the background and the windows,
// and the sync switch in Device.ini.

#include "peripherals/peripheraldevices.h"
#include "peripherals/syncdevicecmd.h"

#include "peripheraltesting.h"
#include "settings/globals.h"
#include "settings/inihelper.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

// An upper limit for the links' work, which goes on after a call has returned.
constexpr int WaitMs = 3000;
// The rainbow background, one column per LED: LED 0 is (0, 127, 255) and LED 5 is (255, 255, 0).
// Devices that show a single colour take LED 0's.
const int presetRed[12] = {0, 0, 0, 0, 127, 255, 255, 255, 255, 255, 127, 0};
const int presetGreen[12] = {127, 255, 255, 255, 255, 255, 127, 0, 0, 0, 0, 0};
const int presetBlue[12] = {255, 255, 127, 0, 0, 0, 0, 0, 127, 255, 255, 255};

// This table, the next one and deviceOf() share one order, that of the device numbers 1 to 6 which
// receiveSyncEvent() takes. Index d belongs to device d + 1, so a change to one table needs the
// same change in the others.
std::atomic<bool>* const connectedFlags[] = {&isVendraConnect, &isQ5Connect,     &isTalvinConnect,
                                             &isEbonetConnect, &isMordalConnect, &isMousePadConnect};
bool* const syncSwitches[] = {&MainSettings::isSyncVendra, &MainSettings::isSyncQ5,
                              &MainSettings::isSyncTalvin, &MainSettings::isSyncEbonet,
                              &MainSettings::isSyncMordal, &MainSettings::isSyncMousePad};

// A power-supply LED frame: twelve (green, red, blue) triplets.
QByteArray psuFrame(const int* red, const int* green, const int* blue)
{
    // The triplets start at byte 3, after the header. LED 1's green, red and blue are bytes 6, 7
    // and 8, and LED 11's blue is byte 38.
    QByteArray f = bytesOf({0x30, 0x42, 0x18}, 64);
    for (int i = 0; i < 12; ++i) {
        f[3 + 3 * i] = char(green[i]);
        f[4 + 3 * i] = char(red[i]);
        f[5 + 3 * i] = char(blue[i]);
    }
    return f;
}

QByteArray headsetColour(int r, int g, int b)
{
    return bytesOf({0xFF, 0x04, 0, 0, r, g, b}, 16);
}

// The mouse pad's nine zone reports, zone z showing LED z.
QList<QByteArray> padZones(const int* red, const int* green, const int* blue)
{
    // The pad has nine zones, so LEDs 9 to 11 of the arrays do not appear in its reports.
    QList<QByteArray> out;
    for (int z = 0; z < 9; ++z)
        out << bytesOf({0xC4, 0x03, 0x01, z, red[z], green[z], blue[z], 0}, 8);
    return out;
}

// Every key colour of the keyboard's key packets.
QList<int> keyColours(const simusb::SimPeripheral& keyboard)
{
    QList<int> out;
    for (const QByteArray& p : wireOf(keyboard)) {
        // Other packets, such as the start packet, hold no key colours and are skipped. The cast
        // is needed because char may be signed, and 0xC0 would then never compare equal.
        if (quint8(p[0]) != 0xC0 || p[1] != 0x01)
            continue;
        // Byte 2 is the number of keys. Each key takes four bytes from byte 4 on, the last three
        // being its colour: key 0 has bytes 5 to 7, key 1 has 9 to 11.
        for (int k = 0; k < p[2]; ++k)
            out << quint8(p[5 + 4 * k]) << quint8(p[6 + 4 * k]) << quint8(p[7 + 4 * k]);
    }
    return out;
}

// The channels cover 10 to 21, 40 to 51 and 70 to 81. No value occurs twice, so a swapped channel
// or LED shows in the bytes.
struct Colours
{
    int red[12], green[12], blue[12];
    Colours()
    {
        for (int i = 0; i < 12; ++i) {
            red[i] = 10 + i;
            green[i] = 40 + i;
            blue[i] = 70 + i;
        }
    }
};

// Box, fan and fan type stay at -1, as peripherals have none. All three mode slots get the same
// mode.
SyncDevOrderStruct element(int type, int sub, int led, int mode, int on = 1)
{
    SyncDevOrderStruct e;
    e.deviceType = type;
    e.subType = sub;
    e.fanType = e.boxIndex = e.fanIndex = -1;
    e.ledIndex = led;
    e.lightMode[0] = e.lightMode[1] = e.lightMode[2] = mode;
    e.on = on;
    return e;
}

} // namespace

class TestSyncDeviceCmd : public QObject
{
    Q_OBJECT

    simusb::SimPeripheralSet devices;
    std::unique_ptr<SyncDeviceCmd> cmd;

    std::shared_ptr<simusb::SimPeripheral> deviceOf(int device) const
    {
        const std::shared_ptr<simusb::SimPeripheral> all[] = {devices.psu,    devices.keyboard, devices.headset,
                                                              devices.ebonet, devices.mordal,   devices.mousePad};
        // Device numbers start at 1, so the argument must be 1 to 6.
        return all[device - 1];
    }

    // Connects every peripheral, switches sync on for all and forgets what
    // the opening sent.
    void connectAll()
    {
        // The spy is set up before the first connection, so that no opening is missed.
        QSignalSpy opened(cmd->links(), &PeripheralDevices::opened);
        cmd->setupDevices();
        cmd->connectTalvinHeadset();
        cmd->connectEbonetMouse();
        cmd->connectMordalMouse();
        cmd->connectMousePad();
        // setupDevices() accounts for two of the six openings, the power supply and the keyboard;
        // the four calls after it add one each.
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 6, WaitMs);
        for (int d = 0; d < 6; ++d) {
            QVERIFY(connectedFlags[d]->load());
            *syncSwitches[d] = true;
        }
        // The keyboard's start packet follows its opening. Clearing before the links are idle
        // could leave that packet to be counted among a test's own reports.
        QVERIFY(cmd->links()->waitIdle(WaitMs));
        clearReports();
    }

    void clearReports()
    {
        for (int d = 1; d <= 6; ++d)
            deviceOf(d)->clearReports();
    }

    // Needed between a command and a look at the reports, since the command returns before its
    // reports are written.
    bool settle() { return cmd->links()->waitIdle(WaitMs); }

private slots:
    void init()
    {
        simusb::reset();
        MainSettings::resetToDefaults();
        // The connected flags are globals that outlast a commander, so they are cleared before the
        // next one is built.
        for (auto* flag : connectedFlags)
            *flag = false;
        devices = simusb::addPeripherals();
        cmd = std::make_unique<SyncDeviceCmd>();
    }

    void cleanup()
    {
        // The commander goes before the flags are cleared; with its links still alive, a late
        // opening could set one again.
        cmd.reset();
        for (auto* flag : connectedFlags)
            *flag = false;
        MainSettings::resetToDefaults();
    }

    void setupConnectsPowerSupplyAndKeyboard()
    {
        QSignalSpy opened(cmd->links(), &PeripheralDevices::opened);
        cmd->setupDevices();
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 2, WaitMs);
        QVERIFY(isVendraConnect && isQ5Connect);
        QVERIFY(!isTalvinConnect && !isEbonetConnect && !isMordalConnect && !isMousePadConnect);
        QVERIFY(settle());
        // The keyboard's start packet follows its opening.
        QCOMPARE(wireOf(*devices.keyboard), QList<QByteArray>{bytesOf({0x41, 0x03}, 64)});
        // An absent headset stays unconnected.
        simusb::reset();
        cmd->connectTalvinHeadset();
        // The count rises to 3 although there is no headset: the signal is sent for a failed
        // opening too, which gives the test something to wait for.
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 3, WaitMs);
        QVERIFY(!isTalvinConnect);
    }

    void statusAnswer_data()
    {
        QTest::addColumn<QList<bool>>("connected");
        QTest::addColumn<QList<bool>>("synced");
        // Per element: deviceType, subType.
        QTest::addColumn<QList<int>>("answer");
        const QList<bool> all{true, true, true, true, true, true};
        const QList<bool> none{false, false, false, false, false, false};
        // Six devices but five types: both mice answer as type 4, Ebonet with subtype 1 first,
        // then Mordal with subtype 0.
        QTest::newRow("all") << all << all << QList<int>{1, -1, 2, -1, 3, -1, 4, 1, 4, 0, 5, -1};
        QTest::newRow("none synced") << all << none << QList<int>{};
        QTest::newRow("none connected") << none << all << QList<int>{};
        // The two lists are combined place by place. The first and fourth devices are connected
        // but not synced, the second and fifth synced but not connected, which leaves the third
        // and the sixth: types 3 and 5.
        QTest::newRow("both needed")
            << QList<bool>{true, false, true, true, false, true} << QList<bool>{false, true, true, false, true, true}
            << QList<int>{3, -1, 5, -1};
    }

    void statusAnswer()
    {
        QFETCH(QList<bool>, connected);
        QFETCH(QList<bool>, synced);
        QFETCH(QList<int>, answer);
        for (int d = 0; d < 6; ++d) {
            *connectedFlags[d] = connected[d];
            *syncSwitches[d] = synced[d];
        }
        QList<SyncDevOrderList> answers;
        connect(cmd.get(), &SyncDeviceCmd::sendSyncDevStatus, this,
                [&](SyncDevOrderList list) { answers << list; });
        cmd->receiveSyncDeviceStatus();
        // One answer is due even when the list is empty, because the scheduler waits until each
        // producer has answered.
        QCOMPARE(answers.size(), 1);
        const SyncDevOrderList list = answers.first();
        QList<int> got;
        for (const SyncDevOrderStruct& e : list) {
            got << e.deviceType << e.subType;
            QCOMPARE((QList<int>{e.fanType, e.boxIndex, e.fanIndex, e.ledIndex, e.lightMode[0], e.lightMode[1],
                                 e.lightMode[2], e.on}),
                     (QList<int>{-1, -1, -1, -1, -1, -1, -1, 1}));
        }
        QCOMPARE(got, answer);
        QCOMPARE(cmd->peripheralStatusList.size(), list.size());
    }

    // The fans' colours reach every connected and synced peripheral, and
    // nothing reaches one whose connected flag or sync switch is off.
    void fansColoursReachSyncedPeripherals()
    {
        connectAll();
        const Colours c;
        // The slot takes plain int pointers, hence the casts on the constant arrays.
        cmd->receiveSyncRGB(1, const_cast<int*>(c.red), const_cast<int*>(c.green), const_cast<int*>(c.blue));
        QVERIFY(settle());
        QCOMPARE(wireOf(*devices.psu), QList<QByteArray>{psuFrame(c.red, c.green, c.blue)});
        QCOMPARE(wireOf(*devices.keyboard).size(), 8);
        // The headset shows LED 0's colour, (10, 40, 70), and then gets the apply report.
        QCOMPARE(wireOf(*devices.headset), (QList<QByteArray>{headsetColour(10, 40, 70), bytesOf({0xFF, 0x01}, 16)}));
        QCOMPARE(wireOf(*devices.ebonet).size(), 10);
        QCOMPARE(wireOf(*devices.mordal).size(), 10);
        QCOMPARE(wireOf(*devices.mousePad), padZones(c.red, c.green, c.blue));

        // The headset is unplugged, the Ebonet mouse's sync switched off.
        clearReports();
        // Two devices are shut out in different ways: one by its connected flag, the other by its
        // sync switch, where 4 is the Ebonet mouse. The colours, the volume and the background
        // that follow each have to respect both.
        isTalvinConnect = false;
        cmd->receiveSyncEvent(4, false);
        cmd->receiveSyncRGB(1, const_cast<int*>(c.red), const_cast<int*>(c.green), const_cast<int*>(c.blue));
        int levels[11] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
        cmd->receiveSyncVolume(levels);
        cmd->allLightSwitch(true);
        QVERIFY(settle());
        QVERIFY(devices.headset->reports().empty());
        QVERIFY(devices.ebonet->reports().empty());
        // Shows that the calls did go out, so the two empty devices above were really skipped.
        QVERIFY(!devices.mordal->reports().empty());
        // Null arrays are dropped.
        cmd->receiveSyncRGB(1, nullptr, nullptr, nullptr);
        cmd->receiveSyncVolume(nullptr);
    }

    // The keyboard by light mode: a gradient, a bar mode (sound bars start
    // in bar mode 0; bar modes 3 to 5 draw none), or nothing.
    void keyboardFollowsByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<int>("gradientPackets");
        QTest::addColumn<bool>("drawsBars");
        // The packet count belongs to the colours call, the last column to the volume call after
        // it. Wave and Swirl send the gradient and still let the bars be drawn.
        QTest::newRow("Wave") << 5 << true << 8 << true;
        QTest::newRow("Swirl") << 28 << true << 8 << true;
        QTest::newRow("Wave, not synced") << 5 << false << 0 << false;
        QTest::newRow("Sound Control 3: bar mode 2") << 10 << true << 0 << true;
        QTest::newRow("Mobile 1: bar mode 3 draws nothing") << 11 << true << 0 << false;
        // This mode sends no gradient and leaves the bar mode at its starting value of 0, so a
        // volume call still draws.
        QTest::newRow("Shooting Star leaves it alone") << 17 << true << 0 << true;
    }

    void keyboardFollowsByMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, synced);
        QFETCH(int, gradientPackets);
        QFETCH(bool, drawsBars);
        connectAll();
        // Comes after connectAll(), which switches sync on for every device.
        MainSettings::isSyncQ5 = synced;
        const Colours c;
        cmd->receiveSyncRGB(mode, const_cast<int*>(c.red), const_cast<int*>(c.green), const_cast<int*>(c.blue));
        QVERIFY(settle());
        QCOMPARE(wireOf(*devices.keyboard).size(), gradientPackets);
        // Removes the gradient packets, so that the last check sees just what the volume call
        // sends.
        devices.keyboard->clearReports();
        int levels[11] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
        cmd->receiveSyncVolume(levels);
        QVERIFY(settle());
        QCOMPARE(!devices.keyboard->reports().empty(), drawsBars);
    }

    void backgroundSwitch()
    {
        connectAll();
        // Dark, the keyboard included, whatever the mode.
        cmd->allLightSwitch(true);
        QVERIFY(settle());
        const int zero[12] = {};
        QCOMPARE(wireOf(*devices.psu), QList<QByteArray>{psuFrame(zero, zero, zero)});
        const QList<int> keys = keyColours(*devices.keyboard);
        // Without this check the next comparison would pass as 0 == 0 when no key packet had been
        // sent at all.
        QVERIFY(!keys.isEmpty());
        QCOMPARE(keys.count(0), keys.size());
        // The colour report is the first of two; the apply report comes after it.
        QCOMPARE(wireOf(*devices.headset).first(), headsetColour(0, 0, 0));
        QCOMPARE(wireOf(*devices.mousePad), padZones(zero, zero, zero));

        clearReports();
        cmd->allLightSwitch(false);
        QVERIFY(settle());
        QCOMPARE(wireOf(*devices.psu), QList<QByteArray>{psuFrame(presetRed, presetGreen, presetBlue)});
        QCOMPARE(wireOf(*devices.headset).first(), headsetColour(0, 127, 255));
        QCOMPARE(wireOf(*devices.mousePad), padZones(presetRed, presetGreen, presetBlue));
    }

    void windows()
    {
        connectAll();
        // Black Hole: three LEDs dark on the rainbow, the fourth restored.
        // The power supply is named four times and sent one frame.
        cmd->GetSyncListToOtherDevice({element(1, -1, 5, 18), element(1, -1, 4, 18), element(1, -1, 3, 18),
                                       element(1, -1, 2, 18, 0)});
        QVERIFY(settle());
        int r[12], g[12], b[12];
        std::copy(presetRed, presetRed + 12, r);
        std::copy(presetGreen, presetGreen + 12, g);
        std::copy(presetBlue, presetBlue + 12, b);
        // In Black Hole the on flag works the other way round: the elements switched on, LEDs 5, 4
        // and 3, go dark. LED 2 is switched off and gets its rainbow colour back, so it keeps its
        // preset value here.
        for (int led : {3, 4, 5})
            r[led] = g[led] = b[led] = 0;
        QCOMPARE(wireOf(*devices.psu), QList<QByteArray>{psuFrame(r, g, b)});

        // Shooting Star on the pad: the head and two behind lit in the
        // rainbow's colours, the rest dark; an LED beyond the pad's twelve
        // is ignored.
        clearReports();
        cmd->GetSyncListToOtherDevice({element(5, -1, 0, 17), element(5, -1, 8, 17), element(5, -1, 12, 17),
                                       element(5, -1, 7, 17, 0)});
        QVERIFY(settle());
        int pr[12] = {}, pg[12] = {}, pb[12] = {};
        // Each lit LED takes the rainbow colour of its own index, so LED 8 is (255, 0, 127). LED 7
        // is the switched-off end of the window and stays dark, and LED 12 adds nothing.
        for (int led : {0, 8}) {
            pr[led] = presetRed[led];
            pg[led] = presetGreen[led];
            pb[led] = presetBlue[led];
        }
        QCOMPARE(wireOf(*devices.mousePad), padZones(pr, pg, pb));

        // Twinkle: the lit headset shows LED 0's rainbow colour, the Mordal
        // mouse of the step before goes dark; controllers are not ours.
        clearReports();
        // A controller element, type 0, with a valid box and port, so that it is its type that
        // keeps it from the peripherals.
        SyncDevOrderStruct fan = element(0, 0, 3, 21);
        fan.boxIndex = fan.fanIndex = 0;
        cmd->GetSyncListToOtherDevice({element(3, -1, -1, 21), element(4, 0, -1, 21, 0), fan});
        QVERIFY(settle());
        QCOMPARE(wireOf(*devices.headset).first(), headsetColour(0, 127, 255));
        const QList<QByteArray> mordal = wireOf(*devices.mordal);
        QCOMPARE(mordal.size(), 10);
        for (const QByteArray& report : mordal)
            QCOMPARE(report.mid(5, 3), QByteArray(3, '\0'));
        // Devices that the window does not name get no report at all, not even a dark one.
        QVERIFY(devices.psu->reports().empty());
        QVERIFY(devices.ebonet->reports().empty());
    }

    void syncSwitchIsSaved_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("changedKey");
        QTest::newRow("power supply") << 1 << "isSyncVendra";
        QTest::newRow("mouse pad") << 6 << "isSyncMousePad";
        QTest::newRow("unknown 0: still saved") << 0 << "";
        QTest::newRow("unknown 7: still saved") << 7 << "";
    }

    void syncSwitchIsSaved()
    {
        QFETCH(int, device);
        QFETCH(QString, changedKey);
        // Starts from a missing file, because keys saved by an earlier row would otherwise still
        // be there when the keys are counted.
        QFile::remove(IniHelper::deviceIniPath());
        {
            QSettings ini(IniHelper::deviceIniPath(), QSettings::IniFormat);
            ini.setValue("Device0/BoxType", "1");
        }
        // The leading zeros must survive, so the password has to be saved as text and not as a
        // number.
        MainSettings::Password = QStringLiteral("0042");
        MainSettings::Language = 3;
        cmd->receiveSyncEvent(device, true);

        QSettings ini(IniHelper::deviceIniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("Device0/BoxType").toString(), QStringLiteral("1"));
        ini.beginGroup("Main");
        // Switching one device saves the whole Main group, and the two unknown device numbers do
        // the same.
        QCOMPARE(ini.childKeys().size(), 11);
        QCOMPARE(ini.value("Password").toString(), QStringLiteral("0042"));
        QCOMPARE(ini.value("Language").toString(), QStringLiteral("3"));
        QCOMPARE(ini.value("AutoUpdate").toString(), QStringLiteral("1"));
        // Switches are stored as 1 or 0. The device that was switched reads 1 and the rest 0;
        // device numbers 0 and 7 match no switch and leave all six at 0.
        for (const char* key : {"isSyncVendra", "isSyncQ5", "isSyncTalvin", "isSyncEbonet", "isSyncMordal",
                                   "isSyncMousePad"})
            QCOMPARE(ini.value(key).toString(), QLatin1String(key) == changedKey ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestSyncDeviceCmd)
#include "tst_syncdevicecmd.moc"
