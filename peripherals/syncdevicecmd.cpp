/*
 * Turns fan colours, band levels and sync windows into frames for six peripherals and queues them
 * on the links in m_links. Colours that follow the fans go through followColours, which skips
 * devices that are not connected or whose sync is off. The scheduler's effects take another path:
 * receiveSyncDeviceStatus reports the devices taking part, allLightSwitch lays their background,
 * and GetSyncListToOtherDevice then builds a full frame per device from each window. The preset
 * rainbow filled in by the constructor is the colour source for both background and effects.
 */
#include "syncdevicecmd.h"

#include "peripheraldevices.h"
#include "syncorderschedule.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "settings/mainsettingsgroup.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int LedCount = SyncDeviceCmd::LedCount;
// One colour channel around the twelve LEDs; the other two channels read the same row shifted by
// four and eight places.
constexpr int PresetRow[LedCount] = {0, 0, 0, 0, 127, 255, 255, 255, 255, 255, 127, 0};

// The sync switch and the connected flag of device 1..6; null for others.
bool* syncSwitchOf(int device)
{
    // The tables here and in connectedFlagOf are indexed by device - 1, so their order has to
    // match the device numbers. They hold pointers, which lets receiveSyncEvent write the setting
    // itself.
    static bool* const switches[] = {&MainSettings::isSyncVendra, &MainSettings::isSyncQ5,
                                     &MainSettings::isSyncTalvin, &MainSettings::isSyncEbonet,
                                     &MainSettings::isSyncMordal, &MainSettings::isSyncMousePad};
    return device >= 1 && device <= 6 ? switches[device - 1] : nullptr;
}

std::atomic<bool>* connectedFlagOf(int device)
{
    static std::atomic<bool>* const flags[] = {&isVendraConnect, &isQ5Connect,     &isTalvinConnect,
                                               &isEbonetConnect, &isMordalConnect, &isMousePadConnect};
    return device >= 1 && device <= 6 ? flags[device - 1] : nullptr;
}

// A peripheral follows the fans while it is connected and its sync is on.
bool synced(int device)
{
    const bool* on = syncSwitchOf(device);
    const std::atomic<bool>* connected = connectedFlagOf(device);
    // The pointers are tested before they are read, so a number outside 1..6 simply counts as not
    // synced.
    return on && connected && *on && *connected;
}

// The keyboard shows the fans' colours as a gradient in these modes.
bool isKeyboardGradientMode(int mode)
{
    // The ranges are inclusive and rest on the order of the enumerators: a mode inserted between
    // two ends joins the gradient modes.
    return (mode >= 0 && mode <= 6) || mode == LM_Thermal || mode == LM_Cross || mode == LM_Aurora
           || mode == LM_Weather || (mode >= LM_Firefly && mode <= LM_Swirl);
}

// The device number of a window element; 0 for a controller or an unknown kind.
int deviceOf(const SyncDevOrderStruct& e)
{
    switch (e.deviceType) {
    case SyncOrderSchedule::PowerSupply:
        return PeripheralDevices::Vendra;
    case SyncOrderSchedule::Keyboard:
        return PeripheralDevices::Q5;
    case SyncOrderSchedule::Headset:
        return PeripheralDevices::Talvin;
    case SyncOrderSchedule::Mouse:
        // A mouse of any other subtype gives 0, which makes the window code pass over it.
        return e.subType == SyncOrderSchedule::Ebonet   ? int(PeripheralDevices::Ebonet)
               : e.subType == SyncOrderSchedule::Mordal ? int(PeripheralDevices::Mordal)
                                                        : 0;
    case SyncOrderSchedule::MousePad:
        return PeripheralDevices::MousePad;
    default:
        return 0;
    }
}

const char* deviceName(int device)
{
    static const char* const names[] = {"", "power supply", "keyboard", "headset", "Ebonet mouse", "Mordal mouse",
                                        "mouse pad"};
    // The names are indexed by the device number itself; the empty entry 0 keeps them aligned.
    return device >= 1 && device <= 6 ? names[device] : "";
}

// A peripheral's frame in a window: twelve colours (the headset uses LED 0).
struct Frame
{
    // The zero initialisers make a fresh Frame all dark, which GetSyncListToOtherDevice uses to
    // blank a device.
    int red[LedCount] = {};
    int green[LedCount] = {};
    int blue[LedCount] = {};
};

} // namespace

