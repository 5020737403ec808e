// Conversions between the box workers' records and the stored forms of
// Device.ini and the profile files. Short lists are read as far as they go;
// the values they do not cover keep their defaults.

#include "halvoxcommandhelper.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "settings/storedvalue.h"

#include <functional>

namespace {

// Positions of the values in one box's settings entry. The order is that of the table IniHelper
// hands over, so it cannot be changed here alone; DC_Count is the length of a complete entry.
enum DeviceColumn { DC_BoxType, DC_Profile, DC_Monitor, DC_HalvoMonitor, DC_FanType, DC_FanName, DC_Count };

// Applies to writing only: readList accepts as many values as there are LED slots.
constexpr int StoredLeds = 30;   // LEDs a profile stores per fan
constexpr int Rings = HalvoXFan::RingCount;
constexpr int Leds = HalvoXFan::LedSlots;

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString floatText(float v)
{
    // Six significant digits hide the noise of widening a float: 0.8f is stored as 0.8, not
    // 0.800000012.
    return QString::number(double(v), 'g', 6);
}

// Each value is loaded on its own, so a list written while another thread changes the fan may mix
// old and new values. The caller answers for count lying within the array.
template <class T, class F>
QStringList texts(const std::atomic<T>* values, int count, F text)
{
    QStringList out;
    for (int k = 0; k < count; ++k)
        out.append(text(values[k].load()));
    return out;
}

// A named function, so that it can be handed to texts() as the converter.
QString number(int v)
{
    return QString::number(v);
}

// One fan of a profile group, starting from the group defaults.
struct ProfileFan {
    int red[Leds], green[Leds], blue[Leds];
    float brightness[Leds];
    // All three rings are written out because {255} would set the first and leave the others 0.
    // With green and blue at 0 the default ring colour is full red.
    int singleRed[Rings] = {255, 255, 255}, singleGreen[Rings] = {}, singleBlue[Rings] = {};
    float singleBrightness[Rings] = {1, 1, 1};
    int lightMode[Rings] = {LM_Wave, LM_Wave, LM_Wave};
    int colorMode[Rings] = {CM_RGB, CM_RGB, CM_RGB};
    int lightSpeed[Rings] = {LS_Normal, LS_Normal, LS_Normal};
    // The defaults are the top values that readKey passes for these two fields, so a group without
    // speed keys asks for full speed.
    int level = 5;
    int number = 10;
    bool pwm = true;
    bool turnedOff = false;

