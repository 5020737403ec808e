#pragma once
// What the mobile-application dispatcher reads and calls: the presence maps,
// the selected box and profile, the services' port records and the signals
// and calls of the Zora and first-generation services. The main window gives
// the real ones; tests record the calls.

#include <QString>
#include <QStringList>

#include <array>

class RemoteServices
{
public:
    // Twelve LEDs and the single-colour element.
    using Brightness = std::array<float, 13>;

    // A first-generation port as its service keeps it.
    struct HalvoPort {
        int red = 0;
        int green = 0;
        int blue = 0;
        float brightness = 0.0f;
        int speedLevel = 0;
        int speedMode = 0;
        int lightMode = 0;
        bool ledsOff = false;
        bool monitor = false;
    };

    // A Zora port as its service keeps it: colours and brightness of the
    // twelve LEDs and the single-colour element, speeds, modes.
    struct ZoraPort {
        std::array<int, 13> red{};
        std::array<int, 13> green{};
        std::array<int, 13> blue{};
        Brightness brightness{};
        int speedLevel = 0;
        int speedNumber = 0;
        int speedMode = 0;
        int colorMode = 0;
        int lightMode = 0;
        int lightSpeed = 0;
        bool ledsOff = false;
        int fanType = 0;
        bool monitor = false;
    };

    virtual ~RemoteServices() = default;

    virtual bool zoraPresent(int box) const = 0;
    virtual bool halvoPresent(int box) const = 0;
    virtual int selectedBox() const = 0;
    virtual int selectedProfile() const = 0;
    virtual int zoraFanType(int box, int port) const = 0;
    virtual Brightness portBrightness(int box, int port) const = 0;
    virtual HalvoPort halvoPort(int box, int port) const = 0;
    virtual int halvoSavedProfile(int box) const = 0;
    // The box the main window adds to page commands.
    virtual int activeBox() const = 0;
    virtual ZoraPort zoraPort(int box, int port) const = 0;
    // The profile stored for a Zora box, and the one last selected or saved.
    virtual int zoraSavedProfile(int box) const = 0;
    virtual int zoraCurrentProfile(int box) const = 0;

    // Zora service.
    virtual void changeLight(int box, int port, int lightMode, int colorMode, int lightSpeed, bool isTurnOff) = 0;
    virtual void appColour(int box, int red, int green, int blue, float brightness, int port,
                           const QString& ledMask) = 0;
    virtual void zoraBrightness(int box, int port, const QStringList& brightness) = 0;
    virtual void turnLed(int box, int port, int status) = 0;
    // Sets the phone volume and tells the service.
    virtual void zoraMobileVolume(int volume) = 0;
    virtual void zoraViewRequest() = 0;
    // The LED button of a port page of the main view.
    virtual void setLedChecked(int port, int led, bool on) = 0;
    // Thirteen colour and brightness texts of a port (the LED mask is not
    // used by the service).
    virtual void rgbData(int box, const QStringList& red, const QStringList& green, const QStringList& blue,
                         const QStringList& brightness, int port, const QString& ledMask) = 0;
    virtual void saveProfile(int box, int profile) = 0;
    virtual void selectProfile(int box, int profile) = 0;
    // The profile number the main view shows.
    virtual void setProfileLabel(int profile) = 0;
    // Every present Zora box; -1 (brightness below 0) leaves a field, fan
    // type -1 means every port.
    virtual void speechMode(int lightMode, int colorMode, int lightSpeed, bool isTurnOff, int fanType) = 0;
    virtual void speechColor(int red, int green, int blue, float brightness, const QString& ledMask,
                             int fanType) = 0;
    virtual void speechFanSpeed(int value) = 0;

    // Voice scripts and demonstrations.
    // The steps of the voice-script file `name` beside the program, empty
    // when there is none; `frequency` is the file's step interval.
    virtual QStringList readVoiceScript(const QString& name, int& frequency) = 0;
    virtual void playVoiceScript(const QStringList& steps, int frequency) = 0;
    virtual void zoraDemo(int demo) = 0;
    virtual void ternalDemo(int demo) = 0;
    // Starts the demonstration tick unless it runs.
    virtual void startEffectTimer() = 0;

    // First-generation service.
    virtual void halvoChangeLight(int box, int port, int lightMode, bool isTurnOff) = 0;
    virtual void halvoColour(int box, int red, int green, int blue, float brightness, int port) = 0;
    virtual void halvoViewRequest() = 0;
    virtual void halvoSave(int box, int profile) = 0;
    virtual void halvoFanSpeed(int box, int port, int level) = 0;
    // Sets the phone volume and tells the service.
    virtual void halvoMobileVolume(int volume) = 0;
    virtual void halvoSelectProfile(int box, int profile) = 0;
};
