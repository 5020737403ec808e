/*
 * Drives a HalvoDezuCommandHelper through its speed, temperature and alarm paths and compares what
 * comes out in three places: the settings a simulated Zora controller received, the signals caught
 * by QSignalSpy, and the entries of vykCommandQueue. Settings reach the simulator with a delay, so
 * those checks wait through settle() or QTRY_COMPARE, while tests that compare queue entries call
 * holdVykQueue() beforehand and read them at once. The two thermal colour functions are checked on
 * their own before a test follows the colour to the ports. A function ending in _data supplies the
 * rows for the test of the same name.
 */
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuhid.h"
#include "devices/zora/thermalcolor.h"

#include "testhome.h"
#include "zoraservicetesting.h"

#include <QSignalSpy>
#include <QtTest>

using simusb::SimZora;

// Needed for addColumn<RgbColor>() and QFETCH, which carry the colours as meta types.
Q_DECLARE_METATYPE(RgbColor)

namespace {

// Flattens each queued command into a plain list, so one QCOMPARE checks the number of commands,
// their order and all six fields. Expected rows read box, fan, command, value, value2, value3;
// commands without a second and third value are expected to hold 0 there.
QList<QVariantList> vykEntries(const HalvoDezuCommandHelper& s)
{
    QList<QVariantList> out;
    for (const VykCommand& c : s.vykCommandQueue)
        out << QVariantList({c.box, c.fan, c.command, c.value, c.value2, c.value3});
    return out;
}

// Copies the recorded arguments of each signal into a plain list, so that a whole series of
// reports, including its order and length, can be compared with a literal.
QList<QVariantList> speedReports(const QSignalSpy& spy)
{
    QList<QVariantList> out;
    for (const QVariantList& args : spy)
        out << args;
    return out;
}

} // namespace

