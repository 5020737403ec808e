// Counting HID interfaces on the simulated USB library.

#include "core/deviceaccess.h"
#include "core/presencescanner.h"
#include "core/scanusb.h"
#include "settings/config.h"

#include "simusb.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <string>

#include <fnmatch.h>

using simusb::HidDevice;

namespace {

// One glob of a udev rule: alternatives separated by "|".
bool udevMatch(const QString& pattern, const QString& value)
{
    for (const QString& alternative : pattern.split(QLatin1Char('|')))
        if (::fnmatch(alternative.toLatin1().constData(), value.toLatin1().constData(), 0) == 0)
            return true;
    return false;
}

// The rules applied as udev applies them to the hidraw node of one USB
// interface on an "add" event: line by line, GOTO skipping to its LABEL,
// IMPORT{builtin}="usb_id" giving the node the USB ids and the interface
// number, ATTRS keys of one rule matched on one parent (the interface or
// the device). True when a matching line tags the node "uaccess". A key
// this reading does not know is an error.
bool grantedByRules(const QStringList& lines, int vendor, int product, int interface, QString* error)
{
    const QString vendorId = QStringLiteral("%1").arg(vendor, 4, 16, QLatin1Char('0'));
    const QString productId = QStringLiteral("%1").arg(product, 4, 16, QLatin1Char('0'));
    const QString interfaceNumber = QStringLiteral("%1").arg(interface, 2, 16, QLatin1Char('0'));
    const QList<QMap<QString, QString>> parents = {
        {{QStringLiteral("bInterfaceNumber"), interfaceNumber}},
        {{QStringLiteral("idVendor"), vendorId}, {QStringLiteral("idProduct"), productId}},
    };
    static const QRegularExpression keyPattern(
        QStringLiteral("\\s*([A-Z]+)(?:\\{([^}]*)\\})?\\s*(==|!=|\\+=|=)\\s*\"([^\"]*)\"\\s*(?:,|$)"));
    QMap<QString, QString> env;
    QString skipTo;
    bool granted = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QList<QRegularExpressionMatch> keys;
        for (auto it = keyPattern.globalMatch(line); it.hasNext();)
            keys.append(it.next());
        if (keys.isEmpty() || keys.last().capturedEnd() != line.size()) {
            *error = QStringLiteral("unreadable rule: ") + line;
            return false;
        }
        if (!skipTo.isEmpty()) {
            if (keys.first().captured(1) == QLatin1String("LABEL") && keys.first().captured(4) == skipTo)
                skipTo.clear();
            continue;
        }
        bool matches = true;
        QMap<QString, QString> attributes;
        for (const QRegularExpressionMatch& k : keys) {
            const QString key = k.captured(1), attribute = k.captured(2), op = k.captured(3), value = k.captured(4);
            if (op != QLatin1String("==") && op != QLatin1String("!="))
                continue;
            bool hit;
            if (key == QLatin1String("ACTION"))
                hit = udevMatch(value, QStringLiteral("add"));
            else if (key == QLatin1String("SUBSYSTEM"))
                hit = udevMatch(value, QStringLiteral("hidraw"));
            else if (key == QLatin1String("SUBSYSTEMS"))
                hit = udevMatch(value, QStringLiteral("hid")) || udevMatch(value, QStringLiteral("usb"));
            else if (key == QLatin1String("ENV"))
                hit = udevMatch(value, env.value(attribute));
            else if (key == QLatin1String("ATTR"))
                hit = udevMatch(value, QString());   // the node itself has none of the USB attributes
            else if (key == QLatin1String("ATTRS")) {
                attributes.insert(attribute, value);
                continue;
            } else {
                *error = QStringLiteral("unknown match key ") + key + QStringLiteral(" in: ") + line;
                return false;
            }
            matches = matches && (hit == (op == QLatin1String("==")));
        }
        if (!attributes.isEmpty())
            matches = matches && std::any_of(parents.begin(), parents.end(), [&](const QMap<QString, QString>& p) {
                          for (auto a = attributes.constBegin(); a != attributes.constEnd(); ++a)
                              if (!p.contains(a.key()) || !udevMatch(a.value(), p.value(a.key())))
                                  return false;
                          return true;
                      });
        if (!matches)
            continue;
        for (const QRegularExpressionMatch& k : keys) {
            const QString key = k.captured(1), attribute = k.captured(2), op = k.captured(3), value = k.captured(4);
            if (op == QLatin1String("==") || op == QLatin1String("!=") || key == QLatin1String("LABEL"))
                continue;
            if (key == QLatin1String("GOTO")) {
                skipTo = value;
            } else if (key == QLatin1String("IMPORT") && attribute == QLatin1String("builtin")
                       && value == QLatin1String("usb_id")) {
                env.insert(QStringLiteral("ID_VENDOR_ID"), vendorId);
                env.insert(QStringLiteral("ID_MODEL_ID"), productId);
                env.insert(QStringLiteral("ID_USB_INTERFACE_NUM"), interfaceNumber);
            } else if (key == QLatin1String("TAG") && op == QLatin1String("+=")) {
                granted = granted || value == QLatin1String("uaccess");
            } else {
                *error = QStringLiteral("unknown action ") + key + QStringLiteral(" in: ") + line;
                return false;
            }
        }
    }
    return granted;
}

} // namespace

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

    // A controller interface that is present but refuses this user is not
    // counted as a controller but as refused; one that fails to open for
    // another reason, or that is not a controller, is neither.
    void refusedInterfacesCountedApart()
    {
        DeviceAccess::setCheck(&simusb::refusedForRights);
        add(0x3A17, 0x1FA5, 0, "/dev/hidraw0")->refusesUser = true;
        add(0x3A17, 0x2135 + 2, 0, "/dev/hidraw1")->refusesUser = true;
        add(0x3A18, 0x0102, 0, "/dev/hidraw2")->refusesUser = true;
        add(0x3A17, 0x1F41, 0, "/dev/hidraw3")->failOpen = true;
        add(0x1234, 0x1FA5, 0, "/dev/hidraw4")->refusesUser = true;
        add(0x3A17, 0x1FA5 + 4, 0, "/dev/hidraw5");

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("may not open it")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("may not open it")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("may not open it")));
        const PresenceRules::UsbCounts counts = ScanUSB::countAll();
        DeviceAccess::setCheck(nullptr);
        QCOMPARE(counts.refused, 3);
        QCOMPARE(counts.dezu[0], 0);
        QCOMPARE(counts.ternal[2], 0);
        QCOMPARE(counts.bridges, 0);
        QCOMPARE(counts.halvo[0], 0);
        QCOMPARE(counts.dezu[4], 1);
        // The system check: a node that is not there refuses nobody.
        QVERIFY(!DeviceAccess::refused("/dev/no-such-hidraw"));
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

    // The installed rules, applied as udev applies them to a hidraw node,
    // give the seat's user exactly the interfaces the program opens: every
    // interface of the controllers and the power supply, only the lighting
    // interface of the peripherals (never the keyboard's keys), and the
    // bridge chip's HID interface.
    void udevRulesGrantOnlyOpenedInterfaces()
    {
        QFile file(QStringLiteral(UDEV_RULES));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
        struct Case {
            int vendor, product, interface;
            bool granted;
        };
        std::vector<Case> cases;
        using namespace Config;
        for (int base : {int(zoraProductBase), int(halvoProductBase), int(ternalProductBase)}) {
            for (int box = 0; box < 16; ++box)
                for (int interface : {0, 1})
                    cases.push_back({makerVendorId, base + box, interface, true});
            cases.push_back({makerVendorId, base - 1, 0, false});
            cases.push_back({makerVendorId, base + 16, 0, false});
        }
        const int maker = makerVendorId, peripherals = peripheralVendorId, bridge = bridgeVendorId;
        cases.insert(cases.end(), {
            {maker, vendraPsuProductId, 0, true},
            {peripherals, q5KeyboardProductId, 1, true},
            {peripherals, q5KeyboardProductId, 0, false},   // the keys
            {peripherals, q5KeyboardProductId, 2, false},
            {peripherals, talvinHeadsetProductId, 3, true},
            {peripherals, talvinHeadsetProductId, 0, false},
            {peripherals, ebonetMouseProductId, 0, true},
            {peripherals, ebonetMouseProductId, 1, false},
            {peripherals, mordalMouseProductId, 0, true},
            {peripherals, mordalMouseProductId, 2, false},
            {peripherals, mousePadProductId, 0, true},
            {peripherals, mousePadProductId, 1, false},
            {maker, 0x1234, 0, false},
            {0x046D, q5KeyboardProductId, 1, false},
            {bridge, ZarnelConfig::bridgeProductId, 0, true},
            {bridge, ZarnelConfig::bridgeProductId, 2, true},
            {bridge, ZarnelConfig::bridgeComboProductId, ZarnelConfig::bridgeComboInterface, true},
            {bridge, ZarnelConfig::bridgeComboProductId, 0, false},
            {bridge, 0x0104, 0, false},
        });
        for (const Case& c : cases) {
            const QString name = QStringLiteral("%1:%2 interface %3")
                                     .arg(c.vendor, 4, 16, QLatin1Char('0'))
                                     .arg(c.product, 4, 16, QLatin1Char('0'))
                                     .arg(c.interface);
            QString error;
            const bool granted = grantedByRules(lines, c.vendor, c.product, c.interface, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY2(granted == c.granted, qPrintable(name + (c.granted ? " is refused" : " is given")));
        }
    }
};

QTEST_GUILESS_MAIN(TestScanUsb)
#include "tst_scanusb.moc"
