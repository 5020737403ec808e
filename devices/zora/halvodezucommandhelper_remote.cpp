// Commands from outside the device pages: the hot keys of a maker keyboard,
// the voice assistant, the mobile application, the fan-name editor and the
// series settings.

#include "halvodezucommandhelper.h"

#include "halvodezuhid.h"
#include "slotinput.h"
#include "zorahotkey.h"
#include "peripherals/peripherallinks.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"

#include <algorithm>

namespace {

// Folder type of the Zora family's profile files.
constexpr int ZoraProfiles = 0;
// The mobile application gives brightness on a scale of 0 to 10.
constexpr float MobileBrightnessScale = 10.0f;

// A negative type stands for all devices: -1 matches any port, while 2 matches only ports whose
// fanType is 2.
bool fanTypeMatches(const HalvoDezuFan& f, int fanType)
{
    return fanType < 0 || f.fanType == fanType;
}

// A mode field takes a value from 0 up to its last value; a negative one
// leaves the field, one beyond the range too, with a log line.
void takeField(int& field, int value, int last, const char* what)
{
    if (value < 0)
        return;
    // The last value itself is allowed: with LM_Swirl as last, LM_Swirl is stored and the next
    // higher number is dropped.
    if (value > last) {
        qCWarning(lcPlus) << "receiveSpeechMode:" << what << value << "out of range, left unchanged";
        return;
    }
    field = value;
}

} // namespace

// The command decides both which boxes are concerned and what value means: a profile number for
// HK_Key0, otherwise an argument for ZoraHotKey::apply. The main view is refreshed in either case.
void HalvoDezuCommandHelper::receiveHotKeyCommand(int command, int value)
{
    qCDebug(lcPlus) << "receiveHotKeyCommand" << command << value;
    const ZoraHotKey::Boxes set = ZoraHotKey::boxesOf(command);
    // PresentZora goes by the controller string, Driven by whether the box has a transport. A
    // command with any other set reaches no box.
    const auto wanted = [this, set](int box) {
        switch (set) {
        case ZoraHotKey::Boxes::PresentZora:
            return checkControllerStr.at(box) == QLatin1Char('1');
        case ZoraHotKey::Boxes::Driven:
            return transport(box) != nullptr;
        default:
            return false;
        }
    };

    if (command == HK_Key0) {
        if (SlotInput::profile("receiveHotKeyCommand", value)) {
            // The file is read once and the same map is loaded into each wanted box. A profile
            // number that fails the check loads nothing.
            const ProfileMap map = IniHelper::readHalvoTernalProfile(value, ZoraProfiles);
            for (int box = 0; box < BoxCount; ++box)
                if (wanted(box))
                    paraseProfile_V2(box, map);
            for (int box = 0; box < BoxCount; ++box)
                for (int port = 0; port < DezuPortCount; ++port)
                    refreshFanLed(box, port);
        }
    } else {
        for (int box = 0; box < BoxCount; ++box) {
            if (!wanted(box))
                continue;
            for (int port = 0; port < DezuPortCount; ++port) {
                // The port is changed first and refreshed after, since the refresh gets only the
                // box and port.
                ZoraHotKey::apply(boxArray[box].rainbowFan[port], command, value);
                refreshFanLed(box, port);
            }
        }
    }
    const int selected = SelectBoxIndex;
    // emitResetMainViewPorts does not check the box, so the index is tested here.
    if (validBox(selected))
        emitResetMainViewPorts(selected, DezuPortCount);
}

// A negative number leaves its field. With light mode -1, colour mode -1 and light speed 1, the
// matching ports change only their speed and the on/off state.
void HalvoDezuCommandHelper::receiveSpeechMode(int lightMode, int colorMode, int lightSpeed, bool isTurnOff,
                                               int fanType)
{
    qCDebug(lcPlus) << "receiveSpeechMode" << lightMode << colorMode << lightSpeed << isTurnOff << fanType;
    for (int box = 0; box < BoxCount; ++box) {
        // A box takes part when it is connected or when the V2 string has a 1 at its place; it is
        // passed over only if both fail.
        if (!boxArray[box].connected && checkHalvoDezuV2.at(box) != QLatin1Char('1'))
            continue;
        for (int port = 0; port < DezuPortCount; ++port) {
            HalvoDezuFan& f = boxArray[box].rainbowFan[port];
            if (!fanTypeMatches(f, fanType))
                continue;
            takeField(f.lightMode, lightMode, LM_Swirl, "light mode");
            takeField(f.colorMode, colorMode, CM_Off, "colour mode");
            takeField(f.lightSpeed, lightSpeed, LS_Slow, "light speed");
            // Unlike the three mode fields, this flag has no value for "leave it", so each command
            // sets it.
            f.isTurnOffLed = isTurnOff;
            refreshFanLed(box, port);
        }
    }
    // Runs once, after all ports have their new modes, whichever mode was asked for.
    resetShootingStart();
    const int selected = SelectBoxIndex;
    if (validBox(selected))
        emitResetMainViewPorts(selected, DezuPortCount);
}

