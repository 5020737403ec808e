/*
 * Converts box records to string maps for saving and writes stored strings back into the records.
 * Saving goes through deviceSettings and profileOf, which format the fields as text; loading goes
 * through applyDeviceTable, which finds values by position, and applyProfile, which finds them by
 * key name. The small helpers fix the text form of flags, floats and lists, so a change to one
 * direction needs the matching change in the other. Loading edits only the records and the
 * MainSettings globals; it sends nothing to a controller.
 */
#include "zorasettingscodec.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "settings/mainsettingsgroup.h"
#include "settings/storedvalue.h"

#include <functional>
#include <iterator>

namespace {

// Columns of one box entry of the settings table.
enum DeviceColumn { DC_BoxType, DC_Profile, DC_Monitor, DC_HalvoMonitor, DC_FanType, DC_FanName, DC_Count };

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString floatText(float v)
{
    // Six significant digits hide the float's rounding error: 0.1f widens to about 0.100000001 and
    // is still written as 0.1.
    return QString::number(double(v), 'g', 6);
}

bool flagOf(const QString& text)
{
    // toInt gives 0 for text that is no number, so such text reads as off, and a number other than
    // 0 reads as on.
    return text.toInt() != 0;
}

template <class T, class F>
QString joined(const T& items, int count, F text)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(text(items[i]));
    return parts.join(QLatin1Char(','));
}

// Fills the three-value form of a profile key with one value; applyProfile reads back only the
// first.
QStringList repeated(const QString& text, int times = 3)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out.append(text);
    return out;
}

template <class T, class F>
QStringList ledTexts(const T* values, F text)
{
    QStringList out;
    for (int k = 0; k < DezuLedCount; ++k)
        out.append(text(values[k]));
    return out;
}

// Entries 0..11 of a list into an array; missing entries keep their values.
template <class T, class F>
void readLeds(T* values, const QStringList& list, F convert)
{
    for (int k = 0; k < DezuLedCount && k < list.size(); ++k)
        values[k] = convert(list.at(k));
}

int intOf(const QString& s)
{
    // Text that is no number becomes 0.
    return s.toInt();
}

// A brightness, a speed or a PWM flag from a file never stops a fan or
// reaches a conversion out of range (StoredValue).
float brightnessOf(const QString& s)
{
    return StoredValue::brightness(s, 1.0f);
}

} // namespace

