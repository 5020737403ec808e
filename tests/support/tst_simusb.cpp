/*
 * Checks the simulated USB library through the hidapi calls the program itself uses. A test
 * registers a device, opens handles to it, writes and reads, and then compares the results with
 * the library's own logs. Devices, handles and logs are process-wide, so each test starts from a
 * reset. Several tests depend on the order of steps, since replies wait in a queue per handle
 * until they are read.
 */
#include "simusb.h"

#include <hidapi.h>

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

using simusb::Bytes;

class TestSimUsb : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function, so no device, handle or log entry carries
    // over.
    void init() { simusb::reset(); }

    void enumeratesAndOpensBySeveralHandles()
    {
        simusb::add<simusb::HidDevice>(0x1111, 0x0001, 0, "sim/a");
        simusb::add<simusb::HidDevice>(0x1111, 0x0002, 1, "sim/b");
        // Product id 0 is hidapi's wildcard, so both devices of the vendor are listed.
        hid_device_info* list = hid_enumerate(0x1111, 0);
        QStringList paths;
        for (auto* i = list; i; i = i->next)
            paths << QString("%1:%2").arg(i->path).arg(i->interface_number);
        hid_free_enumeration(list);
        QCOMPARE(paths, QStringList({"sim/a:0", "sim/b:1"}));

        // The same device is opened once by its ids and once by its path; both handles must count.
        hid_device* h1 = hid_open(0x1111, 0x0001, nullptr);
        hid_device* h2 = hid_open_path("sim/a");
        QVERIFY(h1 && h2 && h1 != h2);
        QCOMPARE(simusb::openHandleCount("sim/a"), 2);
        QVERIFY(!hid_open(0x1111, 0x0003, nullptr));
        hid_close(h1);
        hid_close(h2);
        QCOMPARE(simusb::openHandleCount("sim/a"), 0);
    }

    void repliesQueueInOrderOnTheWritingHandle()
    {
        auto dev = simusb::add<simusb::HidDevice>(0x1111, 0x0001, 0, "sim/a");
        // w[0] is the report id, so w[1] is the command byte, here 0x33. The second byte numbers
        // the replies, which lets the reads below prove their order.
        dev->responder = [](const Bytes& w) {
            return std::vector<Bytes>{simusb::report({w[1], 1}, 64), simusb::report({w[1], 2}, 64)};
        };
        hid_device* h1 = hid_open_path("sim/a");
        hid_device* h2 = hid_open_path("sim/a");
        const Bytes out = simusb::report({0, 0x33});
        // 65 is the report id plus 64 bytes of payload; hid_write returns the full length it was
        // given.
        QCOMPARE(hid_write(h1, out.data(), out.size()), 65);
        unsigned char buf[65] = {};
        QCOMPARE(hid_read_timeout(h2, buf, 65, 0), 0);  // the other handle gets nothing
        QCOMPARE(hid_read_timeout(h1, buf, 65, 100), 64);
        QCOMPARE(int(buf[1]), 1);
        QCOMPARE(hid_read_timeout(h1, buf, 65, 100), 64);
        QCOMPARE(int(buf[1]), 2);

        const auto log = simusb::writesTo("sim/a");
        QCOMPARE(int(log.size()), 1);
        QCOMPARE(log[0].data, out);
        QCOMPARE(log[0].thread, std::this_thread::get_id());
        hid_close(h1);
        hid_close(h2);
    }

    // An empty reply or feature report reads as zero bytes (and copies
    // nothing from an empty buffer).
    void emptyRepliesReadAsNothing()
    {
        // Returning true with a cleared buffer makes a transfer that succeeds with no data, unlike
        // the default, which fails.
        struct Empty : simusb::HidDevice {
            using HidDevice::HidDevice;
            bool onGetFeature(Bytes& report) override
            {
                report.clear();
                return true;
            }
        };
        auto dev = simusb::add<Empty>(0x1111, 0x0002, 0, "sim/empty");
        // This is one reply of length zero, not an empty list of replies, so something is queued
        // for the read.
        dev->responder = [](const Bytes&) { return std::vector<Bytes>{Bytes{}}; };
        hid_device* h = hid_open_path("sim/empty");
        const Bytes out = simusb::report({0, 0x33});
        QCOMPARE(hid_write(h, out.data(), out.size()), 65);
        unsigned char buf[65] = {};
        QCOMPARE(hid_read_timeout(h, buf, 65, 100), 0);
        QCOMPARE(hid_get_feature_report(h, buf, 65), 0);
        hid_close(h);
    }

    void injectedFailuresAndTimeouts()
    {
        auto dev = simusb::add<simusb::HidDevice>(0x1111, 0x0001, 0, "sim/a");
        dev->responder = [](const Bytes&) { return std::vector<Bytes>{simusb::report({1}, 64)}; };
        hid_device* h = hid_open_path("sim/a");
        const Bytes out = simusb::report({0, 1});
        unsigned char buf[64];

        // A silent device accepts the write but queues no reply, so the read has to sit out its
        // whole wait.
        dev->silent = true;
        QCOMPARE(hid_write(h, out.data(), out.size()), 65);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(hid_read_timeout(h, buf, 64, 80), 0);
        // The bound lies 10 ms under the 80 ms asked for, to allow for timer rounding.
        QVERIFY(timer.elapsed() >= 70);

        dev->silent = false;
        dev->failWrite = true;
        QCOMPARE(hid_write(h, out.data(), out.size()), -1);
        dev->failWrite = false;

        // Only new opens fail; h was opened earlier and is used again below.
        dev->failOpen = true;
        QVERIFY(!hid_open_path("sim/a"));
        dev->failOpen = false;

        // A reply pushed from another thread wakes a waiting read.
        std::thread pusher([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            simusb::pushInput("sim/a", simusb::report({7}, 64));
        });
        // 2000 ms is just the upper limit, as the push comes after about 30 ms. Reading 7 also
        // shows that the silent and the failed write left nothing queued, since their reply would
        // begin with 1.
        QCOMPARE(hid_read_timeout(h, buf, 64, 2000), 64);
        QCOMPARE(int(buf[0]), 7);
        pusher.join();

        // The handle outlives its device: writes and reads on it now give -1 instead of a
        // timeout's 0, and it still has to be closed.
        simusb::unplug("sim/a");
        QCOMPARE(hid_write(h, out.data(), out.size()), -1);
        QCOMPARE(hid_read_timeout(h, buf, 64, 10), -1);
        QVERIFY(!hid_enumerate(0x1111, 0x0001));
        hid_close(h);
    }

    // Every read is logged with the wait it asked for, a blocking one as -1.
    void readsAreLoggedWithTheirWait()
    {
        simusb::add<simusb::HidDevice>(0x1111, 0x0001, 0, "sim/a");
        // Nothing answers here, so the blocking read below ends by this limit; 1 ms keeps the test
        // short.
        simusb::setBlockingReadLimit(1);
        hid_device* h = hid_open_path("sim/a");
        unsigned char buf[64];
        hid_read_timeout(h, buf, 64, 0);
        hid_read_timeout(h, buf, 64, 5);
        hid_read(h, buf, 64);
        // From here hid_read no longer blocks, so its second call is logged with a wait of 0
        // instead of -1.
        hid_set_nonblocking(h, 1);
        hid_read(h, buf, 64);
        QList<int> waits;
        for (const auto& r : simusb::readsFrom("sim/a")) {
            waits << r.timeoutMs;
            QCOMPARE(r.thread, std::this_thread::get_id());
        }
        QCOMPARE(waits, QList<int>({0, 5, -1, 0}));
        QVERIFY(simusb::readsFrom("sim/b").empty());
        hid_close(h);
        simusb::reset();
        QVERIFY(simusb::readsFrom("sim/a").empty());
    }

    // With recording off (a long-running simulator) nothing is kept of the
    // writes and reads, and the device still answers.
    void recordingOffKeepsNothing()
    {
        auto dev = simusb::add<simusb::HidDevice>(0x1111, 0x0001, 0, "sim/a");
        dev->responder = [](const Bytes& w) { return std::vector<Bytes>{simusb::report({w[1], 7}, 64)}; };
        hid_device* h = hid_open_path("sim/a");
        const Bytes out = simusb::report({0, 0x33});
        // The write and the first read both fall inside the unrecorded stretch, so both logs must
        // be empty afterwards.
        simusb::setRecording(false);
        QCOMPARE(hid_write(h, out.data(), out.size()), 65);
        unsigned char buf[65] = {};
        QCOMPARE(hid_read_timeout(h, buf, 65, 100), 64);
        simusb::setRecording(true);
        QCOMPARE(int(buf[1]), 7);
        QVERIFY(simusb::writesTo("sim/a").empty());
        QVERIFY(simusb::readsFrom("sim/a").empty());
        // The one reply is already taken, so this read finds nothing, yet it is logged: entries
        // count attempts, not data.
        hid_read_timeout(h, buf, 65, 0);
        QCOMPARE(int(simusb::readsFrom("sim/a").size()), 1);
        simusb::clearReads();
        QVERIFY(simusb::readsFrom("sim/a").empty());
        hid_close(h);
    }

    // A held device keeps a write inside hid_write until it is released; a
    // hold that runs out lets the write go and says so.
    void heldWriteWaitsForTheRelease()
    {
        auto dev = simusb::add<simusb::HidDevice>(0x1111, 0x0001, 0, "sim/a");
        hid_device* h = hid_open_path("sim/a");
        const Bytes out = simusb::report({0, 1});
        // The hold must begin before the writer starts, or the write could pass straight through.
        dev->hold();
        std::atomic<int> written{0};
        std::thread writer([&] { written = hid_write(h, out.data(), out.size()); });
        // Waits until the writer is really inside hid_write; before that, written being 0 would
        // prove nothing.
        QTRY_COMPARE(dev->heldWrites(), 1);
        QCOMPARE(written.load(), 0);
        QCOMPARE(int(simusb::writesTo("sim/a").size()), 1);   // logged as it went in
        QVERIFY(dev->release());
        writer.join();
        QCOMPARE(written.load(), 65);
        QCOMPARE(dev->heldWrites(), 0);

        // Nobody releases this hold, so the write on the test's own thread returns only because
        // the 1 ms runs out.
        dev->hold(1);
        QCOMPARE(hid_write(h, out.data(), out.size()), 65);
        QVERIFY(!dev->release());
        hid_close(h);
    }
};

// No widgets are used, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestSimUsb)
#include "tst_simusb.moc"
