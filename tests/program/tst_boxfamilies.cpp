// The controller families behind one interface: the directory's rules over
// the four adapters, and each adapter against its simulated controller.

#include "core/boxdirectory.h"
#include "core/hotplugpaths.h"
#include "devices/firstgen/firstgenfamily.h"
#include "devices/firstgen/halvocommandhelper.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/ternal/halvoxsendcommandthread.h"
#include "devices/ternal/ternalfamily.h"
#include "devices/vyk/vykfamily.h"
#include "devices/vyk/vyklink.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/joinelfamily.h"
#include "devices/zora/zorafamily.h"
#include "settings/config.h"
#include "settings/globals.h"

#include "controllerworld.h"
#include "simfirstgen.h"
#include "simplatform.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// Character n of the text becomes the mark of box n, so "0010000000000000" marks box 2. A text
// shorter than the map, such as "0001", leaves the later marks as they were.
void fill(PresenceMap& map, const QString& text)
{
    for (int n = 0; n < text.size(); ++n)
        map.set(n, text.at(n));
}

// The preset frames (32 52 p 16) written to a Zora controller, by port index.
QList<int> presetPorts(const std::string& path)
{
    // The frames keep the order in which they were written, and repeats are kept too, so a
    // comparison with a list checks order and count as well as the ports.
    QList<int> ports;
    // The size test has to come first, because the other tests read up to byte 4. Byte 3 counts
    // ports from one: a frame with 3 there is listed as port 2.
    for (const auto& w : simusb::writesTo(path))
        if (w.data.size() > 4 && w.data[1] == 0x32 && w.data[2] == 0x52 && w.data[4] == 0x16)
            ports << w.data[3] - 1;
    return ports;
}

// Only the product id varies between calls. The tests write it as a family's base plus the box
// number, for example 0x1FA5 + 5 = 0x1FAA for Zora box 5.
QString makerPath(int productId)
{
    return HotPlugPaths::devicePath(QStringLiteral("HID"), Config::makerVendorId, std::uint16_t(productId),
                                    QStringLiteral("hidraw3"), QStringLiteral("hidraw"));
}

} // namespace

