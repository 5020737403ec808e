// Vyk controllers behind simulated bridge chips: detection, control frames,
// the status words and the command queue.

#include "devices/vyk/vyksenders.h"
#include "devices/zora/halvodezucommandhelper.h"

#include "controllerworld.h"
#include "simplatform.h"
#include "testhome.h"
#include "zoraservicetesting.h"
#include "bridge/zarnel.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <set>

using simusb::BridgeChip;
using simusb::Bytes;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// A chip with controllers at the given box indexes; the others time out.
std::shared_ptr<BridgeChip> addBridge(const std::string& path, std::set<int> boxes)
{
    return addAnsweringBridge(path, std::move(boxes));
}

void waitIdle(HalvoDezuCommandHelper& s)
{
    QTRY_COMPARE_WITH_TIMEOUT(s.vykLink()->pending(), 0, 5000);
}

// Lets the consumer's timer drain the queue.
void drain(HalvoDezuCommandHelper& s)
{
    QTRY_VERIFY_WITH_TIMEOUT(s.vykCommandQueue.isEmpty() && s.vykLink()->pending() == 0, 10000);
}

// A service with its start-up detection done and box `box` a Vyk box of
// bridge slot 0.
void makeVykBox(HalvoDezuCommandHelper& s, int box)
{
    drain(s);
    s.boxArray[box].boxType = BoxTypeVyk;
    s.boxArray[box].vykHandleIndex = 0;
    checkHalvoDezuV2.set(box, QLatin1Char('1'));
}

} // namespace

