/*
 * Checks the storage side of the bridge library: which drive a zr_udisk or zr_cdrom name reaches,
 * and how a SCSI command travels to it and back. A test sets the drive lists of the simulated
 * storage, opens by name, and then reads the logs of opened nodes, closed descriptors and requests
 * that the simulation keeps. The numbering tests depend on their order of steps, because a slot
 * given out by one open still holds at the next. init() and cleanup() put a fresh simulated
 * platform around each test.
 */
#include "simplatform.h"

#include "bridge/zarnel.h"

#include <QtTest>

#include <cerrno>
#include <climits>
#include <mutex>
#include <thread>

using simusb::Bytes;
using zarnel::StorageEntry;

namespace {
// Drives of the bridge chip, each with its own identity and node.
StorageEntry drive(const char* id) { return {std::string("Generic_Flash_") + id + "-0", std::string("/dev/") + id}; }
} // namespace

class TestBridgeStorage : public QObject
{
    Q_OBJECT

    SimPlatform* m_platform = nullptr;

    // The node a storage open reached, or "" when it failed.
    std::string openedNode(const char* name)
    {
        // Remembers the log size so that a handle granted without opening a drive shows up as "?"
        // rather than as the node of an earlier open.
        const std::size_t before = m_platform->storage.opened.size();
        const int handle = ZR_Open(name, 0, 0);
        if (handle == ZR_NO_HANDLE)
            return {};
        // Closed at once, so that a test can ask for the same drive again.
        ZR_Close(handle);
        return m_platform->storage.opened.size() > before ? m_platform->storage.opened.back() : "?";
    }

private slots:
    void init()
    {
        simusb::reset();
        m_platform = new SimPlatform;
    }
    void cleanup() { delete m_platform; }

    // A drive keeps its digit as long as its slot is not given to another.
    void slotsFollowTheDrives()
    {
        auto& disks = m_platform->storage.disks;
        // Two drives fill slots 1 and 2 in list order. The steps below follow what happens to
        // these slots as drives go and come.
        disks = {drive("sda1"), drive("sdb1")};
        QCOMPARE(openedNode("zr_udisk1"), "/dev/sda1");
        QCOMPARE(openedNode("ZR_UDISK2"), "/dev/sdb1");

        disks = {drive("sdb1")};  // the first one unplugged
        QCOMPARE(openedNode("zr_udisk1"), "");
        QCOMPARE(openedNode("zr_udisk2"), "/dev/sdb1");

        disks = {drive("sda1"), drive("sdb1")};  // and plugged in again
        QCOMPARE(openedNode("zr_udisk1"), "/dev/sda1");

        disks = {drive("sdc1"), drive("sdb1")};  // a new drive takes the free slot
        QCOMPARE(openedNode("zr_udisk1"), "/dev/sdc1");
        QCOMPARE(openedNode("zr_udisk2"), "/dev/sdb1");

        // sdc1 took slot 1 while sda1 was away and sdb1 still holds slot 2, so sda1 gets the next
        // free one, 3, although it is first in the list.
        disks = {drive("sda1"), drive("sdb1"), drive("sdc1")};  // the first one lost its digit
        QCOMPARE(openedNode("zr_udisk1"), "/dev/sdc1");
        QCOMPARE(openedNode("zr_udisk2"), "/dev/sdb1");
        QCOMPARE(openedNode("zr_udisk3"), "/dev/sda1");

        // A drive is recognized by its name and not by its node, and the node to open comes from
        // the latest scan.
        disks[0].node = "/dev/sdx1";  // same drive on another node after a re-plug
        QCOMPARE(openedNode("zr_udisk3"), "/dev/sdx1");
    }

