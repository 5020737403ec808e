/*
 * Runs command and reply exchanges of the bridge library against a simulated chip, and checks the
 * feature reports on the wire as well as the status, length and data handed back. init() installs
 * the simulated system, openChip() adds the chip and opens it, and a test then sets how the chip
 * answers or fails before it sends a command, often through comm(). Handle, chip and platform are
 * members shared by helpers and tests, and cleanup() takes them down before the next data row. A
 * report's payload is its length less five header bytes, 59 for the usual 64, and many sizes below
 * turn on that.
 */
#include "simplatform.h"

#include "bridge/zarnel.h"

#include <QtTest>

#include <thread>

using simusb::BridgeChip;
using simusb::Bytes;

// Needed for the test data columns: addColumn and QFETCH look a type up in Qt's metatype system,
// and the macro has to stand at global scope.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {
const char* const chipPath = "/dev/hidraw0";

// Fills n bytes counting up from the start value, so a lost, doubled or swapped byte shows in a
// comparison. Values wrap past 255: counting(3, 254) gives 254, 255, 0.
Bytes counting(int n, int from = 0)
{
    Bytes b(std::size_t(n), 0);
    for (int i = 0; i < n; ++i)
        b[std::size_t(i)] = std::uint8_t(from + i);
    return b;
}
} // namespace

class TestBridgeExchange : public QObject
{
    Q_OBJECT

    SimPlatform* m_platform = nullptr;
    std::shared_ptr<BridgeChip> m_chip;
    int m_handle = ZR_NO_HANDLE;

    // The chip has to be present before ZR_Open, which looks it up by its number. A shorter
    // featureLength makes the same command take more reports.
    void openChip(int featureLength = 64)
    {
        m_chip = simusb::add<BridgeChip>(chipPath, 0x0102, 0, featureLength);
        m_handle = ZR_Open("zr_hid1", 0, 0);
        QVERIFY(m_handle > 0);
    }

    // Offers the whole of the reply buffer as capacity. A test that wants a limit below its buffer
    // size calls ZR_Comm itself.
    int comm(const Bytes& command, Bytes& reply, std::uint32_t& length, int timeout = 100)
    {
        return ZR_Comm(m_handle, int(command.size()), command.data(), &length, reply.data(),
                       std::uint32_t(reply.size()), timeout);
    }

private slots:
    void init()
    {
        // The tests count writes and open the first chip by number, so they rely on starting
        // without devices or log entries of the row before.
        simusb::reset();
        m_platform = new SimPlatform;
    }

    void cleanup()
    {
        // Closed while the simulated platform is still installed. A test that opened nothing
        // passes ZR_NO_HANDLE here, which ZR_Close just refuses, and resetting the field keeps the
        // next row from closing a stale id.
        ZR_Close(m_handle);
        m_handle = ZR_NO_HANDLE;
        m_chip.reset();
        delete m_platform;
    }

    void tagFromTimeout_data()
    {
        QTest::addColumn<int>("timeout");
        QTest::addColumn<int>("tag");
        // From 1 to 600 the pairs fit timeout * 26 / 100 + 1 in whole numbers: 25 gives 6 + 1 = 7,
        // and 100 gives 26 + 1 = 27. Zero stays 0, while 601 and the negative value get the same
        // tag as 600.
        const int cases[][2] = {{0, 0}, {1, 1}, {4, 2}, {10, 3}, {25, 7}, {100, 27}, {600, 157}, {601, 157}, {-1, 157}};
        for (const auto& c : cases)
            QTest::addRow("%d", c[0]) << c[0] << c[1];
    }

    void tagFromTimeout()
    {
        QFETCH(int, timeout);
        QFETCH(int, tag);
        openChip();
        Bytes reply(8);
        std::uint32_t length = 0;
        // 60 bytes are one more than a report holds, so two reports go out and the tag must be the
        // same in both.
        QCOMPARE(comm(counting(60), reply, length, timeout), ZR_STATUS_OK);
        QCOMPARE(m_chip->tags(), std::vector<int>({tag, tag}));
    }