    ProfileFan()
    {
        // Fills every slot, so LEDs beyond a short stored list come out red at full brightness
        // instead of uninitialised.
        for (int k = 0; k < Leds; ++k) {
            red[k] = 255;
            green[k] = blue[k] = 0;
            brightness[k] = 1.0f;
        }
    }
};

// Up to `max` entries of a list into an array.
template <class T>
void readList(T* values, const QStringList& list, int max)
{
    // The shorter of the two ends the loop: a list of two values for three rings leaves the third
    // ring at its default.
    for (int k = 0; k < max && k < list.size(); ++k) {
        // Brightness goes through StoredValue with 1.0 as the fallback, while other values use
        // toInt, which gives 0 for text that is not a number.
        if constexpr (std::is_same_v<T, float>)
            values[k] = StoredValue::brightness(list.at(k), 1.0f);
        else
            values[k] = list.at(k).toInt();
    }
}

void readKey(ProfileFan& f, int keyIndex, const QStringList& l)
{
    // Speeds and PWM: a file never stops a fan (StoredValue).
    const auto speed = [&l](int& field, int top) {
        // A key with an empty list leaves the default in place.
        if (!l.isEmpty())
            field = StoredValue::speed(l.first(), top, top);
    };
    // The case numbers are positions in IniHelper::profileKeys; inserting or moving a name there
    // means renumbering here, or values land in the wrong fields.
    switch (keyIndex) {
    case 0: readList(f.red, l, Leds); break;
    case 1: readList(f.green, l, Leds); break;
    case 2: readList(f.blue, l, Leds); break;
    case 3: readList(f.brightness, l, Leds); break;
    case 4: readList(f.singleRed, l, Rings); break;
    case 5: readList(f.singleGreen, l, Rings); break;
    case 6: readList(f.singleBlue, l, Rings); break;
    case 7: readList(f.singleBrightness, l, Rings); break;
    case 8: readList(f.colorMode, l, Rings); break;
    case 9: readList(f.lightMode, l, Rings); break;
    case 10: readList(f.lightSpeed, l, Rings); break;
    case 11: speed(f.level, 5); break;
    case 12: speed(f.number, 10); break;
    case 13: break;   // SpeedMode is written only
    case 14:
        if (!l.isEmpty())
            f.pwm = StoredValue::flag(l.first(), true);
        break;
    case 15:
        // The last entry decides: a list of 1 and 0 leaves the LEDs on, and an empty list keeps
        // the default of not turned off.
        for (const QString& t : l)
            f.turnedOff = t.toInt() != 0;
        break;
    default: break;
    }
}

// Finds the fan by text search, lowest index first: a group named Fan3 gives 3. A name without a
// match counts as fan 0, so the result is always a valid index.
int fanOfGroup(const QString& name)
{
    for (int p = 0; p < HalvoXBox::FanCount; ++p)
        if (name.contains(QStringLiteral("Fan") + QString::number(p)))
            return p;
    return 0;
}

} // namespace

DeviceSettingsMap HalvoXCommandHelper::saveDeviceSetting() const
{
    DeviceSettingsMap map;
    for (int n = 0; n < BoxCount; ++n) {
        // Boxes without the presence flag get no group in the map at all.
        if (checkHalvoX.at(n) != QLatin1Char('1'))
            continue;
        const HalvoXBox& b = m_workers[std::size_t(n)]->boxArray;
        QStringList monitor, fanType, fanName;
        // The place in each comma list is the fan index; paraseDevice splits the lists and assigns
        // by the same position.
        for (const HalvoXFan& f : b.halvoDezuXFan) {
            monitor << flagText(f.monitor);
            fanType << number(f.fanType);
            fanName << f.fanName;
        }
        QMap<QString, QString> group;
        group.insert(QStringLiteral("Monitor"), monitor.join(QLatin1Char(',')));
        group.insert(QStringLiteral("Profile"), number(b.savedProfile));
        group.insert(QStringLiteral("BoxType"), number(b.boxType));
        group.insert(QStringLiteral("FanType"), fanType.join(QLatin1Char(',')));
        group.insert(QStringLiteral("FanName"), fanName.join(QLatin1Char(',')));
        map.insert(QStringLiteral("Device") + number(n), group);
    }
    return map;
}

