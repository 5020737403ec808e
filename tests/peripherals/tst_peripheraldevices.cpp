/*
 * Drives PeripheralDevices against six simulated devices that record each report written to them.
 * An open is answered later by the opened signal, and frames wait in a queue of their own link
 * until the device takes them. Most checks of that queue follow one pattern: hold a device so that
 * its link blocks, make more calls, release it, wait until the links are idle and compare the
 * recorded bytes. The connected flags are globals, so each test starts and ends by clearing them.
 */
#include "peripherals/peripheraldevices.h"

#include "peripheraltesting.h"
#include "settings/globals.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// An upper limit for each wait; a wait ends as soon as its condition holds, so a large value costs
// time only in a failing test.
constexpr int WaitMs = 3000;

// All three channels carry the same value, so a single colour byte in a packet tells which frame
// it came from. Brightness has 13 entries against 12 colours and stays at full scale.
struct Frame {
    int red[12], green[12], blue[12];
    float brightness[13];
    explicit Frame(int value)
    {
        std::fill(std::begin(red), std::end(red), value);
        std::fill(std::begin(green), std::end(green), value);
        std::fill(std::begin(blue), std::end(blue), value);
        std::fill(std::begin(brightness), std::end(brightness), 1.0f);
    }
};

void clearFlags()
{
    isVendraConnect = isQ5Connect = isTalvinConnect = false;
    isEbonetConnect = isMordalConnect = isMousePadConnect = false;
}

} // namespace

class TestPeripheralDevices : public QObject
{
    Q_OBJECT

    simusb::SimPeripheralSet devices;
    std::unique_ptr<PeripheralDevices> links;

    // Opens a device and waits for its answer.
    bool openAndWait(int device)
    {
        // The spy exists before the open, so the answer cannot slip past it. The result is false
        // on a timeout, on a refused open, and also when the first answer belongs to another
        // device; no other open may therefore be in flight.
        QSignalSpy spy(links.get(), &PeripheralDevices::opened);
        links->open(device);
        if (!spy.wait(WaitMs))
            return false;
        return spy.first().at(0).toInt() == device && spy.first().at(1).toBool();
    }

    // The loops over 1 to 6 in this class rely on the device numbers being exactly those. Any
    // other number falls through to the mouse pad.
    std::shared_ptr<simusb::SimPeripheral> deviceOf(int device) const
    {
        switch (device) {
        case PeripheralDevices::Vendra:
            return devices.psu;
        case PeripheralDevices::Q5:
            return devices.keyboard;
        case PeripheralDevices::Talvin:
            return devices.headset;
        case PeripheralDevices::Ebonet:
            return devices.ebonet;
        case PeripheralDevices::Mordal:
            return devices.mordal;
        default:
            return devices.mousePad;
        }
    }

private slots:
    void init()
    {
        // The order matters: the old devices go first, then the flags, and the links are created
        // last, when there are devices for them to find.
        simusb::reset();
        clearFlags();
        devices = simusb::addPeripherals();
        links = std::make_unique<PeripheralDevices>();
    }

    void cleanup()
    {
        // A failed check must not leave a link waiting on a held device.
        for (int d = 1; d <= 6; ++d)
            deviceOf(d)->release();
        // The links go before the flags are cleared, so that nothing they do while closing leaves
        // a flag set for the next test.
        links.reset();
        clearFlags();
    }

