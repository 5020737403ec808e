/*
 * Translates requests for a Vyk box into entries of the service's queue, choosing the command and
 * its values from the port records the service holds. Fan requests are first converted to a duty
 * and go through queueDuty. The full light is the exception: it builds its frames here and hands
 * them to vykSend without a queue entry. Apart from serves, the methods do not check box or port,
 * so callers must pass a pair within range.
 */
#include "vykbridgetransport.h"

#include "vykcommand.h"
#include "vykframe.h"
#include "devices/zora/dutypolicy.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/zoraports.h"

#include "bridge/zarnel.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

VykBridgeTransport::VykBridgeTransport(HalvoDezuCommandHelper& service)
    : m_service(service)
{
}

int VykBridgeTransport::boxType() const
{
    return BoxTypeVyk;
}

int VykBridgeTransport::portCount() const
{
    return VykPortCount;
}

bool VykBridgeTransport::serves(int box) const
{
    // The range test has to come first: it keeps a bad box number from indexing boxArray.
    return ZoraPorts::validBox(box) && m_service.boxArray[box].boxType == BoxTypeVyk;
}

// Queues either the off command or a mode frame for the port. The copy runs before the switch is
// read, so a copying port is judged by the copied state.
void VykBridgeTransport::showPortLight(int box, int port)
{
    HalvoDezuFan& f = m_service.boxArray[box].rainbowFan[port];
    if (f.lightMode == LM_CopyColor)
        m_service.copyFirstFanSettings(box, port);   // port 0's switch counts
    if (f.isTurnOffLed) {
        m_service.queueVyk(box, port, VC_TurnOff, 0);
        return;
    }
    // The fan type decides the frame size: DFT_SornZora takes the 9-LED command, every other type
    // the 12-LED one.
    const bool nine = f.fanType == DFT_SornZora;
    m_service.queueVyk(box, port, nine ? VC_Led9 : VC_Led12, 0);
}

void VykBridgeTransport::showFullLight(int box)
{
    // The map has one character per box, and at() needs box to lie within it. A box not marked '1'
    // is left silently.
    if (checkHalvoDezuV2.at(box) != QLatin1Char('1'))
        return;
    if (m_service.vykHandle(box) == ZR_NO_HANDLE) {
        // A box whose bridge is not open is skipped; the others are served.
        qCDebug(lcPlus) << "sendVykHalvoDezuCommand還沒打開端口" << box;
        return;
    }
    const HalvoDezuBox& b = m_service.boxArray[box];
    for (int port = 0; port < VykPortCount; ++port) {
        // The port's stored colours and brightness are shown as a still light whatever its light
        // mode or off switch says; neither is consulted.
        const HalvoDezuFan& f = b.rainbowFan[port];
        const VykFrame::Led12 frame =
            VykFrame::led12(box, port, VykFrame::StillMode, f.rColor, f.gColor, f.bColor, f.bright);
        // Sent from the bridge thread, after what is already queued there.
        m_service.vykSend(box, QString(), QByteArray(reinterpret_cast<const char*>(frame.data()), int(frame.size())),
                          VykFrame::ExchangeTimeout, 0);
    }
}

void VykBridgeTransport::showThermalColor(int box, int port, RgbColor color)
{
    m_service.queueVyk(box, port, VC_Temperature, color.r, color.g, color.b);
}

// Silent queues duty 0 and Performance 100, while Custom converts the stored speed number. For
// other modes nothing is queued.
void VykBridgeTransport::restoreDuty(int box, int port)
{
    qCDebug(lcPlus) << "重置風扇轉速";
    const HalvoDezuFan& f = m_service.boxArray[box].rainbowFan[port];
    switch (f.SpeedMode) {
    case SM_Custom: queueDuty(box, port, DutyPolicy::vykDutyOfSpeedNumber(f.Speed_Num)); break;
    case SM_Silent: queueDuty(box, port, 0); break;
    case SM_Performance: queueDuty(box, port, 100); break;
    default: break;
    }
}

void VykBridgeTransport::setSpeedNumber(int box, int port, int number)
{
    queueDuty(box, port, DutyPolicy::vykDutyOfSpeedNumber(number));
}

void VykBridgeTransport::setSpeedLevel(int box, int port, int level)
{
    queueDuty(box, port, DutyPolicy::dutyOfSpeedLevel(level));
}

// Goes by the stored speed number whatever SpeedMode holds, unlike restoreDuty.
void VykBridgeTransport::leaveTemperatureControl(int box, int port)
{
    setSpeedNumber(box, port, m_service.boxArray[box].rainbowFan[port].Speed_Num);
}

void VykBridgeTransport::followTemperature(int box, int port, int temperature)
{
    if (DutyPolicy::isFanPort(m_service.boxArray[box].rainbowFan[port]))
        m_service.VykTempToPWM(box, port, temperature);
}

// One entry is queued for the whole box, under port 0.
void VykBridgeTransport::storeSettings(int box)
{
    m_service.queueVyk(box, 0, VC_Save, 0);
}

QString VykBridgeTransport::firmware(int box)
{
    m_service.VykSendCommand_Firmware(box);
    const QString& text = m_service.m_vykFirmware[box];
    // Until some text has been stored, the caller gets "0" rather than an empty string.
    return text.isEmpty() ? QStringLiteral("0") : text;
}

void VykBridgeTransport::queueDuty(int box, int port, int duty)
{
    m_service.queueVyk(box, port, VC_SetDuty, duty);
}
