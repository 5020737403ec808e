/*
 * Translates box records to the text groups that are written to the settings and profile files,
 * and fills the records from the tables read back. The two directions differ in shape: writing
 * uses named keys, reading uses column positions, so the column enums must follow the key lists in
 * IniHelper. Reading changes the given records in place, and rows or entries that are absent leave
 * their box or fan untouched.
 */
#include "halvomaps.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "settings/mainsettingsgroup.h"
#include "settings/storedvalue.h"

namespace {

// Columns of one box entry of the settings table, in IniHelper::deviceKeys order.
enum DeviceColumn { DC_BoxType = 0, DC_Profile = 1, DC_HalvoMonitor = 3 };
// Columns of a profile row, in IniHelper::halvoProfileKeys order.
// The default profile's speed level, also the top of the range.
constexpr int DefaultSpeedLevel = 5;
// PC_Count is the number of columns and must stay last; it bounds the key loop in buildProfileMap
// and the length check in parseProfile.
enum ProfileColumn { PC_R, PC_G, PC_B, PC_Bright, PC_Speed, PC_SpeedMode, PC_PWM, PC_LightMode, PC_TurnOff, PC_Count };

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A missing column reads as an empty string, which toInt turns into 0, so a short row needs no
// case of its own.
QString column(const QStringList& row, int i)
{
    return i < row.size() ? row.at(i) : QString();
}

} // namespace

namespace HalvoMaps {

DeviceSettingsMap buildDeviceSettingsMap(const HalvoBox* boxes)
{
    DeviceSettingsMap map;
    for (int n = 0; n < BoxCount; ++n) {
        // A box marked absent gets no group at all, while "Main" is added even when no box is
        // present.
        if (checkHalvo.at(n) != QLatin1Char('1'))
            continue;
        const HalvoBox& b = boxes[n];
        // One flag per fan in fan order, such as "1,0,1"; parseDeviceTable splits the text at the
        // same commas.
        QStringList monitors;
        for (const HalvoFan& f : b.fans)
            monitors.append(flagText(f.monitor));
        QMap<QString, QString> group;
        group.insert(QStringLiteral("HalvoMonitor"), monitors.join(QLatin1Char(',')));
        group.insert(QStringLiteral("Profile"), QString::number(b.savedProfile));
        group.insert(QStringLiteral("BoxType"), QString::number(b.boxType));
        map.insert(QStringLiteral("Device") + QString::number(n), group);
    }
    map.insert(QStringLiteral("Main"), mainSettingsGroup());
    return map;
}

HalvoProfileMap buildProfileMap(const HalvoBox& box)
{
    HalvoProfileMap map;
    for (int i = 0; i < HalvoBox::FanCount; ++i) {
        const HalvoFan& f = box.fans[i];
        // The order must match ProfileColumn and the key list, because the loop below pairs values
        // and keys by index alone. Six significant digits hide the float's rounding: 0.8f is
        // stored as "0.8".
        const QStringList values = {QString::number(f.rColor),    QString::number(f.gColor),
                                    QString::number(f.bColor),    QString::number(double(f.brightness), 'g', 6),
                                    QString::number(f.speedLevel), QString::number(f.speedMode),
                                    flagText(f.pwm),              QString::number(f.lightMode),
                                    flagText(f.isTurnOffLed)};
        QMap<QString, QString> group;
        for (int k = 0; k < PC_Count; ++k)
            group.insert(IniHelper::halvoProfileKeys.at(k), values.at(k));
        map.insert(QStringLiteral("Fan") + QString::number(i), group);
    }
    return map;
}

// A missing row and a short row act differently. With two rows fan 2 keeps its values, but a row
// that ends early still overwrites every field of its fan, with 0 or the fallback for the absent
// columns.
void parseProfile(HalvoBox& box, const HalvoProfileTable& table)
{
    qCDebug(lcFirstGen) << "paraseHalvoProfile----START";
    if (table.size() < HalvoBox::FanCount)
        qCWarning(lcFirstGen) << "first-generation profile of" << table.size() << "rows; missing fans keep their values";
    for (int i = 0; i < HalvoBox::FanCount && i < table.size(); ++i) {
        const QStringList& row = table.at(i);
        if (row.size() < PC_Count)
            qCWarning(lcFirstGen) << "first-generation profile row" << i << "has" << row.size() << "values";
        HalvoFan& f = box.fans[i];
        f.rColor = column(row, PC_R).toInt();
        f.gColor = column(row, PC_G).toInt();
        f.bColor = column(row, PC_B).toInt();
        // A file never stops a fan: see StoredValue.
        f.brightness = StoredValue::brightness(column(row, PC_Bright), 1.0f);
        // The first DefaultSpeedLevel is the fallback or the top of the range and the second the
        // other; both are 5.
        f.speedLevel = StoredValue::speed(column(row, PC_Speed), DefaultSpeedLevel, DefaultSpeedLevel);
        f.speedMode = column(row, PC_SpeedMode).toInt();
        f.pwm = StoredValue::flag(column(row, PC_PWM), true);
        f.lightMode = column(row, PC_LightMode).toInt();
        // An absent column counts as 0 here, which leaves the LEDs switched on.
        f.isTurnOffLed = column(row, PC_TurnOff).toInt() != 0;
    }
    qCDebug(lcFirstGen) << "paraseHalvoProfile----END";
}

void parseDeviceTable(HalvoBox* boxes, const DeviceIniTable& table)
{
    if (table.size() < BoxCount)
        qCWarning(lcFirstGen) << "settings table of" << table.size() << "entries; missing boxes keep their values";
    for (int n = 0; n < BoxCount && n < table.size(); ++n) {
        const QStringList& entry = table.at(n);
        // The monitor flags are the last column used, so this one test covers each entry.at below;
        // an entry needs at least four columns.
        if (entry.size() <= DC_HalvoMonitor) {
            qCWarning(lcFirstGen) << "settings entry of box" << n << "is short; box keeps its values";
            continue;
        }
        HalvoBox& b = boxes[n];
        b.boxType = entry.at(DC_BoxType).toInt();
        // Both numbers start equal; selecting a profile later changes only selectedProfile, and
        // saving sets both.
        b.savedProfile = b.selectedProfile = entry.at(DC_Profile).toInt();
        const QStringList monitors = entry.at(DC_HalvoMonitor).split(QLatin1Char(','));
        // Fans beyond the end of the list keep their flag: "1,0" sets fans 0 and 1 and leaves fan
        // 2 alone.
        for (int i = 0; i < HalvoBox::FanCount && i < monitors.size(); ++i)
            b.fans[i].monitor = monitors.at(i).toInt() != 0;
    }
}

} // namespace HalvoMaps
