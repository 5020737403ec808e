/*
 * Runs the whole service against simulated controllers: router commands go in, and the tests look
 * at fan state, signals, the settings and profile files and the reports each controller received.
 * started() adds the controllers, builds the service and has it look for boxes. Fan state, files
 * and signals are compared straight after a call, but reports are written in the box workers'
 * threads, so they are awaited with QTRY_ macros or qWaitFor(). The home folder, controller table,
 * simulator, presence marks and selected box are shared state that init() renews before each test.
 */
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/ternal/halvoxhid.h"

#include "reportbytes.h"
#include "simternal.h"
#include "testhome.h"

#include "settings/globals.h"
#include "settings/inihelper.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <thread>

namespace {

using Service = HalvoXCommandHelper;

// Sends a router command {code, box, third} with an optional value.
void command(Service& s, int code, int box, int third)
{
    // The third entry is a fan for some codes and a profile number for others, such as 1 and 7.
    // The list points at this local, so it must be used up before receiveData() returns.
    int head[3] = {code, box, third};
    s.receiveData({head});
}

void commandValue(Service& s, int code, int box, int fan, int value)
{
    int head[3] = {code, box, fan};
    s.receiveData({head, &value});
}

void setLight(Service& s, int box, int fan, std::array<int, 3> modes, int off = 0)
{
    int head[3] = {0, box, fan};
    // Colours and speeds are fixed because the tests here look at modes and the off flag; all five
    // pointers must still be there for a light command.
    std::array<int, 3> colours = {0, 0, 0}, speeds = {2, 2, 2};
    s.receiveData({head, modes.data(), colours.data(), speeds.data(), &off});
}

QString deviceValue(int box, const char* key)
{
    QSettings ini(IniHelper::deviceIniPath(), QSettings::IniFormat);
    const QVariant v = ini.value(QStringLiteral("Device%1/").arg(box) + QLatin1String(key));
    // QSettings reads an INI value with commas back as a string list, so it is joined again to
    // compare as one text. A missing key gives an empty string, which the tests use to show that
    // nothing was written.
    return v.type() == QVariant::StringList ? v.toStringList().join(',') : v.toString();
}

bool allLedBytesZero(const simusb::Bytes& page)
{
    // The first 8 bytes are the page header; the colour bytes follow.
    for (std::size_t i = 8; i < page.size(); ++i)
        if (page[i])
            return false;
    return true;
}

// LED pages name their fan 1..5 in byte 3.
int pagesToFan(const simusb::SimTernal& sim, int fan)
{
    // Held in a local so that begin() and end() belong to the same list, even while a worker goes
    // on writing pages.
    const auto pages = sim.pages();
    return int(std::count_if(pages.begin(), pages.end(), [fan](const auto& p) { return p.data[3] == fan + 1; }));
}

// True once everything queued to the worker's thread before the call has run.
bool workerDrained(HalvoXSendCommandThread* w)
{
    // The flag is shared with the queued call, which may still run after the wait has timed out
    // and this function has returned. Calls queued to one thread run in the order they were
    // posted, so once the flag is set the earlier ones are done.
    auto reached = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(w, [reached] { *reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([reached] { return reached->load(); }, 30000);
}

} // namespace

class TestHalvoXService : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> home;

    HalvoXFan& fan(Service& s, int box, int f) { return s.worker(box)->boxArray.halvoDezuXFan[f]; }

    // A service with simulated controllers at the given box indexes.
    std::unique_ptr<Service> started(std::initializer_list<int> boxes)
    {
        // The controllers must exist before getHalvoDezuX() looks for them. An empty list gives a
        // service with no box, and a test can then add one and open it by its index.
        for (int b : boxes)
            simusb::addTernal(b);
        auto s = std::make_unique<Service>();
        s->getHalvoDezuX();
        return s;
    }

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("prismora.ternal.debug=false")); }

    void init()
    {
        // A fresh home for each test: selectKeepsTheSavedNumber() relies on there being no
        // settings file yet.
        home = std::make_unique<TestHome>();
        HalvoXHid::resetTable();
        simusb::reset();
        checkHalvoX.reset();
        SelectBoxIndex = 0;
    }

    // The services are locals of the tests, so they are already destroyed when the home goes.
    void cleanup() { home.reset(); }

    void effectTimerFollowsPresence()
    {
        auto s = started({});
        QVERIFY(!s->effectTimer()->isActive());
        // One character per box index, 0 to 15, all absent.
        QCOMPARE(checkHalvoX.text(), QString(16, '0'));

        simusb::addTernal(3);
        QVERIFY(s->getHalvoTernalByBox(3));
        QVERIFY(s->effectTimer()->isActive());
        QCOMPARE(s->effectTimer()->interval(), 30);
        QCOMPARE(fan(*s, 3, 0).lightMode[0].load(), int(LM_Wave));   // restored from the default profile

        QVERIFY(!s->getHalvoTernalByBox(5));
        // Box 3 is still present, so the failed opening of box 5 must not stop the timer they
        // share.
        QVERIFY(s->effectTimer()->isActive());
        QVERIFY(!s->getHalvoTernalByBox(16));

        s->switchSoftwareTimer(false);
        QVERIFY(!s->effectTimer()->isActive());
        // Switching on again does not start the timer by itself, although box 3 is still present.
        s->switchSoftwareTimer(true);
        QVERIFY(!s->effectTimer()->isActive());
    }

    // Opening a box answers at once whatever the controller's speed: the
    // greeting, like every later report, is written in the box worker's
    // thread, ahead of the box's frames.
    void greetingInTheWorkersThread()
    {
        auto s = started({});
        auto slow = simusb::addTernal(2);
        slow->writeDelayMs = 100;
        simusb::clearWrites();
        QVERIFY(s->getHalvoTernalByBox(2));
        // The presence mark is set when the call returns, while the connected flag appears only
        // once the worker has written the greeting; hence the waits below.
        QCOMPARE(checkHalvoX.at(2), QLatin1Char('1'));
        QTRY_VERIFY(HalvoXHid::controller(2)->connected);
        // Two writes at least, so that the thread check covers a later report as well as the
        // greeting.
        QTRY_VERIFY(simusb::writesTo(simusb::SimTernal::pathFor(2)).size() >= 2);
        const std::vector<simusb::WriteRecord> writes = simusb::writesTo(simusb::SimTernal::pathFor(2));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(writes.front().data.data()), 3),
                 QByteArray("\x00\xFE\x33", 3));
        for (const simusb::WriteRecord& w : writes)
            QVERIFY(w.thread != std::this_thread::get_id());
    }

    // Every effect tick runs a pass in the present box's own pass thread,
    // started once and kept; an absent box gets none; a stop ends them.
    void effectPassesKeepOneThreadPerBox()
    {
        auto s = started({1, 6});
        QVERIFY(s->effectTimer()->isActive());
        HalvoXSendCommandThread* w = s->worker(1);
        const int tickBefore = w->boxArray.halvoDezuXFan[0].effectTick;
        QTRY_VERIFY(w->effectPassThread());
        // Taken before the passes are counted, so the same pointer afterwards shows that they
        // shared one thread.
        QThread* first = w->effectPassThread();
        // Several passes: each moves the tick on by one.
        int seen = tickBefore, passes = 0;
        // Polling can miss ticks that fall between two looks, so this counts the changes seen;
        // five changes mean at least five passes.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const int tick = w->boxArray.halvoDezuXFan[0].effectTick;
                passes += tick != seen;
                seen = tick;
                return passes >= 5;
            },
            30000));
        QCOMPARE(w->effectPassThread(), first);
        QVERIFY(first->isRunning());
        // The worker is a QThread itself, and a pass begun with start() would show here.
        QVERIFY(!w->isRunning());   // no pass started as a thread of its own
        QVERIFY(s->worker(6)->effectPassThread());
        // Box 0 has no controller, although its worker object exists.
        QVERIFY(!s->worker(0)->effectPassThread());

        s->beginStop();
        s->worker(1)->finishStop();
        QVERIFY(!w->effectPassThread());
        w->requestEffectPass();   // a pass asked for after the stop starts afresh and ends with the worker
        QTRY_VERIFY(!w->effectPassPending());
    }

    void reopeningDoesNotDoubleTheWiring()
    {
        auto s = started({4});
        QSignalSpy relay(s.get(), &Service::sendStartMusicModeTimer);
        // The signal counts once per connection, so a second wiring of the same worker would make
        // the spy see two after the reopening below.
        s->worker(4)->setLightModeFlag(0, LM_Mobile_1);
        QCOMPARE(relay.size(), 1);
        QVERIFY(s->getHalvoTernalByBox(4));
        relay.clear();
        s->worker(4)->setLightModeFlag(0, LM_Mobile_1);
        QCOMPARE(relay.size(), 1);
    }

    void saveWritesProfileAndSettings()
    {
        auto s = started({2});
        QSignalSpy readProfile(s.get(), &Service::startReadProfile);
        // LED 29 is the last one a profile stores, so it shows both the length of the list and its
        // order.
        fan(*s, 2, 1).red[29] = 17;
        fan(*s, 2, 1).lightMode[1] = 7;
        // Profile 3 is saved for box 2. Reading it is asked for through the signal, which carries
        // the same number.
        command(*s, 1, 2, 3);
        QCOMPARE(readProfile.size(), 1);
        QCOMPARE(readProfile.at(0).at(0).toInt(), 3);
        const ProfileMap p = IniHelper::readHalvoTernalProfile(3, 0);
        QCOMPARE(p.value("Fan1").value("RColor").size(), 30);
        QCOMPARE(p.value("Fan1").value("RColor").at(29), QString("17"));
        // Rings 0 and 2 still hold the 5 of the default profile restored at the opening.
        QCOMPARE(p.value("Fan1").value("lightMode"), QStringList({"5", "7", "5"}));
        QCOMPARE(deviceValue(2, "Profile"), QString("3"));
        QCOMPARE(deviceValue(2, "BoxType"), QString("4"));
        QCOMPARE(s->worker(2)->boxArray.selectedProfile.load(), 3);

        // An absent box writes nothing but still asks for the profile.
        command(*s, 1, 6, 4);
        QCOMPARE(readProfile.size(), 2);
        QVERIFY(!QFile::exists(IniHelper::halvoTernalProfilePath(4, 1)));
        QVERIFY(deviceValue(6, "Profile").isEmpty());
        command(*s, 1, 2, 9);   // no such profile
        // Still 2: an invalid number is dropped before the signal, unlike a save for an absent
        // box, which still sends it.
        QCOMPARE(readProfile.size(), 2);
    }

    void fanTypeAndMonitorReachTheSettingsFile()
    {
        auto s = started({0, 7});
        commandValue(*s, 6, 7, 2, 1);
        QCOMPARE(deviceValue(7, "FanType"), QString("0,0,1,0,0"));
        QCOMPARE(fan(*s, 7, 2).ledCount.load(), 18);
        commandValue(*s, 9, 0, 4, 0);
        QCOMPARE(deviceValue(0, "Monitor"), QString("1,1,1,1,0"));
        // This call names no box, so the name goes to the selected one, box 0 since init().
        s->ternalEditFanName(1, "Top,Front");
        QCOMPARE(fan(*s, 0, 1).fanName, QString("Top,Front"));
        QSettings ini(IniHelper::deviceIniPath(), QSettings::IniFormat);
        // Groups exist just for the two boxes that were changed; the others are not filled in.
        QCOMPARE(ini.childGroups(), QStringList({"Device0", "Device7"}));
    }

    void commandsReachTheController()
    {
        auto sim = simusb::addTernal(2);
        auto s = started({});
        QVERIFY(s->getHalvoTernalByBox(2));
        // The restored default profile runs every fan at full duty under PWM.
        QTRY_COMPARE(int(sim->duties().size()), 5);
        QCOMPARE(toArray(sim->duties().back().data), reportOf({0x00, 0x32, 0x51, 0x05, 0x01, 100}));
        commandValue(*s, 5, 2, 1, 0);
        // PWM has to be closed first, since under it a new number is not marked for sending.
        // Number 6 then goes out as 72 percent to port byte 2, which is fan 1.
        commandValue(*s, 4, 2, 1, 6);
        // Waits on the last duty and not on a count, because closing PWM may send a duty of its
        // own before this one.
        QTRY_COMPARE(toArray(sim->duties().back().data), reportOf({0x00, 0x32, 0x51, 0x02, 0x01, 72}));
        const std::size_t duties = sim->duties().size();
        commandValue(*s, 3, 2, 1, 2);   // a level alone sends nothing
        // Fan 2's frame follows fan 1's duty in each output pass: its second
        // frame from now on is written by a pass begun after the command.
        const int fan2Pages = pagesToFan(*sim, 2);
        // A frame is two pages, so four more pages are two frames.
        QTRY_VERIFY_WITH_TIMEOUT(pagesToFan(*sim, 2) >= fan2Pages + 4, 30000);
        QCOMPARE(sim->duties().size(), duties);

        // Fan 3 switched off: exactly one black frame (two pages), then nothing
        // while the other fans go on. A pass under way may still light it once.
        const std::size_t from = sim->pages().size();
        // The start index is taken before the command, so the black pages cannot fall ahead of the
        // range counted below.
        setLight(*s, 2, 3, {5, 5, 5}, 1);
        int black = 0, litAfterBlack = 0, othersAfterBlack = 0;
        // Starts from zero at each poll, since the list has grown. Pages ahead of the first black
        // one are skipped, as they may belong to the pass that was under way.
        const auto count = [&] {
            black = litAfterBlack = othersAfterBlack = 0;
            const auto pages = sim->pages();
            for (std::size_t i = from; i < pages.size(); ++i) {
                const simusb::Bytes& page = pages[i].data;
                if (page[3] == 4 && allLedBytesZero(page))
                    ++black;
                else if (black == 0)
                    continue;
                else if (page[3] == 4)
                    ++litAfterBlack;
                else
                    ++othersAfterBlack;
            }
            // Fan 4 still has 2 pages to come in the pass that blackened fan 3, and two more
            // passes bring 4 other fans * 2 pages each: 2 + 8 + 8 = 18.
            return othersAfterBlack >= 18;   // the rest of that pass and two more
        };
        QVERIFY(QTest::qWaitFor(count, 30000));
        QCOMPARE(litAfterBlack, 0);
        QCOMPARE(black, 2);
    }

    void selectKeepsTheSavedNumber()
    {
        auto s = started({1});
        s->worker(1)->boxArray.savedProfile = 4;
        ProfileMap two = IniHelper::defaultHalvoTernalProfile();
        // One fan differs from the default profile, so mode 3 on it can come from nowhere but the
        // stored profile 2.
        two["Fan2"]["lightMode"] = QStringList({"3", "3", "3"});
        IniHelper::writeHalvoTernalProfile(two, 2, 1);
        // The page signals are sent for the selected box alone: the same command below, with box 0
        // selected, must send none.
        SelectBoxIndex = 1;
        QSignalSpy page(s.get(), &Service::sendHalvoXData);
        command(*s, 7, 1, 2);
        QCOMPARE(s->worker(1)->boxArray.selectedProfile.load(), 2);
        QCOMPARE(s->worker(1)->boxArray.savedProfile.load(), 4);
        QCOMPARE(fan(*s, 1, 2).lightMode[0].load(), 3);
        QCOMPARE(page.size(), 25);   // five fans, once per profile group
        // Selecting a profile leaves the settings file unwritten; saving it with code 1 is what
        // stores the number.
        QVERIFY(!QFile::exists(IniHelper::deviceIniPath()));

        SelectBoxIndex = 0;
        page.clear();
        command(*s, 7, 1, 2);
        QVERIFY(page.isEmpty());
    }

    void refreshOfANeverOpenedBox()
    {
        auto s = started({});
        QSignalSpy page(s->worker(9), &HalvoXSendCommandThread::sendHalvoXData);
        QSignalSpy firmware(s.get(), &Service::sendDezuFirmware);
        // The worker of an absent box still answers from its initial fan state, so the page gets a
        // full set of values with no controller there.
        command(*s, 2, 9, 1);
        QCOMPARE(page.size(), 5);
        QCOMPARE(page.at(4).at(15).toInt(), 5);   // level
        QCOMPARE(page.at(4).at(16).toInt(), 10);  // number
        QCOMPARE(firmware.size(), 1);
        QCOMPARE(firmware.at(0).at(0).toString(), QString("0.0.0"));
        // Just outside both ends of the box range 0 to 15.
        command(*s, 2, 16, 1);   // out of range: dropped
        command(*s, 2, -1, 1);
        QCOMPARE(firmware.size(), 1);
    }

    void profileRoundTrip()
    {
        auto s = started({0, 1});
        HalvoXFan& a = fan(*s, 0, 3);
        for (int k = 0; k < 30; ++k) {
            a.red[k] = k;
            a.green[k] = 2 * k;
            a.blue[k] = 255 - k;
            a.brightness[k] = 0.5f;
        }
        a.singleGreen[2] = 44;
        a.singleBrightness[1] = 0.25f;
        a.lightSpeed[2] = 3;
        a.fanSpeed_Num = 6;
        a.fanSpeed_Per = 2;
        a.isOpenPWM = true;
        // Box 0 is saved, read into box 1 and saved again; a field that is written but not read
        // back, or read into the wrong place, makes the two maps differ.
        const ProfileMap saved = s->saveProfileMap(0);
        s->paraseProfile_V2(1, saved);
        QCOMPARE(s->saveProfileMap(1), saved);
        HalvoXFan& b = fan(*s, 1, 3);
        QCOMPARE(b.red[35].load(), HalvoXFan::rainbowRed(35));   // beyond 30 LEDs nothing is stored
        // Reading a profile marks the speed for sending even though PWM is open here.
        QVERIFY(b.speedDirty);
    }

    void shortAndMissingProfileValues()
    {
        auto s = started({0});
        HalvoXFan& f0 = fan(*s, 0, 0);
        f0.lightMode[0] = 2;
        ProfileMap map;
        // One value for three rings: ring 0 takes 4 and the others end at the default 5. The two
        // reds below behave alike, leaving LED 2 at 255.
        map["Fan3"]["lightMode"] = QStringList({"4"});
        map["Fan3"]["RColor"] = QStringList({"9", "8"});
        // The first entry is 0 and the fan still counts as switched off, so that entry alone does
        // not decide.
        map["Fan3"]["isTurnOffLed"] = QStringList({"0", "1"});
        // An entry that is present but empty is handled like a missing one and gives 10.
        map["Fan3"]["Speed_Num"] = QStringList();
        s->paraseProfile_NoRefreshView(0, map);
        const HalvoXFan& f3 = fan(*s, 0, 3);
        QCOMPARE(QList<int>({f3.lightMode[0], f3.lightMode[1], f3.lightMode[2]}), QList<int>({4, 5, 5}));
        QCOMPARE(QList<int>({f3.colorMode[0], f3.colorMode[1], f3.colorMode[2]}), QList<int>({0, 0, 0}));
        QCOMPARE(QList<int>({f3.red[0], f3.red[1], f3.red[2]}), QList<int>({9, 8, 255}));
        QCOMPARE(f3.fanSpeed_Num.load(), 10);
        QVERIFY(f3.isTurnOffLed);
        QCOMPARE(f0.lightMode[0].load(), 2);   // groups not in the map leave their fans alone
    }

    // Stored speeds, PWM and brightness never stop a fan or overflow a
    // conversion: above the range counts as the top, unreadable takes the default.
    void profileValuesHeldToTheirRanges()
    {
        auto s = started({0});
        ProfileMap map;
        map["Fan1"]["Speed_Per"] = QStringList({"9"});
        // A negative number ends at 10 and not at 0, which would stop the fan.
        map["Fan1"]["Speed_Num"] = QStringList({"-3"});
        map["Fan1"]["PWM"] = QStringList({"x"});
        // 3e9 is beyond a 32-bit int and 1e39 beyond a float. A nan is neither below nor above any
        // limit, so a plain range check would let it through; all three end at 1, and the valid
        // 0.5 is kept.
        map["Fan1"]["Bright"] = QStringList({"3e9", "1e39", "nan", "0.5"});
        map["Fan1"]["singleBrValue"] = QStringList({"3e9"});
        s->paraseProfile_NoRefreshView(0, map);
        const HalvoXFan& f = fan(*s, 0, 1);
        QCOMPARE(f.fanSpeed_Per.load(), 5);
        QCOMPARE(f.fanSpeed_Num.load(), 10);
        QVERIFY(f.isOpenPWM);
        QCOMPARE(QList<float>({f.brightness[0], f.brightness[1], f.brightness[2], f.brightness[3]}),
                 QList<float>({1.0f, 1.0f, 1.0f, 0.5f}));
        QCOMPARE(f.singleBrightness[0].load(), 1.0f);
    }

    // Colours for one box reach that box only, and a newer set for a fan
    // replaces the one not yet written.
    void coloursToOneBoxStayBounded()
    {
        auto sim1 = simusb::addTernal(1);
        auto s = started({0});
        for (int box : {0, 1}) {
            // Both timers would otherwise add frames or speed queries of their own to the writes
            // counted below.
            s->worker(box)->effectTimer()->stop();
            s->worker(box)->readSpeedTimer()->stop();
            QVERIFY(workerDrained(s->worker(box)));   // a tick posted before the stop has run
        }
        // Cleared after the drain, so that nothing posted earlier is counted.
        simusb::clearWrites();
        // A slow controller: each page waits for its reply in vain.
        sim1->silent = true;
        int r[36], g[36], b[36];
        std::fill(std::begin(g), std::end(g), 0);
        std::fill(std::begin(b), std::end(b), 0);
        for (int i = 0; i < 100; ++i) {
            // The round number travels as red, which is byte 9 of a page: 8 header bytes, then
            // green, then red.
            std::fill(std::begin(r), std::end(r), i);
            emit s->sendRunColorToBox(1, 2, r, g, b);
        }
        // This may already hold after the first page of the newest frame, so the drain below is
        // still needed before the pages are counted.
        QTRY_VERIFY_WITH_TIMEOUT(!simusb::writesTo(simusb::SimTernal::pathFor(1)).empty()
                                     && simusb::writesTo(simusb::SimTernal::pathFor(1)).back().data[9] == 99,
                                 30000);
        for (int box : {0, 1})
            QVERIFY(workerDrained(s->worker(box)));   // nothing more is on its way
        QVERIFY(simusb::writesTo(simusb::SimTernal::pathFor(0)).empty());
        const auto writes = simusb::writesTo(simusb::SimTernal::pathFor(1));
        // Two pages per frame: the first set and the newest.
        QVERIFY2(!writes.empty() && writes.size() <= 4, QByteArray::number(int(writes.size())));
        QCOMPARE(int(writes.back().data[9]), 99);   // red of LED 19, newest set
    }

    void shortSettingsListsKeepTheOtherFans()
    {
        auto s = started({5});
        fan(*s, 5, 3).fanName = "kept";
        DeviceIniTable table = IniHelper::defaultDeviceIniTable();
        // Within a row a short list covers the first fans: "0,1" sets the monitor flags of fans 0
        // and 1, and "a" names fan 0, so fan 3 keeps its name.
        table[5] = QStringList({"4", "2", "0,1", "", "1", "a"});
        s->paraseDevice(table, 5);
        QCOMPARE(s->worker(5)->boxArray.savedProfile.load(), 2);
        QVERIFY(!fan(*s, 5, 0).monitor && fan(*s, 5, 1).monitor);
        QCOMPARE(fan(*s, 5, 0).fanType.load(), 1);
        QCOMPARE(fan(*s, 5, 0).fanName, QString("a"));
        QCOMPARE(fan(*s, 5, 3).fanName, QString("kept"));
        table[5] = QStringList({"4"});
        s->paraseDevice(table, 5);   // too short: nothing read beyond it
        QCOMPARE(s->worker(5)->boxArray.savedProfile.load(), 2);
        // Three rows are left, so index 5 lies outside the table; the call must return without
        // reading it.
        table.resize(3);
        s->paraseDevice(table, 5);
    }

    void syncStatusResolvesCopyColor()
    {
        auto s = started({2});
        QSignalSpy status(s.get(), &Service::sendSyncDevStatus);
        setLight(*s, 2, 0, {5, 3, 1});
        // Copying in ring 0 makes the whole fan follow: it is listed with fan 0's 5, 3, 1,
        // although rings 1 and 2 were sent 0.
        setLight(*s, 2, 1, {7, 0, 0});
        setLight(*s, 2, 2, {4, 7, 7});
        setLight(*s, 2, 3, {6, 6, 6}, 1);
        fan(*s, 2, 4).monitor = false;
        s->receiveSyncDeviceStatus();
        QCOMPARE(status.size(), 1);
        const QList<SyncDevOrderStruct> list = s->syncStatusList();
        // Fan 3 is switched off and fan 4 is not monitored, so neither is listed.
        QCOMPARE(list.size(), 3);
        const auto modes = [](const SyncDevOrderStruct& e) {
            return QList<int>({e.deviceType, e.subType, e.boxIndex, e.fanIndex, e.ledIndex, e.lightMode[0], e.lightMode[1],
                               e.lightMode[2], e.on});
        };
        QCOMPARE(modes(list[0]), QList<int>({0, 1, 2, 0, -1, 5, 3, 1, 1}));
        QCOMPARE(modes(list[1]), QList<int>({0, 1, 2, 1, -1, 5, 3, 1, 1}));
        // Rings 1 and 2 copy ring 0 of their own fan, which gives 4 and not fan 0's modes.
        QCOMPARE(modes(list[2]), QList<int>({0, 1, 2, 2, -1, 4, 4, 4, 1}));
    }

    void profileSyncByTheSavedNumber()
    {
        auto s = started({0, 5, 9});
        s->worker(0)->boxArray.savedProfile = 2;
        s->worker(5)->boxArray.savedProfile = 2;
        s->worker(9)->boxArray.savedProfile = 4;
        // Profile 2 is selected on box 9 but 4 is its saved number, and the saved one decides, so
        // the map for profile 2 must pass it by.
        s->worker(9)->boxArray.selectedProfile = 2;
        ProfileMap map = IniHelper::defaultHalvoTernalProfile();
        for (auto& group : map)
            group["lightMode"] = QStringList({"21", "21", "21"});
        s->receiveSyncProfileMap(2, map);
        QCOMPARE(fan(*s, 0, 4).lightMode[0].load(), 21);
        QCOMPARE(fan(*s, 5, 1).lightMode[2].load(), 21);
        QCOMPARE(fan(*s, 9, 1).lightMode[0].load(), int(LM_Wave));

        // The last argument is the profile number: 4 matches the saved number of box 9 alone, so
        // fan 3's ring 1 changes there and stays 21 on box 0.
        s->SyncLightMode(3, 14, 1, 0, 4);
        QCOMPARE(fan(*s, 9, 3).lightMode[1].load(), 14);
        QCOMPARE(fan(*s, 0, 3).lightMode[1].load(), 21);
    }

    void musicTimerClosesWhenNoSoundModeIsLeft()
    {
        auto s = started({0, 3});
        QSignalSpy close(s.get(), &Service::sendCloseMusicModeTimer);
        setLight(*s, 3, 1, {9, 9, 9});
        // Whatever the first command raised is not part of the check.
        close.clear();
        setLight(*s, 0, 0, {12, 12, 12});
        // Box 3 still runs mode 9, so a command to box 0 must not close the timer for all boxes;
        // the signal comes once, when box 3 leaves that mode.
        QVERIFY(close.isEmpty());
        setLight(*s, 3, 1, {5, 5, 5});
        QCOMPARE(close.size(), 1);
    }
};

// Supplies a QCoreApplication without a display; the service's timers and the QTRY_ waits need its
// event handling.
QTEST_GUILESS_MAIN(TestHalvoXService)
#include "tst_halvoxservice.moc"
