// Light-mode, effect and music frames of the Vyk controllers. Each sender
// draws one frame with VykSenders and sends it through the bridge thread.

#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/zoraports.h"

#include "vyklink.h"
#include "vyksenders.h"
#include "vykstatus.h"

#include "bridge/zarnel.h"
#include "settings/logcategories.h"

namespace {

constexpr int ModeTimeout = 100;
// Aurora frames are sent with this timeout too, so a change here reaches both effects.
constexpr int MeteorTimeout = 25;
constexpr int CrossTimeout = 10;
constexpr int MusicTimeout = 100;
// Besides being the LED count handed to the frame builders, this value is what vykLedMode compares
// with to choose its log names.
constexpr int NineLeds = 9;

} // namespace

// Gate for the senders below, which index boxArray[box].rainbowFan[port] directly: they must get
// true from here before they touch a port's record. A refused pair is logged under the sender's
// name and nothing is sent.
bool HalvoDezuCommandHelper::vykPort(const char* sender, int box, int port) const
{
    if (ZoraPorts::validBoxPort(box, port))
        return true;
    qCWarning(lcPlus) << sender << ": box or port out of range:" << box << port;
    return false;
}

// Works out which light mode the port really shows, turns it into a controller code and sends the
// mode frame for the given LED count. Unlike the other senders it looks for the bridge handle
// itself, so a box without one is left before any settings are copied or a frame is drawn.
void HalvoDezuCommandHelper::vykLedMode(int box, int port, int leds)
{
    const char* sender = leds == NineLeds ? "sendVykHalvoDezuCommand_9LED" : "sendVykHalvoDezuCommand";
    qCDebug(lcPlus) << (leds == NineLeds ? "sendVykHalvoDezuCommand_9LED::" : "sendHalvoDezuV2CommandV2::") << box;
    if (!vykPort(sender, box, port))
        return;
    if (vykHandle(box) == ZR_NO_HANDLE) {
        qCDebug(lcPlus) << VykStatus::noHandle(sender);
        return;
    }
    // A reference, not a copy: what copyFirstFanSettings writes into this port's record is seen by
    // the mode lookup and by the frame drawn below. The copy therefore has to run before either of
    // them.
    HalvoDezuFan& f = boxArray[box].rainbowFan[port];
    int code = 0;
    if (f.lightMode == LM_CopyColor) {
        copyFirstFanSettings(box, port);
        // A copied mode that is itself LM_CopyColor is only logged; the copy is not followed
        // further, and the code is still taken from modeCode.
        if (f.copiedLightMode == LM_CopyColor)
            qCDebug(lcPlus) << "VykVykVykVyk COPYCOPYCOPYCOPYCOPYCOPYCOPY";
        code = VykSenders::modeCode(f.copiedLightMode);
    } else {
        code = VykSenders::modeCode(f.lightMode);
    }
    // The no-handle text is empty because that case was already reported above.
    vykSend(box, QString(), VykSenders::ledMode(box, port, f, code, leds), ModeTimeout, VykLogProgress);
}

void HalvoDezuCommandHelper::sendVykHalvoDezuCommand(int box, int port)
{
    vykLedMode(box, port, DezuLedCount);
}

void HalvoDezuCommandHelper::sendVykHalvoDezuCommand_9LED(int box, int port)
{
    vykLedMode(box, port, NineLeds);
}

// Draws a meteor step from the service's shared series colour and meteor table, not from the
// port's own colours; the port's record supplies only the fan type. Whoever moves the meteor has
// to update those shared fields before the call, since the frame shows what they hold at that
// moment. The 12-LED and 9-LED variants log under the same name.
void HalvoDezuCommandHelper::vykMeteor(int box, int port, int leds, bool black)
{
    const char* sender = black ? "VykSendCommand_BlackMeteor" : "VykSendCommand_Meteor";
    if (!vykPort(sender, box, port))
        return;
    const VykSenders::Series series{seriesColorMode, seriesRColor, seriesGColor, seriesBColor};
    VykSenders::MeteorPoint points[3];
    // The frame takes the first three table entries. Each carries its own box, port and LED, so a
    // point can name a port other than the one being drawn.
    for (int i = 0; i < 3; ++i)
        points[i] = {meteorTable[i].box, meteorTable[i].port, meteorTable[i].led};
    const int fanType = boxArray[box].rainbowFan[port].fanType;
    const QByteArray frame = black ? VykSenders::blackMeteor(box, port, fanType, series, points, leds)
                                   : VykSenders::meteor(box, port, fanType, series, points, leds);
    vykSend(box, VykStatus::noHandle(sender), frame, MeteorTimeout, 0);
}

// The last argument is unnamed and ignored, here and in the three senders below: the position
// comes from meteorTable.
void HalvoDezuCommandHelper::VykSendCommand_Meteor(int box, int port, int)
{
    vykMeteor(box, port, DezuLedCount, false);
}

void HalvoDezuCommandHelper::VykSendCommand_Meteor9LED(int box, int port, int)
{
    vykMeteor(box, port, NineLeds, false);
}