// All values are checked and converted once, before the loops, so that each matching port gets the
// same result.
void HalvoDezuCommandHelper::receiveSpeechColor(int r, int g, int b, float brightness, QString ledMask, int fanType)
{
    qCDebug(lcPlus) << "receiveSpeechColor" << r << g << b << brightness << ledMask << fanType;
    const char* slot = "receiveSpeechColor";
    const QString mask = SlotInput::ledMask(slot, ledMask);
    // A negative value leaves the field.
    const auto colourOf = [slot](int v) { return v < 0 ? -1 : SlotInput::colour(slot, v); };
    const int red = colourOf(r), green = colourOf(g), blue = colourOf(b);
    // The phone's scale of 0 to 10 comes with a device type; without one the
    // brightness is already 0.0 to 1.0.
    const float scale = fanType < 0 ? 1.0f : MobileBrightnessScale;
    // The sign is tested before the check, so that "leave it" survives as -1. A level of 0.0 is a
    // real value and makes the LEDs dark.
    const float level = brightness < 0.0f ? -1.0f : SlotInput::brightness(slot, brightness / scale);
    const auto take = [](int& field, int v) {
        if (v >= 0)
            field = v;
    };
    for (int box = 0; box < BoxCount; ++box) {
        if (!boxArray[box].connected && checkHalvoDezuV2.at(box) != QLatin1Char('1'))
            continue;
        for (int port = 0; port < DezuPortCount; ++port) {
            HalvoDezuFan& f = boxArray[box].rainbowFan[port];
            if (!fanTypeMatches(f, fanType))
                continue;
            f.selectLED = mask;
            for (int i = 0; i < DezuLedCount; ++i) {
                // at(i) needs a character for each LED, which is why the text received goes
                // through SlotInput::ledMask before the loops and is not used directly.
                if (mask.at(i) != QLatin1Char('1'))
                    continue;
                take(f.rColor[i], red);
                take(f.gColor[i], green);
                take(f.bColor[i], blue);
                if (level >= 0.0f)
                    f.bright[i] = level;
            }
            // The single colour belongs to the whole port, so it is taken whatever the mask
            // selects.
            take(f.singleR, red);
            take(f.singleG, green);
            take(f.singleB, blue);
            if (level >= 0.0f)
                f.singleBright = level;
            refreshFanLed(box, port);
        }
    }
}

// Reaches only ports of type DFT_HalvoZora in boxes that are reachable, and switches each of them
// to the custom speed mode.
void HalvoDezuCommandHelper::receiveSpeechFanSpeed(int value)
{
    const int number = SlotInput::speedNumber("receiveSpeechFanSpeed", value);
    for (int box = 0; box < BoxCount; ++box) {
        if (!reachable(box))
            continue;
        for (int port = 0; port < DezuPortCount; ++port) {
            HalvoDezuFan& f = boxArray[box].rainbowFan[port];
            if (f.fanType != DFT_HalvoZora)
                continue;
            f.SpeedMode = SM_Custom;
            // Under temperature control the number is halved into Speed_Per, in whole numbers: 75
            // gives 37. Otherwise it goes unchanged into Speed_Num. The field not used keeps its
            // value.
            if (f.pwm)
                f.Speed_Per = number / 2;
            else
                f.Speed_Num = number;
            refreshFanSpeed(box, port);
        }
    }
}