    // The low bits of a control byte count the reports from 0, 0x20 says that more follow, and
    // 0x40 is set on the odd ones. So 130 bytes go as 59 + 59 + 12 with 0x20, 0x61 (0x20 + 0x40 +
    // 1) and 0x02. Reports of 17 bytes carry 12 each, which cuts 40 into 12 + 12 + 12 + 4.
    void cutsTheCommandIntoReports_data()
    {
        QTest::addColumn<int>("featureLength");
        QTest::addColumn<int>("sendLength");
        QTest::addColumn<std::vector<int>>("controls");
        QTest::addColumn<std::vector<int>>("payloads");
        QTest::newRow("empty") << 64 << 0 << std::vector<int>{0x00} << std::vector<int>{0};
        QTest::newRow("54 bytes") << 64 << 54 << std::vector<int>{0x00} << std::vector<int>{54};
        QTest::newRow("exactly one report") << 64 << 59 << std::vector<int>{0x00} << std::vector<int>{59};
        QTest::newRow("60 bytes") << 64 << 60 << std::vector<int>{0x20, 0x41} << std::vector<int>{59, 1};
        QTest::newRow("three reports") << 64 << 130 << std::vector<int>{0x20, 0x61, 0x02}
                                       << std::vector<int>{59, 59, 12};
        QTest::newRow("short reports") << 17 << 40 << std::vector<int>{0x20, 0x61, 0x22, 0x43}
                                       << std::vector<int>{12, 12, 12, 4};
    }

    void cutsTheCommandIntoReports()
    {
        QFETCH(int, featureLength);
        QFETCH(int, sendLength);
        QFETCH(std::vector<int>, controls);
        QFETCH(std::vector<int>, payloads);
        openChip(featureLength);
        // Starts at 1 so that no command byte is zero and payload can be told from the zero
        // padding behind it.
        const Bytes command = counting(sendLength, 1);
        Bytes reply(8);
        std::uint32_t length = 0;
        QCOMPARE(comm(command, reply, length, 25), ZR_STATUS_OK);

        const auto log = simusb::writesTo(chipPath);
        // Checked before the loop, which indexes controls and payloads by the position in the log.
        QCOMPARE(log.size(), controls.size());
        std::size_t sent = 0;
        for (std::size_t i = 0; i < log.size(); ++i) {
            const std::size_t n = std::size_t(payloads[i]);
            Bytes expected(std::size_t(featureLength), 0);
            // 7 is the tag that belongs to the timeout of 25 passed above. Bytes 0 and 3 stay
            // zero, and so does everything behind the payload of a last, partly filled report.
            expected[1] = 7;
            expected[2] = std::uint8_t(controls[i]);
            expected[4] = std::uint8_t(n);
            std::copy_n(command.begin() + long(sent), n, expected.begin() + 5);
            sent += n;
            QVERIFY(log[i].feature);
            QCOMPARE(log[i].data, expected);
        }
        // The chip joins the payloads into one command again. This holds for the empty row too:
        // its single report without payload still counts as a command.
        QCOMPARE(m_chip->commands(), std::vector<Bytes>{command});
    }

    void joinsTheReply_data()
    {
        QTest::addColumn<Bytes>("answer");
        QTest::addColumn<int>("busy");
        QTest::addColumn<int>("status");
        QTest::addColumn<Bytes>("data");
        // The last two bytes of an answer are the status, high byte first, and what stands before
        // them is data. 0x12, 0xF0, 0xFE thus gives status 0xF0FE and the single data byte 0x12.
        QTest::newRow("status alone") << Bytes{0x00, 0x01} << 0 << 1 << Bytes{};
        QTest::newRow("controller's own word") << Bytes{0x12, 0xF0, 0xFE} << 0 << 0xF0FE << Bytes{0x12};
        // Fewer than two bytes cannot hold a status word, so the library reports its own code
        // instead.
        QTest::newRow("one byte") << Bytes{0x01} << 0 << ZR_STATUS_SHORT_REPLY << Bytes{};
        QTest::newRow("nothing") << Bytes{} << 0 << ZR_STATUS_SHORT_REPLY << Bytes{};
        Bytes longReply = counting(140, 3);
        longReply.push_back(0x00);
        longReply.push_back(0x01);
        QTest::newRow("three reports, busy between") << longReply << 3 << 1 << counting(140, 3);
    }