namespace ZoraSettingsCodec {

DeviceSettingsMap deviceSettings(const HalvoDezuBox* boxArray)
{
    DeviceSettingsMap map;
    for (int n = 0; n < BoxCount; ++n) {
        // A box with '1' in neither map gets no group. at() needs a valid index, so both maps must
        // hold a character for each of the BoxCount boxes.
        if (checkControllerStr.at(n) != QLatin1Char('1') && checkHalvoDezuV2.at(n) != QLatin1Char('1'))
            continue;
        const HalvoDezuBox& b = boxArray[n];
        const HalvoDezuFan* fans = b.rainbowFan;
        QMap<QString, QString> group;
        group.insert(QStringLiteral("Monitor"),
                     joined(fans, DezuPortCount, [](const HalvoDezuFan& f) { return flagText(f.monitor); }));
        group.insert(QStringLiteral("HalvoMonitor"), joined(b.halvoMonitor, 3, flagText));
        // Only savedProfile is written; selectedProfile gets its value from the same number on
        // loading.
        group.insert(QStringLiteral("Profile"), QString::number(b.savedProfile));
        group.insert(QStringLiteral("BoxType"), QString::number(b.boxType));
        group.insert(QStringLiteral("FanType"), joined(fans, DezuPortCount, [](const HalvoDezuFan& f) {
                         return QString::number(f.fanType);
                     }));
        group.insert(QStringLiteral("FanName"),
                     joined(fans, DezuPortCount, [](const HalvoDezuFan& f) { return f.fanName; }));
        map.insert(QStringLiteral("Device") + QString::number(n), group);
    }

    // Main is added even when no box is present.
    map.insert(QStringLiteral("Main"), mainSettingsGroup());
    return map;
}

ProfileMap profileOf(const HalvoDezuBox& box)
{
    ProfileMap map;
    const auto number = [](int v) { return QString::number(v); };
    for (int p = 0; p < DezuPortCount; ++p) {
        const HalvoDezuFan& f = box.rainbowFan[p];
        QMap<QString, QStringList> group;
        group.insert(QStringLiteral("RColor"), ledTexts(f.rColor, number));
        group.insert(QStringLiteral("GColor"), ledTexts(f.gColor, number));
        group.insert(QStringLiteral("BColor"), ledTexts(f.bColor, number));
        group.insert(QStringLiteral("Bright"), ledTexts(f.bright, floatText));
        group.insert(QStringLiteral("singleRValue"), repeated(number(f.singleR)));
        group.insert(QStringLiteral("singleGValue"), repeated(number(f.singleG)));
        group.insert(QStringLiteral("singleBValue"), repeated(number(f.singleB)));
        group.insert(QStringLiteral("singleBrValue"), repeated(floatText(f.singleBright)));
        group.insert(QStringLiteral("colorMode"), repeated(number(f.colorMode)));
        group.insert(QStringLiteral("lightMode"), repeated(number(f.lightMode)));
        group.insert(QStringLiteral("lightSpeed"), repeated(number(f.lightSpeed)));
        // From here on the lists hold one value instead of three; the reader takes the first value
        // either way.
        group.insert(QStringLiteral("Speed_Per"), {number(f.Speed_Per)});
        group.insert(QStringLiteral("Speed_Num"), {number(f.Speed_Num)});
        group.insert(QStringLiteral("SpeedMode"), {number(f.SpeedMode)});
        group.insert(QStringLiteral("PWM"), {flagText(f.pwm)});
        group.insert(QStringLiteral("isTurnOffLed"), {flagText(f.isTurnOffLed)});
        map.insert(QStringLiteral("Fan") + QString::number(p), group);
    }
    return map;
}

void applyDeviceTable(HalvoDezuBox* boxArray, const DeviceIniTable& table)
{
    // The full table is one entry per box followed by one per main key. A shorter one is only
    // reported, since the loops below stop at its end.
    if (table.size() < BoxCount + IniHelper::mainKeys.size())
        qCWarning(lcPlus) << "settings table holds" << table.size() << "entries; missing ones keep their values";

    for (int i = 0; i < BoxCount && i < table.size(); ++i) {
        const QStringList& entry = table.at(i);
        if (entry.size() < DC_Count)
            qCWarning(lcPlus) << "settings of box" << i << "hold" << entry.size() << "values; missing ones keep theirs";
        // A missing column becomes an empty list, so the size tests below skip it for every port;
        // a column of 1,0,1 sets ports 0 to 2 and leaves 3 and 4 alone.
        const auto column = [&](int c) { return c < entry.size() ? entry.at(c).split(QLatin1Char(',')) : QStringList(); };
        HalvoDezuBox& b = boxArray[i];
        HalvoDezuFan* fans = b.rainbowFan;
        // Both numbers get the same value, so the saved and the selected profile agree after
        // loading.
        if (DC_Profile < entry.size())
            b.savedProfile = b.selectedProfile = entry.at(DC_Profile).toInt();
        const QStringList monitor = column(DC_Monitor);
        const QStringList halvoMonitor = column(DC_HalvoMonitor);
        const QStringList fanType = column(DC_FanType);
        const QStringList fanName = column(DC_FanName);
        for (int p = 0; p < DezuPortCount; ++p) {
            if (p < monitor.size())
                fans[p].monitor = flagOf(monitor.at(p));
            if (p < fanType.size())
                fans[p].fanType = fanType.at(p).toInt();
            if (p < fanName.size())
                fans[p].fanName = fanName.at(p);
        }
        for (int k = 0; k < 3 && k < halvoMonitor.size(); ++k)
            b.halvoMonitor[k] = flagOf(halvoMonitor.at(k));
    }

    using namespace MainSettings;
    // Position is the only link between a value and its setting: setter k reads entry BoxCount +
    // k, so Language, at k = 1, comes from entry 17 with sixteen boxes. Inserting a setter in the
    // middle shifts those that follow.
    const std::function<void(const QString&)> setters[] = {
        [](const QString& t) { AutoUpdate = flagOf(t); },    [](const QString& t) { Language = t.toInt(); },
        [](const QString& t) { Password = t; },              [](const QString& t) { OpenPassword = flagOf(t); },
        [](const QString& t) { isAutoRun = flagOf(t); },     [](const QString& t) { isSyncVendra = flagOf(t); },
        [](const QString& t) { isSyncQ5 = flagOf(t); },      [](const QString& t) { isSyncTalvin = flagOf(t); },
        [](const QString& t) { isSyncEbonet = flagOf(t); },  [](const QString& t) { isSyncMordal = flagOf(t); },
        [](const QString& t) { isSyncMousePad = flagOf(t); },
    };
    for (int k = 0; k < int(std::size(setters)); ++k) {
        const int i = BoxCount + k;
        if (i < table.size())
            setters[k](table.at(i).value(0));
    }
}

void applyProfile(HalvoDezuBox& box, const ProfileMap& map)
{
    using Setter = std::function<void(HalvoDezuFan&, const QStringList&)>;
    // Points into the caller's list and is null for an empty one; the setters that use it test for
    // null, so an empty list leaves their field unchanged.
    const auto first = [](const QStringList& l) { return l.isEmpty() ? nullptr : &l.first(); };
    // Builds a setter for one int member. The inner lambda captures by value because it outlives
    // this call.
    const auto intField = [first](int HalvoDezuFan::*field) {
        return Setter([field, first](HalvoDezuFan& f, const QStringList& l) {
            if (const QString* t = first(l))
                f.*field = t->toInt();
        });
    };
    const auto speedField = [first](int HalvoDezuFan::*field, int top) {
        return Setter([field, first, top](HalvoDezuFan& f, const QStringList& l) {
            if (const QString* t = first(l))
                f.*field = StoredValue::speed(*t, top, top);
        });
    };
    const auto flagField = [first](bool HalvoDezuFan::*field) {
        return Setter([field, first](HalvoDezuFan& f, const QStringList& l) {
            if (const QString* t = first(l))
                f.*field = flagOf(*t);
        });
    };
    // Matched in file order against each key name ("contains").
    const QStringList& names = IniHelper::profileKeys;
    // Runs parallel to names: setters[i] handles names.at(i). The lookup below indexes this array
    // without a size check, so profileKeys must not have more than these sixteen entries, and both
    // lists must change together.
    const Setter setters[] = {
        [](HalvoDezuFan& f, const QStringList& l) { readLeds(f.rColor, l, intOf); },
        [](HalvoDezuFan& f, const QStringList& l) { readLeds(f.gColor, l, intOf); },
        [](HalvoDezuFan& f, const QStringList& l) { readLeds(f.bColor, l, intOf); },
        [](HalvoDezuFan& f, const QStringList& l) { readLeds(f.bright, l, brightnessOf); },
        intField(&HalvoDezuFan::singleR),
        intField(&HalvoDezuFan::singleG),
        intField(&HalvoDezuFan::singleB),
        [first](HalvoDezuFan& f, const QStringList& l) {
            if (const QString* t = first(l))
                f.singleBright = brightnessOf(*t);
        },
        intField(&HalvoDezuFan::colorMode),
        intField(&HalvoDezuFan::lightMode),
        intField(&HalvoDezuFan::lightSpeed),
        speedField(&HalvoDezuFan::Speed_Per, 5),
        speedField(&HalvoDezuFan::Speed_Num, 10),
        intField(&HalvoDezuFan::SpeedMode),
        [first](HalvoDezuFan& f, const QStringList& l) {
            if (const QString* t = first(l))
                f.pwm = StoredValue::flag(*t, true);
        },
        flagField(&HalvoDezuFan::isTurnOffLed),
    };

    for (auto group = map.constBegin(); group != map.constEnd(); ++group) {
        int port = 0;
        for (int p = 0; p < DezuPortCount; ++p) {
            // Fan3 selects port 3; a group whose name contains none of Fan0 to Fan4 stays with
            // port 0.
            if (group.key().contains(QStringLiteral("Fan") + QString::number(p))) {
                port = p;
                break;
            }
        }
        HalvoDezuFan& fan = box.rainbowFan[port];
        for (auto key = group->constBegin(); key != group->constEnd(); ++key) {
            for (int i = 0; i < names.size(); ++i) {
                // The first name contained in the key wins and ends the search, so where one name
                // is part of another the longer one has to stand earlier in the list. A key that
                // matches no name is skipped.
                if (key.key().contains(names.at(i))) {
                    setters[i](fan, key.value());
                    break;
                }
            }
        }
    }
}

} // namespace ZoraSettingsCodec