SyncDeviceCmd::SyncDeviceCmd(QObject* parent)
    : QObject(parent), m_links(new PeripheralDevices(this))
{
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < LedCount; ++i) {
            presetRed[row][i] = PresetRow[i];
            // The shift wraps at twelve. LED 0 takes entries 0, 4 and 8 of the row and becomes (0,
            // 127, 255); LED 7 takes entries 7, 11 and 3 and becomes pure red, (255, 0, 0).
            presetGreen[row][i] = PresetRow[(i + 4) % LedCount];
            presetBlue[row][i] = PresetRow[(i + 8) % LedCount];
        }
    }
    // Until allLightSwitch is first called, the background is the rainbow.
    std::copy(std::begin(presetRed[0]), std::end(presetRed[0]), backgroundRed);
    std::copy(std::begin(presetGreen[0]), std::end(presetGreen[0]), backgroundGreen);
    std::copy(std::begin(presetBlue[0]), std::end(presetBlue[0]), backgroundBlue);
    std::fill(std::begin(psuBrightness), std::end(psuBrightness), 1.0f);
    // The connect methods only ask for a device to be opened; the result comes back through this
    // signal to deviceOpened.
    connect(m_links, &PeripheralDevices::opened, this, &SyncDeviceCmd::deviceOpened);
}

void SyncDeviceCmd::setupDevices()
{
    connectVendraPsu();
    connectQ5Keyboard();
}

void SyncDeviceCmd::connectVendraPsu()
{
    m_links->open(PeripheralDevices::Vendra);
}

void SyncDeviceCmd::connectQ5Keyboard()
{
    m_links->open(PeripheralDevices::Q5);
}

void SyncDeviceCmd::connectTalvinHeadset()
{
    m_links->open(PeripheralDevices::Talvin);
}

void SyncDeviceCmd::connectEbonetMouse()
{
    m_links->open(PeripheralDevices::Ebonet);
}

void SyncDeviceCmd::connectMordalMouse()
{
    m_links->open(PeripheralDevices::Mordal);
}

void SyncDeviceCmd::connectMousePad()
{
    m_links->open(PeripheralDevices::MousePad);
}

void SyncDeviceCmd::deviceOpened(int device, bool ok)
{
    // The links set the connected flag; the keyboard takes its lighting
    // from the host from now on.
    if (device == PeripheralDevices::Q5 && ok)
        m_links->q5Start();
    qCDebug(lcPeripherals) << "sync:" << deviceName(device) << (ok ? "connected" : "not connected");
    if (ok)
        emit deviceConnected(device);
}

DeviceSettingsMap SyncDeviceCmd::buildMainSettings()
{
    DeviceSettingsMap map;
    map.insert(QStringLiteral("Main"), mainSettingsGroup());
    return map;
}

// The switch is changed in memory first, because the settings written below are built from memory.
// Nothing is sent to the device here: the new value takes effect with the next colours, levels or
// status request. An unknown device changes no switch, but the settings are still written.
void SyncDeviceCmd::receiveSyncEvent(int device, bool on)
{
    qCDebug(lcPeripherals) << "receiveSyncEvent" << device << on;
    if (bool* syncSwitch = syncSwitchOf(device))
        *syncSwitch = on;
    else
        qCWarning(lcPeripherals) << "sync switch of unknown device" << device << "ignored";
    IniHelper::writeDeviceIni(buildMainSettings());
}

// Sends the same twelve colours to the devices in turn, each behind its own check. The headset has
// a single colour and takes entry 0. The arrays must hold twelve entries and be non-null, which
// receiveSyncRGB ensures for its callers.
void SyncDeviceCmd::followColours(int lightMode, const int* red, const int* green, const int* blue,
                                  KeyboardRule rule)
{
    if (synced(PeripheralDevices::Vendra))
        m_links->vendraSendLedFrame(0, red, green, blue, psuBrightness);

    // The connection is tested apart from the switch because the mobile modes set the bar mode
    // even while the keyboard's sync is off. The sound modes send no colours, only the way bars
    // are drawn, with LM_SoundControl_1 giving 0; the levels come separately through
    // receiveSyncVolume.
    if (isQ5Connect) {
        const bool on = MainSettings::isSyncQ5;
        if (rule == KeyboardRule::Always) {
            if (on)
                m_links->q5SendGradient(red, green, blue);
        } else if (on && isKeyboardGradientMode(lightMode)) {
            m_links->q5SendGradient(red, green, blue);
        } else if (on && lightMode >= LM_SoundControl_1 && lightMode <= LM_SoundControl_3) {
            m_links->q5SetBarMode(lightMode - LM_SoundControl_1);
        } else if (lightMode >= LM_Mobile_1 && lightMode <= LM_Mobile_3) {
            // Bar modes 3 to 5: the keyboard draws no bars.
            m_links->q5SetBarMode(lightMode - LM_SoundControl_1);
        }
    }

    if (synced(PeripheralDevices::Talvin))
        m_links->talvinSetColor(red[0], green[0], blue[0]);
    if (synced(PeripheralDevices::Ebonet))
        m_links->ebonetSetColors(red, green, blue);
    if (synced(PeripheralDevices::Mordal))
        m_links->mordalSetColors(red, green, blue);
    if (synced(PeripheralDevices::MousePad))
        m_links->mousePadSetColors(red, green, blue);
}

