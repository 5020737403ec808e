/*
 * Reads temperatures, voltages, fans and the like from the kernel's hwmon chips and thermal zones
 * below a root directory. sensorCount() scans the directories and caches paths and labels;
 * reading() looks these up and opens just the value's file. Call sensorCount() first, and again to
 * notice changed hardware: until then there are no sensors, and a rescan may give the indexes to
 * other ones.
 */
#include "sysfshardwaremonitor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace {

// File prefix and the factor from the file's unit to the reading's unit.
struct KindFiles {
    const char* prefix;
    double scale;
};

// Indexed by kind, so the rows must keep the order of that enumeration. A temperature file holding
// 45000 reads as 45.
constexpr KindFiles Files[HardwareMonitor::KindCount] = {
    {"temp", 0.001},      // millidegrees
    {"in", 0.001},        // millivolts
    {"fan", 1.0},         // rpm
    {"curr", 0.001},      // milliamperes
    {"power", 0.000001},  // microwatts
    {"freq", 0.000001},   // hertz
    {nullptr, 1.0},       // no usage readings
};

// A missing file gives an empty string, which the label code takes as "no label". Trimming removes
// the line break that ends such files.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.read(256)).trimmed();
}

// A numeric file; 0.0 (no reading) when it is missing or unreadable. Read
// with the plain system calls: a pass reads dozens of them.
double readNumber(const QByteArray& path, double scale)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0.0;
    char text[64];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    // Also covers a sensor whose file opens but whose read fails.
    if (n <= 0)
        return 0.0;
    bool ok = false;
    // Wraps the buffer without copying; it stays valid for the whole expression.
    const double v = QByteArray::fromRawData(text, int(n)).trimmed().toDouble(&ok);
    return ok ? v * scale : 0.0;
}

// Chips and thermal zones of a CPU that label no temperature.
bool isCpuChip(const QString& chip)
{
    return chip == QLatin1String("cpu_thermal") || chip == QLatin1String("cpu-thermal");
}

QString zoneLabel(const QString& type)
{
    if (type == QLatin1String("x86_pkg_temp"))
        return QStringLiteral("CPU Package");
    return isCpuChip(type) ? QStringLiteral("CPU") : type;
}

