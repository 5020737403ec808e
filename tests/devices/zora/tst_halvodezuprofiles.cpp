#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/zorasettingscodec.h"

#include "testhome.h"
#include "zoraservicetesting.h"

#include <QSignalSpy>
#include <QtTest>

using simusb::SimZora;

namespace {

// The main window's part of a save: it reads the profile file named by
// startReadProfile and hands it back to the service.
void answerProfileReads(HalvoDezuCommandHelper& s)
{
    // Both ends live in the same thread, so the answer is given inside the emit. By the time
    // setSaveProfile returns, the profile has been spread and the tests can look at the boxes at
    // once.
    QObject::connect(&s, &HalvoDezuCommandHelper::startReadProfile, &s, [&s](int profile) {
        s.receiveSyncProfileMap(profile, IniHelper::readHalvoTernalProfile(profile, 0));
    });
}

// With PWM off, applying the profile also sends a duty report, which depends on Speed_Num. Only
// red is changed, so green and blue keep the default colours that fullLightedFrame expects.
void setFullLighted(HalvoDezuFan& f, int red, int speedNum)
{
    f.lightMode = LM_FullLighted;
    f.isTurnOffLed = false;
    f.pwm = false;
    f.Speed_Num = speedNum;
    for (int k = 0; k < 12; ++k)
        f.rColor[k] = red;
}

QByteArray fullLightedFrame(int p, int red)
{
    int r[12], g[12], b[12];
    for (int k = 0; k < 12; ++k) {
        r[k] = red;
        g[k] = ColorWheel::green[k];
        b[k] = ColorWheel::blue[k];
    }
    return ledFrame(p, r, g, b);
}

// The reports without those that repeat the one before.
QList<QByteArray> withoutRepeats(const QList<QByteArray>& reports)
{
    QList<QByteArray> out;
    for (const QByteArray& r : reports)
        if (out.isEmpty() || out.last() != r)
            out << r;
    return out;
}

} // namespace