    void badNamesAndEmptySlots_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("digit 0") << QByteArray("zr_udisk0");
        QTest::newRow("slot not in use") << QByteArray("zr_udisk2");
        QTest::newRow("no digit") << QByteArray("zr_udisk");
        QTest::newRow("not a digit") << QByteArray("zr_udiskA");
        QTest::newRow("cdrom, none listed") << QByteArray("zr_cdrom1");
    }

    void badNamesAndEmptySlots()
    {
        QFETCH(QByteArray, name);
        // One drive is present, so the names fail for what they are and not for want of a drive.
        // The log then shows that nothing was opened.
        m_platform->storage.disks = {drive("sde1")};
        QCOMPARE(ZR_Open(name.constData(), 0, 0), ZR_NO_HANDLE);
        QVERIFY(m_platform->storage.opened.empty());
    }

    // Only the chip's own drives are numbered, the first nine of them.
    void listsOnlyTheChipsDrives()
    {
        auto& disks = m_platform->storage.disks;
        // The first entry is skipped and the second counts, so a digit does not match the place in
        // the list.
        disks = {{"ACME_SSD_1-0", "/dev/sdf"}, {"zarnelic_disk-0", "/dev/sdg"}};
        for (int i = 0; i < 9; ++i)
            disks.push_back(drive(("sdh" + std::to_string(i)).c_str()));
        QCOMPARE(openedNode("zr_udisk1"), "/dev/sdg");
        // sdg has digit 1 and sdh0 to sdh7 have 2 to 9. The tenth matching drive, sdh8, gets none.
        QCOMPARE(openedNode("zr_udisk9"), "/dev/sdh7");

        // The drive is already known from the opens above, but a failed scan makes the open fail
        // all the same: old entries are not used.
        m_platform->storage.failScan = true;
        QCOMPARE(openedNode("zr_udisk1"), "");
        m_platform->storage.failScan = false;
        // The drive is listed and has its slot, but opening its node fails, and the caller gets no
        // handle.
        m_platform->storage.refusedNode = "/dev/sdg";
        QCOMPARE(openedNode("zr_udisk1"), "");
    }

    void cdromTable()
    {
        auto& storage = m_platform->storage;
        storage.cdroms = {drive("sr10")};
        QCOMPARE(openedNode("zr_cdrom1"), "/dev/sr10");

        // Behind a drive already known, the CD-ROM open places no new one ...
        storage.cdroms = {drive("sr10"), drive("sr11")};
        QCOMPARE(openedNode("zr_cdrom2"), "");
        // ... a disk open that finds no disk falls back to the CD-ROM table and does.
        QCOMPARE(openedNode("zr_udisk2"), "/dev/sr11");
        // The same name failed two steps earlier. It works now because the disk open in between
        // gave sr11 slot 2 of the CD-ROM table.
        QCOMPARE(openedNode("zr_cdrom2"), "/dev/sr11");
    }

    void closesTheDrive()
    {
        m_platform->storage.disks = {drive("sdi1")};
        const int handle = ZR_Open("zr_udisk1", 0, 0);
        QVERIFY(handle > 0);
        QCOMPARE(ZR_Close(handle), 0);
        // 101 is the descriptor the simulation gave out for its first open. Closing the handle
        // must close that descriptor, once.
        QCOMPARE(m_platform->storage.closed, std::vector<int>{101});
        QCOMPARE(ZR_Close(handle), -1);
    }

    void closeWaitsForARunningTransfer()
    {
        auto& storage = m_platform->storage;
        storage.disks = {drive("sdm1")};
        const int handle = ZR_Open("zr_udisk1", 0, 0);
        QVERIFY(handle > 0);
        std::mutex mutex;
        std::vector<std::string> events;
        // Called from the test's thread and the transfer's, hence the lock around the shared list.
        const auto note = [&](const char* e) {
            std::lock_guard<std::mutex> guard(mutex);
            events.push_back(e);
        };
        std::atomic<bool> started{false};
        // Runs inside the simulated request. The flag lets the test close the handle while the
        // transfer is under way, and the 50 ms leave time for a close that did not wait to log
        // itself before "transfer done".
        storage.whileExecuting = [&] {
            note("transfer");
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            note("transfer done");
        };
        std::thread transfer([&] {
            const uint8_t command[6] = {0x00};
            uint8_t senseLength = 0;
            uint32_t dataLength = 0;
            BotUdiskTransmit(handle, 0, &senseLength, nullptr, 1, 6, command, 0, &dataLength, nullptr);
        });
        while (!started)
            std::this_thread::yield();
        QCOMPARE(ZR_Close(handle), 0);
        note("closed");
        transfer.join();
        // The inner parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(events, (std::vector<std::string>{"transfer", "transfer done", "closed"}));
    }

    void passesTheCommandThrough()
    {
        auto& storage = m_platform->storage;
        storage.disks = {drive("sdj1")};
        const int handle = ZR_Open("zr_udisk1", 0, 0);
        QVERIFY(handle > 0);
        storage.sense = {0x70, 0x00, 0x05};

        // Data out: the caller's bytes go to the drive.
        const Bytes write10 = {0x2A, 0, 0, 0, 0, 8, 0, 0, 1, 0};
        Bytes data(512);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = std::uint8_t(i * 7);
        // Goes in as the room for sense data and comes back as the number of bytes received, here
        // 18 and then 3.
        std::uint8_t senseLength = 18;
        Bytes sense(32, 0xEE);
        std::uint32_t dataLength = 512;
        // The 5 is a timeout in seconds and reaches the drive as 5000 ms. The 0 after the command
        // selects data out, where the inquiry below passes 1 for data in.
        QCOMPARE(BotUdiskTransmit(handle, 0, &senseLength, sense.data(), 5, 10, write10.data(), 0, &dataLength,
                                  data.data()),
                 1);
        QCOMPARE(storage.requests.size(), std::size_t(1));
        const auto& out = storage.requests[0];
        QCOMPARE(out.fd, 101);
        QCOMPARE(out.interfaceId, int('S'));
        QCOMPARE(out.direction, SG_DXFER_TO_DEV);
        QCOMPARE(out.commandLength, 10u);
        QCOMPARE(out.command, write10);
        QCOMPARE(out.maxSenseLength, 18u);
        QCOMPARE(out.dataLength, 512u);
        QCOMPARE(out.dataOut, data);
        QCOMPARE(out.timeoutMs, 5000u);
        QCOMPARE(dataLength, 512u);
        QCOMPARE(int(senseLength), 3);
        // The fourth byte keeps its fill value, so no more than the three sense bytes were copied.
        QCOMPARE(Bytes(sense.begin(), sense.begin() + 4), (Bytes{0x70, 0x00, 0x05, 0xEE}));

        // Data in: only what the drive gave lands in the caller's buffer.
        storage.dataIn = Bytes(36, 0x5A);
        storage.sense.clear();
        const Bytes inquiry = {0x12, 0, 0, 0, 96, 0};
        Bytes in(96, 0xEE);
        senseLength = 32;
        dataLength = 96;
        // The sense buffer may be null although 32 bytes are offered, as this drive returns no
        // sense data.
        QCOMPARE(BotUdiskTransmit(handle, 0, &senseLength, nullptr, 0xFFFFFFFFu, 6, inquiry.data(), 1,
                                  &dataLength, in.data()),
                 1);
        const auto& back = storage.requests[1];
        QCOMPARE(back.direction, SG_DXFER_FROM_DEV);
        QCOMPARE(back.dataLength, 96u);
        // The timeout in milliseconds would not fit 32 bits, so it stops at the largest value
        // instead of wrapping round.
        QCOMPARE(back.timeoutMs, unsigned(UINT_MAX));
        // 96 bytes were asked for and 36 came, and the length is lowered to tell the caller. Byte
        // 37 of the buffer is compared too and must be untouched.
        QCOMPARE(dataLength, 36u);
        QCOMPARE(int(senseLength), 0);
        QCOMPARE(Bytes(in.begin(), in.begin() + 37), [] { Bytes b(36, 0x5A); b.push_back(0xEE); return b; }());

        // A failed request leaves the error code in the data length.
        storage.error = EIO;
        dataLength = 0;
        // The return value 0 marks the failure, so a caller has to look at it before taking the
        // length for a byte count.
        QCOMPARE(BotUdiskTransmit(handle, 0, &senseLength, nullptr, 1, 6, inquiry.data(), 0, &dataLength, nullptr), 0);
        QCOMPARE(dataLength, std::uint32_t(EIO));
        ZR_Close(handle);
    }

    // Each row is one past a single limit, 16 command bytes, 32 sense bytes or 65536 data bytes,
    // with the other two sizes well inside.
    void refusesOversizedRequests_data()
    {
        QTest::addColumn<int>("commandLength");
        QTest::addColumn<int>("senseLength");
        QTest::addColumn<int>("dataLength");
        QTest::newRow("command of 17") << 17 << 0 << 0;
        QTest::newRow("sense of 33") << 6 << 33 << 0;
        QTest::newRow("data of 65537") << 6 << 0 << 65537;
    }

    void refusesOversizedRequests()
    {
        QFETCH(int, commandLength);
        QFETCH(int, senseLength);
        QFETCH(int, dataLength);
        m_platform->storage.disks = {drive("sdk1")};
        const int handle = ZR_Open("zr_udisk1", 0, 0);
        QVERIFY(handle > 0);
        // Larger than the sizes asked for, so the buffers themselves give no reason to refuse.
        Bytes command(32), data(70000);
        std::uint8_t sense = std::uint8_t(senseLength);
        std::uint32_t length = std::uint32_t(dataLength);
        QCOMPARE(BotUdiskTransmit(handle, 0, &sense, nullptr, 1, std::uint8_t(commandLength), command.data(), 0,
                                  &length, data.data()),
                 0);
        // The refusal comes before the drive is asked.
        QVERIFY(m_platform->storage.requests.empty());
        // The largest request still goes through.
        sense = 32;
        length = 65536;
        // All three sizes sit at their limits in one request, which shows that the limits
        // themselves are allowed.
        QCOMPARE(BotUdiskTransmit(handle, 0, &sense, nullptr, 1, 16, command.data(), 0, &length, data.data()), 1);
        ZR_Close(handle);
    }
};

QTEST_GUILESS_MAIN(TestBridgeStorage)
#include "tst_bridgestorage.moc"