void SyncDeviceCmd::receiveSyncRGB(int lightMode, int* red, int* green, int* blue)
{
    // One missing channel drops the whole update, so the devices keep what they show.
    if (!red || !green || !blue)
        return;
    // The Ternal box workers may rewrite their arrays meanwhile: one copy first.
    Frame f;
    std::copy(red, red + LedCount, f.red);
    std::copy(green, green + LedCount, f.green);
    std::copy(blue, blue + LedCount, f.blue);
    followColours(lightMode, f.red, f.green, f.blue, KeyboardRule::ByLightMode);
}

void SyncDeviceCmd::receiveSyncVolume(int* bandLevels)
{
    if (!bandLevels)
        return;
    qCDebug(lcPeripherals) << "receiveSyncVolume" << bandLevels[0];
    // How the levels are drawn depends on the bar mode that followColours last set.
    if (synced(PeripheralDevices::Q5))
        m_links->q5SendVolumeBars(bandLevels);
}

void SyncDeviceCmd::allLightSwitch(bool on)
{
    qCDebug(lcPeripherals) << "allLightSwitch" << on;
    // The flag reads the other way round from its name: true blanks the background, false restores
    // the rainbow.
    if (on) {
        std::fill(std::begin(backgroundRed), std::end(backgroundRed), 0);
        std::fill(std::begin(backgroundGreen), std::end(backgroundGreen), 0);
        std::fill(std::begin(backgroundBlue), std::end(backgroundBlue), 0);
    } else {
        std::copy(std::begin(presetRed[0]), std::end(presetRed[0]), backgroundRed);
        std::copy(std::begin(presetGreen[0]), std::end(presetGreen[0]), backgroundGreen);
        std::copy(std::begin(presetBlue[0]), std::end(presetBlue[0]), backgroundBlue);
    }
    // No light mode applies to a background, hence -1; the Always rule makes the keyboard take the
    // gradient without looking at it.
    followColours(-1, backgroundRed, backgroundGreen, backgroundBlue, KeyboardRule::Always);
}

void SyncDeviceCmd::receiveSyncDeviceStatus()
{
    peripheralStatusList.clear();
    struct Entry
    {
        int device;
        int deviceType;
        int subType;
    };
    // This order is also the order in which the scheduler's chase runs through the peripherals.
    // Only mice need a subtype, since two models share one device type.
    static constexpr Entry order[] = {
        {PeripheralDevices::Vendra, SyncOrderSchedule::PowerSupply, -1},
        {PeripheralDevices::Q5, SyncOrderSchedule::Keyboard, -1},
        {PeripheralDevices::Talvin, SyncOrderSchedule::Headset, -1},
        {PeripheralDevices::Ebonet, SyncOrderSchedule::Mouse, SyncOrderSchedule::Ebonet},
        {PeripheralDevices::Mordal, SyncOrderSchedule::Mouse, SyncOrderSchedule::Mordal},
        {PeripheralDevices::MousePad, SyncOrderSchedule::MousePad, -1},
    };
    for (const Entry& entry : order) {
        if (!synced(entry.device))
            continue;
        SyncDevOrderStruct e;
        e.deviceType = entry.deviceType;
        e.subType = entry.subType;
        // A peripheral has no fan, box or light mode of its own, so these stay at -1. The schedule
        // does not check them for peripherals, and it puts the selected box's mode in place of the
        // three mode fields when it expands the entry.
        e.fanType = e.boxIndex = e.fanIndex = e.ledIndex = -1;
        e.lightMode[0] = e.lightMode[1] = e.lightMode[2] = -1;
        e.on = 1;
        peripheralStatusList.append(e);
    }
    qCDebug(lcPeripherals) << "sync status of the peripherals:" << peripheralStatusList.size();
    emit sendSyncDevStatus(peripheralStatusList);
}