class TestHalvoDezuSpeed : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    // Qt Test calls init() before every data row as well as before every test without data, so
    // each row starts from the reset state, including the speeds read through the static
    // HalvoDezuHid::fanRpm().
    void init() { resetZoraWorld(); }

    void dutyOfSpeedNumberAndLevel_data()
    {
        QTest::addColumn<bool>("byLevel");   // receiveChangeFanSpeedPer, else receiveChangeFanSpeedNum
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("duty");
        QTest::addColumn<int>("speedMode");
        QTest::addColumn<int>("stored");     // Speed_Per or Speed_Num afterwards

        // The duty is 30 + 7 * number: 5 gives 65 and 10 gives 100. The ends of the range count as
        // Silent and Performance, anything between as Custom.
        const int numbers[][3] = {{0, 30, SM_Silent}, {1, 37, SM_Custom}, {5, 65, SM_Custom}, {7, 79, SM_Custom},
                                  {9, 93, SM_Custom}, {10, 100, SM_Performance}};
        for (const auto& n : numbers)
            QTest::addRow("number %d", n[0]) << false << n[0] << n[1] << n[2] << n[0];
        // Unclamped, 40 would give 30 + 280 = 310, which is 54 in a single byte. The enum is cast
        // because a data row must supply exactly the type of its column.
        QTest::newRow("number 40 is clamped, no wrapped duty") << false << 40 << 100 << int(SM_Performance) << 10;
        QTest::newRow("number -4 is clamped, no 2 % duty") << false << -4 << 30 << int(SM_Silent) << 0;
        // The duty is 50 + 10 * level, so level 2 gives 70. Levels end at 5, where the duty
        // reaches 100; without the clamp, level -3 would give 20.
        const int levels[][3] = {{0, 50, SM_Silent}, {2, 70, SM_Custom}, {5, 100, SM_Performance}};
        for (const auto& l : levels)
            QTest::addRow("level %d", l[0]) << true << l[0] << l[1] << l[2] << l[0];
        QTest::newRow("level 9 is clamped") << true << 9 << 100 << int(SM_Performance) << 5;
        QTest::newRow("level -3 is clamped") << true << -3 << 50 << int(SM_Silent) << 0;
    }

    void dutyOfSpeedNumberAndLevel()
    {
        QFETCH(bool, byLevel);
        QFETCH(int, value);
        QFETCH(int, duty);
        QFETCH(int, speedMode);
        QFETCH(int, stored);
        auto zora = simusb::addZora(2);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        stopSpeedPoll(s);
        HalvoDezuFan& f = s.boxArray[2].rainbowFan[4];
        // Temperature control is on to begin with. Without this check the later ones could not
        // show that a level keeps it and a number ends it.
        QVERIFY(f.pwm);
        // Box 9 becomes a Vyk box, so the same value can be sent down both paths: box 2 ends at
        // the simulated controller, box 9 in the command queue.
        s.boxArray[9].boxType = BoxTypeVyk;

        if (byLevel) {
            s.receiveChangeFanSpeedPer(2, 4, value);
            s.receiveChangeFanSpeedPer(9, 1, value);
            QCOMPARE(f.Speed_Per, stored);
            QVERIFY(f.pwm);                             // the temperature control stays
        } else {
            s.receiveChangeFanSpeedNum(2, 4, value);
            s.receiveChangeFanSpeedNum(9, 1, value);
            QCOMPARE(f.Speed_Num, stored);
            QVERIFY(!f.pwm);                            // a fixed number ends it
        }
        QCOMPARE(f.SpeedMode, speedMode);
        // The duty arrives at the simulated controller some time after the slot returns, hence the
        // retrying compare. It also requires that port 4 is the only port that was set.
        QTRY_COMPARE(zora->duties(), std::vector<SimZora::Setting>({{4, duty}}));
        // A Vyk box gets the number times ten, or the level's duty.
        QCOMPARE(vykEntries(s), QList<QVariantList>({{9, 1, int(VC_SetDuty), byLevel ? duty : stored * 10, 0, 0}}));
    }

    // Values from a profile file skip the slots' checks; the duties on the
    // wire stay in range all the same.
    void storedValuesGiveDutiesInRange()
    {
        // Starts from the default profile and changes only the fields under test, so port 4 keeps
        // its defaults and serves as the comparison for port 3.
        ProfileMap profile = IniHelper::defaultHalvoTernalProfile();
        // One value below the range, one above it, and the largest int, for which both 7 * number
        // and 10 * number would overflow.
        const char* numbers[] = {"-5", "100", "2147483647"};
        for (int p = 0; p < 3; ++p) {
            const QString fan = QStringLiteral("Fan%1").arg(p);
            profile[fan]["PWM"] = QStringList({"0"});
            profile[fan]["Speed_Num"] = QStringList({numbers[p]});
        }
        profile["Fan3"]["PWM"] = QStringList({"1"});
        profile["Fan3"]["Speed_Per"] = QStringList({"2147483647"});
        // Written before the helper is created, because the first duties expected below come from
        // the stored values alone, with no slot called.
        IniHelper::writeHalvoTernalProfile(profile, 1, 0);
        auto zora = simusb::addZora(2);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        stopSpeedPoll(s);
        QVERIFY(settle(s));
        // A negative number takes the default (10), a larger one the top.
        QCOMPARE(zora->duties(), std::vector<SimZora::Setting>({{0, 100}, {1, 100}, {2, 100}}));

        // Drops the startup duties. Ports 3 and 4 are under temperature control and got none of
        // them; their first duty comes with the temperature reading. Ports 0 to 2 have a fixed
        // number and must not react to it.
        zora->clearSettings();
        s.receiveGetTemperature(70);
        QVERIFY(settle(s));
        QCOMPARE(zora->duties(), std::vector<SimZora::Setting>({{3, 100}, {4, 100}}));   // port 4: level 5

        // The fixed-speed report of a stored number above the range: it
        // counts as the top number, 10.
        zora->clearSettings();
        // Port 2 has had a fixed number since the profile was read, yet the call with false still
        // has to send its fixed-speed report.
        s.receiveDezuSwitchPWM(2, 2, false);
        QVERIFY(settle(s));
        QCOMPARE(zora->fixedSpeeds(), std::vector<SimZora::Setting>({{2, 1400}}));
    }

    void dutyFollowsTemperature_data()
    {
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("speedPer");
        QTest::addColumn<int>("duty");
        // Temperature picks the duty and the level caps it at 50 + 10 * level. At 55 degrees,
        // level 1 holds the duty at 60; at 90 degrees, level 0 holds it at 50. Below 42 degrees
        // the duty stays at 30. The pairs 41/42, 44/45 and 59/60 sit on either side of a step.
        const int cases[][3] = {{35, 5, 30}, {41, 5, 30},  {42, 5, 40}, {44, 5, 40},  {45, 5, 50},
                                {59, 5, 90}, {60, 5, 100}, {90, 5, 100}, {55, 1, 60}, {90, 0, 50}};
        for (const auto& c : cases)
            QTest::addRow("%d degrees, level %d", c[0], c[1]) << c[0] << c[1] << c[2];
    }

    void dutyFollowsTemperature()
    {
        QFETCH(int, temperature);
        QFETCH(int, speedPer);
        QFETCH(int, duty);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        // A Zora box and a Vyk box: only monitored ports under temperature
        // control react, on the Zora box only Halvo Zora fans. Only a Zora
        // controller on USB HID has the connected flag.
        for (int box : {3, 8}) {
            HalvoDezuBox& b = s.boxArray[box];
            b.connected = box == 3;
            b.boxType = box == 3 ? BoxTypeDezu : BoxTypeVyk;
            for (HalvoDezuFan& f : b.rainbowFan) {
                // Switches every port off temperature control first, so that only the ports named
                // below can produce a duty.
                f.pwm = false;
                f.Speed_Per = speedPer;
            }
            b.rainbowFan[0].pwm = true;
            b.rainbowFan[1].pwm = true;
            // The same port setup gives different results: port 1 is skipped on the Zora box
            // because of this fan type, but still gets its duty on the Vyk box. Port 2 is left out
            // on both because it is not monitored.
            b.rainbowFan[1].fanType = DFT_SornZora;
            b.rainbowFan[2].pwm = true;
            b.rainbowFan[2].monitor = false;
        }
        s.boxArray[8].rainbowFan[3].pwm = true;          // a Vyk box has three ports
        QSignalSpy duties(&s, &HalvoDezuCommandHelper::setFanSpeed_Per);

        s.receiveGetTemperature(temperature);
        QCOMPARE(s.cpuTemperature, temperature);
        QCOMPARE(duties.size(), 1);
        QCOMPARE(duties.at(0), QVariantList({3, 0, duty}));
        QCOMPARE(vykEntries(s), QList<QVariantList>({{8, 0, int(VC_SetDuty), duty, 0, 0},
                                                     {8, 1, int(VC_SetDuty), duty, 0, 0}}));
    }

    void thermalTarget_data()
    {
        QTest::addColumn<int>("temperature");
        QTest::addColumn<RgbColor>("target");
        // The target runs from blue through cyan, green and yellow to red, in four stretches of 6
        // degrees between 41 and 65. One channel moves per stretch, by 255 / 6 = 42.5 per degree,
        // rounded down: 42 degrees gives green 42, 46 gives 212 and 47 gives 255. Outside 41 to 65
        // the end colours hold.
        QTest::newRow("20") << 20 << RgbColor{0, 0, 255};
        QTest::newRow("41") << 41 << RgbColor{0, 0, 255};
        QTest::newRow("42") << 42 << RgbColor{0, 42, 255};
        QTest::newRow("46") << 46 << RgbColor{0, 212, 255};
        QTest::newRow("47") << 47 << RgbColor{0, 255, 255};
        QTest::newRow("48") << 48 << RgbColor{0, 255, 212};
        QTest::newRow("52") << 52 << RgbColor{0, 255, 42};
        QTest::newRow("53") << 53 << RgbColor{0, 255, 0};
        QTest::newRow("54") << 54 << RgbColor{42, 255, 0};
        QTest::newRow("58") << 58 << RgbColor{212, 255, 0};
        QTest::newRow("59") << 59 << RgbColor{255, 255, 0};
        QTest::newRow("60") << 60 << RgbColor{255, 212, 0};
        QTest::newRow("64") << 64 << RgbColor{255, 42, 0};
        QTest::newRow("65") << 65 << RgbColor{255, 0, 0};
    }

    void thermalTarget()
    {
        QFETCH(int, temperature);
        QFETCH(RgbColor, target);
        QVERIFY(thermalTargetColor(temperature) == target);
    }

    void thermalWalk_data()
    {
        QTest::addColumn<RgbColor>("shown");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<RgbColor>("after");
        // The pace follows from the size of the temperature change: 10 degrees move a channel by
        // 45, a single degree by 0, which fits 5 * (difference - 1).
        QTest::newRow("one degree does not move") << RgbColor{0, 0, 255} << 40 << 41 << RgbColor{0, 0, 255};
        QTest::newRow("warming: green up by 45") << RgbColor{0, 0, 255} << 40 << 50 << RgbColor{0, 45, 255};
        QTest::newRow("warming: green caps at 255") << RgbColor{0, 240, 255} << 40 << 50 << RgbColor{0, 255, 255};
        QTest::newRow("warming: blue down") << RgbColor{0, 255, 255} << 40 << 50 << RgbColor{0, 255, 210};
        // A full step would give 150 - 45 = 105 and overshoot; the walk stops at 127, the blue of
        // the 50 degree target.
        QTest::newRow("warming: blue stops at its target") << RgbColor{0, 255, 150} << 40 << 50
                                                           << RgbColor{0, 255, 127};
        QTest::newRow("warming: red up") << RgbColor{0, 255, 0} << 50 << 60 << RgbColor{45, 255, 0};
        QTest::newRow("warming: green down, floor 0") << RgbColor{255, 30, 0} << 60 << 70 << RgbColor{255, 0, 0};
        QTest::newRow("cooling: green up") << RgbColor{255, 0, 0} << 70 << 60 << RgbColor{255, 45, 0};
        QTest::newRow("cooling: green stops at its target") << RgbColor{255, 200, 0} << 70 << 60
                                                            << RgbColor{255, 212, 0};
        QTest::newRow("cooling: green down toward blue") << RgbColor{0, 255, 255} << 50 << 40
                                                         << RgbColor{0, 210, 255};
        QTest::newRow("cooling: blue reached") << RgbColor{0, 30, 255} << 50 << 40 << RgbColor{0, 0, 255};
    }

    void thermalWalk()
    {
        QFETCH(RgbColor, shown);
        QFETCH(int, previous);
        QFETCH(int, temperature);
        QFETCH(RgbColor, after);
        // The new temperature goes before the previous one, the reverse of the column order. The
        // colour is changed in place, so shown holds the result afterwards.
        stepThermalColor(shown, temperature, previous);
        QCOMPARE(QList<int>({shown.r, shown.g, shown.b}), QList<int>({after.r, after.g, after.b}));
    }

    void thermalColourReachesThermalPorts()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        QSignalSpy closeTimer(&s, &HalvoDezuCommandHelper::sendCloseComputTempTimer);
        // The first reading gives the walk its starting temperature: the change to 50 further down
        // is then 10 degrees. No box is set up yet, so the tick finds no thermal port and asks for
        // its timer to be closed.
        s.receiveGetTemperature(40);
        s.sendCommandCPUTemp();
        QCOMPARE(closeTimer.size(), 1);                 // no port shows the temperature

        HalvoDezuBox& zora = s.boxArray[2];
        zora.connected = true;
        zora.boxType = BoxTypeDezu;
        HalvoDezuFan* fans = zora.rainbowFan;
        fans[0].lightMode = LM_Thermal;
        fans[3].lightMode = LM_CopyColor;               // shows port 0's mode
        fans[4].lightMode = LM_Thermal;
        fans[4].monitor = false;
        HalvoDezuBox& vyk = s.boxArray[11];
        vyk.boxType = BoxTypeVyk;
        vyk.rainbowFan[1].lightMode = LM_Thermal;
        // Takes the Vyk ports off temperature control, otherwise the reading of 50 would queue
        // duties next to the colour command.
        for (HalvoDezuFan& f : vyk.rainbowFan)
            f.pwm = false;
        // A marker colour: ports that still show 7 afterwards were left alone by the ticks.
        for (HalvoDezuFan& f : zora.rainbowFan)
            f.fillOutput(7, 7, 7);

        s.receiveGetTemperature(50);                    // step 9: 45 per tick
        s.sendCommandCPUTemp();
        s.sendCommandCPUTemp();
        // Still the one request from before, so the timer is not closed while a port shows the
        // temperature.
        QCOMPARE(closeTimer.size(), 1);
        for (int p : {0, 3}) {
            QCOMPARE(listOf(fans[p].outG), QList<int>(QVector<int>(12, 90).toList()));
            QCOMPARE(fans[p].outB[11], 255);
        }
        QCOMPARE(fans[4].outG[0], 7);
        QCOMPARE(fans[1].outG[0], 7);
        // The second colour replaces the unsent first one.
        QCOMPARE(vykEntries(s), QList<QVariantList>({{11, 1, int(VC_Temperature), 0, 90, 255}}));

        // An unchanged reading keeps the walk going at the pace of the last
        // change, until the colour of 50 degrees.
        s.receiveGetTemperature(50);
        s.sendCommandCPUTemp();
        QCOMPARE(fans[0].outG[0], 135);
        QCOMPARE(s.vykCommandQueue.size(), 1);
        const RgbColor target = thermalTargetColor(50);
        // Green needs three more ticks from 135 to 255, then blue three more from 255 down to 127.
        // The remaining ticks check that the colour stays at its target.
        for (int tick = 0; tick < 20; ++tick)
            s.sendCommandCPUTemp();
        QCOMPARE(QList<int>({s.thermalColor.r, s.thermalColor.g, s.thermalColor.b}),
                 QList<int>({target.r, target.g, target.b}));
        QCOMPARE(fans[0].outB[0], target.b);
    }

    // The poll reports what the controller answered to earlier queries. Each
    // step lets the controller answer first, so the poll's own queries only
    // confirm the value it reads.
    void stoppedFanAndBoxAlarmOverRpmSequence()
    {
        auto zora = simusb::addZora(3);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        stopSpeedPoll(s);
        HalvoDezuFan* fans = s.boxArray[3].rainbowFan;
        fans[1].fanType = DFT_SornZora;
        fans[2].monitor = false;                        // neither queried nor reported
        fans[3].fanType = DFT_KV440Zora;                // no fan: neither
        fans[4].fanType = DFT_GravikZora;
        QSignalSpy reports(&s, fanSpeedSignal);

        // rpm of ports 0 (Halvo Zora) and 1 (Sorn Zora); the reports that follow:
        // box, port, rpm, fanType, alreadyWarned, monitored, boxInAlarm.
        struct Step {
            int rpm0, rpm1;
            QList<QVariantList> reports;
        };
        // The last value of a report is the alarm state before that report takes effect. When port
        // 0 stops, its own report still says false, and the report of port 1 in the same poll says
        // true. The steps build on each other, since warnings carry over from one poll to the
        // next, so their order matters.
        const QList<Step> steps = {
            {1200, 900, {{3, 0, 1200, 0, false, true, false}, {3, 1, 900, 7, false, true, false}}},
            // Port 0 stops: reported once; the box is in alarm from then on.
            {0, 900, {{3, 0, 0, 0, false, true, false}, {3, 1, 900, 7, false, true, true}}},
            {0, 900, {{3, 1, 900, 7, false, true, true}}},
            // A stopped Sorn Zora fan is reported at every poll.
            {0, 0, {{3, 1, 0, 7, false, true, true}}},
            {0, 0, {{3, 1, 0, 7, false, true, true}}},
            // Port 0 turns again. The stopped Sorn Zora fan's warning is
            // raised and cleared in turn, and with it the alarm of the box.
            {500, 0, {{3, 0, 500, 0, false, true, true}, {3, 1, 0, 7, false, true, false}}},
            {500, 0, {{3, 0, 500, 0, false, true, true}, {3, 1, 0, 7, false, true, true}}},
            {500, 700, {{3, 0, 500, 0, false, true, false}, {3, 1, 700, 7, false, true, false}}},
        };
        for (const Step& step : steps) {
            zora->rpm[0] = step.rpm0;
            zora->rpm[1] = step.rpm1;
            emit s.ThreadPulseThreadSendFanSpeed(3, 0);
            emit s.ThreadPulseThreadSendFanSpeed(3, 1);
            QTRY_COMPARE(HalvoDezuHid::fanRpm(3, 0), step.rpm0);
            QTRY_COMPARE(HalvoDezuHid::fanRpm(3, 1), step.rpm1);
            // Cleared only after both speeds have arrived, so that reports caused by the replies
            // themselves are not counted as those of the poll.
            reports.clear();
            s.sendFanSpeed();
            QCOMPARE(speedReports(reports), step.reports);
        }
    }

    void speedReplyAnalysis_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("reports");
        // The third byte is the port counted from 1, so 02 means port 1 in the report. The last
        // two bytes are the speed, low byte first: 34 12 is 0x1234, or 4660. Port bytes outside 1
        // to 5 and replies that are too short must give no report.
        QTest::newRow("speed of port 2") << QByteArray::fromHex("33510200003412") << 1;
        QTest::newRow("port byte 0") << QByteArray::fromHex("33510000003412") << 0;
        QTest::newRow("port byte 6") << QByteArray::fromHex("33510600003412") << 0;
        QTest::newRow("no speed reply") << QByteArray::fromHex("33500200003412") << 0;
        QTest::newRow("short reply") << QByteArray::fromHex("335102") << 0;
    }

    void speedReplyAnalysis()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, reports);
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        QSignalSpy spy(&s, fanSpeedSignal);
        s.analyzeFanSpeedReply(reinterpret_cast<const unsigned char*>(reply.constData()), reply.size(), 7);
        QCOMPARE(spy.size(), reports);
        if (reports)
            QCOMPARE(spy.at(0), QVariantList({7, 1, 0x1234, 0, false, true, false}));
        // The analysis passes the speed on in its signal only; the value kept for port 1 does not
        // become 4660.
        QCOMPARE(HalvoDezuHid::fanRpm(7, 1), 1);        // not stored
    }

    void vykSpeedWarning()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        HalvoDezuBox& b = s.boxArray[5];
        b.boxType = BoxTypeVyk;
        b.rainbowFan[1].fanType = DFT_FrennelHalvoRGB;
        b.rainbowFan[2].fanType = DFT_MZ31Q7Zora;
        QSignalSpy spy(&s, fanSpeedSignal);

        // Unlike the Halvo Zora fan in the poll test, a fan on a Vyk box that stays stopped is
        // reported again, with alreadyWarned set. As there, the alarm flag shows the state before
        // the report, so the first stop says false and the report of 1500 rpm still says true.
        s.checkFanSpeedWarning(5, 0, 0);
        s.checkFanSpeedWarning(5, 0, 0);                // the repeat says it was warned
        s.checkFanSpeedWarning(5, 1, 0);                // an LED device: nothing
        s.checkFanSpeedWarning(5, 2, 0);                // a pump or block: reported, not warned
        s.checkFanSpeedWarning(5, 0, 1500);
        QCOMPARE(speedReports(spy), QList<QVariantList>({{5, 0, 0, 0, false, true, false},
                                                         {5, 0, 0, 0, true, true, true},
                                                         {5, 2, 0, 3, false, true, true},
                                                         {5, 0, 1500, 0, false, true, true}}));
        // Turning again clears the warning, so the next stop counts as a new one.
        QVERIFY(!b.rainbowFan[0].warned);
    }

    void vykDutiesAreQueued()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        holdVykQueue(s);
        s.boxArray[12].boxType = BoxTypeVyk;
        s.boxArray[12].rainbowFan[0].Speed_Num = 6;
        // Going to a fixed number queues its duty at once, 6 * 10 = 60. Going to temperature
        // control queues nothing, as the duty then comes with a temperature reading.
        s.switchPWM(12, 0, false);
        s.switchPWM(12, 1, true);                       // temperature control: nothing queued
        QVERIFY(!s.boxArray[12].rainbowFan[0].pwm);
        QCOMPARE(vykEntries(s), QList<QVariantList>({{12, 0, int(VC_SetDuty), 60, 0, 0}}));
    }
};

// Runs the tests with a QCoreApplication, which supplies the event loop the waiting checks need
// without a display. The .moc include has to follow because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TestHalvoDezuSpeed)
#include "tst_halvodezuspeed.moc"
