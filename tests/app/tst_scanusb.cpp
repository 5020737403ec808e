// Counting HID interfaces on the simulated USB library.

#include "app/scanusb.h"
#include "settings/config.h"

#include "simusb.h"

#include <QtTest>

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
