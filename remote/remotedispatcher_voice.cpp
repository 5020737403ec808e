// Zora commands 18 and 19 of the mobile application: a voice phrase that plays
// a voice-script file or starts a demonstration, and the assistant's loose
// settings for every present Zora controller. Both answer "isSuccess".

#include "remotedispatcher.h"

#include "defaultlighting.h"
#include "remotedispatcher_p.h"
#include "remoteservices.h"
#include "remotevalue.h"
#include "voicedemowords.h"

#include "settings/logcategories.h"

using namespace RemoteLimits;

namespace {

// A setting the request leaves out: the service keeps that field.
constexpr int Unchanged = -1;
const QString AllLeds = QStringLiteral("111111111111");

bool answer(QJsonObject& reply, int command, bool success)
{
    reply.insert(QStringLiteral("ResType"), command);
    reply.insert(QStringLiteral("isSuccess"), success ? 1 : 0);
    return true;
}

} // namespace

bool RemoteDispatcher::zoraVoice(const Request& r, QJsonObject& reply)
{
    const QString phrase = RemoteValue::toText(r.value("Voice"));
    // A script file of that name beside the program comes first.
    int frequency = 0;
    const QStringList steps = m_services.readVoiceScript(phrase, frequency);
    if (!steps.isEmpty()) {
        m_services.playVoiceScript(steps, frequency);
        return answer(reply, r.command, true);
    }
    const int demo = VoiceDemoWords::demoFor(phrase);
    if (demo < 0) {
        qCDebug(lcApp) << "voice phrase" << phrase << "names no script and no demonstration";
        return answer(reply, r.command, false);
    }
    m_services.zoraDemo(demo);
    // Only the first sequence plays on the Ternal controllers too.
    if (demo == 0)
        m_services.ternalDemo(demo);
    m_services.startEffectTimer();
    return answer(reply, r.command, true);
}

// Every key is read only when present; an absent one leaves its field. A
// value outside its range, other than -1, refuses the whole request.
bool RemoteDispatcher::zoraAssistant(const Request& r, QJsonObject& reply)
{
    const auto optional = [&r](const char* key) { return r.has(key) ? r.intValue(key) : Unchanged; };
    const int lightMode = optional("LightMode");
    const int colorMode = optional("ColorMode");
    const int speed = optional("Speed");
    const bool ledsOff = r.has("Status") && RemoteValue::toBool(r.value("Status"));
    const float bright = r.has("Bright") ? r.floatValue("Bright") : float(Unchanged);
    const int red = optional("RColor");
    const int green = optional("GColor");
    const int blue = optional("BColor");
    const int fanType = optional("FanType");
    const bool rainbow = r.has("Rainbow");
    const bool fanSpeedChange = r.has("FanSpeed");
    const int fanSpeed = r.intValue("FanSpeed");

    const auto valid = [&](const char* key, double value, double last) {
        return value == Unchanged || inRange(r, key, value, 0, last);
    };
    if (!valid("LightMode", lightMode, LastLightMode) || !valid("ColorMode", colorMode, LastColorMode)
        || !valid("Speed", speed, LastLightSpeed) || !valid("Bright", bright, LastBright)
        || !valid("RColor", red, LastColour) || !valid("GColor", green, LastColour)
        || !valid("BColor", blue, LastColour) || !valid("FanType", fanType, LastFanType)
        || (fanSpeedChange && !inRange(r, "FanSpeed", fanSpeed, 0, LastSpeedNumber)))
        return answer(reply, r.command, false);

    const bool modeChange = r.has("LightMode") || r.has("ColorMode") || r.has("Speed") || r.has("Status");
    const bool colourChange = r.has("Bright") || r.has("RColor") || r.has("GColor") || r.has("BColor");

    if (rainbow) {
        const QStringList wheelRed = DefaultLighting::red();
        const QStringList wheelGreen = DefaultLighting::green();
        const QStringList wheelBlue = DefaultLighting::blue();
        const QStringList full = DefaultLighting::brightness();
        for (int box = 0; box < Boxes; ++box)
            for (int port = 0; port < ZoraPorts; ++port)
                m_services.rgbData(box, wheelRed, wheelGreen, wheelBlue, full, port, AllLeds);
        m_services.speechMode(lightMode, colorMode, speed, ledsOff, fanType);
    }
    if (colourChange)
        m_services.speechColor(red, green, blue, bright, AllLeds, fanType);
    if (modeChange)
        m_services.speechMode(lightMode, colorMode, speed, ledsOff, fanType);
    if (fanSpeedChange)
        m_services.speechFanSpeed(fanSpeed);
    return answer(reply, r.command, rainbow || colourChange || modeChange || fanSpeedChange);
}
