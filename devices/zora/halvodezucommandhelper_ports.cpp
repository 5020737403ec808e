// The user's edits of one port: light and colour modes, colours and
// brightness, LEDs on and off, device type, monitoring, temperature control,
// firmware read-out, the view refresh requests and the full-light command.

#include "halvodezucommandhelper.h"

#include "halvodezuhid.h"
#include "slotinput.h"
#include "zoraports.h"
#include "devices/vyk/vykframe.h"
#include "peripherals/peripherallinks.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"

#include <algorithm>
#include <cstring>

namespace {

// LEDs 0 to 4 carry the ripple's brightness ramp. The divisor 5.0f in changeLightMode belongs to
// this number, so the two must change together.
constexpr int RippleSteps = 5;

int truncated(float v)
{
    // A colour of 1 with the value as its factor sends the ripple values through the same
    // conversion to int as the other scaled colours.
    return scaledColour(1, v);
}

// Brightness 0.0..1.0 of the LEDs and the single-colour slot from texts; a
// short list fills what it covers.
void storeBrightness(const char* slot, HalvoDezuFan& f, const QStringList& list)
{
    if (list.size() < HalvoDezuFan::ColorSlots)
        qCWarning(lcPlus) << slot << ": brightness list of" << list.size() << "values; the missing ones keep theirs";
    // Both limits are needed: list.at() must stay within the list, and a longer list must not run
    // past the array. Text that is no number gives 0.
    for (int i = 0; i < HalvoDezuFan::ColorSlots && i < list.size(); ++i)
        f.bright[i] = list.at(i).toFloat();
}

// Colours and brightness of the twelve LEDs and the single-colour slot from
// texts, then the outputs; a short list fills what it covers.
void storeColorLists(const char* slot, HalvoDezuFan& f, const QStringList& red, const QStringList& green,
                     const QStringList& blue, const QStringList& brightness)
{
    constexpr int count = HalvoDezuFan::ColorSlots;
    if (red.size() < count || green.size() < count || blue.size() < count || brightness.size() < count)
        qCWarning(lcPlus) << slot << ": colour lists of" << red.size() << green.size() << blue.size()
                          << brightness.size() << "values, expected" << count << "; the missing ones keep theirs";
    // One loop serves the int and the float arrays. Each list is bounded by its own length, so
    // with 13 reds and 10 greens the reds are all replaced while greens 10 to 12 keep their old
    // values.
    const auto store = [](auto* values, const QStringList& list, auto convert) {
        for (int i = 0; i < count && i < list.size(); ++i)
            values[i] = convert(list.at(i));
    };
    const auto toInt = [](const QString& t) { return t.toInt(); };
    store(f.rColor, red, toInt);
    store(f.gColor, green, toInt);
    store(f.bColor, blue, toInt);
    store(f.bright, brightness, [](const QString& t) { return t.toFloat(); });
    // Last on purpose: the outputs are worked out from the colours and brightness stored just
    // above.
    f.outputLitColors(true);
}

} // namespace