    void joinsTheReply()
    {
        QFETCH(Bytes, answer);
        QFETCH(int, busy);
        QFETCH(int, status);
        QFETCH(Bytes, data);
        openChip();
        m_chip->answer = [answer](const Bytes&) { return answer; };
        m_chip->busyReports = busy;
        Bytes reply(200, 0xEE);
        // Preset to an odd value to show that the length is written even when the reply has no
        // data and it must become 0.
        std::uint32_t length = 12345;
        QCOMPARE(comm({0x10}, reply, length), status);
        if (status == ZR_STATUS_SHORT_REPLY)
            return;
        QCOMPARE(length, std::uint32_t(data.size()));
        // The buffer receives the status word as well, although the length counts just the data
        // before it. Capacity therefore has to allow two bytes more than the data.
        QCOMPARE(Bytes(reply.begin(), reply.begin() + long(answer.size())), answer);
        // Rounds up to whole reports: 142 bytes give (142 + 58) / 59 = 3. The chip puts its busy
        // reports before each of them, so with 3 busy ones the total is 3 * 4 = 12 reads.
        const int reports = int(answer.size() + 58) / 59;
        QCOMPARE(m_chip->featureReads(), reports * (busy + 1));
    }

    // The whole reply has to fit the caller's buffer; a longer one is still
    // read to its end, so the next exchange starts clean.
    void replyLongerThanTheBuffer()
    {
        openChip();
        // The first command byte picks the answer: 70 bytes, which need two reports, or a short
        // one that fits.
        m_chip->answer = [](const Bytes& c) { return c[0] == 1 ? counting(70) : Bytes{0x05, 0x00, 0x01}; };
        Bytes reply(12, 0xEE);
        std::uint32_t length = 0;
        // Smaller than the real buffer, so the last four bytes act as a guard that shows a write
        // past the stated capacity.
        const std::uint32_t capacity = 8;
        // The temporary command lives until the end of the full expression, so its pointer stays
        // valid during the call.
        QCOMPARE(ZR_Comm(m_handle, 1, Bytes{1}.data(), &length, reply.data(), capacity, 100),
                 ZR_STATUS_REPLY_OVERFLOW);
        QCOMPARE(length, 0u);
        QCOMPARE(Bytes(reply.begin() + capacity, reply.end()), Bytes(4, 0xEE));
        // Both reports of the long answer (59 + 11) were fetched although the first already
        // exceeded the capacity.
        QCOMPARE(m_chip->featureReads(), 2);

        QCOMPARE(ZR_Comm(m_handle, 1, Bytes{2}.data(), &length, reply.data(), capacity, 100), ZR_STATUS_OK);
        QCOMPARE(length, 1u);
        QCOMPARE(int(reply[0]), 5);
    }

    void writeFailureEndsTheExchange_data()
    {
        QTest::addColumn<int>("accepted");
        QTest::newRow("first report") << 0;
        QTest::newRow("second report") << 1;
    }

    void writeFailureEndsTheExchange()
    {
        QFETCH(int, accepted);
        openChip();
        // Number of writes the chip takes before it refuses one. The command of 100 bytes needs
        // two reports, so each row fails on a different one.
        m_chip->acceptWrites = accepted;
        Bytes reply(8);
        std::uint32_t length = 0;
        QCOMPARE(comm(counting(100), reply, length), ZR_STATUS_WRITE_FAILED);
        // The refused write is in the log too, hence the + 1. With none accepted the second report
        // is not tried, and in both rows the reply is not asked for.
        QCOMPARE(int(simusb::writesTo(chipPath).size()), accepted + 1);
        QCOMPARE(m_chip->featureReads(), 0);
    }

    void failedReadEndsTheExchange()
    {
        openChip();
        m_chip->busyReports = 2;
        // Turning silent inside the answer lets the command arrive whole, so the failure falls on
        // the reads. Capturing this rather than the shared pointer keeps the chip from owning
        // itself through its own callback.
        m_chip->answer = [this](const Bytes&) {
            m_chip->silent = true;  // reads fail from now on
            return Bytes{0x00, 0x01};
        };
        m_platform->clock.step = 1;
        Bytes reply(8);
        std::uint32_t length = 0;
        QCOMPARE(comm({0x01}, reply, length), ZR_STATUS_FAULT);
        QCOMPARE(m_platform->clock.now.load(), 1001u);  // only the start time was taken
    }

