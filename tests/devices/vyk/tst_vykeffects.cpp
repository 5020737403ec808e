// Light-mode, effect and music frames of the Vyk controllers, sent through
// the command queue to a simulated bridge chip.

#include "devices/vyk/vyksenders.h"
#include "devices/zora/halvodezucommandhelper.h"

#include "simplatform.h"
#include "testhome.h"
#include "zoraservicetesting.h"
#include "bridge/zarnel.h"

#include <QtTest>

#include <map>

using simusb::BridgeChip;
using simusb::Bytes;

namespace {

// The address byte in the expected frames is Box + 9, so box 2 goes out as 11.
constexpr int Box = 2;   // address 0x0B

// Members stand in wire order, one byte each. They are ints, so the expected values can be
// computed freely and are cut to a byte only in frame().
struct Led {
    int r, g, b, brightness;
};
using Leds = std::map<int, Led>;

// An effect or mode frame: header, byte 4, mode byte, then `count` LEDs of
// which those in `lit` are set.
QByteArray frame(int byte4, int mode, int count, const Leds& lit)
{
    QByteArray out;
    for (int v : {0x26, 0x4A, 0x20, Box + 9, byte4, mode})
        out.append(char(v));
    // An LED missing from `lit` is written as four zero bytes, so the comparison also fails when a
    // sender lights an LED it should leave dark. The total length is 6 + 4 * count: 54 bytes for
    // 12 LEDs, 42 for 9.
    for (int i = 0; i < count; ++i) {
        const auto it = lit.find(i);
        const Led led = it == lit.end() ? Led{0, 0, 0, 0} : it->second;
        for (int v : {led.r, led.g, led.b, led.brightness})
            out.append(char(v & 0xFF));
    }
    return out;
}

// The test port's colours: LED i is 100 + i, 50 + i, 200 - i at half brightness.
Led stored(int i, int brightness) { return {100 + i, 50 + i, 200 - i, brightness}; }
// Here the half brightness is already multiplied into the colour, and the fourth byte is free to
// carry something else, such as the sound level. LED 1 gives 50, 25, 99: the integer divisions
// drop the remainder.
Led scaled(int i, int brightness) { return {(100 + i) / 2, (50 + i) / 2, (200 - i) / 2, brightness}; }
// Background of the water effects: the scaled colour divided by ten, sent at brightness 100. LED 0
// becomes 5, 2, 10.
Led dimmed(int i) { return {(100 + i) / 2 / 10, (50 + i) / 2 / 10, (200 - i) / 2 / 10, 100}; }
// Brightness is 100 although senders() sets singleBright to 0.5: Ripple and the cross send the
// single colour at full brightness.
const Led singleColour{200, 100, 50, 100};

// Takes the colour as a function of LED and brightness, which fits stored() and scaled(); dimmed()
// has no brightness argument, so water() loops for itself.
Leds all(int count, Led (*colour)(int, int), int brightness)
{
    Leds out;
    for (int i = 0; i < count; ++i)
        out[i] = colour(i, brightness);
    return out;
}

Leds wheel(int count)
{
    Leds out;
    for (int i = 0; i < count; ++i)
        out[i] = {ColorWheel::red[i], ColorWheel::green[i], ColorWheel::blue[i], 100};
    return out;
}

// All twelve LEDs get the dimmed background first, then the highlighted ones are overwritten, so
// the order of the two loops matters. `brightness` applies to the highlighted LEDs only.
Leds water(std::initializer_list<int> highlighted, int brightness)
{
    Leds out;
    for (int i = 0; i < 12; ++i)
        out[i] = dimmed(i);
    for (int i : highlighted)
        out[i] = scaled(i, brightness);
    return out;
}

// `base` is taken by value and changed as a local copy; where both maps name an LED, `over` wins.
Leds merge(Leds base, const Leds& over)
{
    for (const auto& kv : over)
        base[kv.first] = kv.second;
    return base;
}

// A bridge chip in slot 0 with box Box behind it; the queue's consumer is
// held, so the test steps it.
struct VykFixture {
    // Members are built in this order and destroyed in reverse, so the service goes away before
    // the chip and the platform it talks to.
    SimPlatform platform;
    std::shared_ptr<BridgeChip> chip = simusb::add<BridgeChip>("/dev/hidraw3");
    HalvoDezuCommandHelper service;

