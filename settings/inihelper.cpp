/*
 * Translates between the settings files on disk and the tables and maps the program works with:
 * Device.ini and two kinds of fan profile. The key lists tie it together, since rows are filled
 * and written in their order and the defaults follow the same positions. Readers return the
 * defaults when the file is missing; otherwise they go through fixed groups and keys. Writers pass
 * a function to SettingsFiles::update, which fills in the settings to be stored.
 */
#include "inihelper.h"

#include "config.h"
#include "globals.h"
#include "logcategories.h"
#include "settingsfiles.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

// Entry k stands in for deviceKeys[k], so both lists must keep the same order and length;
// readDeviceIni indexes this one with the other's positions.
const QStringList deviceDefaults = {
    QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1,1,1,1,1"), QStringLiteral("1,1,1"),
    QStringLiteral("0,0,0,0,0"), QStringLiteral("Name,Name,Name,Name,Name"),
};

// One value for each of mainKeys, in that order; the third is the lock PIN. They match the start
// values in MainSettings, with 1 and 0 for true and false.
QStringList mainDefaults()
{
    return {QStringLiteral("1"), QStringLiteral("0"), QString::fromLatin1(Config::defaultLockPin),
            QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
}

// A value that a person edited by hand may hold unquoted commas, which the INI
// reader turns into a list; take it back as the one text it was meant to be.
QString textValue(const QSettings& settings, const QString& key)
{
    // Monitor=1,1,1,1,1 without quotes arrives as five entries and leaves as "1,1,1,1,1". A plain
    // toString() would give an empty text for a list of several entries.
    const QVariant v = settings.value(key);
    if (v.type() == QVariant::StringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void logReadStatus(const QSettings& settings)
{
    // A format error is only logged: the reader goes on with the values that could be parsed.
    if (settings.status() == QSettings::FormatError)
        qCWarning(lcSettings) << "malformed settings file, unreadable lines are ignored:" << settings.fileName();
}

QString groupName(const char* prefix, int index)
{
    return QLatin1String(prefix) + QString::number(index);
}

} // namespace

// The order is also the column order of a box row in DeviceIniTable, so inserting a key shifts the
// columns for whoever reads them by index.
const QStringList IniHelper::deviceKeys = {
    QStringLiteral("BoxType"), QStringLiteral("Profile"), QStringLiteral("Monitor"),
    QStringLiteral("HalvoMonitor"), QStringLiteral("FanType"), QStringLiteral("FanName"),
};

// Main values follow the box rows in this order, one row each: Password is row BoxCount + 2.
const QStringList IniHelper::mainKeys = {
    QStringLiteral("AutoUpdate"), QStringLiteral("Language"), QStringLiteral("Password"),
    QStringLiteral("OpenPassword"), QStringLiteral("isAutoRun"), QStringLiteral("isSyncVendra"),
    QStringLiteral("isSyncQ5"), QStringLiteral("isSyncTalvin"), QStringLiteral("isSyncEbonet"),
    QStringLiteral("isSyncMordal"), QStringLiteral("isSyncMousePad"),
};

// Read into a map by name, so the order is free here. A key that is missing from this list can be
// written by writeHalvoTernalProfile but is not read back.
const QStringList IniHelper::profileKeys = {
    QStringLiteral("RColor"), QStringLiteral("GColor"), QStringLiteral("BColor"), QStringLiteral("Bright"),
    QStringLiteral("singleRValue"), QStringLiteral("singleGValue"), QStringLiteral("singleBValue"),
    QStringLiteral("singleBrValue"), QStringLiteral("colorMode"), QStringLiteral("lightMode"),
    QStringLiteral("lightSpeed"), QStringLiteral("Speed_Per"), QStringLiteral("Speed_Num"),
    QStringLiteral("SpeedMode"), QStringLiteral("PWM"), QStringLiteral("isTurnOffLed"),
};

// The order gives the columns of a HalvoProfileTable row and must match the row in
// defaultHalvoProfile().
const QStringList IniHelper::halvoProfileKeys = {
    QStringLiteral("RColor"), QStringLiteral("GColor"), QStringLiteral("BColor"),
    QStringLiteral("Bright"), QStringLiteral("Speed"), QStringLiteral("SpeedMode"),
    QStringLiteral("PWM"), QStringLiteral("lightMode"), QStringLiteral("isTurnOffLed"),
};

QString IniHelper::dataFolder()
{
    // This object serves only to ask Qt for the per-user settings folder; no value is read or
    // written through it. Its file is application.ini in a folder "Qv", and the data folder lies
    // beside that file. A QSettings::setPath call for the user's INI files therefore moves the
    // data folder too.
    const QSettings anchor(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Qv"),
                           QStringLiteral("application"));
    return QFileInfo(anchor.fileName()).absolutePath() + QLatin1Char('/') + dataFolderName;
}

QString IniHelper::deviceIniPath()
{
    return dataFolder() + QStringLiteral("/Device.ini");
}

QString IniHelper::halvoTernalProfilePath(int profile, int type)
{
    // Types 0 and 1 share a folder and so the same files: profile 2 is HalvoDezu/Profile_2.ini for
    // both. Any other type gives Fan/Profile_2.ini.
    const QString sub = (type == 0 || type == 1) ? QStringLiteral("HalvoDezu") : QStringLiteral("Fan");
    return dataFolder() + QLatin1Char('/') + sub + QStringLiteral("/Profile_") + QString::number(profile)
        + QStringLiteral(".ini");
}

QString IniHelper::halvoProfilePath(int profile)
{
    return dataFolder() + QStringLiteral("/Halvo/Halvo Profile") + QString::number(profile) + QStringLiteral(".ini");
}

// Has the same layout as a table read from the file: BoxCount rows with one column per device key,
// then one single-column row per main key. Callers can use the same indexes on both.
DeviceIniTable IniHelper::defaultDeviceIniTable()
{
    DeviceIniTable table;
    table.reserve(BoxCount + mainKeys.size());
    for (int box = 0; box < BoxCount; ++box)
        table.append(deviceDefaults);
    for (const QString& value : mainDefaults())
        table.append(QStringList{value});
    return table;
}

DeviceIniTable IniHelper::readDeviceIni()
{
    const QString path = deviceIniPath();
    qCDebug(lcSettings) << "ini file read";
    const QFileInfo file(path);
    if (!file.exists()) {
        qCDebug(lcSettings) << "Don't do up load(bool isUpLoad)";
        return defaultDeviceIniTable();
    }
    // Left by a save that an older version did not finish: nothing in it.
    if (file.size() == 0) {
        qCWarning(lcSettings) << "the settings file is empty, the defaults stand in:" << path;
        return defaultDeviceIniTable();
    }

    QSettings settings(path, QSettings::IniFormat);
    logReadStatus(settings);
    DeviceIniTable table;
    table.reserve(BoxCount + mainKeys.size());
    for (int box = 0; box < BoxCount; ++box) {
        settings.beginGroup(groupName("Device", box));
        QStringList entry;
        for (int k = 0; k < deviceKeys.size(); ++k) {
            const QString value = textValue(settings, deviceKeys.at(k));
            // A missing key and a blank value look alike here, and both take the default of the
            // same position. A file without a group for this box thus still gives a full row.
            entry.append(value.isEmpty() ? deviceDefaults.at(k) : value);
        }
        settings.endGroup();
        table.append(entry);
    }
    settings.beginGroup(QStringLiteral("Main"));
    // Unlike the box rows, no default stands in: a missing key gives a row holding an empty text,
    // so the row count stays fixed but the caller has to deal with the empty value.
    for (const QString& key : mainKeys)
        table.append(QStringList{textValue(settings, key)});
    settings.endGroup();
    return table;
}

// Stores the groups given in the map; the unnamed number has no effect. A group that is absent or
// empty is skipped, so a caller can save one box or the Main group alone.
void IniHelper::writeDeviceIni(DeviceSettingsMap map, int)
{
    // Written whole or not at all, owner-only: Device.ini holds the lock PIN.
    SettingsFiles::update(deviceIniPath(), [&map](QSettings& settings) {
        for (int box = 0; box < BoxCount; ++box) {
            const QString group = groupName("Device", box);
            const auto it = map.constFind(group);
            if (it == map.constEnd() || it->isEmpty())
                continue;
            // A group that is written gets its full set of keys. One that the map lacks is stored
            // as an empty value and replaces what was there; for a box, readDeviceIni later turns
            // that into the default.
            settings.beginGroup(group);
            for (const QString& key : deviceKeys)
                settings.setValue(key, it->value(key));
            settings.endGroup();
        }
        const auto main = map.constFind(QStringLiteral("Main"));
        // The same rule applies, but an emptied main key comes back empty, so the caller should
        // pass the group complete.
        if (main != map.constEnd() && !main->isEmpty()) {
            settings.beginGroup(QStringLiteral("Main"));
            for (const QString& key : mainKeys)
                settings.setValue(key, main->value(key));
            settings.endGroup();
        }
    });
}

ProfileMap IniHelper::defaultHalvoTernalProfile()
{
    QStringList red, green, blue, bright;
    // Entry i takes colour i % DezuLedCount, so the index stays below DezuLedCount while the lists
    // grow to 180 entries.
    for (int i = 0; i < 180; ++i) {
        red.append(QString::number(ColorWheel::red[i % DezuLedCount]));
        green.append(QString::number(ColorWheel::green[i % DezuLedCount]));
        blue.append(QString::number(ColorWheel::blue[i % DezuLedCount]));
        bright.append(QStringLiteral("1"));
    }
    // Some keys hold three equal entries and others, from Speed_Per on, just one; code that
    // indexes these lists must respect the difference.
    const auto three = [](const char* v) {
        const QString t = QLatin1String(v);
        return QStringList{t, t, t};
    };
    QMap<QString, QStringList> group;
    group.insert(QStringLiteral("RColor"), red);
    group.insert(QStringLiteral("GColor"), green);
    group.insert(QStringLiteral("BColor"), blue);
    group.insert(QStringLiteral("Bright"), bright);
    group.insert(QStringLiteral("colorMode"), three("0"));
    group.insert(QStringLiteral("lightMode"), three("5"));
    group.insert(QStringLiteral("lightSpeed"), three("2"));
    group.insert(QStringLiteral("singleRValue"), three("255"));
    group.insert(QStringLiteral("singleGValue"), three("0"));
    group.insert(QStringLiteral("singleBValue"), three("0"));
    group.insert(QStringLiteral("singleBrValue"), three("1"));
    group.insert(QStringLiteral("Speed_Per"), {QStringLiteral("5")});
    group.insert(QStringLiteral("Speed_Num"), {QStringLiteral("10")});
    group.insert(QStringLiteral("SpeedMode"), {QStringLiteral("1")});
    group.insert(QStringLiteral("PWM"), {QStringLiteral("1")});
    group.insert(QStringLiteral("isTurnOffLed"), {QStringLiteral("0")});

    ProfileMap profile;
    // The ports start out with equal settings under the names Fan0, Fan1 and so on, the names the
    // reader and the files use.
    for (int port = 0; port < DezuPortCount; ++port)
        profile.insert(groupName("Fan", port), group);
    return profile;
}

// Defaults apply to a missing file as a whole, not to single keys: in an existing file a missing
// key gives an empty list, so callers must check the size before indexing.
ProfileMap IniHelper::readHalvoTernalProfile(int profile, int type)
{
    const QString path = halvoTernalProfilePath(profile, type);
    if (!QFileInfo::exists(path)) {
        qCDebug(lcSettings) << "readProfileIni--Don't do up load(bool isUpLoad)";
        return defaultHalvoTernalProfile();
    }
    QSettings settings(path, QSettings::IniFormat);
    logReadStatus(settings);
    ProfileMap result;
    for (int port = 0; port < DezuPortCount; ++port) {
        const QString group = groupName("Fan", port);
        settings.beginGroup(group);
        QMap<QString, QStringList> keys;
        // Here the comma-separated form is wanted as a list, so textValue() is not used. A single
        // value such as PWM=1 becomes a list of one entry.
        for (const QString& key : profileKeys)
            keys.insert(key, settings.value(key).toStringList());
        settings.endGroup();
        result.insert(group, keys);
    }
    return result;
}

// Writes just the groups and keys in the map. For type 0, a colour or brightness list that is
// shorter than the stored one replaces its beginning and keeps the stored tail. The old lists are
// read before the update starts; if the file does not exist yet, they are the defaults, so a short
// list is then filled up from the colour wheel.
void IniHelper::writeHalvoTernalProfile(ProfileMap map, int profile, int type)
{
    static const QStringList mergedKeys = {QStringLiteral("RColor"), QStringLiteral("GColor"),
                                           QStringLiteral("BColor"), QStringLiteral("Bright")};
    // Only a type-0 save merges into what is stored.
    const ProfileMap stored = type == 0 ? readHalvoTernalProfile(profile, type) : ProfileMap();
    SettingsFiles::update(halvoTernalProfilePath(profile, type), [&](QSettings& settings) {
        for (auto group = map.constBegin(); group != map.constEnd(); ++group) {
            for (auto key = group->constBegin(); key != group->constEnd(); ++key) {
                QStringList list = key.value();
                // The test looks for the name inside the key. Of profileKeys it matches just the
                // four listed: singleBrValue, for one, contains none of them.
                const bool merged = type == 0
                    && std::any_of(mergedKeys.begin(), mergedKeys.end(),
                                   [&](const QString& k) { return key.key().contains(k); });
                if (merged) {
                    const QStringList old = stored.value(group.key()).value(key.key());
                    // With 40 new entries and 180 stored, entries 0 to 39 are new and 40 to 179
                    // stay. A list of equal or greater length is written as it is, and so is one
                    // with nothing stored, since old is then empty.
                    if (list.size() < old.size()) {
                        QStringList combined = old;
                        for (int i = 0; i < list.size(); ++i)
                            combined[i] = list.at(i);
                        list = combined;
                    }
                }
                // The key carries its group, as in Fan0/RColor, so no group has to be opened and
                // closed around the inner loop.
                settings.setValue(group.key() + QLatin1Char('/') + key.key(), list);
            }
        }
    });
}

HalvoProfileTable IniHelper::defaultHalvoProfile()
{
    // In the order of halvoProfileKeys: red 255, green 255, blue 0, Bright 1, Speed 5, SpeedMode
    // 2, PWM 1, lightMode 0 and isTurnOffLed 0.
    const QStringList row = {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("0"),
                             QStringLiteral("1"),   QStringLiteral("5"),   QStringLiteral("2"),
                             QStringLiteral("1"),   QStringLiteral("0"),   QStringLiteral("0")};
    return HalvoProfileTable(3, row);
}

// Returns three rows, one per fan, with nine columns each. In an existing file a missing key gives
// an empty text in its column rather than the default, which keeps the later columns in place.
HalvoProfileTable IniHelper::readHalvoProfile(int profile)
{
    const QString path = halvoProfilePath(profile);
    if (!QFileInfo::exists(path)) {
        qCDebug(lcSettings) << "Don't do up load(bool isUpLoad)";
        return defaultHalvoProfile();
    }
    QSettings settings(path, QSettings::IniFormat);
    logReadStatus(settings);
    HalvoProfileTable table;
    for (int fan = 0; fan < 3; ++fan) {
        settings.beginGroup(groupName("Fan", fan));
        QStringList row;
        for (const QString& key : halvoProfileKeys)
            row.append(textValue(settings, key));
        settings.endGroup();
        table.append(row);
    }
    return table;
}

// Writes the three fans each time. In contrast to writeDeviceIni, a fan that the map lacks is not
// skipped: its nine keys are stored as empty texts, so the caller must pass the profile complete.
void IniHelper::writeHalvoProfile(HalvoProfileMap map, int profile)
{
    SettingsFiles::update(halvoProfilePath(profile), [&map](QSettings& settings) {
        for (int fan = 0; fan < 3; ++fan) {
            const QString group = groupName("Fan", fan);
            const QMap<QString, QString> values = map.value(group);
            settings.beginGroup(group);
            for (const QString& key : halvoProfileKeys)
                settings.setValue(key, values.value(key));
            settings.endGroup();
        }
    });
}