// The presence maps and the selected box are globals, so each test relies on init() for a known
// start. The table-driven tests and profileWords() run the whole directory on hand-filled maps
// with null services; the family tests pair a real service with simulated controllers and call its
// adapter directly.
class TestBoxFamilies : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    // The directory's rules need no service: the adapters read the maps.
    HalvoDezuCommandHelper* m_noZora = nullptr;
    HalvoCommandHelper* m_noHalvo = nullptr;
    QThread* m_noThread = nullptr;
    HalvoXCommandHelper* m_noTernal = nullptr;
    // One entry per relayed request, in call order: family, word, box and, for save and select,
    // the profile, as in "Zora save 2 3".
    QStringList m_sent;

    // The program's families in its order, each relayed request recorded.
    std::unique_ptr<BoxDirectory> directory()
    {
        // The order of the add() calls is the order of precedence. With box 4 marked in both the
        // Zora and the bridge map, Zora owns it because it was added first; moving a line here
        // changes the answers expected in directoryRules_data().
        auto d = std::make_unique<BoxDirectory>();
        // The callbacks outlive this function inside the directory, so family and word are
        // captured by value; they point to string literals, which stay valid. The test object is
        // captured by pointer and must outlive the directory.
        const auto relay = [this](const char* family) {
            const auto sender = [this, family](const char* word) {
                return [this, family, word](int box, int profile) {
                    // The two-argument arg() fills %1 and %2 together, then each later arg() fills
                    // the lowest marker left, so box goes to %3 and profile to %4.
                    m_sent << QStringLiteral("%1 %2 %3 %4").arg(family, word).arg(box).arg(profile);
                };
            };
            const auto boxSender = [this, family](const char* word) {
                return [this, family, word](int box) {
                    m_sent << QStringLiteral("%1 %2 %3").arg(family, word).arg(box);
                };
            };
            // The callbacks are matched by position: save, select, re-detect, show. The first two
            // take a box and a profile, the last two a box alone.
            return BoxDirectory::Relay{sender("save"), sender("select"), boxSender("redetect"), boxSender("show")};
        };
        d->add(std::make_unique<ZoraFamily>(m_noZora), relay("Zora"));
        d->add(std::make_unique<VykFamily>(m_noZora), relay("Vyk"));
        d->add(std::make_unique<FirstGenFamily>(m_noHalvo, m_noThread), relay("first generation"));
        d->add(std::make_unique<JoinelFamily>(), relay("Joinel Zora"));
        d->add(std::make_unique<TernalFamily>(m_noTernal), relay("Ternal"));
        return d;
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        resetControllerWorld();
        // One test object serves all the test functions and data rows, so requests recorded by an
        // earlier one would otherwise still be listed.
        m_sent.clear();
    }

    // Qt Test calls this after each test, also after a failed one. Without it, the next init()
    // would construct the new TestHome before the assignment destroyed the old one.
    void cleanup() { m_home.reset(); }

    // The box bar and selection at start look at the Zora, first-generation
    // and bridge maps, not the Ternal one; the page set is that of the first
    // family marking the box; a box belongs to the first family marking it.
    void directoryRules_data()
    {
        QTest::addColumn<QString>("zora");
        QTest::addColumn<QString>("halvo");
        QTest::addColumn<QString>("vyk");
        QTest::addColumn<QString>("ternal");
        // -1 stands for no box found at start.
        QTest::addColumn<int>("initialBox");
        // The page set for initialBox, or for box 0 when that is -1. In the rows, 0 goes with a
        // first-generation box, 2 with a bridge box, and 1 with a Zora box or no counted box at
        // all.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("ports");
        QTest::addColumn<QString>("joinel");
        QTest::addColumn<int>("first");   // the lowest box any family marks
        const QString none(16, QLatin1Char('0'));
        QTest::newRow("nothing") << none << none << none << none << -1 << 1 << 0 << "" << 0 << "" << -1;
        // The start takes the lowest box number, not the first family: box 0 is chosen with type
        // 0, although Zora comes first in the directory and owns box 2.
        QTest::newRow("Zora 2 beside first generation 0")
            << "0010000000000000" << "1000000000000000" << none << none << 0 << 0 << 2 << "Zora" << 5 << "" << 0;
        QTest::newRow("bridge box only")
            << none << none << "0000000100000000" << none << 7 << 2 << 7 << "Vyk" << 3 << "" << 7;
        // The map holds a digit per box, and only '1' is a mark. The '2' at box 1 leaves it
        // without a family, with no ports and absent from firstPresent().
        QTest::newRow("bridge number found twice does not count")
            << none << none << "0200000000000000" << none << -1 << 1 << 1 << "" << 0 << "" << -1;
        QTest::newRow("Zora before bridge on one number")
            << "0000100000000000" << none << "0000100000000000" << none << 4 << 1 << 4 << "Zora" << 5 << "" << 4;
        // Box 15 is the last number, so this row also checks that the searches reach the end of
        // the maps.
        QTest::newRow("bridge before first generation on one number")
            << none << "0000000000000001" << "0000000000000001" << none << 15 << 2 << 15 << "Vyk" << 3 << "" << 15;
        // Both families mark box 3; the three ports show that the first generation answered, as a
        // Ternal box would give five.
        QTest::newRow("first generation before Ternal")
            << none << "0001000000000000" << none << "0001000000000000" << 3 << 0 << 3 << "first generation" << 3
            << "" << 3;
        // The two searches part here: initialBox() skips the Ternal map and gives -1, while
        // firstPresent() asks every family and gives 3.
        QTest::newRow("Ternal does not count at start")
            << none << none << none << "0001000000000000" << -1 << 1 << 3 << "Ternal" << 5 << "" << 3;
        // The Joinel family owns the box but reports no ports, so the count is 0 and not the five
        // of the Ternal box on the same number.
        QTest::newRow("Joinel before Ternal, and does not count at start")
            << none << none << none << "0001000000000000" << -1 << 1 << 3 << "Joinel Zora" << 0 << "0001" << 3;
        // Box 16 is one past the last number: it has no owner and no ports, and showBox() returns
        // false.
        QTest::newRow("box outside the maps") << none << none << none << none << -1 << 1 << 16 << "" << 0 << "" << -1;
    }

    void directoryRules()
    {
        QFETCH(QString, zora);
        QFETCH(QString, halvo);
        QFETCH(QString, vyk);
        QFETCH(QString, ternal);
        QFETCH(int, initialBox);
        QFETCH(int, type);
        QFETCH(int, box);
        QFETCH(QString, family);
        QFETCH(int, ports);
        QFETCH(QString, joinel);
        QFETCH(int, first);
        fill(vykJoinelCountStr, joinel);
        fill(checkControllerStr, zora);
        fill(checkHalvo, halvo);
        fill(checkHalvoDezuV2, vyk);
        fill(checkHalvoX, ternal);
        const auto d = directory();
        QCOMPARE(d->initialBox(), initialBox);
        // The type is asked for a real box number even when none was found: -1 becomes 0.
        QCOMPARE(d->initialBoxType(qMax(initialBox, 0)), type);
        BoxFamily* f = d->familyOf(box);
        // familyOf() gives null for a box nobody marks, so name() may only be called behind this
        // test.
        QCOMPARE(f ? f->name() : QString(), family);
        QCOMPARE(d->portCount(box), ports);
        QCOMPARE(d->firstPresent(), first);
        // The owner of the box is the family its page and service come from.
        m_sent.clear();
        // Exactly one request may be recorded. For box 4, marked by Zora and the bridge, that is
        // "Zora show 4" and no second entry for Vyk.
        QCOMPARE(d->showBox(box), f != nullptr);
        QCOMPARE(m_sent, f ? QStringList{QStringLiteral("%1 show %2").arg(family).arg(box)} : QStringList());
    }

    // A device event reaches each family its path names: the Zora and
    // first-generation maps are marked before the relayed re-detection, a
    // bridge chip names no box and leaves without a check, any other device
    // is none of the families'.
    void hotPlug_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("arrival");
        // Whether the event calls for a presence check afterwards.
        QTest::addColumn<bool>("check");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("zora");
        QTest::addColumn<QString>("halvo");
        const QString none(16, QLatin1Char('0'));
        const QString bridge = HotPlugPaths::devicePath(QStringLiteral("HID"), Config::bridgeVendorId,
                                                        ZarnelConfig::bridgeProductId, QStringLiteral("1"),
                                                        QStringLiteral("hidraw"));
        QTest::newRow("Zora 5 arrives") << makerPath(0x1FAA) << true << true << QStringList{"Zora redetect 5"}
                                        << "0000010000000000" << none;
        // Starting from full maps, only the mark of box 5 goes, and the re-detection is relayed
        // just as on arrival.
        QTest::newRow("Zora 5 leaves") << makerPath(0x1FAA) << false << true << QStringList{"Zora redetect 5"}
                                       << "1111101111111111" << "1111111111111111";
        // The box number is the distance from the family's base: 0x1F50 - 0x1F41 = 15.
        QTest::newRow("first generation 15 arrives")
            << makerPath(0x1F50) << true << true << QStringList{"first generation redetect 15"} << none
            << "0000000000000001";
        QTest::newRow("bridge arrives") << bridge << true << true << QStringList() << none << none;
        QTest::newRow("bridge leaves") << bridge << false << false << QStringList() << "1111111111111111"
                                       << "1111111111111111";
        // The mouse shares the controllers' vendor id, so the product id alone has to rule it out.
        QTest::newRow("mouse") << makerPath(0x1017) << true << false << QStringList() << none << none;
    }

    void hotPlug()
    {
        QFETCH(QString, path);
        QFETCH(bool, arrival);
        QFETCH(bool, check);
        QFETCH(QStringList, sent);
        QFETCH(QString, zora);
        QFETCH(QString, halvo);
        // A departure can only be seen as a mark being cleared, so these rows start with all 16
        // boxes marked.
        if (!arrival) {
            fill(checkControllerStr, QString(16, QLatin1Char('1')));
            fill(checkHalvo, QString(16, QLatin1Char('1')));
        }
        const auto d = directory();
        // The relays here only record, so a changed mark in the maps comes from deviceChanged()
        // itself and not from a detection.
        const BoxDirectory::HotPlug out = d->deviceChanged(path, arrival);
        QCOMPARE(out.check, check);
        QCOMPARE(m_sent, sent);
        QVERIFY(out.answers.empty());   // relayed re-detections answer later
        QCOMPARE(checkControllerStr.text(), zora);
        QCOMPARE(checkHalvo.text(), halvo);
    }

    // Profile words go to the box's family through its relay; a box no family
    // marks still gets the first family's save, and a selection goes nowhere.
    void profileWords()
    {
        // Box 2 is marked by two families, boxes 6 and 4 by one each, and box 9 by none. Six calls
        // follow but five entries are expected, since selecting a profile on box 9 relays nothing.
        checkControllerStr.set(2, QLatin1Char('1'));
        checkHalvo.set(2, QLatin1Char('1'));
        checkHalvo.set(6, QLatin1Char('1'));
        checkHalvoX.set(4, QLatin1Char('1'));
        const auto d = directory();
        d->saveProfile(2, 3);
        d->selectProfile(6, 1);
        d->saveProfile(4, 2);
        d->selectProfile(4, 5);
        d->saveProfile(9, 5);
        d->selectProfile(9, 5);
        QCOMPARE(m_sent, QStringList({"Zora save 2 3", "first generation select 6 1", "Ternal save 4 2",
                                      "Ternal select 4 5", "Zora save 9 5"}));
    }

    void zoraFamily()
    {
        // The controller is added before the service is built, because no later line asks for the
        // detection of box 2. Its mark appears in the background and is polled for.
        auto zora = simusb::addZora(2);
        auto* service = new HalvoDezuCommandHelper;
        ZoraFamily family(service);
        QTRY_VERIFY(family.present(2));
        QVERIFY(!family.present(3) && !family.present(-1) && !family.present(BoxCount));
        QCOMPARE(family.portCount(), 5);

        // The text of the firmware query at the box's start, once its worker has it.
        QSignalSpy firmware(service, &HalvoDezuCommandHelper::sendDezuFirmware);
        // The comma expression sends the request again on every poll and then reads the newest
        // answer. That works because the signal is emitted before requestFirmware() returns;
        // last() on an empty spy would be invalid.
        QTRY_VERIFY((family.requestFirmware(2), firmware.last().at(0).toString() == QStringLiteral("1.2.3")));
        firmware.clear();
        family.showBox(2);
        QCOMPARE(firmware.size(), 1);
        QCOMPARE(family.hotPlugBox(makerPath(0x1FA5 + 5)), 5);
        // A first-generation product id belongs to no Zora box, which keeps the two families' id
        // ranges apart.
        QCOMPARE(family.hotPlugBox(makerPath(0x1F41 + 5)), BoxFamily::NoBox);

        // A controller plugged in later is found by its box alone; the
        // detection runs off the graphical thread and reports back.
        simusb::addZora(5);
        QCOMPARE(family.redetect(5), BoxFamily::Answer::Later);
        QTRY_VERIFY(family.present(5));

        // Earlier writes are dropped so that the preset frames counted below come only from the
        // exit and stop calls.
        simusb::clearWrites();
        QVERIFY(family.sendExitFrames(2, QDeadlineTimer::Forever));
        // The deadline never expires, so false here means that there is no box 3, not that time
        // ran out.
        QVERIFY(!family.sendExitFrames(3, QDeadlineTimer::Forever));
        family.beginStop();
        family.stop();
        // The adapter holds a reference to the caller's pointer: stop() ends the service and the
        // local variable becomes null.
        QVERIFY(service == nullptr);
        QCOMPARE(presetPorts(zora->path), QList<int>({0, 1, 2, 3, 4}));
        // Box 5 is present but was not asked for exit frames, so stopping must not write presets
        // to it.
        QVERIFY(presetPorts(simusb::SimZora::pathFor(5)).isEmpty());
    }

    void vykFamily()
    {
        SimPlatform platform;
        auto chip = addAnsweringBridge("/dev/hidraw3", {5});
        auto* service = new HalvoDezuCommandHelper;
        VykFamily family(service);
        QTRY_VERIFY_WITH_TIMEOUT(family.present(5), 10000);
        QVERIFY(!family.present(6));
        QCOMPARE(family.portCount(), 3);
        QCOMPARE(family.hotPlugBox(HotPlugPaths::devicePath(QStringLiteral("HID"), Config::bridgeVendorId,
                                                            ZarnelConfig::bridgeProductId, QStringLiteral("1"),
                                                            QStringLiteral("hidraw"))),
                 BoxFamily::AnyBox);
        QVERIFY(!family.checksOnRemoval());
        // The start-up commands must have drained first, or a late one would raise the count below
        // and pass for the probe.
        QTRY_VERIFY_WITH_TIMEOUT(service->vykCommandQueue.isEmpty() && service->vykLink()->pending() == 0, 10000);

        // Re-detection probes the box on its own bridge.
        const auto before = chip->commands().size();
        family.redetect(5);
        QTRY_VERIFY_WITH_TIMEOUT(chip->commands().size() > before, 5000);
        const auto probe = chip->commands().back();
        QVERIFY(probe.size() > 3);
        // The bridge addresses a box by its number plus 9, so box 5 appears as 14.
        QCOMPARE(int(probe[3]), 5 + 9);

        // False even though box 5 is present: this adapter sends no exit frames.
        QVERIFY(!family.sendExitFrames(5, QDeadlineTimer::Forever));
        ZoraFamily owner(service);   // the Zora adapter ends the shared service
        owner.stop();
        QVERIFY(service == nullptr);
    }

    void firstGenFamily()
    {
        auto box = simusb::addFirstGen(1);
        auto* service = new HalvoCommandHelper;
        auto* thread = new QThread;
        service->moveToThread(thread);
        thread->start();
        FirstGenFamily family(service, thread);
        // The spy is connected before the detection is queued, so the finishing signal cannot be
        // missed. The queued call runs in the service's own thread, which is why the result is
        // polled.
        QSignalSpy detected(service, &HalvoCommandHelper::sendDetectionFinished);
        QMetaObject::invokeMethod(service, &HalvoCommandHelper::getHalvoController, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(!detected.isEmpty(), 5000);
        QVERIFY(family.present(1));
        QVERIFY(!family.present(2));
        QCOMPARE(family.portCount(), 3);

        QSignalSpy firmware(service, &HalvoCommandHelper::sendHalvoFirmware);
        // The spies record in the service's thread: an answer may come before
        // a wait would start, so the counts are polled.
        family.requestFirmware(1);
        QTRY_VERIFY_WITH_TIMEOUT(!firmware.isEmpty(), 3000);
        QCOMPARE(firmware.last().at(0).toString(), QStringLiteral("1.2.3"));
        // Selecting the box shows its three fans and reads the text again.
        SelectBoxIndex = 1;
        QSignalSpy view(service, &HalvoCommandHelper::sendResetMainView);
        // Taken before showBox(), so that a higher count proves a new reading and not the one
        // requested above.
        const int texts = firmware.size();
        family.showBox(1);
        QTRY_VERIFY_WITH_TIMEOUT(firmware.size() > texts, 3000);
        QTRY_COMPARE(view.size(), 3);
        QCOMPARE(family.hotPlugBox(makerPath(0x1F41 + 4)), 4);

        QSignalSpy canControl(service, &HalvoCommandHelper::sendCanControl);
        simusb::addFirstGen(4);
        family.redetect(4);
        QTRY_VERIFY_WITH_TIMEOUT(!canControl.isEmpty(), 3000);
        // The signal carries the box and whether it can be controlled; box 4 was added after the
        // first detection and is found by redetect() alone.
        QCOMPARE(canControl.last(), QVariantList({4, true}));
        QVERIFY(family.present(4));

        QVERIFY(!family.sendExitFrames(1, QDeadlineTimer::Forever));
        family.beginStop();
        family.stop();
        // stop() ends the thread as well as the service, and both local pointers are cleared.
        QVERIFY(service == nullptr && thread == nullptr);
    }

    void ternalFamily()
    {
        auto box = simusb::addTernal(1);
        auto* service = new HalvoXCommandHelper;
        // Called directly in this thread, so the marks are set when it returns and are checked
        // without polling.
        service->getHalvoDezuX();
        TernalFamily family(service);
        QVERIFY(family.present(1));
        QVERIFY(!family.present(2));
        QVERIFY(!family.countsAtStart());
        QCOMPARE(family.portCount(), 5);

        // The worker reads the version on its own time. Once it has it, requestFirmware() answers
        // before returning, so last() below needs no wait.
        QTRY_COMPARE(service->worker(1)->firmwareVersion(), QStringLiteral("2.1.7"));
        QSignalSpy firmware(service, &HalvoXCommandHelper::sendDezuFirmware);
        family.requestFirmware(1);
        QCOMPARE(firmware.last().at(0).toString(), QStringLiteral("2.1.7"));

        // The selected box's page takes the selected profile.
        SelectBoxIndex = 1;
        QSignalSpy page(service, &HalvoXCommandHelper::sendHalvoXData);
        family.selectProfile(1, 2);
        QVERIFY(!page.isEmpty());
        // The last argument of the signal is the profile; the first, checked further down, is the
        // box.
        QCOMPARE(page.last().last().toInt(), 2);

        // Selecting the box sends its five ports to the page.
        page.clear();
        family.showBox(1);
        QCOMPARE(page.size(), 5);
        QCOMPARE(page.first().first().toInt(), 1);

        // Re-detection answers at once; a box that went is lost.
        QCOMPARE(family.hotPlugBox(makerPath(0x2135 + 3)), 3);
        auto third = simusb::addTernal(3);
        // Unlike the Zora adapter, which answers Later, this one finishes the detection inside the
        // call, so the mark can be checked on the next line.
        QCOMPARE(family.redetect(3), BoxFamily::Answer::Controllable);
        QVERIFY(family.present(3));
        simusb::unplug(third->path);
        QCOMPARE(family.redetect(3), BoxFamily::Answer::Lost);
        QVERIFY(!family.present(3));

        // Only mode frames sent from here on are counted, so the five at the end are those of the
        // exit, one for each port.
        box->clearReceived();
        QVERIFY(family.sendExitFrames(1, QDeadlineTimer::Forever));
        QVERIFY(!family.sendExitFrames(2, QDeadlineTimer::Forever));
        family.beginStop();
        family.stop();
        QVERIFY(service == nullptr);
        QCOMPARE(int(box->modeFrames().size()), 5);
    }
};

// Supplies main() with an application object, which the queued calls and polling waits need. The
// moc file is included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestBoxFamilies)
#include "tst_boxfamilies.moc"
