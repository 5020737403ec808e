/*
 * Turns a phone's request map into calls on RemoteServices. dispatch decodes the command, the
 * device type and the selection masks into a Request, picks a handler from one of two tables
 * indexed by command number, and runs it. A handler's return value says whether it filled a reply,
 * not whether it succeeded; false makes dispatch return an empty text. The handlers here that
 * check ranges do so before their first service call, so a refused request changes nothing. Masks
 * choose boxes, ports and LEDs, and for Zora ports the fan type can narrow the choice further.
 */
#include "remotedispatcher.h"

#include "remotedispatcher_p.h"
#include "remoteservices.h"
#include "remotevalue.h"

#include "settings/logcategories.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace {

using namespace RemoteLimits;
// The mask character of a chosen box, port or LED; the loops below compare each mask position with
// it.
const QLatin1Char selected = Selected;

// The replies of these Zora commands keep the writer's indented layout.
bool keepsLayout(const RemoteDispatcher::Request& r)
{
    return !r.halvo && (r.command == 9 || r.command == 14);
}

} // namespace

using D = RemoteDispatcher;

// Commands 6 and 13 have no handler.
const std::array<D::Handler, D::ZoraCommands> D::zoraTable = {
    &D::zoraLightMode, &D::zoraColour, &D::zoraGroupLightMode, &D::zoraGroupColour, &D::zoraBrightness,
    &D::zoraTurnLed, nullptr, &D::zoraMusic, &D::zoraDefault, &D::zoraBoxInfo,
    &D::boxQuery, &D::zoraLedSwitch, &D::zoraSaveProfile, nullptr, &D::zoraSelectProfile,
    &D::zoraProfileData, &D::zoraBrightnessOnly, &D::zoraGroupLightModeQuiet, &D::zoraVoice, &D::zoraAssistant,
};

// The index is the command number. Commands 1 and 4 share a handler, 3 and 8 are accepted without
// effect, and 0 and 10 to 14 have none.
const std::array<D::Handler, D::HalvoCommands> D::halvoTable = {
    nullptr, &D::halvoLightMode, &D::halvoColour, &D::halvoNothing, &D::halvoLightMode,
    &D::halvoSave, &D::halvoFanSpeed, &D::halvoMusic, &D::halvoNothing, &D::halvoSelectProfile,
    nullptr, nullptr, nullptr, nullptr, nullptr, &D::halvoState,
};

RemoteDispatcher::RemoteDispatcher(RemoteServices& services)
    : m_services(services)
{
}

// A missing key gives an invalid QVariant; has() tells it apart from a value that is present.
QVariant RemoteDispatcher::Request::value(const char* key) const
{
    return data.value(QLatin1String(key));
}

bool RemoteDispatcher::Request::has(const char* key) const
{
    return data.contains(QLatin1String(key));
}

int RemoteDispatcher::Request::intValue(const char* key) const
{
    return RemoteValue::toInt(value(key));
}

float RemoteDispatcher::Request::floatValue(const char* key) const
{
    return RemoteValue::toFloat(value(key));
}

int RemoteDispatcher::commandOf(const QVariantMap& request)
{
    return RemoteValue::toInt(request.value(QStringLiteral("command")));
}

bool RemoteDispatcher::isHalvo(const QVariantMap& request)
{
    const auto type = request.constFind(QStringLiteral("DeviceType"));
    // The key must be present as well as zero, so a request without "DeviceType" is looked up in
    // the Zora table.
    return type != request.constEnd() && RemoteValue::toInt(*type) == 0;
}

// Checks the range before indexing, since the number comes from the request. Numbers outside the
// table and empty table slots both give null, so callers need a single test.
RemoteDispatcher::Handler RemoteDispatcher::handlerFor(int command, bool halvo)
{
    if (halvo && command >= 0 && command < HalvoCommands)
        return halvoTable[command];
    if (!halvo && command >= 0 && command < ZoraCommands)
        return zoraTable[command];
    return nullptr;
}

// Also true for commands whose handler does nothing, such as Zora command 10.
bool RemoteDispatcher::handles(const QVariantMap& request)
{
    return handlerFor(commandOf(request), isHalvo(request)) != nullptr;
}