class TestHalvoDezuProfiles : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    // Runs before every test and data row, which clears the selected box, the power supply flags
    // and the simulated devices set by the one before.
    void init() { resetZoraWorld(); }

    void saveSpreadsToBoxesStoredUnderTheProfile()
    {
        auto box0 = simusb::addZora(0);
        auto box1 = simusb::addZora(1);
        auto box2 = simusb::addZora(2);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        stopSpeedPoll(s);
        answerProfileReads(s);
        // The three boxes separate the two numbers: box 1 must receive the profile, while box 2,
        // which has 3 only as its selected profile, must stay as it is.
        s.boxArray[1].savedProfile = 3;                 // stored under 3
        s.boxArray[2].selectedProfile = 3;              // only selected 3
        HalvoDezuBox& vyk = s.boxArray[7];              // behind the bridge, not connected
        vyk.boxType = BoxTypeVyk;
        vyk.savedProfile = 3;
        // The other fans of this box keep PWM on, so exactly one duty command is expected ahead of
        // the save command.
        vyk.rainbowFan[1].pwm = false;
        vyk.rainbowFan[1].SpeedMode = SM_Silent;
        // Box 0 is changed only in port 0. The other ports keep Wave and PWM, and so add neither a
        // light frame nor a duty report.
        setFullLighted(s.boxArray[0].rainbowFan[0], 222, 4);
        QVERIFY(settle(s));
        simusb::clearWrites();
        QSignalSpy label(&s, &HalvoDezuCommandHelper::sendResetMainViewProfile);
        QSignalSpy read(&s, &HalvoDezuCommandHelper::startReadProfile);

        s.setSaveProfile(0, 3);

        QCOMPARE(label.size(), 1);
        QCOMPARE(label.at(0).at(0).toInt(), 3);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.at(0).at(0).toInt(), 3);
        QCOMPARE(s.boxArray[0].savedProfile, 3);
        QCOMPARE(s.boxArray[0].selectedProfile, 3);
        const ProfileMap file = IniHelper::readHalvoTernalProfile(3, 0);
        QCOMPARE(file["Fan0"]["lightMode"], QStringList({"6", "6", "6"}));
        QCOMPARE(file["Fan0"]["RColor"].first(), QStringLiteral("222"));

        // Box 1 takes the profile; boxes 0 and 1 get the frame and the duty
        // of the profile application, then the duty again (which takes the
        // place of the first while that still waits for the worker).
        QCOMPARE(s.boxArray[1].rainbowFan[0].rColor[5], 222);
        // Light first, then duty. Speed_Num 4 is sent as duty 58.
        const QList<QByteArray> expected = {fullLightedFrame(0, 222), dutyReport(0, 58)};
        for (const auto& zora : {box0, box1})
            QVERIFY(simusb::waitForWrites(zora->path, std::size_t(expected.size()), 3000));
        // Waiting for two reports could end before a late one arrives. Settling first means that
        // the comparison sees everything the save caused.
        QVERIFY(settle(s));   // and nothing more follows
        QCOMPARE(withoutRepeats(writtenTo(box0->path)), expected);
        QCOMPARE(withoutRepeats(writtenTo(box1->path)), expected);
        QVERIFY(writtenTo(box2->path).isEmpty());
        QCOMPARE(s.boxArray[2].rainbowFan[0].lightMode, int(LM_Wave));

        // The Vyk box gets its duties and the save command queued.
        QCOMPARE(s.vykCommandQueue.size(), 2);
        QCOMPARE(s.vykCommandQueue.at(0).command, int(VC_SetDuty));
        QCOMPARE(s.vykCommandQueue.at(0).fan, 1);
        // SM_Silent goes into the queue as duty value 0, for fan 1.
        QCOMPARE(s.vykCommandQueue.at(0).value, 0);
        QCOMPARE(s.vykCommandQueue.at(1).command, int(VC_Save));
        QCOMPARE(s.vykCommandQueue.at(1).box, 7);
    }

    // Box 0 is connected and has changes, but the selected box 9 is absent. No file is written and
    // no label is sent, yet the read is still requested. With no file for profile 2 the answer
    // holds the defaults, which replace the red of 222 and turn PWM back on.
    void saveWhileTheSelectedBoxIsAbsent()
    {
        auto zora = simusb::addZora(0);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        stopSpeedPoll(s);
        answerProfileReads(s);
        SelectBoxIndex = 9;
        s.boxArray[0].savedProfile = 2;
        setFullLighted(s.boxArray[0].rainbowFan[0], 222, 4);
        QVERIFY(settle(s));
        simusb::clearWrites();
        QSignalSpy label(&s, &HalvoDezuCommandHelper::sendResetMainViewProfile);
        QSignalSpy read(&s, &HalvoDezuCommandHelper::startReadProfile);

        s.setSaveProfile(0, 2);

        QCOMPARE(label.size(), 0);
        QCOMPARE(read.size(), 1);
        QVERIFY(!QFileInfo::exists(IniHelper::halvoTernalProfilePath(2, 0)));
        // Box 0, stored under 2, is re-loaded from the default profile.
        QCOMPARE(s.boxArray[0].rainbowFan[0].lightMode, int(LM_Wave));
        QVERIFY(s.boxArray[0].rainbowFan[0].pwm);
        QVERIFY(settle(s));
        QVERIFY(writtenTo(zora->path).isEmpty());
    }

    void powerSupplyAfterASave_data()
    {
        QTest::addColumn<bool>("synced");
        QTest::addColumn<int>("lightMode");
        QTest::addColumn<bool>("off");
        QTest::addColumn<QStringList>("calls");
        // The last number follows lightSpeed, 2 for LS_Normal. LEDs switched off take precedence
        // over the mode: the same Pulse then gives only the turn-off call.
        QTest::newRow("Pulse") << true << int(LM_Pulse) << false << QStringList({"vendraSendEffectFrame 4 1 2"});
        QTest::newRow("LEDs off") << true << int(LM_Pulse) << true << QStringList({"vendraTurnOff"});
        QTest::newRow("Copy Color") << true << int(LM_CopyColor) << false << QStringList();
        QTest::newRow("Thermal") << true << int(LM_Thermal) << false << QStringList();
        QTest::newRow("not synchronised") << false << int(LM_Pulse) << false << QStringList();
    }

    void powerSupplyAfterASave()
    {
        QFETCH(bool, synced);
        QFETCH(int, lightMode);
        QFETCH(bool, off);
        QFETCH(QStringList, calls);
        simusb::addZora(0);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        PeripheralRecorder links;
        s.setPeripheralLinks(&links);
        isVendraConnect = true;
        MainSettings::isSyncVendra = synced;
        HalvoDezuFan& f = s.boxArray[0].rainbowFan[0];
        f.lightMode = lightMode;
        f.colorMode = CM_Single;
        f.lightSpeed = LS_Normal;
        f.isTurnOffLed = off;
        // No reader is connected here, so the calls recorded come from the save itself and not
        // from a profile being applied afterwards.
        s.setSaveProfile(0, 1);
        QCOMPARE(links.calls, calls);
    }

    void selectProfile()
    {
        ProfileMap profile = IniHelper::defaultHalvoTernalProfile();
        // Values are stored as text: mode "6" is Full Lighted, and PWM "0" makes the port send a
        // duty. Only Fan1 differs from the defaults, so only port 1 is expected to send reports.
        profile["Fan1"]["lightMode"] = QStringList({"6", "6", "6"});
        profile["Fan1"]["PWM"] = QStringList({"0"});
        profile["Fan1"]["Speed_Num"] = QStringList({"2"});
        IniHelper::writeHalvoTernalProfile(profile, 4, 0);
        auto zora = simusb::addZora(1);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        stopSpeedPoll(s);
        QVERIFY(settle(s));
        simusb::clearWrites();
        QSignalSpy view(&s, &HalvoDezuCommandHelper::sendResetMainView_V2);

        s.setSelectProfile(1, 4);                       // not the selected box
        QCOMPARE(s.boxArray[1].selectedProfile, 4);
        // Selecting changes only selectedProfile. The saved number moves on a save, not here.
        QCOMPARE(s.boxArray[1].savedProfile, 1);
        QCOMPARE(view.size(), 0);
        // The default colours in a Full Lighted frame, then the duty for Speed_Num 2, which is 44.
        const QList<QByteArray> expected = {
            ledFrame(1, ColorWheel::red, ColorWheel::green, ColorWheel::blue), dutyReport(1, 44)};
        QVERIFY(simusb::waitForWrites(zora->path, 2, 3000));
        QCOMPARE(writtenTo(zora->path), expected);

        // An absent box is loaded all the same; the selected one is shown.
        s.setSelectProfile(0, 4);
        QCOMPARE(s.boxArray[0].rainbowFan[1].lightMode, int(LM_FullLighted));
        QCOMPARE(view.size(), DezuPortCount);
        QCOMPARE(view.at(4).at(16).toInt(), 4);         // selectedProfile
        QCOMPARE(view.at(4).at(15).toInt(), 1);         // savedProfile
    }

    void selectBox()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        s.boxArray[3].savedProfile = 2;
        s.boxArray[3].selectedProfile = 5;
        QSignalSpy view(&s, &HalvoDezuCommandHelper::sendResetMainView_V2);
        s.setSelectBoxIndex(3);
        QCOMPARE(SelectBoxIndex.load(), 3);
        QCOMPARE(view.size(), DezuPortCount);
        for (int p = 0; p < DezuPortCount; ++p) {
            QCOMPARE(view.at(p).mid(0, 2), QVariantList({3, p}));
            // Arguments 15 and 16 are the saved and the selected profile, in that order. The
            // values 2 and 5 differ so that swapping them would fail.
            QCOMPARE(view.at(p).mid(15, 2), QVariantList({2, 5}));
        }
    }

    // Stored speeds, PWM and brightness never stop a fan or overflow a conversion.
    void profileValuesHeldToTheirRanges()
    {
        HalvoDezuBox box;
        // Only Fan2 and a few of its keys are given, so applying a profile must cope with a map
        // that lacks the rest.
        ProfileMap map;
        map["Fan2"]["Speed_Per"] = QStringList({"9"});
        map["Fan2"]["Speed_Num"] = QStringList({"ten"});
        map["Fan2"]["PWM"] = QStringList({""});
        // The values are chosen for their conversions: 3e9 does not fit an int, and 1e39 is beyond
        // the largest float of about 3.4e38. Both end as 1. A brightness of -1 also becomes 1, not
        // 0, while 0.25 is in range and stays.
        map["Fan2"]["Bright"] = QStringList({"3e9", "-1", "0.25"});
        map["Fan2"]["singleBrValue"] = QStringList({"1e39"});
        ZoraSettingsCodec::applyProfile(box, map);
        const HalvoDezuFan& f = box.rainbowFan[2];
        // 9 is brought down to 5, the unreadable "ten" becomes 10, and an empty PWM entry counts
        // as on.
        QCOMPARE(f.Speed_Per, 5);
        QCOMPARE(f.Speed_Num, 10);
        QVERIFY(f.pwm);
        QCOMPARE(QList<float>({f.bright[0], f.bright[1], f.bright[2]}), QList<float>({1.0f, 1.0f, 0.25f}));
        QCOMPARE(f.singleBright, 1.0f);
    }

    void profileOutOfRangeIsRefused_data()
    {
        QTest::addColumn<int>("profile");
        // Profiles run from 1 to 5, so 0 and 6 are the nearest numbers outside.
        QTest::newRow("0") << 0;
        QTest::newRow("6") << 6;
        QTest::newRow("-1") << -1;
    }

    void profileOutOfRangeIsRefused()
    {
        QFETCH(int, profile);
        simusb::addZora(0);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        QSignalSpy label(&s, &HalvoDezuCommandHelper::sendResetMainViewProfile);
        QSignalSpy read(&s, &HalvoDezuCommandHelper::startReadProfile);
        s.setSaveProfile(0, profile);
        s.setSelectProfile(0, profile);
        // A refused number must stop before anything visible happens: no label, no read request,
        // no change to either stored number and no file.
        QCOMPARE(label.size() + read.size(), 0);
        QCOMPARE(s.boxArray[0].savedProfile, 1);
        QCOMPARE(s.boxArray[0].selectedProfile, 1);
        QVERIFY(!QFileInfo::exists(IniHelper::halvoTernalProfilePath(profile, 0)));
    }
};

QTEST_GUILESS_MAIN(TestHalvoDezuProfiles)
#include "tst_halvodezuprofiles.moc"