    VykFixture()
    {
        addVykBridge(service);
        holdVykQueue(service);
        // The box must be typed as Vyk and point at slot 0, where the chip was added;
        // nothingSent() redirects this index to cut the box off from the chip.
        service.boxArray[Box].boxType = BoxTypeVyk;
        service.boxArray[Box].vykHandleIndex = 0;
    }
};

} // namespace

// senders() drives the whole path from command builder to wire for one row at a time; the other
// tests call the senders or the static frame builders directly to pin down ranges, failures and
// rounding.
class TestVykEffects : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so state outside the
    // fixture, such as zr_handleArray, does not carry over from one row to the next.
    void init() { resetZoraWorld(); }

    // One row per sender and form: the bytes on the wire and the tag byte
    // of the sender's time-out.
    void senders_data()
    {
        // The columns must match the QFETCH calls in senders() by name and type, which is why enum
        // values are cast to int in the rows.
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("lightMode");
        QTest::addColumn<int>("colorMode");
        QTest::addColumn<int>("fanType");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("tag");

        const int rgb = CM_RGB;
        const int one = CM_Single;
        const int fan = DFT_HalvoZora;
        const int six = DFT_FrennelHalvoRGB;
        // Mode frames; the test port runs at speed Normal.
        QTest::newRow("mode, Flow") << int(VC_Led12) << 1 << 0 << int(LM_Flow) << rgb << fan
                                    << frame(0x22, 0x58, 12, all(12, stored, 50)) << 27;
        // Byte 4 has the port as a bit in its low half and the frame size in its high half: 0x2_
        // for 12 LEDs, 0x1_ for 9. Port 1 with 9 LEDs is therefore 0x12.
        QTest::newRow("mode, Flow, 9 LEDs") << int(VC_Led9) << 1 << 0 << int(LM_Flow) << rgb << fan
                                            << frame(0x12, 0x58, 9, all(9, stored, 50)) << 27;
        // The mode byte is the mode code plus the speed: 0x10 for Ripple and 0x08 for Normal make
        // 0x18. Only LED 0 is filled, with the single colour even though the port is in RGB mode.
        QTest::newRow("mode, Ripple") << int(VC_Led12) << 1 << 0 << int(LM_Ripple) << rgb << fan
                                      << frame(0x22, 0x18, 12, {{0, singleColour}}) << 27;
        // Unlike Ripple, the fully lit mode fills all LEDs and sends the port's own single
        // brightness, 0.5 as 50.
        Leds single;
        for (int i = 0; i < 12; ++i)
            single[i] = {200, 100, 50, 50};
        QTest::newRow("mode, single colour") << int(VC_Led12) << 1 << 0 << int(LM_FullLighted) << one << fan
                                             << frame(0x22, 0x48, 12, single) << 27;
        QTest::newRow("mode, sound mode") << int(VC_Led12) << 1 << 0 << int(LM_SoundControl_2) << rgb << fan
                                          << frame(0x22, 0x08, 12, all(12, stored, 50)) << 27;
        // Port 0 runs Pulse at speed Fast in colour mode Single.
        Leds copied;
        // Copy Color on port 1 takes over port 0's mode, speed and colour: Pulse 0x30 plus Fast
        // 0x04 gives 0x34, with 1, 2, 3 on each LED at brightness 100 instead of port 1's 50.
        for (int i = 0; i < 12; ++i)
            copied[i] = {1, 2, 3, 100};
        QTest::newRow("mode, Copy Color") << int(VC_Led12) << 1 << 0 << int(LM_CopyColor) << rgb << fan
                                          << frame(0x22, 0x34, 12, copied) << 27;

        // Meteors: the head stands on LED 0 of port 0.
        QTest::newRow("meteor") << int(VC_Meteor) << 0 << 0 << 0 << rgb << fan
                                << frame(0x21, 0x40, 12, {{0, {0, 127, 255, 100}}}) << 7;
        QTest::newRow("meteor, 9 LEDs") << int(VC_Meteor9Led) << 0 << 0 << 0 << rgb << fan
                                        << frame(0x11, 0x40, 9, {{0, {0, 127, 255, 100}}}) << 7;
        // The head is on port 0, so port 1 still gets a frame, but a dark one.
        QTest::newRow("meteor, other port") << int(VC_Meteor) << 1 << 0 << 0 << rgb << fan
                                            << frame(0x22, 0x40, 12, {}) << 7;
        // The black head is colour 0, 0, 0 at brightness 100, which differs on the wire from an
        // unlit LED, whose brightness is 0 too. The remaining LEDs show the colour wheel.
        QTest::newRow("black meteor") << int(VC_BlackMeteor) << 0 << 0 << 0 << rgb << fan
                                      << frame(0x21, 0x40, 12, merge(wheel(12), {{0, {0, 0, 0, 100}}})) << 7;
        QTest::newRow("black meteor, 9 LEDs") << int(VC_BlackMeteor9Led) << 1 << 0 << 0 << rgb << fan
                                              << frame(0x12, 0x40, 9, wheel(9)) << 7;

        // Cross: twelve or nine positions, six on a six-LED device; always a 12-LED frame.
        QTest::newRow("cross 3") << int(VC_Cross) << 1 << 3 << 0 << rgb << fan
                                 << frame(0x22, 0x40, 12, {{3, stored(3, 100)}, {9, stored(9, 100)}}) << 3;
        // A cross lights the position and its mirror, twelve minus the position: 3 gives 3 and 9.
        // Position 6 mirrors onto itself, so a single LED is lit.
        QTest::newRow("cross 6") << int(VC_Cross) << 1 << 6 << 0 << rgb << fan
                                 << frame(0x22, 0x40, 12, {{6, stored(6, 100)}}) << 3;
        QTest::newRow("cross 0, single") << int(VC_Cross) << 1 << 0 << 0 << one << fan
                                         << frame(0x22, 0x40, 12, {{0, singleColour}}) << 3;
        // With nine positions the mirror is nine minus the position, so 4 pairs with 5.
        QTest::newRow("cross of 9, 4") << int(VC_Cross9Led) << 1 << 4 << 0 << rgb << fan
                                       << frame(0x22, 0x40, 12, {{4, stored(4, 100)}, {5, stored(5, 100)}}) << 3;
        // On a six-LED device the position is reduced by six before mirroring: 7 becomes 1, paired
        // with 5. In the next row 9 becomes 3, its own mirror.
        QTest::newRow("cross, six LEDs, 7") << int(VC_Cross) << 1 << 7 << 0 << rgb << six
                                            << frame(0x22, 0x40, 12, {{1, stored(1, 100)}, {5, stored(5, 100)}})
                                            << 3;
        QTest::newRow("cross, six LEDs, 9") << int(VC_Cross9Led) << 1 << 9 << 0 << rgb << six
                                            << frame(0x22, 0x40, 12, {{3, stored(3, 100)}}) << 3;

        // Music senders: the value is the sound level.
        QTest::newRow("music light") << int(VC_MusicLight) << 1 << 50 << 0 << rgb << fan
                                     << frame(0x22, 0x40, 12, all(12, stored, 50)) << 27;
        // Colour mode Off blanks the music light but still sends a frame; the level bar row with
        // CM_Off below keeps its stored colours.
        QTest::newRow("music light, 9 LEDs, off") << int(VC_MusicLight9Led) << 1 << 50 << 0 << int(CM_Off) << fan
                                                  << frame(0x12, 0x40, 9, {}) << 27;
        // The level is sent as the brightness and is capped, so 300 goes out as 100.
        QTest::newRow("music light, level 300") << int(VC_MusicLight) << 1 << 300 << 0 << rgb << fan
                                                << frame(0x22, 0x40, 12, all(12, stored, 100)) << 27;
        // The bar sends scaled colours with the level itself in the brightness byte: level 8
        // lights three LEDs at brightness 8.
        QTest::newRow("level bar 8") << int(VC_MusicEQ) << 1 << 8 << 0 << rgb << fan
                                     << frame(0x22, 0x40, 12, all(3, scaled, 8)) << 27;
        QTest::newRow("level bar, 9 LEDs, 20") << int(VC_MusicEQ9Led) << 1 << 20 << 0 << int(CM_Off) << fan
                                               << frame(0x12, 0x40, 9, all(3, scaled, 20)) << 27;
        // Level 100 lies past the bar's last range and leaves it dark, while 99 lights all twelve
        // LEDs.
        QTest::newRow("level bar 100") << int(VC_MusicEQ) << 1 << 100 << 0 << rgb << fan
                                       << frame(0x22, 0x40, 12, {}) << 27;
        // Highlighted LEDs are sent at brightness 100 here whatever the level, whereas the variant
        // of nine sends the level, as its row for 40 shows.
        QTest::newRow("water 45") << int(VC_MusicWater) << 1 << 45 << 0 << rgb << fan
                                  << frame(0x22, 0x40, 12, water({5, 11}, 100)) << 27;
        QTest::newRow("water 100") << int(VC_MusicWater) << 1 << 100 << 0 << rgb << fan
                                   << frame(0x22, 0x40, 12, water({}, 100)) << 27;
        // The variant of nine highlights three LEDs, three apart, and still sends a 12-LED frame
        // in which LEDs 9 to 11 stay at the background.
        QTest::newRow("water of 9, 100") << int(VC_MusicWater9Led) << 1 << 100 << 0 << rgb << fan
                                         << frame(0x22, 0x40, 12, water({2, 5, 8}, 100)) << 27;
        QTest::newRow("water of 9, 40") << int(VC_MusicWater9Led) << 1 << 40 << 0 << rgb << fan
                                        << frame(0x22, 0x40, 12, water({0, 3, 6}, 40)) << 27;
        QTest::newRow("water of 9, 11") << int(VC_MusicWater9Led) << 1 << 11 << 0 << rgb << fan
                                        << frame(0x22, 0x40, 12, water({}, 100)) << 27;

        // Aurora: LED i shows step (4 5 6 5 4 3 2 1 0 1 2 3)[i] of its port,
        // red from the second table, green from the first.
        for (int port : {1, 2}) {
            // The steps rise to 6 at LED 2 and fall to 0 at LED 8, so the gradient closes smoothly
            // around the ring.
            static const int step[12] = {4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3};
            Leds lit;
            for (int i = 0; i < 12; ++i) {
                // Each port owns seven consecutive table entries. LED 0 of port 1 reads entry 7 +
                // 4 = 11, giving 111, 11, 211 with the tables filled in senders().
                const int k = 7 * port + step[i];
                lit[i] = {100 + k, k, 200 + k, 100};
            }
            QTest::newRow(qPrintable(QStringLiteral("aurora, port %1").arg(port)))
                << int(VC_Aurora) << port << 0 << 0 << rgb << fan
                << frame(0x20 | (1 << port), 0x40, 12, lit) << 7;
        }
    }

    void senders()
    {
        QFETCH(int, command);
        QFETCH(int, port);
        QFETCH(int, value);
        QFETCH(int, lightMode);
        QFETCH(int, colorMode);
        QFETCH(int, fanType);
        QFETCH(QByteArray, expected);
        QFETCH(int, tag);

        VykFixture x;
        HalvoDezuCommandHelper& s = x.service;
        const auto& chip = x.chip;
        HalvoDezuBox& b = s.boxArray[Box];
        HalvoDezuFan& p0 = b.rainbowFan[0];
        p0.lightMode = LM_Pulse;
        p0.lightSpeed = LS_Fast;
        p0.colorMode = CM_Single;
        p0.singleR = 1;
        p0.singleG = 2;
        p0.singleB = 3;
        HalvoDezuFan& f = b.rainbowFan[port];
        // On port 0, f and p0 are the same fan, so its Pulse and Fast settings are left alone; the
        // colour settings below do overwrite it.
        if (port != 0) {
            f.lightMode = lightMode;
            f.lightSpeed = LS_Normal;
        }
        f.colorMode = colorMode;
        f.fanType = fanType;
        for (int i = 0; i < 12; ++i) {
            f.rColor[i] = 100 + i;
            f.gColor[i] = 50 + i;
            f.bColor[i] = 200 - i;
            f.bright[i] = 0.5f;
        }
        f.singleR = 200;
        f.singleG = 100;
        f.singleB = 50;
        f.singleBright = 0.5f;

        s.vykCommandBuilder.box = Box;
        s.vykCommandBuilder.fan = port;
        s.vykCommandBuilder.command = command;
        s.vykCommandBuilder.value = value;
        // The three tables get separate value ranges, so a swapped table or a wrong index shows up
        // in the expected bytes.
        for (int k = 0; k < VykCommand::AuroraSteps; ++k) {
            s.vykCommandBuilder.first[std::size_t(k)] = k;
            s.vykCommandBuilder.second[std::size_t(k)] = 100 + k;
            s.vykCommandBuilder.third[std::size_t(k)] = 200 + k;
        }
        // The builder's contents are queued, then one step of the held consumer takes the command
        // out and runs its sender.
        s.appendVykCommand();
        s.sendVykCommand();
        QVERIFY(s.vykCommandQueue.isEmpty());
        // The link finishes the transfer asynchronously, so the chip's record can be read only
        // once nothing is pending.
        QTRY_COMPARE(s.vykLink()->pending(), 0);
        QCOMPARE(int(chip->commands().size()), 1);
        QCOMPARE(toArray(chip->commands().front()), expected);
        QCOMPARE(chip->tags().front(), tag);
    }

    // Positions outside the LEDs and ports without a bridge send nothing.
    void nothingSent()
    {
        VykFixture x;
        HalvoDezuCommandHelper& s = x.service;
        const auto& chip = x.chip;
        HalvoDezuBox& b = s.boxArray[Box];
        // Each expected warning is registered before the call that logs it; a registered message
        // that never arrives fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("position outside the LEDs: 12"));
        s.VykSendCommand_Cross(Box, 1, 12);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("position outside the LEDs: 10"));
        s.VykSendCommand_Cross9LED(Box, 1, 10);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("position outside the LEDs: -1"));
        s.VykSendCommand_Cross(Box, 1, -1);
        // Until here the bridge was reachable and the position alone stopped the call. From here
        // the arguments are valid and the closed slot is what stops it.
        b.vykHandleIndex = 3;   // a slot that is not open
        s.VykSendCommand_Meteor(Box, 0, 0);
        s.VykSendCommand_MusicWaterV2(Box, 0, 50);
        s.sendVykHalvoDezuCommand(Box, 0);
        const VykCommand c;
        s.VykSendCommand_Aurora(Box, 0, c.first, c.second, c.third);
        QCOMPARE(s.vykLink()->pending(), 0);
        QVERIFY(chip->commands().empty());
    }

    // The cross ignores its status word and keeps the bridge; the others
    // close it on a transport failure.
    void crossKeepsTheBridge()
    {
        VykFixture x;
        HalvoDezuCommandHelper& s = x.service;
        const auto& chip = x.chip;
        // Every command now gets a status the senders do not accept as success. The cross has to
        // run first, because the music light closes slot 0 and sets its handle to -1.
        chip->answer = [](const Bytes&) { return Bytes{0x12, 0x34}; };
        s.VykSendCommand_Cross(Box, 0, 1);
        QTRY_COMPARE(s.vykLink()->pending(), 0);
        QVERIFY(zr_handleArray[0] > 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("命令執行失敗 未知的錯誤"));
        s.VykSendCommand_MusicLight(Box, 0, 10);
        QTRY_COMPARE(s.vykLink()->pending(), 0);
        QCOMPARE(zr_handleArray[0], -1);
    }

    void modeCodes()
    {
        // Indexed by the numeric light mode, so renumbering the modes breaks this table. Several
        // modes share code 0x00.
        const int expected[] = {0x50, 0x60, 0x10, 0x20, 0x30, 0x00, 0x40, 0x70, 0x00, 0x00, 0x00};
        for (int mode = 0; mode < int(std::size(expected)); ++mode)
            QCOMPARE(VykSenders::modeCode(mode), expected[mode]);
        HalvoDezuFan f;
        f.lightSpeed = 7;   // out of range: kept out of the mode code
        // Byte 5 is the mode byte. Speed 7 ends up as 0x0C in the low bits, leaving Flow's 0x50
        // intact.
        QCOMPARE(int(VykSenders::ledMode(Box, 0, f, 0x50, 12)[5]), 0x5C);
    }

    // The LEDs the level bar and the water effects light, by level.
    void levelRanges_data()
    {
        // For the bar, `effect` is also its LED count, 12 or 9; 14 and 15 select the two water
        // effects.
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("lit");
        const QList<int> twelve = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        // Level 0 already lights two LEDs, and the third joins at 8 of 12 or at 20 of 9. A level
        // below zero lights none.
        QTest::newRow("bar 0") << 12 << 0 << QList<int>{0, 1};
        QTest::newRow("bar 7") << 12 << 7 << QList<int>{0, 1};
        QTest::newRow("bar 82") << 12 << 82 << twelve.mid(0, 11);
        QTest::newRow("bar 83") << 12 << 83 << twelve;
        QTest::newRow("bar 99") << 12 << 99 << twelve;
        QTest::newRow("bar -1") << 12 << -1 << QList<int>{};
        QTest::newRow("bar of 9, 19") << 9 << 19 << QList<int>{0, 1};
        QTest::newRow("bar of 9, 80") << 9 << 80 << twelve.mid(0, 9);
        QTest::newRow("bar of 9, 100") << 9 << 100 << QList<int>{};
        // The pair, six LEDs apart, runs through its positions twice over the level range: 45
        // highlights 5 and 11, and 50 starts again at 0 and 6.
        QTest::newRow("water 0") << 14 << 0 << QList<int>{0, 6};
        QTest::newRow("water 50") << 14 << 50 << QList<int>{0, 6};
        QTest::newRow("water 90") << 14 << 90 << QList<int>{4, 10};
        QTest::newRow("water 99") << 14 << 99 << QList<int>{5, 11};
        QTest::newRow("water -1") << 14 << -1 << QList<int>{};
        QTest::newRow("water of 9, 10") << 15 << 10 << QList<int>{0, 3, 6};
        // The ranges of this variant leave gaps: 10 belongs to the first group and 12 to the
        // second, but 11 highlights nothing. The same happens at 88, just before the last group
        // starts at 89.
        QTest::newRow("water of 9, 12") << 15 << 12 << QList<int>{1, 4, 7};
        QTest::newRow("water of 9, 88") << 15 << 88 << QList<int>{};
        QTest::newRow("water of 9, 89") << 15 << 89 << QList<int>{2, 5, 8};
        QTest::newRow("water of 9, 101") << 15 << 101 << QList<int>{};
    }

    void levelRanges()
    {
        QFETCH(int, effect);
        QFETCH(int, level);
        QFETCH(QList<int>, lit);
        HalvoDezuFan f;
        // Full brightness keeps a highlighted red at 200, while the water background falls to 20,
        // so the red byte alone tells them apart.
        for (int i = 0; i < 12; ++i) {
            f.rColor[i] = 200;
            f.bright[i] = 1.0f;
        }
        QByteArray frame;
        if (effect == 14)
            frame = VykSenders::musicWater(Box, 0, f, level);
        else if (effect == 15)
            frame = VykSenders::musicWater9(Box, 0, f, level);
        else
            frame = VykSenders::musicLevelBar(Box, 0, f, level, effect);
        QList<int> shown;
        // Red of LED i is at offset 6 + 4 * i, after the six header bytes. The quint8 cast is
        // needed because 200 does not fit a signed char.
        for (int i = 0; 6 + 4 * i < frame.size(); ++i) {
            if (quint8(frame[6 + 4 * i]) == 200)
                shown << i;
        }
        QCOMPARE(shown, lit);
    }

    // Meteor points with factors, and the six positions of a six-LED device.
    // A stored colour out of range goes out held to a byte, not wrapped.
    void storedColoursClamped()
    {
        HalvoDezuFan f;
        f.colorMode = CM_RGB;
        // The values lie just or well outside a byte on both sides. Wrapped, they would go out as
        // 44, 255 and 0 instead of 255, 0 and 255.
        for (int i = 0; i < 12; ++i) {
            f.rColor[i] = 300;
            f.gColor[i] = -1;
            f.bColor[i] = 256;
        }
        QCOMPARE(VykSenders::cross(Box, 1, f, 3, false),
                 frame(0x22, 0x40, 12, {{3, {255, 0, 255, 100}}, {9, {255, 0, 255, 100}}}));
    }

    void meteorPoints()
    {
        int white[13];
        std::fill(std::begin(white), std::end(white), 255);
        int ramp[13];
        for (int i = 0; i < 13; ++i)
            ramp[i] = 10 * i;
        // The place in the array sets the strength: the first point is full, the second 0.4 and
        // the third 0.1, so 255 becomes 255, 102 and 25. The second number is the port and the
        // third the LED.
        const VykSenders::MeteorPoint points[3] = {{0, 1, 4}, {0, 1, 3}, {0, 1, 2}};
        const QByteArray lit = VykSenders::meteor(Box, 1, DFT_HalvoZora, {CM_RGB, white, white, white}, points, 12);
        QCOMPARE(lit, frame(0x22, 0x40, 12, {{4, {255, 255, 255, 100}}, {3, {102, 102, 102, 100}},
                                              {2, {25, 25, 25, 100}}}));
        // Only the first point shows. LED 6 does not exist on a six-LED device, and port -1
        // matches no port. LED 2 carries 50, which is ramp[5] and not ramp[2], so the colour index
        // differs from the LED number here.
        const VykSenders::MeteorPoint six[3] = {{0, 1, 2}, {0, 1, 6}, {0, -1, 0}};
        const QByteArray sixLeds = VykSenders::meteor(Box, 1, DFT_FrennelHalvoRGB, {CM_RGB, ramp, ramp, ramp}, six, 12);
        QCOMPARE(sixLeds, frame(0x22, 0x40, 12, {{2, {50, 50, 50, 100}}}));
    }
};

QTEST_MAIN(TestVykEffects)
#include "tst_vykeffects.moc"
