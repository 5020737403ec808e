// Counting HID interfaces on the simulated USB library.

#include "app/presencescanner.h"
#include "app/scanusb.h"
#include "settings/config.h"

#include "simusb.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <string>

using simusb::HidDevice;

class TestScanUsb : public QObject
{
    Q_OBJECT

private:
    static std::shared_ptr<HidDevice> add(std::uint16_t vid, std::uint16_t pid, int iface, const std::string& path)
    {
        auto d = std::make_shared<HidDevice>(vid, pid, iface, path);
        simusb::addDevice(d);
        return d;
    }

private slots:
    void init() { simusb::reset(); }

    // Every interface with the ids that opens counts once; one that does not
    // open and one with other ids do not; no handle stays open.
    void countsOpenableInterfaces()
    {
        add(0x3A17, 0x1FA5, 0, "/dev/hidraw0");
        add(0x3A17, 0x1FA5, 1, "/dev/hidraw1");  // a second collection of the same box
        add(0x3A17, 0x1FA5, 2, "/dev/hidraw2")->failOpen = true;
        add(0x3A17, 0x1FA6, 0, "/dev/hidraw3");
        add(0x1234, 0x1FA5, 0, "/dev/hidraw4");

        ScanUSB scan;
        QCOMPARE(scan.countDevices(0x3A17, 0x1FA5), 2);
        QCOMPARE(scan.count(), 2);
        QCOMPARE(simusb::totalOpens("/dev/hidraw3"), 0);
        QCOMPARE(simusb::totalOpens("/dev/hidraw4"), 0);

        // Ids nobody carries overwrite the last count with 0.
        QCOMPARE(scan.countDevices(0x3A17, 0x2144), 0);
        QCOMPARE(scan.count(), 0);
        for (const char* path : {"/dev/hidraw0", "/dev/hidraw1", "/dev/hidraw2", "/dev/hidraw3", "/dev/hidraw4"})
            QCOMPARE(simusb::openHandleCount(path), 0);
    }

    // Only the first fifty interfaces are examined.
    void examinesFiftyInterfaces()
    {
        for (int i = 0; i <= ScanUSB::MaxInterfaces; ++i)
            add(0x3A17, 0x2135, i, "/dev/hidraw" + std::to_string(i));
        ScanUSB scan;
        QCOMPARE(scan.countDevices(0x3A17, 0x2135), ScanUSB::MaxInterfaces);
        QCOMPARE(simusb::totalOpens("/dev/hidraw" + std::to_string(ScanUSB::MaxInterfaces)), 0);
        QCOMPARE(simusb::openHandleCount("/dev/hidraw0"), 0);
    }

    // One enumeration pass gives the 48 counts of the three families and the
    // bridge chips, by the same rule as one id pair at a time.
    void oneEnumerationPassCountsEverything()
    {
        add(0x3A17, 0x1FA5, 0, "/dev/hidraw0");
        add(0x3A17, 0x1FA5, 1, "/dev/hidraw1");
        add(0x3A17, 0x1FA5 + 15, 0, "/dev/hidraw2")->failOpen = true;
        add(0x3A17, 0x1F41 + 3, 0, "/dev/hidraw3");
        add(0x3A17, 0x2135 + 15, 0, "/dev/hidraw4");
        add(0x3A17, 0x2135 + 16, 0, "/dev/hidraw5");   // not a controller number
        add(0x1234, 0x1FA5, 0, "/dev/hidraw6");
        add(0x3A18, 0x0102, 0, "/dev/hidraw7");
        add(0x3A18, 0x0102, 1, "/dev/hidraw8");
        add(0x3A18, 0x0303, 0, "/dev/hidraw9");        // the combined chip's other interface
        add(0x3A18, 0x0303, 1, "/dev/hidraw10");
        for (int i = 0; i <= ScanUSB::MaxInterfaces; ++i)
            add(0x3A17, 0x2135 + 7, i, "/dev/hidraw" + std::to_string(20 + i));

        const PresenceRules::UsbCounts counts = ScanUSB::countAll();
        ScanUSB scan;
        for (int n = 0; n < PresenceRules::Numbers; ++n) {
            QCOMPARE(counts.dezu[std::size_t(n)], scan.countDevices(0x3A17, 0x1FA5 + n));
            QCOMPARE(counts.halvo[std::size_t(n)], scan.countDevices(0x3A17, 0x1F41 + n));
            QCOMPARE(counts.ternal[std::size_t(n)], scan.countDevices(0x3A17, 0x2135 + n));
        }
        QCOMPARE(counts.dezu[0], 2);
        QCOMPARE(counts.halvo[3], 1);
        QCOMPARE(counts.ternal[7], ScanUSB::MaxInterfaces);
        QCOMPARE(counts.bridges, 3);
        QCOMPARE(simusb::totalOpens("/dev/hidraw9"), 0);
        for (const char* path : {"/dev/hidraw0", "/dev/hidraw7", "/dev/hidraw10"})
            QCOMPARE(simusb::openHandleCount(path), 0);
    }

    // The scanner counts in a thread of its own and hands the counts back;
    // requests while a pass runs become one more pass.
    void scannerCountsOffTheCallingThread()
    {
        std::atomic<int> passes{0};
        std::atomic<bool> release{false};
        std::thread::id countedIn;
        PresenceScanner scanner([&] {
            countedIn = std::this_thread::get_id();
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            PresenceRules::UsbCounts c;
            c.bridges = ++passes;
            return c;
        });
        QSignalSpy scanned(&scanner, &PresenceScanner::scanned);
        scanner.request();
        QVERIFY(scanner.busy());
        scanner.request();
        scanner.request();
        QCoreApplication::processEvents();
        QCOMPARE(scanned.count(), 0);   // the count waits; this thread does not
        release = true;
        QTRY_COMPARE(scanned.count(), 1);
        QCOMPARE(passes.load(), 2);      // one more pass for the requests meanwhile
        QCOMPARE(scanned.at(0).at(0).value<PresenceRules::UsbCounts>().bridges, 2);
        QVERIFY(countedIn != std::this_thread::get_id());
        QVERIFY(!scanner.busy());
    }

    // The installed rules give the seat's user every node of both vendor ids.
    void udevRulesNameTheVendorIds()
    {
        QFile file(QStringLiteral(UDEV_RULES));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString rules = QString::fromLatin1(file.readAll());
        for (std::uint16_t vendor : {Config::makerVendorId, Config::peripheralVendorId, Config::bridgeVendorId}) {
            const QString rule = QStringLiteral("SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"%1\", TAG+=\"uaccess\"")
                                     .arg(vendor, 4, 16, QLatin1Char('0'));
            QVERIFY2(rules.contains(rule), qPrintable(rule));
        }
    }
};

QTEST_GUILESS_MAIN(TestScanUsb)
#include "tst_scanusb.moc"