// Works in three stages: the start picture goes into the outputs, then the new settings go into
// the port, then the refresh is asked for. Until the settings are stored, f still holds the old
// modes, so the tests above that point use the arguments.
void HalvoDezuCommandHelper::changeLightMode(int box, int port, int lightMode, int colorMode, int lightSpeed,
                                             bool isTurnOff)
{
    if (!SlotInput::boxPort("changeLightMode", box, port))
        return;
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];

    // A single colour is scaled once and spread over all LEDs; in the other colour modes the LEDs
    // start from their own colours.
    if (colorMode == CM_Single)
        f.fillOutput(scaledColour(f.singleR, f.singleBright), scaledColour(f.singleG, f.singleBright),
                     scaledColour(f.singleB, f.singleBright));
    else
        f.outputLitColors(false);

    // These modes replace the picture made above: everything dark but LED 0, which starts at full
    // red, with the effect counted from step 0.
    if (lightMode == LM_Flow || lightMode == LM_RGBSpectrum) {
        f.fillOutput(0, 0, 0);
        f.outR[0] = 255;
        f.effectStep = 0;
    } else if (lightMode == LM_Ripple) {
        f.fillOutput(0, 0, 0);
        // The ramp rises by a fifth per LED. With singleR 200 and singleBright 0.5 the reds of
        // LEDs 0 to 4 are 20, 40, 60, 80 and 100; the LEDs after them stay dark from the fill.
        for (int k = 0; k < RippleSteps; ++k) {
            f.outR[k] = truncated(float(f.singleR) * f.singleBright * float(k + 1) / 5.0f);
            f.outG[k] = truncated(float(f.singleG) * f.singleBright * float(k + 1) / 5.0f);
            f.outB[k] = truncated(float(f.singleB) * f.singleBright * float(k + 1) / 5.0f);
        }
    }

    f.lightSpeed = lightSpeed;
    f.lightMode = lightMode;
    f.isTurnOffLed = isTurnOff;
    f.colorMode = colorMode;
    qCDebug(lcPlus) << "changeLightMode---boxNum:" << box << port << lightMode << colorMode << lightSpeed
                    << isTurnOff;

    // refreshFanLed is given only the box and port, so the new settings must already be in the
    // port.
    refreshFanLed(box, port);
    if (port != 0)
        return;
    // The Copy Color ports of a box follow port 0, so only a change there concerns them. Unlike
    // copyColorPorts, this loop copies no settings and passes over ports that are not monitored.
    for (int p = 1; p < DezuPortCount; ++p) {
        const HalvoDezuFan& other = boxArray[box].rainbowFan[p];
        if (other.lightMode == LM_CopyColor && other.monitor)
            refreshFanLed(box, p);
    }
}

// Brings the Copy Color ports of a box up to date with port 0. Callers that only store an edit
// pass false for refresh; those that also refresh the edited port pass true.
void HalvoDezuCommandHelper::copyColorPorts(int box, bool refresh)
{
    // Port 0 is the source of the copy, so the loop starts behind it.
    for (int p = 1; p < DezuPortCount; ++p) {
        if (boxArray[box].rainbowFan[p].lightMode != LM_CopyColor)
            continue;
        copyFirstFanSettings(box, p);
        if (refresh)
            refreshFanLed(box, p);
    }
}

// Hands over the stored colours with their brightness, not the scaled outputs. The callers first
// check that the power supply is connected and its sync is switched on; without the peripheral
// link the call does nothing.
void HalvoDezuCommandHelper::syncPowerSupplyColors(const HalvoDezuFan& f)
{
    if (m_peripherals)
        m_peripherals->vendraSetLightData(f.rColor, f.gColor, f.bColor, f.bright);
}

// Stores the edit and works out the outputs but asks for no LED refresh, neither for this port nor
// for the ports that copy port 0.
void HalvoDezuCommandHelper::receiveRGBData(int box, QStringList red, QStringList green, QStringList blue,
                                            QStringList brightness, int port, QString mask)
{
    if (!SlotInput::boxPort("receiveRGBData", box, port))
        return;
    qCDebug(lcPlus) << "receiveRGBData" << red << green << blue << brightness;
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    storeColorLists("receiveRGBData", f, red, green, blue, brightness);
    f.selectLED = SlotInput::ledMask("receiveRGBData", mask);
    if (::isVendraConnect && MainSettings::isSyncVendra) {
        qCDebug(lcPlus) << "dddddddd";
        syncPowerSupplyColors(f);
    }
    copyColorPorts(box, false);
}

