#pragma once
// The mobile application's command dispatcher: one request in, calls of the
// services and the reply text out. It keeps nothing between requests.
//
// A request names its family by "DeviceType" (0 first generation, anything
// else Zora), its boxes, ports and LEDs by masks of "0" and "1" in "Data".
// Every value a command reads is checked where it enters: a value outside its
// range drops the request with a log line (the commands that always answer,
// 18 and 19, answer "isSuccess" 0), except the phone volume, which is held
// to 0..100. Masks are cut or filled to the sixteen boxes, five or three
// ports and twelve LEDs, so no box or port index lies outside the records.

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <array>

class RemoteServices;

class RemoteDispatcher
{
public:
    static constexpr int ZoraCommands = 20;       // 0..19
    static constexpr int HalvoCommands = 16;      // 1..15
    static constexpr int ZoraPorts = 5;
    static constexpr int HalvoPorts = 3;
    static constexpr int Boxes = 16;
    static constexpr int Leds = 12;

    explicit RemoteDispatcher(RemoteServices& services);

    // Runs the request. Returns the reply text for the requester, or a null
    // QString for the commands that answer nothing.
    QString dispatch(const QVariantMap& request);
    // Whether the request's command has a handler in the table its device
    // type selects; a request without one does nothing.
    static bool handles(const QVariantMap& request);

    // The parts of a request that every command shares.
    struct Request {
        int command = 0;
        bool halvo = false;          // the first-generation table
        QVariantMap data;
        QString boxMask;             // 16 characters
        QString fanMask;             // 5 characters (Zora) or 3
        QString ledText;             // "LED1" as sent
        QString ledMask;             // 12 characters
        bool hasFanType = false;
        QString fanType;

        QVariant value(const char* key) const;
        bool has(const char* key) const;
        int intValue(const char* key) const;
        float floatValue(const char* key) const;
    };

private:
    // Returns true when the command answers; it then has filled `reply`.
    using Handler = bool (RemoteDispatcher::*)(const Request&, QJsonObject& reply);

    // Which ports of a Zora box a command reaches by their device type.
    enum class Group { All, One, Seven, Other };

    bool zoraLightMode(const Request& r, QJsonObject&);
    bool zoraColour(const Request& r, QJsonObject&);
    bool zoraGroupLightMode(const Request& r, QJsonObject&);
    bool zoraGroupColour(const Request& r, QJsonObject&);
    bool zoraBrightness(const Request& r, QJsonObject&);
    bool zoraTurnLed(const Request& r, QJsonObject&);
    bool zoraMusic(const Request& r, QJsonObject&);
    bool boxQuery(const Request& r, QJsonObject&);
    bool zoraDefault(const Request& r, QJsonObject&);
    bool zoraBoxInfo(const Request& r, QJsonObject& reply);
    bool zoraLedSwitch(const Request& r, QJsonObject&);
    bool zoraSaveProfile(const Request& r, QJsonObject&);
    bool zoraSelectProfile(const Request& r, QJsonObject& reply);
    bool zoraProfileData(const Request& r, QJsonObject& reply);
    bool zoraBrightnessOnly(const Request& r, QJsonObject&);
    bool zoraGroupLightModeQuiet(const Request& r, QJsonObject&);
    // Voice and assistant commands (remotedispatcher_voice.cpp).
    bool zoraVoice(const Request& r, QJsonObject& reply);
    bool zoraAssistant(const Request& r, QJsonObject& reply);

    bool halvoLightMode(const Request& r, QJsonObject&);
    bool halvoColour(const Request& r, QJsonObject&);
    bool halvoNothing(const Request& r, QJsonObject&);
    bool halvoSave(const Request& r, QJsonObject&);
    bool halvoFanSpeed(const Request& r, QJsonObject&);
    bool halvoMusic(const Request& r, QJsonObject&);
    bool halvoSelectProfile(const Request& r, QJsonObject&);
    bool halvoState(const Request& r, QJsonObject& reply);

    bool lightModeCommand(const Request& r, Group group, bool refresh);
    // Commands 4 and 16; with `showLeds` the shown box's LED buttons and
    // the view refresh follow.
    bool brightnessCommand(const Request& r, bool showLeds);
    // The first addressed, present Zora box; -1 for none.
    int firstZoraBox(const Request& r) const;
    // Port 0 of `box` as the profile replies carry it; `full` adds the
    // device type and the monitor flags of the five ports.
    QJsonObject profilePort(int box, bool full) const;
    // The reply of commands 14 and 15 for the first addressed, present box:
    // its port 0 and its current profile, or with `full` the port's device
    // type and monitor flags and the box's saved profile. False for no box.
    bool profileReply(const Request& r, bool full, QJsonObject& reply) const;
    bool colourCommand(const Request& r, Group group);
    // Calls `f(box, port)` for every addressed port of the present Zora boxes
    // whose device type is in the group.
    template <typename F>
    void forZoraPorts(const Request& r, Group group, F f);
    // Asks the Zora service to refresh the main view when the selected box is
    // an addressed, present one.
    void zoraViewRefresh(const Request& r);
    bool inGroup(int box, int port, Group group) const;
    static Group textGroup(const Request& r);
    static Group numberGroup(const Request& r);
    // Calls `f(box, port)` for every addressed port of the present
    // first-generation boxes; with `refresh`, after each box the view request
    // when it is the selected box.
    template <typename F>
    void forHalvoBoxes(const Request& r, bool refresh, F f);
    bool halvoColourValues(const Request& r, int& red, int& green, int& blue, float& bright) const;
    // Checks a value against its range; logs and returns false outside it.
    bool inRange(const Request& r, const char* key, double value, double low, double high) const;
    int phoneVolume(const Request& r) const;

    static int commandOf(const QVariantMap& request);
    static bool isHalvo(const QVariantMap& request);
    // The handler of `command` in its table; null for none.
    static Handler handlerFor(int command, bool halvo);

    static const std::array<Handler, ZoraCommands> zoraTable;
    static const std::array<Handler, HalvoCommands> halvoTable;

    RemoteServices& m_services;
};
