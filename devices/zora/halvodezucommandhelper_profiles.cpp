// Saving and selecting profiles, spreading a saved profile to the boxes stored
// under its number, and selecting the box shown in the main view.

#include "halvodezucommandhelper.h"

#include "slotinput.h"
#include "peripherals/peripherallinks.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"

namespace {
// Folder type of the Zora family's profile files.
constexpr int ZoraProfiles = 0;
} // namespace

void HalvoDezuCommandHelper::setSaveProfile(int box, int profile)
{
    if (!SlotInput::box("setSaveProfile", box) || !SlotInput::profile("setSaveProfile", profile))
        return;

    // Whether anything is written depends on the box shown in the main view.
    const int selected = SelectBoxIndex;
    // The box counts as present when either of the two strings has a 1 at its place. validBox must
    // come first, because at() needs an index within the string.
    const bool selectedPresent = validBox(selected) && (checkControllerStr.at(selected) == QLatin1Char('1') ||
                                                        checkHalvoDezuV2.at(selected) == QLatin1Char('1'));
    if (selectedPresent) {
        HalvoDezuBox& b = boxArray[box];
        // The number is set before the file is written, because the write takes it from here, and
        // the loop at the end finds this box by it.
        b.savedProfile = profile;
        b.selectedProfile = profile;
        emit sendResetMainViewProfile(profile);
        IniHelper::writeHalvoTernalProfile(saveProfileMap(box), b.savedProfile, ZoraProfiles);
    } else {
        qCDebug(lcPlus) << "setSaveProfile: selected box" << selected << "absent; nothing written";
    }

    // The main window reads the file and hands it to receiveSyncProfileMap.
    emit startReadProfile(profile);

    // The power supply follows port 0 of the box shown in the main view, which may differ from the
    // box being saved. The index is checked again because this part also runs when nothing was
    // written.
    if (::isVendraConnect && MainSettings::isSyncVendra && validBox(selected)) {
        const HalvoDezuFan& f = boxArray[selected].rainbowFan[0];
        // Only modes below LM_CopyColor are passed on; with any other mode the power supply keeps
        // what it shows.
        if (f.lightMode < LM_CopyColor && m_peripherals) {
            if (f.isTurnOffLed)
                m_peripherals->vendraTurnOff();
            else
                m_peripherals->vendraSendEffectFrame(f.lightMode, f.colorMode, f.lightSpeed);
        }
    }

    // Goes over each box stored under this number, not just the one saved. If boxes 0 and 2 both
    // hold profile 3, saving profile 3 on box 0 refreshes the fan speeds of both and has both
    // store their settings.
    for (int i = 0; i < BoxCount; ++i) {
        ZoraTransport* link = transport(i);
        if (boxArray[i].savedProfile != profile || !link)
            continue;
        for (int port = 0; port < link->portCount(); ++port)
            refreshFanSpeed(i, port);
        // Follows the speed refresh of all ports of the box and runs once per box, not once per
        // port.
        link->storeSettings(i);
    }
}

void HalvoDezuCommandHelper::receiveSyncProfileMap(int profile, ProfileMap map)
{
    if (!SlotInput::profile("receiveSyncProfileMap", profile))
        return;
    // Both steps below use this one test: the box is served by m_hid and is stored under this
    // profile. A box that merely has the profile selected is not touched.
    const auto concerned = [this, profile](int box) {
        return m_hid->serves(box) && boxArray[box].savedProfile == profile;
    };
    // The map is loaded into all boxes concerned before the first port is refreshed.
    for (int box = 0; box < BoxCount; ++box)
        if (concerned(box))
            paraseProfile_V2(box, map);
    refreshPorts(concerned);
}

void HalvoDezuCommandHelper::setSelectProfile(int box, int profile)
{
    if (!SlotInput::box("setSelectProfile", box) || !SlotInput::profile("setSelectProfile", profile))
        return;
    // Only the selection changes. savedProfile keeps its number, so setSaveProfile and
    // receiveSyncProfileMap go on finding the box under the profile it was saved with.
    boxArray[box].selectedProfile = profile;
    paraseProfile_V2(box, IniHelper::readHalvoTernalProfile(profile, ZoraProfiles));
    // The refreshes must follow the parsing, which puts the profile into the box. The LEDs of all
    // ports come first, then the speeds.
    for (int port = 0; port < DezuPortCount; ++port)
        refreshFanLed(box, port);
    for (int port = 0; port < DezuPortCount; ++port)
        refreshFanSpeed(box, port);
    // The view shows one box, so a profile selected for another box leaves it alone.
    if (box == SelectBoxIndex)
        emitResetMainViewPorts(box, DezuPortCount);
}

void HalvoDezuCommandHelper::setSelectBoxIndex(int box)
{
    if (!SlotInput::box("setSelectBoxIndex", box))
        return;
    // Set before the view is told, so that a request coming back through receiveViewRequest
    // already reads the new box.
    SelectBoxIndex = box;
    const HalvoDezuBox& b = boxArray[box];
    for (int port = 0; port < DezuPortCount; ++port) {
        const HalvoDezuFan& f = b.rainbowFan[port];
        qCDebug(lcPlus) << "setSelectBoxIndex box" << box << "port" << port;
        qCDebug(lcPlus) << "lightMode:" << f.lightMode;
        qCDebug(lcPlus) << "colorMode:" << f.colorMode;
        qCDebug(lcPlus) << "lightSpeed:" << f.lightSpeed;
        qCDebug(lcPlus) << "rColor:" << QList<int>(std::begin(f.rColor), std::end(f.rColor));
        qCDebug(lcPlus) << "gColor:" << QList<int>(std::begin(f.gColor), std::end(f.gColor));
        qCDebug(lcPlus) << "bColor:" << QList<int>(std::begin(f.bColor), std::end(f.bColor));
        qCDebug(lcPlus) << "Speed_Num:" << f.Speed_Num;
        qCDebug(lcPlus) << "Speed_Per:" << f.Speed_Per;
        qCDebug(lcPlus) << "PWM:" << f.pwm;
        qCDebug(lcPlus) << "monitor:" << f.monitor;
        qCDebug(lcPlus) << "fanType:" << f.fanType;
        qCDebug(lcPlus) << "fanName:" << f.fanName;
        qCDebug(lcPlus) << "savedProfile:" << b.savedProfile;
        qCDebug(lcPlus) << "selectedProfile:" << b.selectedProfile;
        qCDebug(lcPlus) << "isTurnOffLed:" << f.isTurnOffLed;
        qCDebug(lcPlus) << "single:" << f.singleR << f.singleG << f.singleB << f.singleBright;
        // Sent for every port of the box, whether or not a device is monitored there, so nothing
        // of the previous box is left in the view.
        emitResetMainView(box, port);
    }
}