// Takes the single colour and its brightness as numbers beside the lists. Unlike receiveRGBData it
// passes nothing on to the power supply.
void HalvoDezuCommandHelper::receiveRGBData_V2(int box, QStringList red, QStringList green, QStringList blue,
                                               QStringList brightness, int port, QString mask, int singleR,
                                               int singleG, int singleB, float singleBright)
{
    if (!SlotInput::boxPort("receiveRGBData_V2", box, port))
        return;
    qCDebug(lcPlus) << "receiveRGBData_V2" << red << green << blue;
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    f.singleR = singleR;
    f.singleG = singleG;
    f.singleB = singleB;
    f.singleBright = singleBright;
    storeColorLists("receiveRGBData_V2", f, red, green, blue, brightness);
    f.selectLED = SlotInput::ledMask("receiveRGBData_V2", mask);
    copyColorPorts(box, false);
}

// Changes brightness only and refreshes the port at once. An edit of port 0 also goes on to the
// power supply and the Copy Color ports.
void HalvoDezuCommandHelper::receiveDezuBright(int box, int port, QStringList brightness)
{
    if (!SlotInput::boxPort("receiveDezuBright", box, port))
        return;
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    storeBrightness("receiveDezuBright", f, brightness);
    for (int i = 0; i < HalvoDezuFan::ColorSlots; ++i)
        qCDebug(lcPlus) << "bright" << i << f.bright[i] * 100;
    refreshFanLed(box, port);
    if (port != 0)
        return;
    if (::isVendraConnect && MainSettings::isSyncVendra) {
        // The colours go first because the effect frame call carries only mode, colour mode and
        // speed.
        syncPowerSupplyColors(f);
        if (m_peripherals)
            m_peripherals->vendraSendEffectFrame(f.lightMode, f.colorMode, f.lightSpeed);
    }
    copyColorPorts(box, true);
}

void HalvoDezuCommandHelper::receiveDezuBright_V2(int box, int port, QStringList brightness, float singleBright)
{
    if (!SlotInput::boxPort("receiveDezuBright_V2", box, port))
        return;
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    storeBrightness("receiveDezuBright_V2", f, brightness);
    // The single colour's brightness is a field of its own and does not come from the list, so it
    // is set before the refresh as well.
    f.singleBright = singleBright;
    refreshFanLed(box, port);
    if (port == 0)
        copyColorPorts(box, true);
}

void HalvoDezuCommandHelper::receiveTurnLed(int box, int port, int status)
{
    if (!SlotInput::boxPort("receiveTurnLed", box, port))
        return;
    // Any status other than 0 turns the LEDs off; 0 turns them on again. The colours and the mode
    // stay stored, so the port can return to them.
    boxArray[box].rainbowFan[port].isTurnOffLed = status != 0;
    refreshFanLed(box, port);
    if (port == 0)
        copyColorPorts(box, true);
}

// Writes the settings of the whole device, not of one port, so callers must change their field
// before they call it.
void HalvoDezuCommandHelper::writeDeviceSettings()
{
    IniHelper::writeDeviceIni(saveMainSetting());
}

void HalvoDezuCommandHelper::receiveDezuFanType(int box, int port, int type)
{
    if (!SlotInput::boxPort("receiveDezuFanType", box, port))
        return;
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    f.fanType = type;
    // The mark belongs to the previous type and must not carry over to the new one.
    f.warned = false;
    writeDeviceSettings();
}

void HalvoDezuCommandHelper::receiveDezuMonitor(int box, int port, bool on)
{
    if (!SlotInput::boxPort("receiveDezuMonitor", box, port))
        return;
    // changeLightMode reads this flag to decide whether a Copy Color port is refreshed. Here it is
    // only stored and written to disk; no LED refresh follows.
    boxArray[box].rainbowFan[port].monitor = on;
    writeDeviceSettings();
}

void HalvoDezuCommandHelper::receiveDezuSelectLedBtn(int box, int port, QString mask)
{
    if (!SlotInput::boxPort("receiveDezuSelectLedBtn", box, port))
        return;
    // The selection is kept in memory only: nothing is written to disk and no frame is asked for.
    boxArray[box].rainbowFan[port].selectLED = SlotInput::ledMask("receiveDezuSelectLedBtn", mask);
}