QString RemoteDispatcher::dispatch(const QVariantMap& request)
{
    Request r;
    r.command = commandOf(request);
    r.halvo = isHalvo(request);
    r.data = request.value(QStringLiteral("Data")).toMap();
    // Handlers index the masks up to Boxes, their family's port count and Leds without testing the
    // length, so each mask is made for that size here. The port count depends on r.halvo, which
    // must be set first.
    r.boxMask = RemoteValue::mask(r.value("BoxNum"), Boxes);
    r.fanMask = RemoteValue::mask(r.value("FanNum"), r.halvo ? HalvoPorts : ZoraPorts);
    // Kept in two forms: the colour commands pass the text on unchanged, the brightness command
    // needs the single positions.
    r.ledText = RemoteValue::toText(r.value("LED1"));
    r.ledMask = RemoteValue::mask(r.value("LED1"), Leds);
    const auto fanType = r.data.constFind(QStringLiteral("FanType"));
    // Remembered separately because zoraMusic treats a missing fan type differently from one that
    // is present.
    r.hasFanType = fanType != r.data.constEnd();
    if (r.hasFanType)
        r.fanType = RemoteValue::toText(*fanType);

    const Handler handler = handlerFor(r.command, r.halvo);
    if (!handler) {
        qCDebug(lcApp) << "mobile command" << r.command << (r.halvo ? "(first generation)" : "(Zora)")
                       << "has no handler";
        return QString();
    }

    QJsonObject reply;
    // Whatever a handler put in the reply is dropped when it returns false.
    if (!(this->*handler)(r, reply))
        return QString();
    const QString text = QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Indented));
    // simplified() turns each run of white space into one space, so an indented object with "a"
    // set to 1 becomes { "a": 1 } on a single line. Runs inside string values shrink too.
    return keepsLayout(r) ? text : text.simplified();
}

// Both bounds are allowed values. Infinity and not-a-number are refused, which matters for
// "Bright", the floating-point value read from a request. Callers must return at once on false, as
// that is what drops the request.
bool RemoteDispatcher::inRange(const Request& r, const char* key, double value, double low, double high) const
{
    if (std::isfinite(value) && value >= low && value <= high)
        return true;
    qCWarning(lcApp).nospace() << "mobile command " << r.command << ": " << key << " " << value << " outside "
                               << low << ".." << high << ", request dropped";
    return false;
}

// A volume outside the range does not drop the request, unlike the values given to inRange: -5 is
// used as 0, and one above LastVolume as LastVolume.
int RemoteDispatcher::phoneVolume(const Request& r) const
{
    const int volume = r.intValue("Volume");
    const int held = std::clamp(volume, 0, LastVolume);
    if (held != volume)
        qCWarning(lcApp).nospace() << "mobile command " << r.command << ": volume " << volume << " held to " << held;
    return held;
}

bool RemoteDispatcher::inGroup(int box, int port, Group group) const
{
    // Answered before the fan type is looked up, so commands for all ports work whatever type a
    // port has.
    if (group == Group::All)
        return true;
    const int type = m_services.zoraFanType(box, port);
    switch (group) {
    case Group::One:
        return type == 1;
    case Group::Seven:
        return type == 7;
    default:
        // Other takes in every type besides 1 and 7, so no port falls outside the three groups.
        return type != 1 && type != 7;
    }
}

// Asks for one redraw, and just when the box on screen was addressed and is present. The range
// test must come first, because selectedBox() is used as an index into the mask.
void RemoteDispatcher::zoraViewRefresh(const Request& r)
{
    const int box = m_services.selectedBox();
    if (box >= 0 && box < Boxes && r.boxMask.at(box) == selected && m_services.zoraPresent(box))
        m_services.zoraViewRequest();
}

// Compares the text exactly, so "01" belongs to Other, and so does a request without a fan type.
RemoteDispatcher::Group RemoteDispatcher::textGroup(const Request& r)
{
    if (r.fanType == QLatin1String("1"))
        return Group::One;
    if (r.fanType == QLatin1String("7"))
        return Group::Seven;
    return Group::Other;
}

// Compares the number made from the text instead of the text itself. The two functions can differ
// for the same request, so they are not interchangeable between commands.
RemoteDispatcher::Group RemoteDispatcher::numberGroup(const Request& r)
{
    switch (RemoteValue::toInt(r.fanType)) {
    case 1:
        return Group::One;
    case 7:
        return Group::Seven;
    default:
        return Group::Other;
    }
}

