// Hot-plug device paths: the controller and peripheral rules, and the paths
// built from udev's events.

#include "core/hotplugpaths.h"
#include "platform/hotplugmonitor.h"

#include <QSignalSpy>
#include <QtTest>

using namespace HotPlugPaths;

// Makes Peripheral storable in a QVariant, which addColumn and QFETCH need. It has to stand at
// global scope, before the first use of the type as a column.
Q_DECLARE_METATYPE(HotPlugPaths::Peripheral)

class TestHotPlugPaths : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the expected answer of all five rules, so a path taken by one rule must also
    // be refused by the other four. An index of -1 means that the rule does not match.
    void controllerRules_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("zora");
        QTest::addColumn<int>("halvo");
        QTest::addColumn<int>("ternal");
        QTest::addColumn<bool>("vyk");
        QTest::addColumn<Peripheral>("peripheral");
        const auto none = Peripheral::None;
        QTest::newRow("Zora 0") << "HID#VID_3A17&PID_1FA5#hidraw3#hidraw" << 0 << -1 << -1 << false << none;
        // The index is the product id less 0x1FA5: 0x1FB4 - 0x1FA5 = 15, the last one accepted.
        // The next row, 0x1FB5, would give 16 and is refused.
        QTest::newRow("Zora 15") << "HID#VID_3A17&PID_1FB4#x#y" << 15 << -1 << -1 << false << none;
        QTest::newRow("Zora past 15") << "HID#VID_3A17&PID_1FB5#x#y" << -1 << -1 << -1 << false << none;
        QTest::newRow("first generation 5") << "HID#VID_3A17&PID_1F46#x" << -1 << 5 << -1 << false << none;
        // Here the index counts from 0x2135: 0x2144 - 0x2135 = 15. The row below has the other
        // end, 0.
        QTest::newRow("Ternal 15") << "HID#VID_3A17&PID_2144#x#y" << -1 << -1 << 15 << false << none;
        // The Ternal rule looks at the whole path; the others at field 2 only.
        QTest::newRow("Ternal anywhere") << "VID_3A17&PID_2135" << -1 << -1 << 0 << false << none;
        QTest::newRow("Zora in field 3") << "HID#x#VID_3A17&PID_1FA5" << -1 << -1 << -1 << false << none;
        // Without a '#' there is no field 2, and the rule has to answer -1 instead of reading a
        // missing field.
        QTest::newRow("one field") << "VID_3A17&PID_1FA5" << -1 << -1 << -1 << false << none;
        // The rules compare case-sensitively, so whoever builds a path must write the ids in upper
        // case; eventPaths checks that side.
        QTest::newRow("lower case") << "HID#vid_3a17&pid_1fa5#x" << -1 << -1 << -1 << false << none;
        QTest::newRow("other vendor") << "HID#VID_3A18&PID_1FA5#x" << -1 << -1 << -1 << false << none;
        QTest::newRow("bridge") << "USB#VID_3A18&PID_0102#1-2#usb" << -1 << -1 << -1 << true << none;
        // An empty field still counts, which puts the ids in field 3. Splitting that dropped empty
        // parts would wrongly match this path.
        QTest::newRow("bridge, empty field") << "USB##VID_3A18&PID_0102" << -1 << -1 << -1 << false << none;
        QTest::newRow("power supply") << "HID#VID_3A17&PID_2329#x" << -1 << -1 << -1 << false << Peripheral::VendraPsu;
        QTest::newRow("keyboard") << "HID#VID_3A17&PID_3013#x" << -1 << -1 << -1 << false << Peripheral::Q5Keyboard;
        QTest::newRow("headset") << "HID#VID_3A17&PID_5003#x" << -1 << -1 << -1 << false
                                 << Peripheral::TalvinHeadset;
        QTest::newRow("Ebonet") << "HID#VID_3A17&PID_1017#x" << -1 << -1 << -1 << false << Peripheral::EbonetMouse;
        QTest::newRow("Mordal") << "HID#VID_3A17&PID_1016#x" << -1 << -1 << -1 << false << Peripheral::MordalMouse;
        // The mouse pad is the product its link opens.
        QTest::newRow("mouse pad") << "HID#VID_3A17&PID_9004#x" << -1 << -1 << -1 << false << Peripheral::MousePad;
        QTest::newRow("old mouse pad id") << "HID#VID_041E&PID_3127#x" << -1 << -1 << -1 << false << none;
    }

    void controllerRules()
    {
        QFETCH(QString, path);
        QFETCH(int, zora);
        QFETCH(int, halvo);
        QFETCH(int, ternal);
        QFETCH(bool, vyk);
        QFETCH(Peripheral, peripheral);
        QCOMPARE(dezuControllerIndex(path), zora);
        QCOMPARE(halvoControllerIndex(path), halvo);
        QCOMPARE(ternalControllerIndex(path), ternal);
        QCOMPARE(isVykController(path), vyk);
        // The qualified name is required: the local variable from QFETCH hides the function of the
        // same name.
        QCOMPARE(HotPlugPaths::peripheral(path), peripheral);
    }

    // udev's events become paths in that form; one plug-in is one event.
    void eventPaths_data()
    {
        // The members are, in order, action, subsystem, device type, sysfs path, device name and
        // the USB PRODUCT value.
        QTest::addColumn<UdevEvent>("event");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        // The ids come from the folder 0003:3A17:1FA9.000B, which holds bus, vendor, product and
        // instance. The last path element, hidraw4, becomes the third field.
        const QString zoraDevpath =
            QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/0003:3A17:1FA9.000B/hidraw/hidraw4");
        QTest::newRow("Zora added") << UdevEvent{"add", "hidraw", "", zoraDevpath, "hidraw4", ""}
                                    << HotPlugMonitor::DeviceArrival << "HID#VID_3A17&PID_1FA9#hidraw4#hidraw";
        // Removal yields exactly the path of the arrival, so a receiver can match the two.
        QTest::newRow("Zora removed") << UdevEvent{"remove", "hidraw", "", zoraDevpath, "hidraw4", ""}
                                      << HotPlugMonitor::DeviceRemoval << "HID#VID_3A17&PID_1FA9#hidraw4#hidraw";
        QTest::newRow("lower-case sysfs ids") << UdevEvent{"add", "hidraw", "", "/devices/x/0003:3a17:2144.0001/hidraw/hidraw0", "hidraw0", ""}
                                              << HotPlugMonitor::DeviceArrival << "HID#VID_3A17&PID_2144#hidraw0#hidraw";
        // An empty path means that no signal may come; the kind of 0 is then only a filler and is
        // not compared.
        QTest::newRow("changed") << UdevEvent{"change", "hidraw", "", zoraDevpath, "hidraw4", ""} << 0 << "";
        QTest::newRow("no HID folder") << UdevEvent{"add", "hidraw", "", "/devices/virtual/hidraw/hidraw9", "hidraw9", ""}
                                       << 0 << "";
        // The bridge is reported through its USB event alone. Accepting its hidraw node too would
        // report one plug-in twice.
        QTest::newRow("bridge as HID") << UdevEvent{"add", "hidraw", "", "/devices/x/0003:3A18:0102.0002/hidraw/hidraw5", "hidraw5", ""}
                                       << 0 << "";
        // PRODUCT is hexadecimal without leading zeros, so 3a18/102/100 must be padded and put in
        // upper case to give VID_3A18 and PID_0102.
        QTest::newRow("bridge as USB") << UdevEvent{"add", "usb", "usb_device", "/devices/x/usb1/1-2", "1-2", "3a18/102/100"}
                                       << HotPlugMonitor::DeviceArrival << "USB#VID_3A18&PID_0102#1-2#usb";
        QTest::newRow("other USB device") << UdevEvent{"add", "usb", "usb_device", "/devices/x/usb1/1-3", "1-3", "3a17/1fa5/100"}
                                          << 0 << "";
        // An interface carries the same PRODUCT as its device; only the device type tells them
        // apart.
        QTest::newRow("USB interface") << UdevEvent{"add", "usb", "usb_interface", "/devices/x/1-2:1.0", "1-2:1.0", "3a18/102/100"}
                                       << 0 << "";
        // The product part zz is not a hexadecimal number, so the event is dropped.
        QTest::newRow("broken PRODUCT") << UdevEvent{"add", "usb", "usb_device", "/d", "1-2", "3a18/zz"} << 0 << "";
    }

    // Feeds the event straight into the monitor, so no real device is needed. The spy must be
    // connected before receiveEvent, and its count is read right after, without an event loop in
    // between.
    void eventPaths()
    {
        QFETCH(UdevEvent, event);
        QFETCH(int, kind);
        QFETCH(QString, path);
        HotPlugMonitor monitor;
        QSignalSpy changes(&monitor, &HotPlugMonitor::deviceChange);
        monitor.receiveEvent(event);
        // The exact count also catches a signal sent twice. A failed comparison leaves the
        // function, so at(0) below is reached only when there is an entry.
        QCOMPARE(changes.size(), path.isEmpty() ? 0 : 1);
        if (!path.isEmpty()) {
            QCOMPARE(changes.at(0).at(0).toInt(), kind);
            QCOMPARE(changes.at(0).at(1).toString(), path);
        }
    }
};

QTEST_GUILESS_MAIN(TestHotPlugPaths)
#include "tst_hotplugpaths.moc"