    void replyTimeLimit_data()
    {
        QTest::addColumn<int>("busy");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("reads");
        // One read per simulated second; the limit is more than 900000 ms.
        QTest::newRow("final report at the limit") << 899 << 1 << 900;
        // The 901st read does bring the final report, but by then 901000 ms have passed. Time is
        // up even for a finished reply, whereas the 900th read at exactly 900000 ms still counts.
        QTest::newRow("one read too late") << 900 << ZR_STATUS_TIMEOUT << 901;
        QTest::newRow("busy forever") << -1 << ZR_STATUS_TIMEOUT << 901;
    }

    void replyTimeLimit()
    {
        QFETCH(int, busy);
        QFETCH(int, status);
        QFETCH(int, reads);
        openChip();
        // Each look at the clock moves it on by 1000 ms, so the limit is reached without real
        // waiting.
        m_platform->clock.step = 1000;
        if (busy < 0)
            m_chip->busyForever = true;
        else
            m_chip->busyReports = busy;
        Bytes reply(8);
        std::uint32_t length = 0;
        QCOMPARE(comm({0x01}, reply, length), status);
        QCOMPARE(m_chip->featureReads(), reads);
    }

    void serialNumber_data()
    {
        QTest::addColumn<Bytes>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<Bytes>("serial");
        QTest::newRow("serial") << Bytes{'Z', '7', '1', 0x00, 0x01} << 1 << Bytes{'Z', '7', '1'};
        // A good status with no data in front of it is still an error for the serial number, while
        // a status word of the controller is passed on unchanged.
        QTest::newRow("no data") << Bytes{0x00, 0x01} << ZR_STATUS_NO_SERIAL << Bytes{};
        QTest::newRow("controller error") << Bytes{0xF0, 0xFF} << 0xF0FF << Bytes{};
    }

    void serialNumber()
    {
        QFETCH(Bytes, answer);
        QFETCH(int, status);
        QFETCH(Bytes, serial);
        openChip();
        m_chip->answer = [answer](const Bytes&) { return answer; };
        Bytes buffer(16);
        std::uint32_t length = 0;
        QCOMPARE(ZR_GetDevSn(m_handle, &length, buffer.data(), std::uint32_t(buffer.size())), status);
        // The request is a single byte, 0x55, sent with the fixed tag 0xFF, since ZR_GetDevSn
        // takes no timeout to derive one from.
        QCOMPARE(m_chip->commands(), std::vector<Bytes>{Bytes{0x55}});
        QCOMPARE(m_chip->tags(), std::vector<int>{0xFF});
        if (status == 1) {
            QCOMPARE(length, std::uint32_t(serial.size()));
            QCOMPARE(Bytes(buffer.begin(), buffer.begin() + long(length)), serial);
        }
    }

    void bareExchangeUsesTheCallersTag()
    {
        openChip();
        m_chip->answer = [](const Bytes& c) { return Bytes{c[0], 0x00, 0x01}; };
        Bytes reply(8);
        std::uint32_t length = 0;
        // The last argument goes into the report as it is, without the conversion that ZR_Comm
        // applies to its timeout.
        QCOMPARE(int(HID_Ctrl_Comm(m_handle, Bytes{0x42}.data(), 1, reply.data(), 8, &length, 0x9A)), 1);
        QCOMPARE(m_chip->tags(), std::vector<int>{0x9A});
        QCOMPARE(length, 1u);
        QCOMPARE(int(reply[0]), 0x42);
    }

    void storageHandleIsNoHidHandle()
    {
        m_platform->storage.disks = {{"GENERIC_DISK_X1-0", "/dev/sdz"}};
        // This handle is live but of the other kind, so the HID calls must check what a handle
        // stands for and not just whether it exists.
        const int disk = ZR_Open("zr_udisk1", 0, 0);
        QVERIFY(disk > 0);
        Bytes reply(8);
        std::uint32_t length = 0;
        QCOMPARE(ZR_Comm(disk, 1, Bytes{1}.data(), &length, reply.data(), 8, 100), ZR_STATUS_FAULT);
        QCOMPARE(int(HID_Ctrl_Comm(disk, Bytes{1}.data(), 1, reply.data(), 8, &length, 1)), ZR_STATUS_FAULT);
        QCOMPARE(ZR_GetDevSn(disk, &length, reply.data(), 8), ZR_STATUS_FAULT);
        QVERIFY(simusb::writes().empty());
        QCOMPARE(ZR_Close(disk), 0);
    }