// Zora table.

bool RemoteDispatcher::lightModeCommand(const Request& r, Group group, bool refresh)
{
    const int mode = r.intValue("LightMode");
    const int colorMode = r.intValue("ColorMode");
    const int speed = r.intValue("Speed");
    // All three values are tested before the first port is touched, so a bad speed does not leave
    // some ports with a new mode.
    if (!inRange(r, "LightMode", mode, 0, LastLightMode) || !inRange(r, "ColorMode", colorMode, 0, LastColorMode)
        || !inRange(r, "Speed", speed, 0, LastLightSpeed))
        return false;
    forZoraPorts(r, group, [&](int box, int port) { m_services.changeLight(box, port, mode, colorMode, speed, false); });
    if (refresh)
        zoraViewRefresh(r);
    // Means that there is no reply to send, as in the other setting commands; the ports have been
    // changed by now.
    return false;
}

bool RemoteDispatcher::colourCommand(const Request& r, Group group)
{
    const int red = r.intValue("RColor");
    const int green = r.intValue("GColor");
    const int blue = r.intValue("BColor");
    if (!inRange(r, "RColor", red, 0, LastColour) || !inRange(r, "GColor", green, 0, LastColour)
        || !inRange(r, "BColor", blue, 0, LastColour))
        return false;
    forZoraPorts(r, group,
                 [&](int box, int port) { m_services.appColour(box, red, green, blue, 1.0f, port, r.ledText); });
    // One refresh after the loop covers all changed ports.
    zoraViewRefresh(r);
    return false;
}

bool RemoteDispatcher::zoraLightMode(const Request& r, QJsonObject&)
{
    return lightModeCommand(r, Group::All, true);
}

bool RemoteDispatcher::zoraColour(const Request& r, QJsonObject&)
{
    return colourCommand(r, Group::All);
}

bool RemoteDispatcher::zoraGroupLightMode(const Request& r, QJsonObject&)
{
    return lightModeCommand(r, textGroup(r), true);
}

bool RemoteDispatcher::zoraGroupColour(const Request& r, QJsonObject&)
{
    return colourCommand(r, numberGroup(r));
}

bool RemoteDispatcher::zoraBrightness(const Request& r, QJsonObject&)
{
    return brightnessCommand(r, true);
}

// Reads each port's current brightness list, replaces the chosen entries and writes the whole list
// back, so LEDs that were not chosen keep their level. With LEDs 0 and 2 chosen, entries 0 and 2
// get the new level and the rest go back as they were read. showLeds decides whether the view's
// LED boxes follow.
bool RemoteDispatcher::brightnessCommand(const Request& r, bool showLeds)
{
    const float bright = r.floatValue("Bright");
    const int colorMode = r.intValue("ColorMode");
    if (!inRange(r, "Bright", bright, 0, LastBright) || !inRange(r, "ColorMode", colorMode, 0, LastColorMode))
        return false;
    const QString level = RemoteValue::brightnessText(bright / BrightScale);
    const Group group = numberGroup(r);
    // The presence map is not consulted: the service keeps every box's record.
    for (int box = 0; box < Boxes; ++box) {
        if (r.boxMask.at(box) != selected)
            continue;
        for (int port = 0; port < ZoraPorts; ++port) {
            if (r.fanMask.at(port) != selected)
                continue;
            const RemoteServices::Brightness current = m_services.portBrightness(box, port);
            QStringList list;
            for (float b : current)
                list.append(RemoteValue::brightnessText(b));
            if (colorMode == SingleColorMode) {
                // The entry after the per-LED ones holds the level for this mode, so the service's
                // list needs at least Leds + 1 values. The LED mask and the fan type group are not
                // consulted here.
                list[Leds] = level;
                m_services.zoraBrightness(box, port, list);
                continue;
            }
            for (int led = 0; led < Leds; ++led)
                if (r.ledMask.at(led) == selected)
                    list[led] = level;
            if (inGroup(box, port, group))
                m_services.zoraBrightness(box, port, list);
        }
    }
    // The view shows one box, so its LED boxes are updated only if that box was chosen and is
    // present. The index is tested before the mask is read.
    const int shown = m_services.selectedBox();
    if (!showLeds || shown < 0 || shown >= Boxes || r.boxMask.at(shown) != selected
        || !m_services.zoraPresent(shown))
        return false;
    for (int port = 0; port < ZoraPorts; ++port)
        if (r.fanMask.at(port) == selected)
            for (int led = 0; led < Leds; ++led)
                m_services.setLedChecked(port, led, r.ledMask.at(led) == selected);
    m_services.zoraViewRequest();
    return false;
}

