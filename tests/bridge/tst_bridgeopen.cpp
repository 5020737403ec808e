/*
 * Checks how ZR_Open turns a name into a handle for a bridge interface, and how handles end. Each
 * test fills the simulated device list, opens by name, and then compares the handle with the open
 * counts the simulation keeps for each node. The number in a name is a position among the matching
 * interfaces, not the number of the node. The last test passes dead handles to the other calls and
 * expects an error result without any device traffic.
 */
#include "simplatform.h"

#include "bridge/zarnel.h"

#include <QtTest>

using simusb::BridgeChip;

class TestBridgeOpen : public QObject
{
    Q_OBJECT

private slots:
    // Names count the interfaces present, so a device left over from the test before would shift
    // the numbers.
    void init() { simusb::reset(); }

    void namesTheInterface_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("first") << QByteArray("zr_hid1") << true;
        QTest::newRow("capitals") << QByteArray("ZR_HID1") << true;
        QTest::newRow("leading zero") << QByteArray("zr_hid01") << true;
        // The number is kept in eight bits: 257 - 256 = 1 finds the chip, while 256 becomes 0 and
        // is refused just like zr_hid0.
        QTest::newRow("257 wraps to 1") << QByteArray("zr_hid257") << true;
        QTest::newRow("256 wraps to 0") << QByteArray("zr_hid256") << false;
        QTest::newRow("zero") << QByteArray("zr_hid0") << false;
        QTest::newRow("no number") << QByteArray("zr_hidx") << false;
        QTest::newRow("too short") << QByteArray("zr_hid") << false;
        QTest::newRow("second absent") << QByteArray("zr_hid2") << false;
        QTest::newRow("other prefix") << QByteArray("zr_usb1") << false;
        QTest::newRow("empty") << QByteArray("") << false;
    }

    void namesTheInterface()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, opens);
        // The single chip sits on node 4 and yet answers to number 1, which also makes zr_hid2 a
        // name without a device.
        simusb::add<BridgeChip>("/dev/hidraw4");
        const int handle = ZR_Open(name.constData(), 0, 0);
        QCOMPARE(handle > 0, opens);
        // A failed open has to give exactly ZR_NO_HANDLE, not just some value that is not
        // positive.
        QCOMPARE(handle == ZR_NO_HANDLE, !opens);
        QCOMPARE(simusb::openHandleCount("/dev/hidraw4"), opens ? 1 : 0);
        if (opens) {
            QCOMPARE(ZR_Close(handle), 0);
            QCOMPARE(simusb::openHandleCount("/dev/hidraw4"), 0);
        }
        QCOMPARE(ZR_Open(nullptr, 0, 0), ZR_NO_HANDLE);
    }

    // Product 0x0303 matches on interface 1 but not on 0, while 0x0102 matches on interface 2
    // here. That leaves two of the five devices to number, so zr_hid3 finds nothing.
    void countsOnlyTheBridgeInterfaces()
    {
        simusb::add<BridgeChip>("/dev/hidraw1", 0x0303, 0);                  // combo chip, wrong interface
        simusb::add<simusb::HidDevice>(0x3A17, 0x0102, 0, "/dev/hidraw2");  // another vendor
        simusb::add<BridgeChip>("/dev/hidraw3", 0x0303, 1);
        simusb::add<BridgeChip>("/dev/hidraw4", 0x0102, 2);
        simusb::add<BridgeChip>("/dev/hidraw5", 0x0104, 0);                  // another product

        const int first = ZR_Open("zr_hid1", 0, 0);
        const int second = ZR_Open("zr_hid2", 0, 0);
        QVERIFY(first > 0 && second > 0 && first != second);
        // Checks that both nodes were opened once, without fixing which name reached which.
        QCOMPARE(simusb::openHandleCount("/dev/hidraw3"), 1);
        QCOMPARE(simusb::openHandleCount("/dev/hidraw4"), 1);
        QCOMPARE(ZR_Open("zr_hid3", 0, 0), ZR_NO_HANDLE);
        // The others must not even be opened and closed again on the way, which the count of open
        // handles alone would not show.
        QCOMPARE(simusb::totalOpens("/dev/hidraw1") + simusb::totalOpens("/dev/hidraw2")
                     + simusb::totalOpens("/dev/hidraw5"),
                 0);
        ZR_Close(first);
        ZR_Close(second);
    }

    void oneHandlePerInterface()
    {
        auto chip = simusb::add<BridgeChip>("/dev/hidraw7");
        const int first = ZR_Open("zr_hid1", 0, 0);
        QVERIFY(first > 0);
        QCOMPARE(ZR_Open("zr_hid1", 0, 0), ZR_NO_HANDLE);
        // The second open was refused before it touched the device, since the total still counts
        // just the first.
        QCOMPARE(simusb::totalOpens("/dev/hidraw7"), 1);

        QCOMPARE(ZR_Close(first), 0);
        QCOMPARE(ZR_Close(first), -1);  // already closed
        const int again = ZR_Open("zr_hid1", 0, 0);
        QVERIFY(again > 0);
        QVERIFY(again != first);  // a stale id never reaches the new record
        QCOMPARE(ZR_Close(again), 0);

        // A device that refuses to open leaves its path free.
        chip->failOpen = true;
        // A failed open must undo its claim on the path. If the claim stayed, the retry below
        // would be refused as a second handle.
        QCOMPARE(ZR_Open("zr_hid1", 0, 0), ZR_NO_HANDLE);
        chip->failOpen = false;
        const int third = ZR_Open("zr_hid1", 0, 0);
        QVERIFY(third > 0);
        QCOMPARE(ZR_Close(third), 0);
    }

    void missingDevice()
    {
        QCOMPARE(ZR_Open("zr_hid1", 0, 0), ZR_NO_HANDLE);
        QCOMPARE(ZR_Close(ZR_NO_HANDLE), -1);
        // Zero is refused as well as ZR_NO_HANDLE, so a caller's zeroed handle variable closes
        // nothing.
        QCOMPARE(ZR_Close(0), -1);
    }

    // Any int that is not a live handle gives the error result, never a crash.
    void deadHandlesAreRefused_data()
    {
        QTest::addColumn<int>("handle");
        QTest::newRow("none") << ZR_NO_HANDLE;
        QTest::newRow("null") << 0;
        QTest::newRow("made up") << 0x7FFF1234;
        QTest::newRow("negative") << -77;
        QTest::newRow("closed") << -2;  // replaced below by a handle just closed
    }

    void deadHandlesAreRefused()
    {
        QFETCH(int, handle);
        SimPlatform platform;
        // A working chip is present, so a dead handle that was wrongly accepted would have
        // something to reach and would leave a trace in the write log.
        simusb::add<BridgeChip>("/dev/hidraw9");
        // -2 is a marker of this test. An id that was valid a moment ago cannot be written into
        // the data table, so it is made here.
        if (handle == -2) {
            handle = ZR_Open("zr_hid1", 0, 0);
            QCOMPARE(ZR_Close(handle), 0);
        }
        const std::uint8_t send[] = {1, 2, 3};
        std::uint8_t reply[8] = {};
        // A preset that must survive: a refused call leaves the caller's length alone, as the
        // check for 99 below shows.
        std::uint32_t length = 99;
        QCOMPARE(ZR_Comm(handle, 3, send, &length, reply, sizeof reply, 100), ZR_STATUS_FAULT);
        QCOMPARE(int(HID_Ctrl_Comm(handle, send, 3, reply, sizeof reply, &length, 1)), ZR_STATUS_FAULT);
        QCOMPARE(ZR_GetDevSn(handle, &length, reply, sizeof reply), ZR_STATUS_FAULT);
        std::uint8_t senseLength = 0;
        std::uint32_t dataLength = 0;
        // The storage call reports failure as 0, unlike the exchange calls, which return
        // ZR_STATUS_FAULT.
        QCOMPARE(BotUdiskTransmit(handle, 0, &senseLength, nullptr, 1, 3, send, 1, &dataLength, nullptr), 0);
        QCOMPARE(ZR_Close(handle), -1);
        QCOMPARE(length, 99u);
        QVERIFY(simusb::writes().empty());
        QVERIFY(platform.storage.requests.empty());
    }
};

QTEST_GUILESS_MAIN(TestBridgeOpen)
#include "tst_bridgeopen.moc"
