// Zora commands 8 to 17 of the mobile application: default lighting, the box
// and profile queries, LED switching, profiles, the second brightness form
// and the light mode for one device-type group.

#include "remotedispatcher.h"

#include "defaultlighting.h"
#include "remotedispatcher_p.h"
#include "remoteservices.h"
#include "remotevalue.h"

#include "settings/logcategories.h"

#include <QStringList>

using namespace RemoteLimits;

namespace {

// Numbers are separated by commas with none trailing, so 255, 0, 16 become "255,0,16"; an empty
// container gives an empty text.
template <typename Values>
QString joined(const Values& values)
{
    QStringList texts;
    for (const auto v : values)
        texts << QString::number(v);
    return texts.join(QLatin1Char(','));
}

// Separate from joined() because each float is formatted by RemoteValue::brightnessText, not by
// QString::number.
QString joinedBrightness(const RemoteServices::Brightness& values)
{
    QStringList texts;
    for (float v : values)
        texts << RemoteValue::brightnessText(v);
    return texts.join(QLatin1Char(','));
}

// The box-information code: 1 a present Zora controller, 2 a present
// first-generation one, 0 anything else.
QString boxTypeCode(const RemoteServices& s, int box)
{
    // The Zora test comes first, so a box that both checks report as present is coded 1.
    if (s.zoraPresent(box))
        return QStringLiteral("1");
    if (s.halvoPresent(box))
        return QStringLiteral("2");
    return QStringLiteral("0");
}

} // namespace

// Scans upwards, so the lowest addressed and present index wins: with mask "0110..." and only box
// 2 present it returns 2. The mask must hold all sixteen characters, as it is indexed without a
// length check.
int RemoteDispatcher::firstZoraBox(const Request& r) const
{
    for (int box = 0; box < Boxes; ++box)
        if (r.boxMask.at(box) == Selected && m_services.zoraPresent(box))
            return box;
    return -1;
}

// Colours, brightness, speeds and modes come from a single read of port 0's record; the other
// ports are consulted only for the monitor flags of the full form.
QJsonObject RemoteDispatcher::profilePort(int box, bool full) const
{
    const RemoteServices::ZoraPort p = m_services.zoraPort(box, 0);
    QJsonObject fan;
    fan.insert(QStringLiteral("RColor"), joined(p.red));
    fan.insert(QStringLiteral("GColor"), joined(p.green));
    fan.insert(QStringLiteral("BColor"), joined(p.blue));
    fan.insert(QStringLiteral("Bright"), joinedBrightness(p.brightness));
    fan.insert(QStringLiteral("fanSpeed"), p.speedLevel);
    fan.insert(QStringLiteral("fanSpeed_Num"), p.speedNumber);
    fan.insert(QStringLiteral("fanSpeedMode"), p.speedMode);
    fan.insert(QStringLiteral("colorMode"), p.colorMode);
    fan.insert(QStringLiteral("lightMode"), p.lightMode);
    fan.insert(QStringLiteral("lightSpeed"), p.lightSpeed);
    fan.insert(QStringLiteral("isTurnOffLed"), p.ledsOff);
    if (!full)
        return fan;
    fan.insert(QStringLiteral("fanType"), p.fanType);
    QString monitors;
    // One character per port, in port order: monitors on at ports 0 and 2 alone give "10100".
    for (int port = 0; port < ZoraPorts; ++port)
        monitors += QLatin1Char(m_services.zoraPort(box, port).monitor ? '1' : '0');
    fan.insert(QStringLiteral("isOpenFan"), monitors);
    return fan;
}

// With no matching box it returns false before touching the reply, so the command then answers
// nothing.
bool RemoteDispatcher::profileReply(const Request& r, bool full, QJsonObject& reply) const
{
    const int box = firstZoraBox(r);
    if (box < 0)
        return false;
    qCDebug(lcApp) << "paraseProfile";
    reply.insert(QStringLiteral("Fan1"), profilePort(box, full));
    // The same number goes out for both forms; it does not follow r.command.
    reply.insert(QStringLiteral("ResType"), 15);
    const int profile = full ? m_services.zoraSavedProfile(box) : m_services.zoraCurrentProfile(box);
    reply.insert(QStringLiteral("Profile"), profile);
    return true;
}