void HalvoDezuCommandHelper::receiveDezuSwitchPWM(int box, int port, bool on)
{
    if (SlotInput::boxPort("receiveDezuSwitchPWM", box, port))
        switchPWM(box, port, on);
}

// Expects a box and port already checked by the caller and a report of ReportSize bytes. A box
// that is not connected is passed over without a log line.
void HalvoDezuCommandHelper::writeOwnReport(int box, int port, ZoraRequest::Kind kind, const unsigned char* report)
{
    if (!boxArray[box].connected)
        return;
    ZoraRequest r{kind};
    // The request gets its own copy, since the caller's report is a local buffer that ends with
    // the call.
    std::copy(report, report + HalvoDezuHid::ReportSize, r.report.begin());
    if (!postRequest(box, port, r))
        qCDebug(lcPlus) << "box" << box << "has no worker; report not sent";
}

// Checks the port itself, without relying on the slot's check. Switching on only sets the flag;
// switching off also has the box's transport leave temperature control, if the box has one.
void HalvoDezuCommandHelper::switchPWM(int box, int port, bool on)
{
    if (!ZoraPorts::validBoxPort(box, port))
        return;
    boxArray[box].rainbowFan[port].pwm = on;
    if (on)
        return;   // the next temperature reading sets the duty
    if (ZoraTransport* link = transport(box))
        link->leaveTemperatureControl(box, port);
}

// Sends the given colours past the port's stored settings: neither its colours nor its outputs
// change. The arrays go into the report as they are, at full brightness, so any dimming must be
// done by the caller.
void HalvoDezuCommandHelper::sendLedFrameDirect(int box, int port, const int* red, const int* green,
                                                const int* blue)
{
    if (!ZoraPorts::validBoxPort(box, port))
        return;
    unsigned char report[HalvoDezuHid::ReportSize];
    HalvoDezuHid::buildLedFrame(report, port, red, green, blue, HalvoDezuHid::FullBrightness);
    writeOwnReport(box, port, ZoraRequest::OwnFrame, report);
}

void HalvoDezuCommandHelper::sendDesktopFrame(int box, int port)
{
    // The desktop arrays belong to the helper, not to a port, so each port asked for gets the same
    // colours.
    sendLedFrameDirect(box, port, desktopR, desktopG, desktopB);
}

void HalvoDezuCommandHelper::receiveDezuFirmware(int box)
{
    if (SlotInput::box("receiveDezuFirmware", box))
        emit sendDezuFirmware(getFirmware(box));
}

void HalvoDezuCommandHelper::emitResetMainViewPorts(int box, int count)
{
    for (int port = 0; port < count; ++port)
        emitResetMainView(box, port);
}

void HalvoDezuCommandHelper::receiveViewRequest()
{
    // The selection is read once, so all ports sent belong to the box that was checked.
    const int box = SelectBoxIndex;
    if (SlotInput::box("receiveViewRequest", box))
        emitResetMainViewPorts(box, DezuPortCount);
}

void HalvoDezuCommandHelper::receiveResetViewRequest()
{
    const int box = SelectBoxIndex;
    if (!SlotInput::box("receiveResetViewRequest", box))
        return;
    // The number of ports comes from the link, not from DezuPortCount. A box without a link sends
    // nothing to the view.
    ZoraTransport* link = transport(box);
    // The link is asked again per port: a slot of the view may change the box.
    for (int port = 0; link && port < link->portCount() && transport(box) == link; ++port)
        emitResetMainView(box, port);
}

// How full light is shown is left to each box's transport; boxes without one are passed over.
void HalvoDezuCommandHelper::resetAllToFullLight()
{
    for (int box = 0; box < BoxCount; ++box)
        if (ZoraTransport* link = transport(box))
            link->showFullLight(box);
}
