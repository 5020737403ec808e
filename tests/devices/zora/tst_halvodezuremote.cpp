/*
 * Feeds one command service from outside with script steps, companion text, hot keys, voice,
 * mobile and application commands and sync windows. It then compares the port records in boxArray,
 * the bytes written to simulated USB controllers, and the text or calls that leave for the
 * companion and the power supply. The helpers at the top build script text and the frames expected
 * from it out of the same lists. Simulated controllers are added before the service is built,
 * because detection runs at start-up. Tests that compare USB traffic stop the speed poll, let the
 * service settle and clear the recorded writes before they act.
 */
#include "devices/zora/halvodezucommandhelper.h"

#include "loopbackpeer.h"
#include "testhome.h"
#include "zoraservicetesting.h"
#include "core/base64text.h"
#include "core/socketclienthelper.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using simusb::SimZora;

namespace {

QList<int> filled(int value, int count = 12)
{
    // Parentheses matter here: with braces QVector would hold the two elements count and value
    // instead of count copies of value. The default of 12 is one value for each LED of a port.
    return QList<int>() << QVector<int>(count, value).toList();
}

// Turns {1, 2} into [1,2]; an empty list gives [], which is still valid JSON.
QString jsonInts(const QList<int>& v)
{
    QStringList out;
    for (int x : v)
        out << QString::number(x);
    return QLatin1Char('[') + out.join(QLatin1Char(',')) + QLatin1Char(']');
}

// One controller object of a script step: the given ports, each with its reds
// and green 1, blue 2.
QString controller(int number, const QMap<int, QList<int>>& portReds)
{
    QStringList ports;
    // QMap iterates in key order, so Fan0 is written before Fan3 however the caller listed them.
    // The first arg() uses up %1; the second call then fills %2 to %4 in one pass. Br has a single
    // entry, and the frames expected by the script test still hold the colours unscaled.
    for (auto it = portReds.begin(); it != portReds.end(); ++it)
        ports << QStringLiteral(R"("Fan%1":{"R":%2,"G":%3,"B":%4,"Br":[9]})")
                     .arg(it.key())
                     .arg(jsonInts(it.value()), jsonInts(filled(1)), jsonInts(filled(2)));
    ports.prepend(QStringLiteral(R"("ControllerNum":%1)").arg(number));
    return QLatin1Char('{') + ports.join(QLatin1Char(',')) + QLatin1Char('}');
}

// One step may address several boxes through its Controller array; a script is a list of such
// strings, one for each tick of the player.
QString step(const QStringList& controllers)
{
    return QStringLiteral(R"({"Controller":[%1]})").arg(controllers.join(QLatin1Char(',')));
}

// Repeats the green 1 and blue 2 that controller() writes into the script, so the two helpers have
// to change together.
QByteArray scriptFrame(int port, const QList<int>& red)
{
    return ledFrame(port, red, filled(1), filled(2));
}


// Copies all brightness slots. The comparisons rely on there being 13: slots 0 to 11 belong to the
// LEDs and slot 12 to the single colour.
QList<float> brightOf(const HalvoDezuFan& f)
{
    return QList<float>(f.bright, f.bright + HalvoDezuFan::ColorSlots);
}

// The default length fits brightOf(); pass 12 and append a value when the last slot is expected to
// differ from the LEDs.
QList<float> floats(float v, int count = 13)
{
    return QList<float>() << QVector<float>(count, v).toList();
}

} // namespace