// Presence is not consulted: the service keeps a record for every box.
bool RemoteDispatcher::zoraDefault(const Request& r, QJsonObject&)
{
    // Checked before the loop, so a refused mode changes no port. The command returns false on
    // success too, because it has no reply.
    const int mode = r.intValue("LightMode");
    if (!inRange(r, "LightMode", mode, 0, LastLightMode))
        return false;
    const int shown = m_services.selectedBox();
    for (int box = 0; box < Boxes; ++box) {
        if (r.boxMask.at(box) != Selected)
            continue;
        for (int port = 0; port < ZoraPorts; ++port)
            if (r.fanMask.at(port) == Selected)
                DefaultLighting::apply(m_services, box, port, mode);
        // Requested after the ports of the box are set, and only for the selected box.
        if (box == shown)
            m_services.zoraViewRequest();
    }
    return false;
}

// The request's masks are ignored: all sixteen boxes are reported, as "Box1" to "Box16", present
// or not. The five port types are run together without separators, so types 1, 7, 0, 0, 0 read
// "17000".
bool RemoteDispatcher::zoraBoxInfo(const Request&, QJsonObject& reply)
{
    for (int box = 0; box < Boxes; ++box) {
        QString types;
        for (int port = 0; port < ZoraPorts; ++port)
            types += QString::number(m_services.zoraFanType(box, port));
        QJsonObject entry;
        entry.insert(QStringLiteral("fanType"), types);
        entry.insert(QStringLiteral("boxType"), boxTypeCode(m_services, box));
        reply.insert(QStringLiteral("Box") + QString::number(box + 1), entry);
    }
    reply.insert(QStringLiteral("ResType"), 9);
    return true;
}

bool RemoteDispatcher::zoraLedSwitch(const Request& r, QJsonObject&)
{
    const int status = r.intValue("Status");
    // The walk skips absent boxes; the view refresh comes after it, once the LEDs have been
    // switched.
    forZoraPorts(r, Group::All, [&](int box, int port) { m_services.turnLed(box, port, status); });
    zoraViewRefresh(r);
    return false;
}

// Saves only while the active box is a present Zora controller; the boxes
// named are saved whether present or not.
bool RemoteDispatcher::zoraSaveProfile(const Request& r, QJsonObject&)
{
    const int profile = r.intValue("Profile");
    qCDebug(lcApp) << "save profile:" << profile;
    if (!inRange(r, "Profile", profile, FirstProfile, LastProfile))
        return false;
    const int active = m_services.activeBox();
    // The bounds are tested first, so an index outside 0..15 never reaches zoraPresent. Failing
    // here stops the save for every addressed box, not just the active one.
    if (active < 0 || active >= Boxes || !m_services.zoraPresent(active))
        return false;
    for (int box = 0; box < Boxes; ++box) {
        if (r.boxMask.at(box) != Selected)
            continue;
        // The label is touched only when the active box is among those being saved.
        if (box == active)
            m_services.setProfileLabel(m_services.selectedProfile());
        m_services.saveProfile(box, profile);
    }
    return false;
}

bool RemoteDispatcher::zoraSelectProfile(const Request& r, QJsonObject& reply)
{
    const int profile = r.intValue("Profile");
    if (!inRange(r, "Profile", profile, FirstProfile, LastProfile))
        return false;
    for (int box = 0; box < Boxes; ++box)
        if (r.boxMask.at(box) == Selected && m_services.zoraPresent(box))
            m_services.selectProfile(box, profile);
    // Built after the switch, so the reply reads the records as they stand once the profile is
    // selected. It uses the same mask and presence tests as the loop: with boxes 1 and 2 addressed
    // and present, both switch but only box 1 is described.
    return profileReply(r, false, reply);
}

// Selects nothing; it reports the saved profile number where the select command reports the
// current one.
bool RemoteDispatcher::zoraProfileData(const Request& r, QJsonObject& reply)
{
    return profileReply(r, true, reply);
}

bool RemoteDispatcher::zoraBrightnessOnly(const Request& r, QJsonObject&)
{
    return brightnessCommand(r, false);
}

// The group is taken from textGroup, and the last argument suppresses the view refresh.
bool RemoteDispatcher::zoraGroupLightModeQuiet(const Request& r, QJsonObject&)
{
    return lightModeCommand(r, textGroup(r), false);
}