    void openSetsTheConnectedFlag_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<bool>("present");
        QTest::newRow("power supply") << int(PeripheralDevices::Vendra) << true;
        QTest::newRow("keyboard") << int(PeripheralDevices::Q5) << true;
        QTest::newRow("headset") << int(PeripheralDevices::Talvin) << true;
        QTest::newRow("Ebonet") << int(PeripheralDevices::Ebonet) << true;
        QTest::newRow("Mordal") << int(PeripheralDevices::Mordal) << true;
        QTest::newRow("mouse pad") << int(PeripheralDevices::MousePad) << true;
        QTest::newRow("keyboard absent") << int(PeripheralDevices::Q5) << false;
        QTest::newRow("mouse pad absent") << int(PeripheralDevices::MousePad) << false;
    }

    void openSetsTheConnectedFlag()
    {
        QFETCH(int, device);
        QFETCH(bool, present);
        // Takes all devices off the simulated bus after the links were made. The shared pointers
        // in devices keep the objects alive, so cleanup() can still release them.
        if (!present)
            simusb::reset();
        // In the order of the device numbers, so flags[d - 1] belongs to device d.
        const std::atomic<bool>* flags[] = {&isVendraConnect, &isQ5Connect,     &isTalvinConnect,
                                            &isEbonetConnect, &isMordalConnect, &isMousePadConnect};
        QSignalSpy spy(links.get(), &PeripheralDevices::opened);
        links->open(device);
        QVERIFY(spy.wait(WaitMs));
        QCOMPARE(spy.first(), (QList<QVariant>{device, present}));
        // Only the flag of the opened device may be set; with the device absent, all six stay
        // false.
        for (int d = 1; d <= 6; ++d)
            QCOMPARE(flags[d - 1]->load(), d == device && present);
        // Opening again keeps one handle.
        if (present) {
            QVERIFY(openAndWait(device) == present);
            QCOMPARE(simusb::openHandleCount(deviceOf(device)->path), 1);
        }
    }

    void vendraOpenAnswersLater()
    {
        QSignalSpy spy(links.get(), &PeripheralDevices::opened);
        // The call returns false at once, even though the open succeeds later: the result arrives
        // through the signal and the flag.
        QVERIFY(!links->vendraOpen());
        QVERIFY(!links->vendraOpen());   // one open in flight is enough
        QVERIFY(spy.wait(WaitMs));
        QVERIFY(isVendraConnect);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(simusb::totalOpens(devices.psu->path), 1);

        // An unsupported model: no connection. Its answer is the next one:
        // the first open answered once.
        devices.psu->model = "OTHER1";
        QVERIFY(!links->vendraOpen());
        QVERIFY(spy.wait(WaitMs));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last(), (QList<QVariant>{int(PeripheralDevices::Vendra), false}));
        // The flag was true from the first open, so a refused model has to take it back.
        QVERIFY(!isVendraConnect);
    }

    void aStalledDeviceHoldsUpNoCaller()
    {
        QVERIFY(openAndWait(PeripheralDevices::Q5));
        QVERIFY(openAndWait(PeripheralDevices::MousePad));
        devices.keyboard->hold();
        devices.mousePad->hold();
        links->q5SendGradient(Frame(1).red, Frame(1).green, Frame(1).blue);
        links->mousePadSetColors(Frame(1).red, Frame(1).green, Frame(1).blue);
        // Once a device is held, frame 1 has left the queue and is being written. Without this
        // wait frame 2 could replace it there, and the counts of packets below would be those of
        // one frame.
        QVERIFY(devices.keyboard->waitUntilHeld(WaitMs));
        QVERIFY(devices.mousePad->waitUntilHeld(WaitMs));
        // The devices answer nothing, yet every call returns, and each link
        // keeps only the newest frame.
        for (int v = 2; v <= 50; ++v) {
            const Frame f(v);
            links->q5SendGradient(f.red, f.green, f.blue);
            links->mousePadSetColors(f.red, f.green, f.blue);
            // Frame v takes the place of frame v - 1, so the queue stays at one however many calls
            // are made.
            QCOMPARE(links->pending(PeripheralDevices::Q5), 1);
            QCOMPARE(links->pending(PeripheralDevices::MousePad), 1);
        }
        // Another link is not held up by them.
        QVERIFY(openAndWait(PeripheralDevices::Talvin));
        links->talvinSetColor(7, 8, 9);
        // The headset gets its writes while the keyboard and the mouse pad are both still held.
        QVERIFY(simusb::waitForWrites(devices.headset->path, 2, WaitMs));

        devices.keyboard->release();
        devices.mousePad->release();
        QVERIFY(links->waitIdle(WaitMs));
        // The first frame and the last: 8 packets each; 9 reports each.
        const QList<QByteArray> keys = wireOf(*devices.keyboard);
        // Two frames of 8 packets. Byte 5 is the red of a packet's first key: 1 in the first
        // packet and 50 in the last, so frames 2 to 49 were dropped.
        QCOMPARE(keys.size(), 16);
        QCOMPARE(int(quint8(keys[0][5])), 1);
        QCOMPARE(int(quint8(keys[15][5])), 50);
        const QList<QByteArray> pad = wireOf(*devices.mousePad);
        // Two frames of 9 reports, the last one with the colour of frame 50.
        QCOMPARE(pad.size(), 18);
        QCOMPARE(pad.last(), bytesOf({0xC4, 0x03, 0x01, 8, 50, 50, 50, 0}, 8));
        // None of it ran in the caller's thread.
        for (const auto& w : simusb::writes())
            QVERIFY(w.thread != std::this_thread::get_id());
    }

    void framesKeepTheColoursOfTheirCall()
    {
        QVERIFY(openAndWait(PeripheralDevices::Vendra));
        // Drops whatever the open has sent, so that the sizes checked below count only the calls
        // made here.
        devices.psu->clearReports();
        devices.psu->hold();
        // This report only keeps the link busy; it becomes sent[0], and what is queued behind it
        // follows as sent[1].
        links->vendraTurnOff();
        QVERIFY(devices.psu->waitUntilHeld(WaitMs));
        // The single colour as stored before the effect frame, not after.
        const Frame before(100), after(200);
        int single[13];
        std::fill(std::begin(single), std::end(single), 100);
        links->vendraSetLightData(single, single, single, before.brightness);
        links->vendraSendEffectFrame(3, 1, 2);
        // The same array is overwritten while the effect frame still waits. The 100 in its report
        // shows that the stored colour was copied, and that the frame took its colours when it was
        // called and not when it was written.
        std::fill(std::begin(single), std::end(single), 200);
        links->vendraSetLightData(single, single, single, after.brightness);
        devices.psu->release();
        QVERIFY(links->waitIdle(WaitMs));
        const QList<QByteArray> sent = wireOf(*devices.psu);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].left(7), bytesOf({0x30, 0x42, 14, 100, 100, 100, 100}, 7));
    }

    void newestFrameOfAKindWins()
    {
        QVERIFY(openAndWait(PeripheralDevices::Vendra));
        devices.psu->clearReports();
        devices.psu->hold();
        links->vendraTurnOff();
        QVERIFY(devices.psu->waitUntilHeld(WaitMs));
        // An LED frame, then the power supply is turned off: off stays.
        const Frame f(90);
        // Both this frame and the turn-off after it wait behind the held report. The later call
        // replaces the earlier one, which makes two reports in all and not three.
        links->vendraSendLedFrame(0, f.red, f.green, f.blue, f.brightness);
        links->vendraTurnOff();
        devices.psu->release();
        QVERIFY(links->waitIdle(WaitMs));
        const QList<QByteArray> sent = wireOf(*devices.psu);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1], bytesOf({0x30, 0x42, 0x18}, 64));
    }

    void keyboardBarsUseTheStoredMode()
    {
        QVERIFY(openAndWait(PeripheralDevices::Q5));
        // The five levels not listed are zero.
        int levels[11] = {100, 100, 100, 100, 100, 100};
        links->q5SetBarMode(4);
        links->q5SendVolumeBars(levels);
        QVERIFY(links->waitIdle(WaitMs));
        // Mode 4 draws nothing. The wait before this check is needed, since an empty list would
        // prove nothing while the link might still be working.
        QVERIFY(devices.keyboard->reports().empty());
        links->q5SetBarMode(2);
        links->q5SendVolumeBars(levels);
        // A null pointer draws nothing and does not push out the bars queued just before it: the
        // count stays at the 25 packets of one mode 2 frame.
        links->q5SendVolumeBars(nullptr);
        QVERIFY(links->waitIdle(WaitMs));
        QCOMPARE(devices.keyboard->reports().size(), std::size_t(25));
    }

    void ledBufferPathSendsNothing()
    {
        QVERIFY(openAndWait(PeripheralDevices::Ebonet));
        const Frame f(5);
        links->syncSendLedBuffer(-1, 24, f.red, f.green, f.blue);
        links->syncSendLedBuffer(0, 30, f.red, f.green, f.blue);
        // Both calls must have been worked off before the empty list means anything. The list was
        // not cleared after the open, so opening this device sends no report either.
        QVERIFY(links->waitIdle(WaitMs));
        QVERIFY(devices.ebonet->reports().empty());
    }

    void exitClosesEveryHandle()
    {
        for (int d = 1; d <= 6; ++d)
            QVERIFY(openAndWait(d));
        // Destroying the object with all six links open has to close each handle. The devices
        // outlive it, so their paths can still be asked for.
        links.reset();
        for (int d = 1; d <= 6; ++d)
            QCOMPARE(simusb::openHandleCount(deviceOf(d)->path), 0);
    }
};

QTEST_GUILESS_MAIN(TestPeripheralDevices)
#include "tst_peripheraldevices.moc"