class TestVykControllers : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetZoraWorld(); }

    // Start-up probes bridges 0 to 3: two chips answer, two slots stay closed.
    void detectionBehindTwoBridges()
    {
        SimPlatform platform;
        auto first = addBridge("/dev/hidraw3", {3, 5, 9});
        auto second = addBridge("/dev/hidraw4", {3, 7});
        auto zora = simusb::addZora(9);   // box 9 is a Zora controller on USB HID
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        QSignalSpy done(&s, &HalvoDezuCommandHelper::sendCheckVykBoxSuccess);
        QCOMPARE(s.vykCommandQueue.size(), 16 + 1 + 16 + 1 + 1 + 1);
        QCOMPARE(s.vykCommandQueue.at(16).command, int(VC_ProbeBatchEnd));
        QCOMPARE(s.vykCommandQueue.at(17).value, 1);
        QVERIFY(zr_handleArray[0] > 0 && zr_handleArray[1] > 0);
        QCOMPARE(zr_handleArray[2], -1);
        QCOMPARE(zr_handleArray[3], -1);
        // Asked again before it ran, a batch is not doubled; its end marker moves to the back.
        s.checkVykConnect(1);
        QCOMPARE(s.vykCommandQueue.size(), 36);
        QCOMPARE(s.vykCommandQueue.last().command, int(VC_ProbeBatchEnd));
        QCOMPARE(s.vykCommandQueue.last().value, 1);

        drain(s);
        QCOMPARE(done.count(), 4);
        QCOMPARE(checkHalvoDezuV2.text(), QStringLiteral("0002010101000000"));
        const int types[] = {3, 5, 7, 9};
        const int expectedType[] = {BoxTypeVyk, BoxTypeVyk, BoxTypeVyk, BoxTypeDezu};
        const int expectedIndex[] = {1, 0, 1, -1};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(s.boxArray[types[i]].boxType, expectedType[i]);
            QCOMPARE(s.boxArray[types[i]].vykHandleIndex, expectedIndex[i]);
        }
        QCOMPARE(s.boxArray[4].boxType, int(BoxTypeNone));
        // Each chip is probed at the sixteen addresses; then each box found
        // takes its stored light on its three ports, through the bridge it
        // was last found on.
        const QList<int> addresses[] = {{5 + 9}, {3 + 9, 7 + 9}};
        int chipIndex = 0;
        for (const auto& chip : {first, second}) {
            const auto commands = chip->commands();
            for (int n = 0; n < 16; ++n)
                QCOMPARE(toArray(commands[std::size_t(n)]), bytes({0x26, 0x4A, 0x20, n + 9, 0x5A}));
            QList<int> lit;
            for (std::size_t k = 16; k < commands.size(); ++k) {
                QCOMPARE(int(commands[k].size()), 54);     // a 12-LED mode frame
                lit << commands[k][3];
            }
            QCOMPARE(lit.size(), 3 * addresses[chipIndex].size());
            for (int address : addresses[chipIndex])
                QCOMPARE(int(lit.count(address)), 3);
            QCOMPARE(chip->tags().front(), 27);
            QCOMPARE(chip->framingErrors(), 0);
            ++chipIndex;
        }

        // An open slot is not opened again; its sixteen probes are queued.
        const int opens = simusb::totalOpens(first->path);
        s.checkVykConnect(0);
        QCOMPARE(simusb::totalOpens(first->path), opens);
        QCOMPARE(s.vykCommandQueue.size(), 17);
        // A bridge number outside the four slots is ignored.
        s.checkVykConnect(4);
        s.checkVykConnect(-1);
        QCOMPARE(s.vykCommandQueue.size(), 17);
        drain(s);
        QCOMPARE(checkHalvoDezuV2.at(5), QLatin1Char('2'));
        QCOMPARE(s.boxArray[3].vykHandleIndex, 0);   // the bridge probed last

        // A count stays one digit.
        checkHalvoDezuV2.set(5, QLatin1Char('9'));
        s.checkVyk_usb(zr_handleArray[0], 5, 0);
        waitIdle(s);
        QCOMPARE(checkHalvoDezuV2.at(5), QLatin1Char('9'));
    }

    // 0xF0FE keeps the bridge open; 0xFFF4 closes it and the rest of the
    // batch fails without a report written.
    void failedProbes()
    {
        SimPlatform platform;
        auto chip = addBridge("/dev/hidraw3", {});
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        chip->acceptWrites = 2;   // the third probe's write fails

        const int handle = zr_handleArray[0];
        s.checkVykConnect(0);
        for (int step = 0; step < 17; ++step) {
            s.sendVykCommand();
            waitIdle(s);
            if (step == 1)
                QCOMPARE(zr_handleArray[0], handle);
        }
        QVERIFY(s.vykCommandQueue.isEmpty());
        QCOMPARE(zr_handleArray[0], -1);
        QCOMPARE(int(chip->commands().size()), 2);
        QCOMPARE(int(chip->tags().size()), 2);
        QCOMPARE(checkHalvoDezuV2.text(), QStringLiteral("0000000000000000"));
        for (const HalvoDezuBox& b : s.boxArray)
            QCOMPARE(b.boxType, int(BoxTypeNone));
        // The closed handle is free again: the bridge can be opened anew.
        chip->acceptWrites = -1;
        s.checkVykConnect(0);
        QVERIFY(zr_handleArray[0] > 0);
    }

    void controlFrames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expected");
        using namespace VykSenders;
        QTest::newRow("speeds, box 0") << readSpeeds(0) << bytes({0x26, 0x4A, 0x20, 0x09, 0x5A});
        QTest::newRow("save, box 15") << save(15) << bytes({0x26, 0x4A, 0x20, 0x18, 0x5C});
        QTest::newRow("firmware") << readFirmware(2) << bytes({0x26, 0x4A, 0x20, 0x0B, 0x5D});
        QTest::newRow("duty, fan raised") << setDuty(2, 1, 10, DFT_HalvoZora) << bytes({0x26, 0x4A, 0x20, 0x0B, 0x5B, 0x02, 0x17});
        QTest::newRow("duty, strip") << setDuty(2, 1, 10, DFT_FrennelHalvoRGB) << bytes({0x26, 0x4A, 0x20, 0x0B, 0x5B, 0x02, 0x0A});
        QTest::newRow("duty, port 3") << setDuty(2, 3, 50, DFT_HalvoZora) << bytes({0x26, 0x4A, 0x20, 0x0B, 0x5B, 0x01, 50});
        QTest::newRow("duty, clamped") << setDuty(2, 2, 300, DFT_HalvoZora) << bytes({0x26, 0x4A, 0x20, 0x0B, 0x5B, 0x04, 100});
        QTest::newRow("turn on, port 2") << turnOn(2, 2) << bytes({0x26, 0x4A, 0x20, 0x0B, 0x5E, 0x04});
        QTest::newRow("turn on, port 3") << turnOn(2, 3) << bytes({0x26, 0x4A, 0x20, 0x0B, 0x5E, 0x00});
        QByteArray off = bytes({0x26, 0x4A, 0x20, 0x0B, 0x21, 0x40});
        off.append(QByteArray(48, '\0'));
        QTest::newRow("turn off") << turnOff(2, 0) << off;
        QByteArray warm = bytes({0x26, 0x4A, 0x20, 0x0B, 0x22, 0x40});
        for (int i = 0; i < 12; ++i)
            warm.append(bytes({0xFF, 0x80, 0xFF, 100}));   // 300 held to 255
        QTest::newRow("temperature colour") << temperature(2, 1, 300, 128, 255) << warm;
    }

    void controlFrames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expected);
        QCOMPARE(frame, expected);
    }

    void replies()
    {
        using namespace VykSenders;
        const QByteArray speeds = bytes({0x03, 0xE8, 0x00, 0x96, 0x00, 0x00});
        QCOMPARE(speedOfPort(speeds, 0), 1200);
        QCOMPARE(speedOfPort(speeds, 1), 8000);
        QCOMPARE(speedOfPort(speeds, 2), 0);
        QCOMPARE(speedOfPort(bytes({0x00, 0x64}), 0), 12000);
        QCOMPARE(speedOfPort(bytes({0x00, 0x64, 0x01}), 1), 0);   // missing bytes
        QCOMPARE(firmwareText(bytes({0x01, 0x23})), QStringLiteral("1.2.3"));
        QCOMPARE(firmwareText(bytes({0xF1, 0xAF})), QStringLiteral("1.10.15"));
        QCOMPARE(firmwareText(bytes({0x01})), QStringLiteral("0"));
        QCOMPARE(firmwareText(QByteArray()), QStringLiteral("0"));
    }

    // Each status word: the text logged and whether the bridge is closed.
    void statusWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::newRow("success") << 0x0001 << QString() << false;
        QTest::newRow("check error") << 0xF0FF << "響應數據校燕錯" << false;
        QTest::newRow("read time-out") << 0xF0FE << "讀取響應數據超時" << false;
        QTest::newRow("unknown word") << 0x1234 << "未知的錯誤" << true;
        QTest::newRow("library time-out") << 0x6FF0 << "未知的錯誤" << true;
    }

    void statusWords()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        SimPlatform platform;
        auto chip = addBridge("/dev/hidraw3", {});
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        makeVykBox(s, 4);
        chip->answer = [status](const Bytes&) { return Bytes{std::uint8_t(status >> 8), std::uint8_t(status)}; };
        if (!text.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("命令執行失敗 " + text));
        s.VykSendCommand_TurnOn(4, 1);
        waitIdle(s);
        QCOMPARE(zr_handleArray[0] == -1, closes);
        // The next command is sent on the same handle, or not at all.
        s.VykSendCommand_TurnOn(4, 2);
        waitIdle(s);
        QCOMPARE(int(chip->commands().size()), 16 + (closes ? 1 : 2));
    }

    // Transport failures close the bridge; later commands of its boxes stop
    // at the handle check, and a save marks the box absent.
    void transportFailures()
    {
        SimPlatform platform;
        auto chip = addBridge("/dev/hidraw3", {});
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        makeVykBox(s, 4);
        makeVykBox(s, 6);
        chip->acceptWrites = 16;   // the next write fails
        QSignalSpy duties(&s, &HalvoDezuCommandHelper::sendFanDuty);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("命令執行失敗 usb通訊異常"));
        s.sendVykHalvoDezuCommand_Speed(4, 0, 50);
        waitIdle(s);
        QCOMPARE(zr_handleArray[0], -1);
        // A duty that cannot go out is not reported as the port's duty.
        s.sendVykHalvoDezuCommand_Speed(4, 1, 60);
        QCOMPARE(duties.count(), 1);
        QCOMPARE(duties.at(0), QVariantList({4, 0, 50}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("命令執行失敗 無效的聚餅或參數"));
        s.VykSendCommand_Save(6);
        s.VykSendCommand_TurnOff(6, 0);
        QVERIFY(!s.sendVykHalvoDezuCommand_FanSpeed(6));
        QCOMPARE(s.vykLink()->pending(), 0);
        QCOMPARE(int(chip->tags().size()), 16);
        QCOMPARE(checkHalvoDezuV2.at(6), QLatin1Char('0'));
        QCOMPARE(s.boxArray[6].boxType, int(BoxTypeNone));
        QCOMPARE(checkHalvoDezuV2.at(4), QLatin1Char('1'));
    }

    // Save and firmware mark the box present or absent; the firmware text
    // is emitted when its reply is back.
    void saveAndFirmware()
    {
        SimPlatform platform;
        auto chip = addBridge("/dev/hidraw3", {});
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        makeVykBox(s, 4);
        checkHalvoDezuV2.set(4, QLatin1Char('0'));
        s.boxArray[4].boxType = BoxTypeNone;
        chip->answer = [](const Bytes& c) {
            return c[4] == 0x5D ? Bytes{0x01, 0x23, 0x00, 0x01} : Bytes{0x00, 0x01};
        };
        s.VykSendCommand_Save(4);
        waitIdle(s);
        QCOMPARE(checkHalvoDezuV2.at(4), QLatin1Char('1'));
        QCOMPARE(s.boxArray[4].boxType, int(BoxTypeVyk));

        QSignalSpy firmware(&s, &HalvoDezuCommandHelper::sendDezuFirmware);
        QCOMPARE(s.getFirmware(4), QStringLiteral("0"));   // nothing read yet
        QVERIFY(firmware.wait());
        QCOMPARE(firmware.at(0).at(0).toString(), QStringLiteral("1.2.3"));
        QCOMPARE(s.getFirmware(4), QStringLiteral("1.2.3"));
        waitIdle(s);

        chip->answer = [](const Bytes&) { return Bytes{0xF0, 0xFF}; };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("命令執行失敗"));
        s.VykSendCommand_Firmware(4);
        QVERIFY(firmware.wait());
        QCOMPARE(firmware.last().at(0).toString(), QStringLiteral("0"));
        QCOMPARE(checkHalvoDezuV2.at(4), QLatin1Char('0'));
        QCOMPARE(s.boxArray[4].boxType, int(BoxTypeNone));
    }

    // A box shown again and again while its bridge stays busy asks the
    // bridge for its firmware once; the answer serves every request, and
    // the next request after it reads again.
    void firmwareRequestsWhileTheBridgeIsBusy()
    {
        SimPlatform platform;
        auto chip = addBridge("/dev/hidraw3", {4});
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        makeVykBox(s, 4);
        chip->answer = [](const Bytes& c) {
            return c[4] == 0x5D ? Bytes{0x01, 0x23, 0x00, 0x01} : Bytes{0x00, 0x01};
        };
        chip->busyForever = true;
        QSignalSpy firmware(&s, &HalvoDezuCommandHelper::sendDezuFirmware);
        for (int i = 0; i < 200; ++i)
            s.receiveDezuFirmware(4);   // each answered at once with the text there is
        QCOMPARE(s.vykLink()->pending(), 1);
        QCOMPARE(firmware.count(), 200);

        chip->busyForever = false;
        waitIdle(s);
        QCOMPARE(firmware.count(), 201);
        QCOMPARE(firmware.last().at(0).toString(), QStringLiteral("1.2.3"));
        const int reads = int(chip->commands().size());
        QCOMPARE(s.getFirmware(4), QStringLiteral("1.2.3"));
        waitIdle(s);
        QCOMPARE(int(chip->commands().size()), reads + 1);
        QCOMPARE(firmware.count(), 202);
    }

    // Speed reads report watched ports only.
    void fanSpeeds()
    {
        SimPlatform platform;
        auto chip = addBridge("/dev/hidraw3", {});
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        makeVykBox(s, 4);
        s.boxArray[4].rainbowFan[1].monitor = false;
        chip->answer = [](const Bytes&) { return Bytes{0x03, 0xE8, 0x00, 0x64, 0x00, 0x00, 0x00, 0x01}; };
        QSignalSpy speeds(&s, fanSpeedSignal);
        QVERIFY(s.sendVykHalvoDezuCommand_FanSpeed(4));
        waitIdle(s);
        QCOMPARE(speeds.count(), 2);
        QCOMPARE(speeds.at(0).mid(0, 3), QVariantList({4, 0, 1200}));
        QCOMPARE(speeds.at(1).mid(0, 3), QVariantList({4, 2, 0}));
    }

    // One command per step, in arrival order, removed whatever its outcome;
    // the timer stops once the queue is empty.
    void queueOrder()
    {
        SimPlatform platform;
        auto chip = addBridge("/dev/hidraw3", {});
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        makeVykBox(s, 4);
        QVERIFY(!s.vykQueueTimer->isActive());
        chip->answer = [](const Bytes& c) { return c[5] == 0x02 ? Bytes{0xF0, 0xFE} : Bytes{0x00, 0x01}; };
        s.vykQueueTimer->blockSignals(true);
        for (int port = 0; port < 3; ++port) {
            s.vykCommandBuilder.box = 4;
            s.vykCommandBuilder.fan = port;
            s.vykCommandBuilder.command = port == 1 ? int(VC_ProbeBatchEnd) : int(VC_SetDuty);
            s.vykCommandBuilder.value = 40 + port;
            s.appendVykCommand();
        }
        s.vykCommandBuilder.fan = 1;
        s.vykCommandBuilder.command = VC_SetDuty;
        s.appendVykCommand();
        QVERIFY(s.vykQueueTimer->isActive());
        // A newer duty for a port replaces its unsent one in place.
        s.vykCommandBuilder.fan = 2;
        s.vykCommandBuilder.value = 77;
        s.appendVykCommand();
        QCOMPARE(s.vykCommandQueue.size(), 4);
        QCOMPARE(s.vykCommandQueue.at(2).value, 77);

        QSignalSpy ends(&s, &HalvoDezuCommandHelper::sendCheckVykBoxSuccess);
        const int before = int(chip->commands().size());
        s.sendVykCommand();
        s.sendVykCommand();   // the first exchange is still under way: nothing taken
        QCOMPARE(s.vykCommandQueue.size(), 3);
        waitIdle(s);
        s.sendVykCommand();   // the end marker: no exchange
        QCOMPARE(ends.count(), 1);
        QCOMPARE(s.vykLink()->pending(), 0);
        s.sendVykCommand();   // the duty of port 2
        waitIdle(s);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("命令執行失敗 讀取響應數據超時"));
        s.sendVykCommand();   // port 1, answered 0xF0FE: dropped all the same
        waitIdle(s);
        QVERIFY(s.vykCommandQueue.isEmpty());
        const auto commands = chip->commands();
        QCOMPARE(int(commands.size()) - before, 3);
        QCOMPARE(int(commands[std::size_t(before)][5]), 0x01);
        QCOMPARE(toArray(commands[std::size_t(before) + 1]), bytes({0x26, 0x4A, 0x20, 0x0D, 0x5B, 0x04, 77}));
        QCOMPARE(int(commands[std::size_t(before) + 2][5]), 0x02);
        s.sendVykCommand();
        QVERIFY(!s.vykQueueTimer->isActive());

        // The timer drives it by itself once it ticks.
        s.vykQueueTimer->blockSignals(false);
        s.VykTempToPWM(4, 0, 59);
        drain(s);
        QTRY_VERIFY(!s.vykQueueTimer->isActive());
        QCOMPARE(toArray(chip->commands().back()), bytes({0x26, 0x4A, 0x20, 0x0D, 0x5B, 0x01, 90}));
    }

    // A port's light change queues its mode frame (9 LEDs on a nine-LED
    // device) or, with its LEDs off, its dark frame; the newest of these
    // waits in the place of the older one, so the port ends as last asked.
    void lightChangesQueueThePortsFrame()
    {
        SimPlatform platform;
        auto chip = addBridge("/dev/hidraw3", {4});
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        makeVykBox(s, 4);
        holdVykQueue(s);
        HalvoDezuFan* fans = s.boxArray[4].rainbowFan;
        const auto queued = [&] {
            QList<QPair<int, int>> out;   // {box * 10 + port, command}
            for (const VykCommand& c : s.vykCommandQueue)
                out << qMakePair(c.box * 10 + c.fan, c.command);
            return out;
        };
        fans[1].lightMode = LM_CopyColor;
        s.changeLightMode(4, 0, LM_Pulse, CM_RGB, LS_Normal, false);
        s.refreshFanLed(4, 1);
        s.refreshFanLed(4, 3);                         // a Vyk box has three ports
        QCOMPARE(queued(), (QList<QPair<int, int>>{{40, VC_Led12}, {41, VC_Led12}}));
        s.receiveTurnLed(4, 0, 2);                     // port 0 off: its Copy Color port too
        QCOMPARE(queued(), (QList<QPair<int, int>>{{40, VC_TurnOff}, {41, VC_TurnOff}}));
        fans[2].fanType = DFT_SornZora;
        s.refreshFanLed(4, 2);
        s.receiveTurnLed(4, 0, 0);
        QCOMPARE(queued(), (QList<QPair<int, int>>{{40, VC_Led12}, {41, VC_Led12}, {42, VC_Led9}}));
    }

    // A chip that stays busy holds the bridge thread, not the graphical
    // thread: a timer of the window keeps ticking meanwhile.
    void busyBridgeKeepsWindowResponsive()
    {
        SimPlatform platform;
        auto chip = addBridge("/dev/hidraw3", {4});
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        makeVykBox(s, 4);
        const int before = int(chip->commands().size());   // the probes and the found box's light
        chip->busyForever = true;
        s.resetAllToFullLight();   // not a queue entry: sent from the bridge thread as well
        s.VykSendCommand_TurnOn(4, 0);

        // Fifty ticks of the window's timer pass while the exchange is held
        // (bench_vyklink measures how punctual they are).
        QTimer tick;
        int ticks = 0;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 50, 5000);
        QVERIFY(s.vykLink()->pending() > 0);
        QVERIFY(chip->featureReads() > 10);
        QCOMPARE(int(chip->commands().size()), before + 1);   // one exchange at a time
        chip->busyForever = false;
        waitIdle(s);
        QCOMPARE(int(chip->commands().size()), before + 4);
        QCOMPARE(chip->framingErrors(), 0);
    }

    // A service that goes while a bridge stays busy ends the exchange and
    // its bridge thread with it: nothing asks the chip afterwards.
    void busyBridgeEndsWithTheService()
    {
        SimPlatform platform;
        auto chip = addBridge("/dev/hidraw3", {4});
        auto s = std::make_unique<HalvoDezuCommandHelper>();
        makeVykBox(*s, 4);
        chip->busyForever = true;
        s->VykSendCommand_TurnOn(4, 0);
        QTRY_VERIFY(chip->featureReads() > 10);
        s.reset();
        const int reads = chip->featureReads();
        QTest::qWait(50);   // nothing asks the chip any more
        QCOMPARE(chip->featureReads(), reads);
        QCOMPARE(zr_handleArray[0], -1);
    }
};

QTEST_MAIN(TestVykControllers)
#include "tst_vykcontrollers.moc"