bool RemoteDispatcher::zoraTurnLed(const Request& r, QJsonObject&)
{
    const int status = r.intValue("Status");
    forZoraPorts(r, numberGroup(r), [&](int box, int port) { m_services.turnLed(box, port, status); });
    zoraViewRefresh(r);
    return false;
}

bool RemoteDispatcher::zoraMusic(const Request& r, QJsonObject&)
{
    // Any other status ends the command before the volume or a light mode is touched.
    if (RemoteValue::toText(r.value("Status")) != QLatin1String("1"))
        return false;
    const int musicMode = r.intValue("MusicMode");
    const int colorMode = r.intValue("ColorMode");
    if (!inRange(r, "MusicMode", musicMode, 0, LastMusicMode) || !inRange(r, "ColorMode", colorMode, 0, LastColorMode))
        return false;
    m_services.zoraMobileVolume(phoneVolume(r));
    // Without a fan type the music goes to all chosen ports. textGroup alone would put such a
    // request in Other and leave out types 1 and 7.
    forZoraPorts(r, r.hasFanType ? textGroup(r) : Group::All, [&](int box, int port) {
        // The phone counts music modes from 0; adding FirstMobileLightMode moves them to their
        // place among the light modes.
        m_services.changeLight(box, port, musicMode + FirstMobileLightMode, colorMode, 0, false);
    });
    return false;
}

// Having a table entry makes handles() true for this command and avoids the "has no handler"
// message.
bool RemoteDispatcher::boxQuery(const Request&, QJsonObject&)
{
    qCDebug(lcApp) << "mobile command 10 is answered by the server";
    return false;
}

// First-generation table.

template <typename F>
void RemoteDispatcher::forHalvoBoxes(const Request& r, bool refresh, F f)
{
    // Calls f for each chosen port of the chosen boxes that are present. The view is refreshed
    // after a box's ports are done, so it shows their new state.
    for (int box = 0; box < Boxes; ++box) {
        if (r.boxMask.at(box) != selected || !m_services.halvoPresent(box))
            continue;
        for (int port = 0; port < HalvoPorts; ++port)
            if (r.fanMask.at(port) == selected)
                f(box, port);
        if (refresh && box == m_services.selectedBox())
            m_services.halvoViewRequest();
    }
}

bool RemoteDispatcher::halvoLightMode(const Request& r, QJsonObject&)
{
    const int mode = r.intValue("LightMode");
    const bool off = RemoteValue::toBool(r.value("isTurnOff"));
    if (!inRange(r, "LightMode", mode, 0, LastLightMode))
        return false;
    forHalvoBoxes(r, true, [&](int box, int port) { m_services.halvoChangeLight(box, port, mode, off); });
    return false;
}

// The four outputs are filled even when a value is out of range, so callers may use them only
// after true. The chain stops at the first bad value, and just that one is logged.
bool RemoteDispatcher::halvoColourValues(const Request& r, int& red, int& green, int& blue, float& bright) const
{
    red = r.intValue("RColor");
    green = r.intValue("GColor");
    blue = r.intValue("BColor");
    bright = r.floatValue("Bright");
    return inRange(r, "RColor", red, 0, LastColour) && inRange(r, "GColor", green, 0, LastColour)
        && inRange(r, "BColor", blue, 0, LastColour) && inRange(r, "Bright", bright, 0, LastBright);
}

bool RemoteDispatcher::halvoColour(const Request& r, QJsonObject&)
{
    int red, green, blue;
    float bright;
    const int mode = r.intValue("LightMode");
    const bool off = RemoteValue::toBool(r.value("isTurnOff"));
    if (!halvoColourValues(r, red, green, blue, bright) || !inRange(r, "LightMode", mode, 0, LastLightMode))
        return false;
    // Each port gets its colour before the light mode, in the same order as in halvoMusic.
    forHalvoBoxes(r, true, [&](int box, int port) {
        m_services.halvoColour(box, red, green, blue, bright, port);
        m_services.halvoChangeLight(box, port, mode, off);
    });
    return false;
}