void HalvoDezuCommandHelper::receiveSpeech(int lightMode, int colorMode, int lightSpeed, int r, int g, int b,
                                           float brightness, bool isTurnOff)
{
    qCDebug(lcPlus) << "receiveSpeech" << lightMode << colorMode << lightSpeed << r << g << b << brightness
                    << isTurnOff;
}

void HalvoDezuCommandHelper::receiveAPPRGBData(int box, int r, int g, int b, float brightness, int port,
                                               QString ledMask)
{
    const char* slot = "receiveAPPRGBData";
    if (!SlotInput::boxPort(slot, box, port))
        return;
    r = SlotInput::colour(slot, r);
    g = SlotInput::colour(slot, g);
    b = SlotInput::colour(slot, b);
    brightness = SlotInput::brightness(slot, brightness);
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    f.selectLED = SlotInput::ledMask(slot, ledMask);
    // The outputs get the scaled colour while the stored colour stays as received: red 200 at
    // brightness 0.5 is kept as 200 and shown as 100.
    const int litR = scaledColour(r, brightness);
    const int litG = scaledColour(g, brightness);
    const int litB = scaledColour(b, brightness);
    // In single-colour mode the mask does not limit the colour: all LEDs get it. In the other
    // modes only LEDs marked 1 change, and the rest keep both colour and output.
    if (f.colorMode == CM_Single) {
        f.singleR = r;
        f.singleG = g;
        f.singleB = b;
        f.fillOutput(litR, litG, litB);
    } else {
        for (int i = 0; i < DezuLedCount; ++i) {
            if (f.selectLED.at(i) != QLatin1Char('1'))
                continue;
            f.rColor[i] = r;
            f.gColor[i] = g;
            f.bColor[i] = b;
            f.outR[i] = litR;
            f.outG[i] = litG;
            f.outB[i] = litB;
        }
    }
    refreshFanLed(box, port);
    if (port != 0)
        return;
    // Must come after port 0 has its new colours, because the Copy Color ports take them from
    // there.
    copyColorPorts(box, true);
    // There is one power supply for several boxes, so only the box shown in the main view may set
    // its colours.
    if (::isVendraConnect && MainSettings::isSyncVendra && box == SelectBoxIndex)
        powerSupplyFollow(box);
}

// Port 0 speaks for the whole box. The colours go out before the effect frame, which carries none
// itself.
void HalvoDezuCommandHelper::powerSupplyFollow(int box)
{
    if (!m_peripherals)
        return;
    const HalvoDezuFan& f = boxArray[box].rainbowFan[0];
    syncPowerSupplyColors(f);
    m_peripherals->vendraSendEffectFrame(f.lightMode, f.colorMode, f.lightSpeed);
}

void HalvoDezuCommandHelper::receiveBB(int box, int port, QString name)
{
    if (!SlotInput::boxPort("receiveBB", box, port))
        return;
    boxArray[box].rainbowFan[port].fanName = name;
    // The name must be in the port before this call, which writes the settings of the whole
    // device.
    writeDeviceSettings();
}

void HalvoDezuCommandHelper::receiveMobileVolume(int volume)
{
    mobileVolumeValue = SlotInput::volume("receiveMobileVolume", volume);
}

void HalvoDezuCommandHelper::receiveSeriesLightMode(int value)
{
    // Like the other series slots, this only keeps the value; no port is changed or refreshed
    // here.
    seriesLightMode = value;
}

void HalvoDezuCommandHelper::receiveSeriesColorMode(int value)
{
    seriesColorMode = value;
}

void HalvoDezuCommandHelper::receiveSeriesLightSpeed(int value)
{
    seriesLightSpeed = value;
}

void HalvoDezuCommandHelper::receiveSeriesRGB(int, int, int* r, int* g, int* b, float*)
{
    // One missing array drops the whole call, so the series colours never mix new and old
    // channels. The unnamed parameters, among them the float array, are not used.
    if (!r || !g || !b) {
        qCWarning(lcPlus) << "receiveSeriesRGB: colour array missing; dropped";
        return;
    }
    // Each array must hold at least ColorSlots values; the pointers carry no length that could be
    // checked here.
    std::copy(r, r + HalvoDezuFan::ColorSlots, seriesRColor);
    std::copy(g, g + HalvoDezuFan::ColorSlots, seriesGColor);
    std::copy(b, b + HalvoDezuFan::ColorSlots, seriesBColor);
}