// "hwmon10" after "hwmon9".
bool byNumber(const QString& a, const QString& b)
{
    // The names share a prefix, so the shorter one has the smaller number; equal lengths compare
    // digit by digit.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

SysfsHardwareMonitor::SysfsHardwareMonitor(QString root)
    : m_root(std::move(root))
{
}

// "Package id 0" becomes "CPU Package", "Package id 1" becomes "CPU 1" and "Core 4" becomes "Core
// #4". An empty label on a chip that is not a CPU's gives "temp3" for n = 3, and other text passes
// through.
QString SysfsHardwareMonitor::temperatureLabel(const QString& chip, const QString& raw, int n)
{
    static const QRegularExpression package(QStringLiteral("^Package id (\\d+)$"));
    static const QRegularExpression core(QStringLiteral("^Core (\\d+)$"));
    if (raw.isEmpty())
        return isCpuChip(chip) ? QStringLiteral("CPU") : QStringLiteral("temp%1").arg(n);
    if (raw == QLatin1String("Tctl") || raw == QLatin1String("Tdie"))
        return QStringLiteral("CPU");
    const QRegularExpressionMatch p = package.match(raw);
    if (p.hasMatch()) {
        const int id = p.captured(1).toInt();
        return id == 0 ? QStringLiteral("CPU Package") : QStringLiteral("CPU %1").arg(id);
    }
    const QRegularExpressionMatch c = core.match(raw);
    if (c.hasMatch())
        return QStringLiteral("Core #%1").arg(c.captured(1));
    return raw;
}

// Needs the sensor's directory and name set, since the labels depend on the chip. Inputs and
// labels are appended in pairs, so one index serves both lists.
void SysfsHardwareMonitor::scanKinds(Sensor& s) const
{
    const QStringList inputs = QDir(s.dir).entryList({QStringLiteral("*_input")}, QDir::Files | QDir::System);
    for (const QString& name : inputs) {
        for (int k = 0; k < KindCount; ++k) {
            if (!Files[k].prefix)
                continue;
            const QLatin1String prefix(Files[k].prefix);
            if (!name.startsWith(prefix))
                continue;
            bool ok = false;
            // The 6 is the length of "_input": "temp12_input" leaves "12". A name with anything
            // but a number in between is skipped.
            const int n = name.midRef(prefix.size(), name.size() - prefix.size() - 6).toInt(&ok);
            if (ok && n >= 0)
                s.numbers[k].append(n);
            // No prefix begins another, so the first match settles the kind.
            break;
        }
    }
    for (int k = 0; k < KindCount; ++k) {
        // Sorted by number before the cut, so the lowest numbered readings are kept, and 10 comes
        // after 2.
        std::sort(s.numbers[k].begin(), s.numbers[k].end());
        s.numbers[k].resize(std::min(s.numbers[k].size(), int(ReadingsPerKind)));
        for (int n : s.numbers[k]) {
            const QString base = s.dir + QLatin1Char('/') + QLatin1String(Files[k].prefix) + QString::number(n);
            // A kind without a prefix has collected no numbers, so its null prefix is not reached
            // here.
            const QString raw = readText(base + QStringLiteral("_label"));
            // Encoded once at the scan, which spares reading() the conversion on each pass.
            s.inputs[k].append(QFile::encodeName(base + QStringLiteral("_input")));
            if (k == Temperature)
                s.labels[k].append(temperatureLabel(s.name, raw, n));
            else
                s.labels[k].append(raw.isEmpty() ? QLatin1String(Files[k].prefix) + QString::number(n) : raw);
        }
    }
}

int SysfsHardwareMonitor::sensorCount()
{
    // The chips' files and labels are read again only when the set of chips
    // or zones changed.
    const QDir hwmon(m_root + QStringLiteral("/class/hwmon"));
    QStringList chips = hwmon.entryList({QStringLiteral("hwmon*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    const QDir thermal(m_root + QStringLiteral("/class/thermal"));
    QStringList zones = thermal.entryList({QStringLiteral("thermal_zone*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(chips.begin(), chips.end(), byNumber);
    std::sort(zones.begin(), zones.end(), byNumber);
    if (m_scanned && chips == m_chips && zones == m_zones)
        return m_sensors.size();

    m_scanned = true;
    m_chips = chips;
    m_zones = zones;
    m_sensors.clear();
    // Chips come before zones in the list: with three chips, the first zone is sensor 3.
    for (const QString& chip : chips) {
        Sensor s;
        s.dir = hwmon.filePath(chip);
        s.name = readText(s.dir + QStringLiteral("/name"));
        scanKinds(s);
        m_sensors.append(s);
    }
    for (const QString& zone : zones) {
        Sensor s;
        s.dir = thermal.filePath(zone);
        s.name = readText(s.dir + QStringLiteral("/type"));
        // A zone has no input lists; this flag sends reading() to its single temperature file
        // instead.
        s.zone = true;
        m_sensors.append(s);
    }
    return m_sensors.size();
}

void SysfsHardwareMonitor::selectSensor(int)
{
    // Every reading names its sensor; nothing to choose.
}

QString SysfsHardwareMonitor::sensorName(int sensor)
{
    return sensor >= 0 && sensor < m_sensors.size() ? m_sensors.at(sensor).name : QString();
}

// Returns 0.0 when there is no reading. An unknown sensor, kind or index also leaves the label
// empty, while a known reading whose file cannot be read keeps its label.
double SysfsHardwareMonitor::reading(Kind kind, int sensor, int index, QString& label)
{
    label.clear();
    if (sensor < 0 || sensor >= m_sensors.size() || kind < 0 || kind >= KindCount)
        return 0.0;
    const Sensor& s = m_sensors.at(sensor);
    if (s.zone) {
        // A zone offers one temperature, at index 0.
        if (kind != Temperature || index != 0)
            return 0.0;
        label = zoneLabel(s.name);
        return readNumber(QFile::encodeName(s.dir + QStringLiteral("/temp")), Files[Temperature].scale);
    }
    // A kind the chip lacks has an empty list, so every index fails here.
    if (index < 0 || index >= s.inputs[kind].size())
        return 0.0;
    label = s.labels[kind].at(index);
    return readNumber(s.inputs[kind].at(index), Files[kind].scale);
}