bool RemoteDispatcher::halvoNothing(const Request&, QJsonObject&)
{
    return false;
}

// Saves the box and profile selected on the desktop; the request's own masks are not used.
bool RemoteDispatcher::halvoSave(const Request&, QJsonObject&)
{
    m_services.halvoSave(m_services.selectedBox(), m_services.selectedProfile());
    return false;
}

bool RemoteDispatcher::halvoFanSpeed(const Request& r, QJsonObject&)
{
    const int level = r.intValue("FanSpeed");
    if (!inRange(r, "FanSpeed", level, 0, LastSpeedLevel))
        return false;
    forHalvoBoxes(r, true, [&](int box, int port) { m_services.halvoFanSpeed(box, port, level); });
    return false;
}

bool RemoteDispatcher::halvoMusic(const Request& r, QJsonObject&)
{
    if (RemoteValue::toText(r.value("Status")) != QLatin1String("1"))
        return false;
    // Another light mode still passes the volume on below but leaves colours and modes alone. Its
    // colour values are not read, so they cannot cause a refusal.
    const bool music = r.intValue("LightMode") == HalvoMusicMode;
    int red = 0, green = 0, blue = 0;
    float bright = 0.0f;
    if (music && !halvoColourValues(r, red, green, blue, bright))
        return false;
    m_services.halvoMobileVolume(phoneVolume(r));
    if (!music)
        return false;
    forHalvoBoxes(r, false, [&](int box, int port) {
        m_services.halvoColour(box, red, green, blue, bright, port);
        m_services.halvoChangeLight(box, port, HalvoMusicMode, false);
    });
    return false;
}

bool RemoteDispatcher::halvoSelectProfile(const Request& r, QJsonObject&)
{
    const int profile = r.intValue("Profile");
    if (!inRange(r, "Profile", profile, FirstProfile, LastProfile))
        return false;
    // Works on whole boxes, so the port mask has no influence.
    for (int box = 0; box < Boxes; ++box)
        if (r.boxMask.at(box) == selected && m_services.halvoPresent(box))
            m_services.halvoSelectProfile(box, profile);
    return false;
}

// Describes the first chosen box that is present and stops there, even if more are chosen. All its
// ports are listed whatever the port mask says; with no such box there is no reply.
bool RemoteDispatcher::halvoState(const Request& r, QJsonObject& reply)
{
    for (int box = 0; box < Boxes; ++box) {
        if (r.boxMask.at(box) != selected || !m_services.halvoPresent(box))
            continue;
        for (int port = 0; port < HalvoPorts; ++port) {
            const RemoteServices::HalvoPort p = m_services.halvoPort(box, port);
            QJsonObject fan;
            // Colours are sent as text, unlike the speed level and the modes.
            fan.insert(QStringLiteral("RColor"), QString::number(p.red));
            fan.insert(QStringLiteral("GColor"), QString::number(p.green));
            fan.insert(QStringLiteral("BColor"), QString::number(p.blue));
            fan.insert(QStringLiteral("Bright"), RemoteValue::brightnessText(p.brightness));
            fan.insert(QStringLiteral("fanSpeed"), p.speedLevel);
            fan.insert(QStringLiteral("fanSpeedMode"), p.speedMode);
            fan.insert(QStringLiteral("lightMode"), p.lightMode);
            fan.insert(QStringLiteral("isTurnOffLed"), p.ledsOff);
            fan.insert(QStringLiteral("isOpenFan"), p.monitor);
            // Ports count from 0 here and from 1 in the reply, so port 0 becomes "Fan1".
            reply.insert(QStringLiteral("Fan") + QString::number(port + 1), fan);
        }
        // The same number as this command's place in halvoTable; the device type 0 is likewise the
        // value isHalvo looks for.
        reply.insert(QStringLiteral("ResType"), 15);
        reply.insert(QStringLiteral("DeviceType"), 0);
        reply.insert(QStringLiteral("Profile"), m_services.halvoSavedProfile(box));
        return true;
    }
    return false;
}
