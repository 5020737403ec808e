// The CPU-temperature reader: the choice of the hottest CPU reading on a
// scripted monitor, the sysfs monitor on a tree of files, and the reader's
// pass and scan in their own threads.

#include "inputs/cputemperature.h"
#include "inputs/gethwinfo.h"
#include "inputs/sysfshardwaremonitor.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One scripted reading. Sensor and kind pick the group it belongs to, and its place in the list
// among readings of that group is its index.
struct Reading {
    int sensor;
    HardwareMonitor::Kind kind;
    QString label;
    double value;
};

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template at global
// scope. Without it QTest::addColumn and QFETCH could not carry the list in a QVariant.
Q_DECLARE_METATYPE(QList<Reading>)

namespace {

// A monitor that answers from two lists. The sensor count comes from the names and not from the
// readings, so a test has to name each sensor it gives readings to.
class ScriptedMonitor : public HardwareMonitor
{
public:
    QStringList names;
    QList<Reading> readings;

    int sensorCount() override { return names.size(); }
    // Nothing to select: reading() is given the sensor with each call.
    void selectSensor(int) override {}
    QString sensorName(int sensor) override { return names.value(sensor); }
    double reading(Kind kind, int sensor, int index, QString& label) override
    {
        // Counts only readings of the same sensor and kind, since the && chain stops before seen++
        // on any other. With a temperature first and a fan second on sensor 0, the fan is still
        // index 0 of its kind.
        int seen = 0;
        for (const Reading& r : readings)
            if (r.sensor == sensor && r.kind == kind && seen++ == index) {
                label = r.label;
                return r.value;
            }
        // Past the last match the label is emptied, so no label of an earlier call stays in the
        // caller's string.
        label.clear();
        return 0.0;
    }
};

// A failed QVERIFY in here returns from this helper only; the test function that called it goes
// on, although the failure is recorded. The newline is added to each text, so an empty label
// becomes a file with one empty line.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text + '\n');
}

} // namespace

class TestCpuTemperature : public QObject
{
    Q_OBJECT

private slots:
    void hottest_data()
    {
        QTest::addColumn<QList<Reading>>("readings");
        QTest::addColumn<int>("expected");
        const auto T = HardwareMonitor::Temperature;
        // The expected values are cut to whole degrees, not rounded: 64.9 gives 64.
        QTest::newRow("64.9 on CPU Package") << QList<Reading>{{0, T, "CPU Package", 64.9}} << 64;
        // Neither the lower-case label at 90 nor core 8 at 91 counts, which leaves core 7 at 50.
        QTest::newRow("case differs, core above 7")
            << QList<Reading>{{0, T, "cpu package", 90}, {0, T, "Core #8", 91}, {0, T, "Core #7", 50}} << 50;
        // The two invalid values of sensor 0 must not end the search, as the only usable one,
        // 41.5, is on sensor 1.
        QTest::newRow("0 and -9999 skipped")
            << QList<Reading>{{0, T, "CPU", -9999.0}, {0, T, "CPU", 0.0}, {1, T, "CPU 1", 41.5}} << 41;
        // The label Temperature 8 counts as a CPU reading and GPU does not, so 72.2 wins although
        // 95 is higher.
        QTest::newRow("highest wins across sensors")
            << QList<Reading>{{0, T, "Core #0", 55}, {1, T, "Temperature 8", 72.2}, {1, T, "GPU", 95}} << 72;
        // 0 is the answer when no reading qualifies.
        QTest::newRow("only other kinds and labels")
            << QList<Reading>{{0, HardwareMonitor::Voltage, "CPU", 1.2}, {1, T, "Motherboard", 40}} << 0;
    }

    void hottest()
    {
        QFETCH(QList<Reading>, readings);
        QFETCH(int, expected);
        ScriptedMonitor m;
        // Two sensors for every row, because the rows use sensor numbers 0 and 1.
        m.names = QStringList{"chip0", "chip1"};
        m.readings = readings;
        QCOMPARE(CpuTemperature::hottest(m), expected);
    }

    // One header line per sensor, even without a valid reading; the
    // readings of one index kind after kind.
    void scanLines()
    {
        ScriptedMonitor m;
        m.names = QStringList{"coretemp", "empty"};
        m.readings = {{0, HardwareMonitor::Temperature, "CPU Package", 48.25},
                      {0, HardwareMonitor::Fan, "fan1", 1200},
                      {0, HardwareMonitor::Voltage, "in0", -9999.0},
                      {1, HardwareMonitor::Temperature, "temp1", 0.0}};
        // Voltage in0 at -9999 and temp1 at 0.0 give no line of their own, so the second sensor is
        // left with its header alone.
        QCOMPARE(CpuTemperature::scan(m),
                 QStringList({"------------HWi32_GetSensorName:coretemp = 0----------------------",
                              "HWi32_GetTemperature:CPU Package = 48.25", "HWi32_GetFan:fan1 = 1200",
                              "------------HWi32_GetSensorName:empty = 1----------------------"}));
    }