class TestHalvoDezuRemote : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    // Qt Test calls this before each test function. The settings, the selected box and the mobile
    // volume are shared by the whole program and not held by the service, so a value left by one
    // test would otherwise reach the next.
    void init()
    {
        resetZoraWorld();
        mobileVolumeValue = 100;
    }

    void scriptsPlayStepByStepAndWrap()
    {
        auto box0 = simusb::addZora(0);
        auto box1 = simusb::addZora(1);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        // Speed queries are written to the same controllers and would turn up between the frames
        // that are compared exactly below.
        stopSpeedPoll(s);
        QSignalSpy started(&s, &HalvoDezuCommandHelper::scriptTimerStart);

        const QList<int> a = {300, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};  // 300 goes out clamped to 255
        const QList<int> b = filled(77);
        // ControllerNum names the box, wherever it stands in the step; box 9
        // has no controller and 16 is no box.
        s.setScript({step({controller(1, {{4, b}}), controller(0, {{1, a}}), controller(9, {{2, b}}),
                           controller(16, {{0, b}})}),
                     step({controller(0, {{0, b}, {3, a}})}),
                     "no step"});
        // Loading a script asks for the timer once. The text that is no step stays in the list as
        // a third entry and takes up a tick of its own.
        QCOMPARE(started.count(), 1);
        QCOMPARE(s.userScriptList().size(), 3);

        QVERIFY(settle(s));     // the worker has asked for the firmware version
        simusb::clearWrites();
        // Four ticks over three entries: the first step, the second step, the unreadable entry
        // that sends nothing, and the first step again after the wrap.
        for (int tick = 0; tick < 4; ++tick) {
            s.runScript();
            QVERIFY(settle(s));     // a newer frame for a port would replace an unsent one
        }
        QList<int> lowA = a;
        lowA[0] = 255;
        // Box 0 sees port 1 on the first tick, ports 0 and 3 in ascending order on the second,
        // nothing on the third and port 1 again on the fourth.
        const QList<QByteArray> first = {scriptFrame(1, lowA), scriptFrame(0, b), scriptFrame(3, lowA),
                                         scriptFrame(1, lowA)};
        // Frames are written by the workers on their own threads, so the counts have to be reached
        // before the lists can be compared.
        QVERIFY(simusb::waitForWrites(box0->path, std::size_t(first.size()), 3000));
        QVERIFY(simusb::waitForWrites(box1->path, 2, 3000));
        QCOMPARE(writtenTo(box0->path), first);
        // Box 1 is named in the first step alone, which was played on ticks one and four, hence
        // the same frame twice.
        QCOMPARE(writtenTo(box1->path), QList<QByteArray>({scriptFrame(4, b), scriptFrame(4, b)}));

        // A shorter script loaded while the player stands at the second step.
        s.setScript({step({controller(0, {{2, b}})})});
        simusb::clearWrites();
        // Index 1 does not exist in the new one-step list. This tick has to fall back to the first
        // step, and the next one wraps to it again, so port 2 is sent twice.
        s.runScript();
        QVERIFY(settle(s));
        s.runScript();
        QVERIFY(simusb::waitForWrites(box0->path, 2, 3000));
        QCOMPARE(writtenTo(box0->path), QList<QByteArray>({scriptFrame(2, b), scriptFrame(2, b)}));

        s.setScript({});
        // One start request for each of the three setScript() calls, the empty script included. A
        // tick with an empty list must then return without touching a controller.
        QCOMPARE(started.count(), 3);
        simusb::clearWrites();
        s.runScript();
        QVERIFY(settle(s));
        QVERIFY(simusb::writes().empty());
    }

    void companionHearsStatusOfThePortShown()
    {
        QTcpServer companion;                           // hears this service's client only
        QVERIFY(companion.listen(QHostAddress::LocalHost));
        // The port is changed only while this service sets up its client and then set back to the
        // silent one, so no client created later connects to this server.
        SocketClientHelper::setCompanionPort(companion.serverPort());
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        SocketClientHelper::setCompanionPort(silentCompanionPort());
        // Client and server share this thread, so the connection can only complete while the event
        // loop runs; a blocking wait here would hold up both ends.
        QVERIFY(QTest::qWaitFor([&] { return companion.hasPendingConnections(); }, 5000));
        QTcpSocket* peer = companion.nextPendingConnection();

        // The companion says which power supply it drives.
        peer->write("DeZuroz_12OZE!1&");
        // The text arrives through the event loop as well, so the value is polled until it changes
        // instead of being compared once.
        QTRY_COMPARE(powerType.load(), 2);

        MainSettings::isSyncVendra = true;
        SelectBoxIndex = 2;
        // These three values return in the expected status text as LightMode 6, ColorMode 0 and
        // Speed 2.
        s.boxArray[2].rainbowFan[0].lightMode = LM_Thermal;
        s.boxArray[2].rainbowFan[0].colorMode = CM_RGB;
        s.boxArray[2].rainbowFan[0].lightSpeed = LS_Normal;
        s.receiveDefault(0, 1);                          // only port 0 counts
        s.receiveDefault(5, 0);                          // any box
        emit s.operate(s.packAppStatusJson(1));
        emit s.operate(s.packAppStatusJson(6));

        // Three messages, each in Base64 and closed by an ampersand. The first comes from the
        // second receiveDefault() call, as the one for port 1 sends nothing. Status 6 consists of
        // an empty Data object without a command.
        const QString expected =
            toBase64String(R"({ "Data": { "setDefault": "00" }, "command": "3" })") + "&" +
            toBase64String(R"({ "Data": { "ColorMode": "0", "LightMode": "6", "Speed": "2" }, "command": "1" })") +
            "&" + toBase64String(R"({ "Data": { } })") + "&";
        // TCP may deliver the text in pieces, so the read asks for the full expected length.
        // Comparing from the first byte also shows any message that should not have been sent
        // before these.
        QCOMPARE(QString::fromLatin1(readAtLeast(peer, expected.size())), expected);

        // Nothing without the sync switch or for the other kind of companion.
        MainSettings::isSyncVendra = false;
        s.receiveDefault(0, 0);
        MainSettings::isSyncVendra = true;
        // The sync switch is on again at this point, so the changed kind of companion is the one
        // thing left that can keep the next call quiet.
        s.receiveSocketClient(1);
        s.receiveDefault(0, 0);
        // A status sent afterwards is the first thing the companion hears.
        emit s.operate(s.packAppStatusJson(6));
        // TCP keeps the order of messages. Had either of the two receiveDefault() calls sent
        // something, it would stand in front of this status and the comparison would fail, so
        // silence is proved without waiting for a timeout.
        const QString status = toBase64String(R"({ "Data": { } })") + "&";
        QCOMPARE(QString::fromLatin1(readAtLeast(peer, status.size())), status);
        // The socket is a child of the server, which would delete it in its own destructor.
        // Deleting it here takes it off that list first and closes the connection while the
        // service still exists.
        delete peer;
    }

    void hotKeysChangeTheDrivenBoxes()
    {
        auto zora = simusb::addZora(0);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        stopSpeedPoll(s);
        HalvoDezuBox& vyk = s.boxArray[3];
        vyk.boxType = BoxTypeVyk;                       // driven, never refreshed
        HalvoDezuFan* fans = s.boxArray[0].rainbowFan;
        for (int p = 0; p < DezuPortCount; ++p) {
            fans[p].lightMode = LM_BlackHole;           // sends colour times brightness
            fans[p].isTurnOffLed = false;
            fans[p].colorMode = CM_RGB;
            fans[p].lightSpeed = LS_Extreme;
            // One step up of 0.1 from 0.95 would give 1.05, so the first key press also tests the
            // upper limit of 1.0.
            std::fill(std::begin(fans[p].bright), std::end(fans[p].bright), 0.95f);
        }
        // Each port shows a different rule. Port 0 is in RGB mode, so its single brightness must
        // stay at 0.5; port 1 uses a single colour, so just that value moves; port 2 is off, so
        // its brightness stays. Port 3 starts at the other end of the speed range.
        fans[0].singleBright = 0.5f;
        fans[1].colorMode = CM_Single;
        fans[1].singleBright = 0.95f;
        fans[2].colorMode = CM_Off;
        fans[3].lightSpeed = LS_Slow;
        vyk.rainbowFan[0].lightSpeed = LS_Extreme;
        QSignalSpy views(&s, &HalvoDezuCommandHelper::sendResetMainView_V2);
        QVERIFY(settle(s));     // the worker has asked for the firmware version
        simusb::clearWrites();

        s.receiveHotKeyCommand(HK_PageUp, 0);
        QList<float> up = floats(1.0f, 12);
        up << 0.95f;                                    // the single-colour slot is not an LED
        QCOMPARE(brightOf(fans[0]), up);
        QCOMPARE(fans[0].singleBright, 0.5f);
        QCOMPARE(fans[1].singleBright, 1.0f);
        QCOMPARE(brightOf(fans[1]), floats(0.95f));
        QCOMPARE(brightOf(fans[2]), floats(0.95f));
        QCOMPARE(brightOf(vyk.rainbowFan[0]), floats(1.0f)); // not a present Zora controller
        // outR, outG and outB hold what the last refresh computed, so this list checks that record
        // and wire agree. The port 0 comparison ties it to known values: at brightness 1.0 the
        // wheel colours go out unscaled.
        QList<QByteArray> lit;
        for (int p = 0; p < DezuPortCount; ++p)
            lit << ledFrame(p, fans[p].outR, fans[p].outG, fans[p].outB);
        QCOMPARE(lit.at(0), ledFrame(0, ColorWheel::red, ColorWheel::green, ColorWheel::blue));
        QVERIFY(simusb::waitForWrites(zora->path, 5, 3000));
        QCOMPARE(writtenTo(zora->path), lit);

        QVERIFY(settle(s));     // each key's frames reach the wire before the next key
        s.receiveHotKeyCommand(HK_PageDown, 0);
        // 0.9 also shows that the limit was stored: counting down from an unlimited 1.05 would
        // give 0.95.
        QCOMPARE(fans[0].bright[0], float(1.0 - 0.1));
        QVERIFY(settle(s));

        // HK_End counts the speed number down and HK_Home counts it up. Both wrap around instead
        // of stopping at the ends, so Slow on port 3 becomes Normal while Extreme on port 0
        // becomes Slow.
        s.receiveHotKeyCommand(HK_End, 0);
        QCOMPARE(fans[0].lightSpeed, int(LS_Slow));     // 0 wraps to 3
        QCOMPARE(fans[3].lightSpeed, int(LS_Normal));
        QCOMPARE(vyk.rainbowFan[0].lightSpeed, int(LS_Slow));
        QVERIFY(settle(s));
        s.receiveHotKeyCommand(HK_Home, 0);
        QCOMPARE(fans[0].lightSpeed, int(LS_Extreme));  // 3 wraps to 0

        // Page up, page down, End and Home each refreshed five ports, which makes 20 frames since
        // the last clear. Waiting for all of them keeps a late one from being counted after the
        // clear below.
        QVERIFY(simusb::waitForWrites(zora->path, 4 * 5, 3000));  // every port refreshed on every key
        simusb::clearWrites();
        // The second argument selects the action of this key: 2 turns the LEDs off, 3 turns them
        // on again, 1 selects the single colour and 0 selects RGB.
        s.receiveHotKeyCommand(HK_Key7, 2);
        QVERIFY(fans[4].isTurnOffLed && vyk.rainbowFan[4].isTurnOffLed);
        QList<QByteArray> dark;
        for (int p = 0; p < DezuPortCount; ++p)
            dark << darkFrame(p);
        QVERIFY(simusb::waitForWrites(zora->path, 5, 3000));
        QCOMPARE(writtenTo(zora->path), dark);
        s.receiveHotKeyCommand(HK_Key7, 3);
        QVERIFY(!fans[4].isTurnOffLed);
        s.receiveHotKeyCommand(HK_Key7, 1);
        QCOMPARE(fans[2].colorMode, int(CM_Single));
        s.receiveHotKeyCommand(HK_Key7, 0);
        QCOMPARE(fans[2].colorMode, int(CM_RGB));

        // The rows run in order on the same boxes, so a row may depend on the one before. Value 6
        // must still show the Ripple set by 5, and values 5 and -1 must still show the Thermal set
        // by 4.
        const struct {
            int command, value, mode;
        } modes[] = {{HK_Key8, 0, LM_SoundControl_1}, {HK_Key8, 3, LM_Flow},   {HK_Key8, 5, LM_Ripple},
                     {HK_Key8, 6, LM_Ripple},         {HK_Key9, 0, LM_Blink},  {HK_Key9, 4, LM_Thermal},
                     {HK_Key9, 5, LM_Thermal},        {HK_Key9, -1, LM_Thermal}};
        for (const auto& m : modes) {
            s.receiveHotKeyCommand(m.command, m.value);
            QCOMPARE(fans[1].lightMode, m.mode);
            QCOMPARE(vyk.rainbowFan[2].lightMode, m.mode);
        }

        // Alt+0 loads a profile into every driven box; the boxes keep their numbers.
        fans[0].lightMode = LM_Wave;
        // The profile is saved while port 0 is on Wave, and both boxes are then set to Pulse. Wave
        // can therefore only return by loading the stored profile.
        IniHelper::writeHalvoTernalProfile(s.saveProfileMap(0), 2, 0);
        fans[0].lightMode = LM_Pulse;
        vyk.rainbowFan[0].lightMode = LM_Pulse;
        s.receiveHotKeyCommand(HK_Key0, 2);
        QCOMPARE(fans[0].lightMode, int(LM_Wave));
        QCOMPARE(vyk.rainbowFan[0].lightMode, int(LM_Wave));
        QCOMPARE(s.boxArray[0].savedProfile, 1);
        QCOMPARE(s.boxArray[0].selectedProfile, 1);
        s.receiveHotKeyCommand(HK_Key0, 9);              // no such profile: nothing loaded
        QCOMPARE(fans[0].lightMode, int(LM_Wave));

        views.clear();
        s.receiveHotKeyCommand(42, 0);                   // unknown, still shows the selected box
        // The view is reported port by port, so showing one box gives five signals.
        QCOMPARE(views.count(), 5);
    }

    void voiceAndMobileCommandsReachTheChosenPorts()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        s.boxArray[0].connected = true;                 // records only: no controller
        // Box 0 counts as reachable through its connected flag and box 3 through this mark. Box 5
        // has neither, so no command below may change it.
        checkHalvoDezuV2.set(3, QLatin1Char('1'));
        HalvoDezuFan* box0 = s.boxArray[0].rainbowFan;
        HalvoDezuFan* box3 = s.boxArray[3].rainbowFan;
        HalvoDezuFan* box5 = s.boxArray[5].rainbowFan;   // not reachable
        // A copy by value taken before the first command, so it keeps the old contents while
        // commands run.
        const HalvoDezuFan box5Before = box5[0];
        for (HalvoDezuFan* fans : {box0, box3}) {
            for (int p = 0; p < DezuPortCount; ++p) {
                fans[p].colorMode = CM_RGB;
                fans[p].lightSpeed = LS_Extreme;
                fans[p].SpeedMode = SM_Performance;
            }
        }
        // One port in each reachable box gets the other device type, so a command limited to that
        // type must hit exactly these two ports.
        box0[1].fanType = DFT_KV440Zora;
        box3[4].fanType = DFT_KV440Zora;

        // The -1 for the colour mode leaves it unchanged, the last -1 addresses ports of every
        // device type, and false turns the LEDs on.
        s.receiveSpeechMode(LM_Pulse, -1, -1, false, -1);
        QCOMPARE(box0[4].lightMode, int(LM_Pulse));
        QCOMPARE(box3[0].lightMode, int(LM_Pulse));
        QVERIFY(!box3[0].isTurnOffLed);
        QCOMPARE(box0[4].colorMode, int(CM_RGB));
        QCOMPARE(box5[0].lightMode, box5Before.lightMode);

        // Each field is judged by itself: mode 99 and speed 7 are ignored, while the colour mode
        // and the LED switch of the same call still take effect.
        s.receiveSpeechMode(99, CM_Single, 7, true, DFT_KV440Zora);  // out-of-range fields stay
        QCOMPARE(box0[1].lightMode, int(LM_Pulse));
        QCOMPARE(box0[1].colorMode, int(CM_Single));
        QCOMPARE(box0[1].lightSpeed, int(LS_Extreme));
        QVERIFY(box0[1].isTurnOffLed && box3[4].isTurnOffLed && !box0[0].isTurnOffLed);

        // Mobile colour for device type 2: LEDs 0 and 1, blue clamped, green kept,
        // brightness 5 of 10.
        s.receiveSpeechColor(10, -1, 300, 5.0f, QStringLiteral("11"), DFT_KV440Zora);
        // A short mask is filled up with zeros to twelve digits, so "11" means LEDs 0 and 1 and
        // nothing else.
        QCOMPARE(box0[1].selectLED, QStringLiteral("110000000000"));
        QCOMPARE(QList<int>({box0[1].rColor[0], box0[1].rColor[1], box0[1].rColor[2]}),
                 QList<int>({10, 10, ColorWheel::red[2]}));
        QCOMPARE(box0[1].gColor[0], ColorWheel::green[0]);
        QCOMPARE(box3[4].bColor[1], 255);
        // With a device type the brightness is divided by ten: 5.0 becomes 0.5 on LED 1 and for
        // the single colour. LED 2 is not in the mask and keeps 1.0.
        QCOMPARE(QList<float>({box0[1].bright[1], box0[1].bright[2], box0[1].singleBright}),
                 QList<float>({0.5f, 1.0f, 0.5f}));
        QCOMPARE(QList<int>({box0[1].singleR, box0[1].singleG, box0[1].singleB}), QList<int>({10, 0, 255}));
        QCOMPARE(box0[0].rColor[0], ColorWheel::red[0]);    // other device types keep theirs
        QCOMPARE(box0[0].selectLED, QStringLiteral("000000000000"));

        // A voice colour: every LED of every reachable port, brightness kept.
        s.receiveSpeechColor(255, 166, 0, -1.0f, QStringLiteral("111111111111"), -1);
        QCOMPARE(box3[2].gColor[11], 166);
        QCOMPARE(box0[1].bright[1], 0.5f);
        QCOMPARE(box5[0].gColor[11], box5Before.gColor[11]);
        // Without a device type the brightness is taken as it is.
        s.receiveSpeechColor(-1, -1, -1, 1.0f, QStringLiteral("111111111111"), -1);
        // Dividing by ten here as well would give 0.1.
        QCOMPARE(QList<float>({box0[0].bright[0], box3[2].bright[11]}), QList<float>({1.0f, 1.0f}));
        s.receiveSpeechColor(-1, -1, -1, 0.3f, QStringLiteral("111111111111"), -1);
        QCOMPARE(box0[1].bright[4], 0.3f);

        // Fan speed: device type 0 only; PWM ports take half as their level.
        box0[0].pwm = false;
        box0[2].pwm = true;
        s.receiveSpeechFanSpeed(7);
        QCOMPARE(box0[0].Speed_Num, 7);
        // Half of 7 in whole numbers is 3. The port also moves to the custom speed mode, without
        // which the level would not be the one in charge.
        QCOMPARE(box0[2].Speed_Per, 3);
        QCOMPARE(box0[2].SpeedMode, int(SM_Custom));
        QCOMPARE(box0[1].SpeedMode, int(SM_Performance));
        QCOMPARE(box3[0].Speed_Num, box5Before.Speed_Num); // not connected and not a Vyk box
        // Numbers above the range are cut to its upper end, so 25 is stored as 10.
        s.receiveSpeechFanSpeed(25);
        QCOMPARE(box0[0].Speed_Num, 10);

        // The volume is kept within 0 to 100: 150 becomes 100 and -4 becomes 0.
        s.receiveMobileVolume(150);
        QCOMPARE(mobileVolumeValue.load(), 100);
        s.receiveMobileVolume(-4);
        QCOMPARE(mobileVolumeValue.load(), 0);
    }

    void applicationColourOfOnePort()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        PeripheralRecorder links;
        s.setPeripheralLinks(&links);
        // With both flags set the power supply counts as open and in sync, so an empty call list
        // below is due to the arguments and not to a closed link.
        isVendraConnect = true;
        MainSettings::isSyncVendra = true;
        HalvoDezuFan* fans = s.boxArray[0].rainbowFan;

        s.receiveAPPRGBData(0, 40, 50, 60, 0.5f, 2, QStringLiteral("11"));
        QCOMPARE(QList<int>({fans[2].rColor[0], fans[2].rColor[1], fans[2].rColor[2]}),
                 QList<int>({40, 40, ColorWheel::red[2]}));
        // Here the brightness is a plain fraction: green 50 times 0.5 gives 25 on LED 1. LED 2 is
        // outside the mask and goes out with its wheel colour.
        QCOMPARE(QList<int>({fans[2].outG[1], fans[2].outG[2]}), QList<int>({25, ColorWheel::green[2]}));
        QVERIFY(links.calls.isEmpty());                 // only port 0 moves the power supply

        fans[0].colorMode = CM_Single;
        fans[0].lightMode = LM_Blink;
        fans[0].lightSpeed = LS_Extreme;
        fans[3].lightMode = LM_CopyColor;
        s.receiveAPPRGBData(0, 300, -5, 10, 2.0f, 0, QStringLiteral("1"));  // clamped
        QCOMPARE(QList<int>({fans[0].singleR, fans[0].singleG, fans[0].singleB}), QList<int>({255, 0, 10}));
        // In single-colour mode LED 11 shows the new colour although the mask names LED 0 alone.
        // The brightness of 2.0 does not push the value past 255.
        QCOMPARE(fans[0].outR[11], 255);
        QCOMPARE(fans[3].singleR, 255);                 // Copy Color follows port 0
        // The colours are handed over first and the effect frame follows, as the two entries
        // checked next show.
        QCOMPARE(links.calls.size(), 2);
        QVERIFY(links.calls.at(0).startsWith("vendraSetLightData"));
        QCOMPARE(links.calls.at(1), QStringLiteral("vendraSendEffectFrame 3 1 0"));

        links.calls.clear();
        // Box 16, port 5 and port -1 lie just outside the valid ranges, so each command must be
        // dropped before it indexes an array. The missing settings file shows that the rejected
        // name was not stored either.
        s.receiveAPPRGBData(16, 1, 2, 3, 1.0f, 0, QString());
        s.receiveAPPRGBData(0, 1, 2, 3, 1.0f, 5, QString());
        s.receiveBB(0, -1, QStringLiteral("x"));
        QVERIFY(links.calls.isEmpty());
        QVERIFY(!QFile::exists(IniHelper::deviceIniPath()));

        checkControllerStr.set(0, QLatin1Char('1'));
        for (HalvoDezuFan& f : s.boxArray[0].rainbowFan)
            f.fanName = QStringLiteral("Name");
        s.receiveBB(0, 4, QStringLiteral("Pump"));
        QCOMPARE(fans[4].fanName, QStringLiteral("Pump"));
        // Row 0 belongs to box 0, and its field 5 holds the names of all five ports joined by
        // commas; renaming port 4 rewrites the whole field.
        QCOMPARE(IniHelper::readDeviceIni().at(0).at(5), QStringLiteral("Name,Name,Name,Name,Pump"));
    }

    void syncStatusAndWindowFrames()
    {
        auto zora = simusb::addZora(1);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        stopSpeedPoll(s);
        HalvoDezuFan* fans = s.boxArray[1].rainbowFan;
        fans[0].lightMode = LM_ShootingStar;
        fans[2].lightMode = LM_CopyColor;
        // Ports 1, 3 and 4 are not watched and drop out of the answer, which leaves port 0 and
        // port 2.
        for (int p = 1; p < DezuPortCount; ++p)
            fans[p].monitor = p == 2;

        SyncDevOrderList answered;
        connect(&s, &HalvoDezuCommandHelper::sendSyncDevStatus, this,
                [&](SyncDevOrderList list) { answered = list; });
        s.receiveSyncDeviceStatus();
        QCOMPARE(answered.size(), 2);
        QCOMPARE(answered.at(1).fanIndex, 2);
        // Port 2 is on Copy Color, so its entry carries the mode of port 0 instead of its own.
        QCOMPARE(answered.at(1).lightMode[2], int(LM_ShootingStar));
        QCOMPARE(s.syncOrderList.size(), 2);

        // The window holds LED 3 lit, LED 2 switched off and an entry for box 40, which does not
        // exist and must be skipped. The resulting frame has LED 3 in its wheel colour and the
        // other eleven black.
        SyncDevOrderStruct lit;
        lit.boxIndex = 1;
        lit.fanIndex = 0;
        lit.ledIndex = 3;
        lit.lightMode[0] = LM_ShootingStar;
        SyncDevOrderStruct trailing = lit;
        trailing.ledIndex = 2;
        trailing.on = 0;
        SyncDevOrderStruct elsewhere = lit;
        elsewhere.boxIndex = 40;
        QVERIFY(settle(s));     // the worker has asked for the firmware version
        simusb::clearWrites();
        s.GetSyncListToHalvoDezu({lit, trailing, elsewhere});
        int red[12] = {}, green[12] = {}, blue[12] = {};
        red[3] = ColorWheel::red[3];
        green[3] = ColorWheel::green[3];
        blue[3] = ColorWheel::blue[3];
        // One frame per window entry; the second may replace the first while
        // it is still unsent, so one or two identical frames reach the wire.
        QVERIFY(simusb::waitForWrites(zora->path, 1, 3000));
        // A second frame may still be under way after the first was seen, so the service has to
        // settle before the list is copied.
        QVERIFY(settle(s));
        const QList<QByteArray> frames = writtenTo(zora->path);
        QVERIFY(frames.size() == 1 || frames.size() == 2);
        for (const QByteArray& frame : frames)
            QCOMPARE(frame, ledFrame(0, red, green, blue));
    }

    void syncSwitchesAreStoredAtOnce()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        s.receiveSyncEvent(0, true);                     // the program itself: no flag, still written
        QVERIFY(QFile::exists(IniHelper::deviceIniPath()));
        // The row for device d is BoxCount + 4 + d, so this is device 1, which the event for
        // device 0 must leave at 0.
        QCOMPARE(IniHelper::readDeviceIni().at(BoxCount + 5).first(), QStringLiteral("0"));
        // Pairs each device number with the flag it controls, so the loop can check the value in
        // memory and the stored row straight after each event.
        const struct {
            int device;
            bool* flag;
        } switches[] = {{1, &MainSettings::isSyncVendra}, {2, &MainSettings::isSyncQ5},
                        {3, &MainSettings::isSyncTalvin}, {4, &MainSettings::isSyncEbonet},
                        {5, &MainSettings::isSyncMordal}, {6, &MainSettings::isSyncMousePad}};
        for (const auto& sw : switches) {
            s.receiveSyncEvent(sw.device, true);
            QVERIFY(*sw.flag);
            QCOMPARE(IniHelper::readDeviceIni().at(BoxCount + 4 + sw.device).first(), QStringLiteral("1"));
        }
    }

    void powerSupplyStartsFollowingTheSelectedBox()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        PeripheralRecorder links;
        s.setPeripheralLinks(&links);
        SelectBoxIndex = 4;
        s.boxArray[4].rainbowFan[0].lightMode = LM_Wave;
        s.boxArray[4].rainbowFan[0].colorMode = CM_RGB;
        s.boxArray[4].rainbowFan[0].lightSpeed = LS_Extreme;

        s.receiveStartSyncVendra();                      // sync off: nothing
        QVERIFY(links.calls.isEmpty());

        MainSettings::isSyncVendra = true;
        // The recorder refuses to open by default. The service tries once, sends no light data and
        // leaves the connected flag off.
        s.receiveStartSyncVendra();                      // not found
        QCOMPARE(links.calls, QStringList({"vendraOpen"}));
        QVERIFY(!isVendraConnect);

        links.calls.clear();
        links.opens = true;
        s.receiveStartSyncVendra();
        // A successful start makes three calls in order: open, light data, effect frame. The frame
        // carries the mode of port 0 in the selected box.
        QCOMPARE(links.calls.size(), 3);
        QVERIFY(isVendraConnect);
        QCOMPARE(links.calls.at(2), QStringLiteral("vendraSendEffectFrame 5 0 0"));

        links.calls.clear();
        s.receiveStartSyncVendra();                      // already open: not opened again
        QCOMPARE(links.calls.size(), 2);
        QVERIFY(links.calls.at(0).startsWith("vendraSetLightData"));
    }
};

// The macro supplies main(). The include after it brings in the generated meta-object code, which
// a Q_OBJECT class defined in a source file needs in order to link.
QTEST_MAIN(TestHalvoDezuRemote)
#include "tst_halvodezuremote.moc"