// Builds the frames in two passes and sends them at the end. For a shooting star window with LEDs
// 5, 4 and 3 on and LED 2 off, the first pass makes the frame dark, the second paints 5, 4 and 3
// in their rainbow colours, and LED 2 stays dark. Each frame is complete, so LEDs the window does
// not name show the background too.
void SyncDeviceCmd::GetSyncListToOtherDevice(QList<SyncDeviceClass::SyncDevOrderStruct> list)
{
    // Frames of devices 1..6, all dark to begin with.
    Frame frames[7];
    bool named[7] = {};
    int sendOrder[7];
    int sendCount = 0;
    // Only row 0 of the preset is used, one pointer per colour channel.
    const int* const preset[3] = {presetRed[0], presetGreen[0], presetBlue[0]};
    const auto fill = [](Frame& f, const int* r, const int* g, const int* b) {
        std::copy(r, r + LedCount, f.red);
        std::copy(g, g + LedCount, f.green);
        std::copy(b, b + LedCount, f.blue);
    };
    const auto setLed = [](Frame& f, int led, int r, int g, int b) {
        f.red[led] = r;
        f.green[led] = g;
        f.blue[led] = b;
    };

    // Background of every device named: dark, or the rainbow in Black Hole.
    for (const SyncDevOrderStruct& e : qAsConst(list)) {
        // This pass has to finish before any LED is painted, since laying a background replaces
        // the whole frame. Elements that are off count here too: a device named only by such an
        // element still gets its background back.
        const int device = deviceOf(e);
        if (device == 0)
            continue;
        // Devices are noted at their first mention, so they are sent in window order and each only
        // once.
        if (!named[device]) {
            named[device] = true;
            sendOrder[sendCount++] = device;
        }
        Frame& f = frames[device];
        const int mode = e.lightMode[0];
        if (mode == LM_ShootingStar || mode == LM_Twinkle)
            f = Frame();
        else if (mode == LM_BlackHole)
            fill(f, preset[0], preset[1], preset[2]);
    }

    // The lit elements on top.
    for (const SyncDevOrderStruct& e : qAsConst(list)) {
        const int device = deviceOf(e);
        // An off element needs no painting, because the first pass has already put the background
        // at its place.
        if (device == 0 || e.on == 0)
            continue;
        Frame& f = frames[device];
        // The headset has one colour, that of LED 0.
        const int led = device == PeripheralDevices::Talvin ? 0 : e.ledIndex;
        switch (e.lightMode[0]) {
        case LM_ShootingStar:
        case LM_BlackHole:
            // An index outside the twelve LEDs would write past the frame's arrays. The headset's
            // elements arrive with -1 and pass only because they were mapped to LED 0 above.
            if (led < 0 || led >= LedCount) {
                qCWarning(lcPeripherals) << "sync window: LED" << e.ledIndex << "of the" << deviceName(device)
                                         << "ignored";
                break;
            }
            // The two chases are opposites: a shooting star lights rainbow LEDs on a dark device,
            // a black hole darkens LEDs in a rainbow.
            if (e.lightMode[0] == LM_ShootingStar)
                setLed(f, led, preset[0][led], preset[1][led], preset[2][led]);
            else
                setLed(f, led, 0, 0, 0);
            break;
        case LM_Twinkle:
            // Twinkle works on whole devices, so the LED index is ignored; an off element leaves
            // the device dark, which makes the blink.
            fill(f, preset[0], preset[1], preset[2]);
            break;
        default:
            break;
        }
    }

    // Each device named once gets its frame once: a second copy of the same
    // frame would only be replaced in the link's queue or repeat on the wire.
    for (int k = 0; k < sendCount; ++k) {
        const int device = sendOrder[k];
        Frame& f = frames[device];
        qCDebug(lcPeripherals) << "sync window to the" << deviceName(device);
        switch (device) {
        case PeripheralDevices::Vendra: {
            // Effects are sent at full brightness from a local array, independent of
            // psuBrightness, which followColours uses.
            float brightness[LedCount];
            std::fill(std::begin(brightness), std::end(brightness), 1.0f);
            m_links->vendraSendLedFrame(0, f.red, f.green, f.blue, brightness);
            break;
        }
        case PeripheralDevices::Q5:
            m_links->q5SendGradient(f.red, f.green, f.blue);
            break;
        case PeripheralDevices::Talvin:
            m_links->talvinSetColor(f.red[0], f.green[0], f.blue[0]);
            break;
        case PeripheralDevices::Ebonet:
            m_links->ebonetSetColors(f.red, f.green, f.blue);
            break;
        case PeripheralDevices::Mordal:
            m_links->mordalSetColors(f.red, f.green, f.blue);
            break;
        case PeripheralDevices::MousePad:
            m_links->mousePadSetColors(f.red, f.green, f.blue);
            break;
        default:
            break;
        }
    }
}