    void linuxLabels_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("label");
        // Package 0 gets a name of its own, while a further package keeps its number, so id 1
        // becomes CPU 1.
        QTest::newRow("Intel package") << "coretemp" << "Package id 0" << "CPU Package";
        QTest::newRow("second package") << "coretemp" << "Package id 1" << "CPU 1";
        QTest::newRow("Intel core") << "coretemp" << "Core 3" << "Core #3";
        QTest::newRow("AMD control") << "k10temp" << "Tctl" << "CPU";
        QTest::newRow("AMD die") << "k10temp" << "Tdie" << "CPU";
        // Without a raw label the chip name decides: this chip gives CPU, another one gives temp
        // and the index.
        QTest::newRow("board CPU unlabelled") << "cpu_thermal" << "" << "CPU";
        QTest::newRow("other chip unlabelled") << "nvme" << "" << "temp1";
        QTest::newRow("other label kept") << "nvme" << "Composite" << "Composite";
    }

    void linuxLabels()
    {
        QFETCH(QString, chip);
        QFETCH(QString, raw);
        QFETCH(QString, label);
        // The index is 1 in every row and shows up only in the row that expects temp1.
        QCOMPARE(SysfsHardwareMonitor::temperatureLabel(chip, raw, 1), label);
    }

    // A tree as the kernel writes it: the hottest CPU reading among the
    // chips and zones, other chips ignored, every reading in the scan.
    void sysfsTree()
    {
        QTemporaryDir root;
        const QString hw = root.path() + "/class/hwmon/";
        // Values are written in thousandths of a degree, so 64900 is read back as 64.9.
        const auto temperature = [&hw](const char* chip, int n, const char* label, const char* milli) {
            writeFile(hw + chip + QStringLiteral("/temp%1_input").arg(n), milli);
            writeFile(hw + chip + QStringLiteral("/temp%1_label").arg(n), label);
        };
        writeFile(hw + "hwmon0/name", "nvme");
        // Hotter than any core, yet no CPU reading, so it must not become the result.
        temperature("hwmon0", 1, "Composite", "81850");
        writeFile(hw + "hwmon2/name", "coretemp");
        temperature("hwmon2", 1, "Package id 0", "64900");
        // Written before temp2 and expected after it in the scan: the order is by number, where
        // sorting as text would put temp10 first. At 66 it is also hotter than the package, but
        // core 8 is past the cores that count, so the result stays 64.
        temperature("hwmon2", 10, "Core 8", "66000");
        temperature("hwmon2", 2, "Core 0", "61000");
        // Chips follow by number too: hwmon10 sorted as text would come before hwmon2 and shift
        // the coretemp lines checked below.
        writeFile(hw + "hwmon10/name", "nct6775");
        writeFile(hw + "hwmon10/fan2_input", "1450");
        // Voltages are in thousandths and become 1.2, while the fan speed is taken as it stands.
        writeFile(hw + "hwmon10/in0_input", "1200");
        writeFile(root.path() + "/class/thermal/thermal_zone0/type", "acpitz");
        writeFile(root.path() + "/class/thermal/thermal_zone0/temp", "99000");

        SysfsHardwareMonitor m(root.path());
        QCOMPARE(CpuTemperature::hottest(m), 64);
        const QStringList lines = CpuTemperature::scan(m);
        // Four headers (three chips and the zone), then one reading of nvme, three of coretemp,
        // two of nct6775 and one of the zone: 11 lines.
        QCOMPARE(lines.size(), 4 + 1 + 3 + 2 + 1);
        QCOMPARE(lines.at(0), "------------HWi32_GetSensorName:nvme = 0----------------------");
        QCOMPARE(lines.at(1), "HWi32_GetTemperature:Composite = 81.85");
        QCOMPARE(lines.at(3), "HWi32_GetTemperature:CPU Package = 64.9");
        QCOMPARE(lines.at(4), "HWi32_GetTemperature:Core #0 = 61");
        QCOMPARE(lines.at(5), "HWi32_GetTemperature:Core #8 = 66");
        QVERIFY(lines.contains("HWi32_GetVoltage:in0 = 1.2"));
        QVERIFY(lines.contains("HWi32_GetFan:fan2 = 1450"));
        QCOMPARE(lines.last(), "HWi32_GetTemperature:acpitz = 99");

        // A missing tree is no sensor at all.
        SysfsHardwareMonitor none(root.path() + "/absent");
        QCOMPARE(CpuTemperature::hottest(none), 0);
    }

    // The pass and the scan run off the calling thread and report by signal.
    void readerThreads()
    {
        auto monitor = std::make_unique<ScriptedMonitor>();
        monitor->names = QStringList{"chip"};
        monitor->readings = {{0, HardwareMonitor::Temperature, "CPU", 57.5}};
        // The reader takes over the monitor; the local pointer is null from here on.
        GetHWiNFO reader(std::move(monitor));
        // Both spies are connected before anything starts, or a quick pass could report before
        // there is a listener.
        QSignalSpy done(&reader, &GetHWiNFO::done);
        QSignalSpy scanned(&reader, &GetHWiNFO::doneScanComputer);
        reader.start();
        reader.scanComputer();
        // The spy records in the reader's thread: the pass may be done
        // before this thread looks, so wait for the count, not for a new one.
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 10000);
        // 57.5 is cut to 57 on this way as well.
        QCOMPARE(done.at(0).at(0).toInt(), 57);
        QTRY_COMPARE(scanned.size(), 1);
        // The header of the one sensor and its one temperature.
        QCOMPARE(scanned.at(0).at(0).toStringList().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCpuTemperature)
#include "tst_cputemperature.moc"