    // The report length comes from the interface's report descriptor.
    void reportLengthFromTheDescriptor_data()
    {
        QTest::addColumn<Bytes>("descriptor");
        QTest::addColumn<int>("length");
        QTest::newRow("one report") << simusb::featureDescriptor(33) << 33;
        // Report 1 comes to 7 bytes plus 4 nibbles, 9 in all, and report 2 to 31. The longest plus
        // the id byte makes 32. The pop must bring back the 8-bit size, or the 31 fields of report
        // 2 would count as nibbles, and the 64-byte input report must not count.
        QTest::newRow("numbered reports, the longest counts")
            << Bytes{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08,
                     0x85, 0x01, 0x95, 0x07, 0x09, 0x01, 0xB1, 0x02,                // id 1: 7 bytes
                     0xA4, 0x75, 0x04, 0x95, 0x04, 0x09, 0x01, 0xB1, 0x02, 0xB4,    // + 4 nibbles, pushed
                     0x85, 0x02, 0x95, 0x1F, 0x09, 0x01, 0xB1, 0x02,                // id 2: 31 bytes
                     0x95, 0x40, 0x09, 0x01, 0x81, 0x02,                            // an input report
                     0xC0}
            << 32;
        QTest::newRow("no feature report") << Bytes{0x06, 0x00, 0xFF, 0x75, 0x08, 0x95, 0x40, 0x81, 0x02} << 0;
        // The five header bytes would fill the whole report. At the other end, 261 leaves 256
        // bytes of payload, more than the one-byte length field can state.
        QTest::newRow("no room for a payload") << simusb::featureDescriptor(5) << 0;
        QTest::newRow("payload length past one byte") << simusb::featureDescriptor(261) << 0;
        QTest::newRow("cut short") << Bytes{0x06, 0x00} << 0;
        QTest::newRow("none") << Bytes{} << 0;
    }

    void reportLengthFromTheDescriptor()
    {
        QFETCH(Bytes, descriptor);
        QFETCH(int, length);
        openChip(length ? length : 64);
        // Set after the open, and the rows without a usable length still fail, so the descriptor
        // has to be read for the exchange and not at ZR_Open.
        m_chip->reportDescriptor = descriptor;
        Bytes reply(8);
        std::uint32_t replyLength = 0;
        QCOMPARE(comm(counting(3), reply, replyLength), length ? 1 : ZR_STATUS_FAULT);
        const auto log = simusb::writesTo(chipPath);
        // Without a usable length the exchange ends before anything is written.
        QCOMPARE(int(log.size()), length ? 1 : 0);
        if (length)
            QCOMPARE(int(log[0].data.size()), length);
    }

    // Exchanges from several threads on one handle run one after the other.
    void exchangesOnOneHandleDoNotInterleave()
    {
        openChip();
        std::atomic<bool> answering{false};
        // The pause holds the first exchange open between its command and its reply, and the flag
        // tells the test when that point is reached.
        m_chip->answer = [&](const Bytes& c) {
            if (c[0] == 0xA1) {
                answering = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return Bytes{c[0], 0x00, 0x01};
        };
        std::uint8_t replies[2] = {};
        // The threads make no test checks themselves. Each fills its own slot, which stays 0 on
        // failure, and the main thread compares after both joins.
        auto work = [&](std::uint8_t marker, int slot) {
            Bytes reply(8);
            std::uint32_t length = 0;
            // 150 bytes take three reports, so reports of two mixed exchanges would show up as
            // framing errors in the chip.
            if (comm(Bytes(150, marker), reply, length) == ZR_STATUS_OK && length == 1)
                replies[slot] = reply[0];
        };
        std::thread a(work, 0xA1, 0);
        while (!answering)
            std::this_thread::yield();
        std::thread b(work, 0xB2, 1);  // starts while the first exchange waits for its reply
        a.join();
        b.join();
        QCOMPARE(m_chip->framingErrors(), 0);
        QCOMPARE(int(replies[0]), 0xA1);
        QCOMPARE(int(replies[1]), 0xB2);
        QCOMPARE(m_chip->commands(), std::vector<Bytes>({Bytes(150, 0xA1), Bytes(150, 0xB2)}));
    }
};

// Runs the tests with a core application and no GUI. The moc include below it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestBridgeExchange)
#include "tst_bridgeexchange.moc"