void HalvoDezuCommandHelper::VykSendCommand_BlackMeteor(int box, int port, int)
{
    vykMeteor(box, port, DezuLedCount, true);
}

void HalvoDezuCommandHelper::VykSendCommand_BlackMeteor9LED(int box, int port, int)
{
    vykMeteor(box, port, NineLeds, true);
}

// Sends one step of the cross effect. The position is not checked here but by VykSenders::cross,
// which answers with an empty frame when it lies outside the LEDs.
void HalvoDezuCommandHelper::vykCross(int box, int port, int position, bool nine)
{
    const char* sender = nine ? "VykSendCommand_Cross9LED" : "VykSendCommand_Cross";
    if (!vykPort(sender, box, port))
        return;
    const QByteArray frame = VykSenders::cross(box, port, boxArray[box].rainbowFan[port], position, nine);
    // An empty frame has to stop here, or the bridge thread would be handed an exchange with no
    // data.
    if (frame.isEmpty()) {
        qCWarning(lcPlus) << sender << ": position outside the LEDs:" << position;
        return;
    }
    // The status word of a cross step is not examined; the next step tries again.
    vykSend(box, VykStatus::noHandle("VykSendCommand_Cross"), frame, CrossTimeout, VykIgnoreStatus);
}

void HalvoDezuCommandHelper::VykSendCommand_Cross(int box, int port, int position)
{
    vykCross(box, port, position, false);
}

void HalvoDezuCommandHelper::VykSendCommand_Cross9LED(int box, int port, int position)
{
    vykCross(box, port, position, true);
}

// The colours come wholly from the three step tables; the port's record is not read. Only the
// start of each table is passed on, without its length, so the table size and what
// VykSenders::aurora reads must stay in agreement.
void HalvoDezuCommandHelper::VykSendCommand_Aurora(int box, int port, const VykAuroraTable& first,
                                                   const VykAuroraTable& second, const VykAuroraTable& third)
{
    if (!vykPort("VykSendCommand_Aurora", box, port))
        return;
    const QByteArray frame = VykSenders::aurora(box, port, first.data(), second.data(), third.data());
    vykSend(box, QString(), frame, MeteorTimeout, 0);
}

// The level goes to the frame builder as given, with no range check at this point. The port check
// must enclose the whole call, because the arguments already index the port's record.
void HalvoDezuCommandHelper::VykSendCommand_MusicLight(int box, int port, int level)
{
    if (vykPort("VykSendCommand_MusicLight", box, port))
        vykSend(box, VykStatus::noHandle("VykSendCommand_MusicLight"),
                VykSenders::musicLight(box, port, boxArray[box].rainbowFan[port], level, DezuLedCount), MusicTimeout,
                0);
}

void HalvoDezuCommandHelper::VykSendCommand_MusicLight9LED(int box, int port, int level)
{
    // The range warning carries the 9-LED name, while the no-handle text keeps the name of the
    // 12-LED sender; the other 9-LED music senders do the same.
    if (vykPort("VykSendCommand_MusicLight9LED", box, port))
        vykSend(box, VykStatus::noHandle("VykSendCommand_MusicLight"),
                VykSenders::musicLight(box, port, boxArray[box].rainbowFan[port], level, NineLeds), MusicTimeout, 0);
}

// Same path as the music light, but the level is drawn by musicLevelBar.
void HalvoDezuCommandHelper::VykSendCommand_MusicEQ(int box, int port, int level)
{
    if (vykPort("VykSendCommand_MusicEQ", box, port))
        vykSend(box, VykStatus::noHandle("VykSendCommand_MusicEQ"),
                VykSenders::musicLevelBar(box, port, boxArray[box].rainbowFan[port], level, DezuLedCount),
                MusicTimeout, 0);
}

void HalvoDezuCommandHelper::VykSendCommand_MusicEQ9LED(int box, int port, int level)
{
    if (vykPort("VykSendCommand_MusicEQ9LED", box, port))
        vykSend(box, VykStatus::noHandle("VykSendCommand_MusicEQ"),
                VykSenders::musicLevelBar(box, port, boxArray[box].rainbowFan[port], level, NineLeds), MusicTimeout,
                0);
}

void HalvoDezuCommandHelper::VykSendCommand_MusicWaterV2(int box, int port, int level)
{
    if (vykPort("VykSendCommand_MusicWaterV2", box, port))
        vykSend(box, VykStatus::noHandle("VykSendCommand_MusicWaterV2"),
                VykSenders::musicWater(box, port, boxArray[box].rainbowFan[port], level), MusicTimeout, 0);
}

// The water effect has a separate builder for nine LEDs, where the other music effects pass the
// LED count to a shared one. A change to the water drawing may be needed in both builders.
void HalvoDezuCommandHelper::VykSendCommand_MusicWaterV2_9LED(int box, int port, int level)
{
    if (vykPort("VykSendCommand_MusicWaterV2_9LED", box, port))
        vykSend(box, VykStatus::noHandle("VykSendCommand_MusicWaterV2"),
                VykSenders::musicWater9(box, port, boxArray[box].rainbowFan[port], level), MusicTimeout, 0);
}