// Copies the live record of the box. Presence is not tested here; receiveData does that before it
// stores the result.
ProfileMap HalvoXCommandHelper::saveProfileMap(int box) const
{
    ProfileMap map;
    const HalvoXSendCommandThread* w = worker(box);
    // An index outside the range gives an empty map, not an error.
    if (!w)
        return map;
    for (int p = 0; p < HalvoXBox::FanCount; ++p) {
        const HalvoXFan& f = w->boxArray.halvoDezuXFan[p];
        QMap<QString, QStringList> group;
        // Colours and brightness are stored per LED, the single values and the modes per ring.
        group.insert(QStringLiteral("RColor"), texts(f.red, StoredLeds, number));
        group.insert(QStringLiteral("GColor"), texts(f.green, StoredLeds, number));
        group.insert(QStringLiteral("BColor"), texts(f.blue, StoredLeds, number));
        group.insert(QStringLiteral("Bright"), texts(f.brightness, StoredLeds, floatText));
        group.insert(QStringLiteral("singleRValue"), texts(f.singleRed, Rings, number));
        group.insert(QStringLiteral("singleGValue"), texts(f.singleGreen, Rings, number));
        group.insert(QStringLiteral("singleBValue"), texts(f.singleBlue, Rings, number));
        group.insert(QStringLiteral("singleBrValue"), texts(f.singleBrightness, Rings, floatText));
        group.insert(QStringLiteral("colorMode"), texts(f.colorMode, Rings, number));
        group.insert(QStringLiteral("lightMode"), texts(f.lightMode, Rings, number));
        group.insert(QStringLiteral("lightSpeed"), texts(f.lightSpeed, Rings, number));
        // The braces make a one-entry list, since every value of a profile group is a list;
        // readKey takes the first entry back.
        group.insert(QStringLiteral("Speed_Per"), {number(f.fanSpeed_Per)});
        group.insert(QStringLiteral("Speed_Num"), {number(f.fanSpeed_Num)});
        group.insert(QStringLiteral("SpeedMode"), {number(f.speedMode)});
        group.insert(QStringLiteral("PWM"), {flagText(f.isOpenPWM)});
        group.insert(QStringLiteral("isTurnOffLed"), {flagText(f.isTurnOffLed)});
        qCDebug(lcTernal) << "風扇轉速_PER::" << group.value(QStringLiteral("Speed_Per"));
        qCDebug(lcTernal) << "風扇轉速_NUM::" << group.value(QStringLiteral("Speed_Num"));
        // The names Fan0 to Fan4 are what fanOfGroup looks for when the profile is read.
        map.insert(QStringLiteral("Fan") + number(p), group);
    }
    return map;
}

void HalvoXCommandHelper::paraseDevice(const DeviceIniTable& table)
{
    for (int box = 0; box < BoxCount; ++box)
        paraseDevice(table, box);
    qCDebug(lcTernal) << "讀取資料";
}

void HalvoXCommandHelper::paraseDevice(const DeviceIniTable& table, int box)
{
    HalvoXSendCommandThread* w = worker(box);
    // Absent boxes are passed over without a warning, as the loop over all boxes meets them
    // regularly.
    if (!w || checkHalvoX.at(box) != QLatin1Char('1'))
        return;
    if (box >= table.size()) {
        qCWarning(lcTernal) << "settings table holds no entry for box" << box << "; the box keeps its values";
        return;
    }
    const QStringList& entry = table.at(box);
    // Only a warning: every column is tested separately below, so a short entry still gives what
    // it has.
    if (entry.size() < DC_Count)
        qCWarning(lcTernal) << "settings of box" << box << "hold" << entry.size() << "values; missing ones keep theirs";
    // A missing column becomes an empty list, and the size tests below then leave all fans alone.
    // A column of 1,0,1 sets fans 0 to 2 and leaves 3 and 4.
    const auto column = [&](int c) { return c < entry.size() ? entry.at(c).split(QLatin1Char(',')) : QStringList(); };

    HalvoXBox& b = w->boxArray;
    if (DC_Profile < entry.size()) {
        const int profile = entry.at(DC_Profile).toInt();
        // Text that is not a number converts to 0 and so fails the range test too, which keeps the
        // present profile.
        if (profile >= 1 && profile <= 5)
            b.savedProfile = b.selectedProfile = profile;
        else
            qCWarning(lcTernal) << "settings of box" << box << "name profile" << profile << "; kept"
                                << b.savedProfile.load();
    }
    const QStringList monitor = column(DC_Monitor);
    const QStringList fanType = column(DC_FanType);
    const QStringList fanName = column(DC_FanName);
    for (int p = 0; p < HalvoXBox::FanCount; ++p) {
        if (p < monitor.size())
            b.halvoDezuXFan[p].monitor = monitor.at(p).toInt() != 0;
        // The type goes through the worker's setter, whereas the monitor flag and the name are
        // written straight into the record.
        if (p < fanType.size())
            w->setFanType(p, fanType.at(p).toInt());
        if (p < fanName.size())
            b.halvoDezuXFan[p].fanName = fanName.at(p);
    }
    if (monitor.size() < HalvoXBox::FanCount || fanType.size() < HalvoXBox::FanCount
        || fanName.size() < HalvoXBox::FanCount)
        qCWarning(lcTernal) << "settings of box" << box << "cover fewer than five fans; the others keep their values";
    // Comes after the profile number has been taken over, because savedProfile selects which
    // profile is read; earlier, the previous one would be loaded.
    paraseProfile_NoRefreshView(box, IniHelper::readHalvoTernalProfile(b.savedProfile, 0));
}

void HalvoXCommandHelper::paraseProfile_NoRefreshView(int box, ProfileMap map)
{
    qCDebug(lcTernal) << "paraseProfile_NoRefreshView" << "::profileMap.keys() = " << map.keys();
    // False stores the ring modes directly in the fan record and sends no refresh to the page.
    applyProfile(box, map, false);
}

void HalvoXCommandHelper::paraseProfile_V2(int box, ProfileMap map)
{
    qCDebug(lcTernal) << "paraseProfile_V2" << "::profileMap.keys() = " << map.keys();
    // True leaves the ring modes to the worker command and refreshes the page if this box is the
    // selected one.
    applyProfile(box, map, true);
}

// Turns each group into a full set of fan values and hands it to the worker as speed, colours and
// a mode command. Fans without a group keep what they have.
void HalvoXCommandHelper::applyProfile(int box, const ProfileMap& map, bool refreshView)
{
    HalvoXSendCommandThread* w = worker(box);
    if (!w) {
        qCWarning(lcTernal) << "profile for box" << box << "dropped: out of range";
        return;
    }
    const QStringList& names = IniHelper::profileKeys;
    for (auto group = map.constBegin(); group != map.constEnd(); ++group) {
        const int f = fanOfGroup(group.key());
        // Starts afresh for each group, so a key the group lacks gives the default and not the
        // fan's present value or that of the previous group.
        ProfileFan v;
        for (auto key = group->constBegin(); key != group->constEnd(); ++key) {
            for (int i = 0; i < names.size(); ++i) {
                // A key matches when it contains a known name, and the first match in list order
                // wins; a name that is part of another would therefore catch its keys if it stood
                // first.
                if (key.key().contains(names.at(i))) {
                    readKey(v, i, key.value());
                    break;
                }
            }
        }
        qCDebug(lcTernal) << "--------------------------EEEENNNNNNDDDDDD--------------------------";
        w->setFanSpeed(box, f, v.pwm, v.level, v.number);
        w->setFanColor(f, v.red, v.green, v.blue, v.brightness, v.singleRed, v.singleGreen, v.singleBlue,
                       v.singleBrightness);
        HalvoXFan& fan = w->boxArray.halvoDezuXFan[f];
        if (!refreshView) {
            storeValues(fan.lightMode, v.lightMode, Rings);
            storeValues(fan.colorMode, v.colorMode, Rings);
            storeValues(fan.lightSpeed, v.lightSpeed, Rings);
        }
        // Read by position: command code, box, fan. Code 0 carries the modes and the LED switch.
        int head[3] = {0, box, f};
        int off[1] = {v.turnedOff ? 1 : 0};
        qCDebug(lcTernal) << (refreshView ? "傳送模式____V2==" : "傳送模式____部更新畫面==") << box << f;
        // The list holds pointers to this pass's local arrays, so they are valid only until the
        // pass ends and must not be kept by the receiver.
        w->receiveData({head, v.lightMode, v.colorMode, v.lightSpeed, off});
        // Code 2 is the router's Refresh. It is sent only for the box selected on the page, so
        // loading a profile for another box asks for no redraw.
        if (refreshView && box == SelectBoxIndex) {
            int refresh[3] = {2, box, f};
            w->receiveData({refresh});
        }
    }
}
