// The mobile application's requests: the dispatcher runs each one against the
// window's services and the reply goes back through the TCP server.

#include "qvhalvorainbow.h"

#include "remote/defaultlighting.h"
#include "remote/remotedispatcher.h"
#include "remote/remoteservices.h"
#include "remote/sockethelper.h"

#include "devices/firstgen/halvocommandhelper.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "settings/globals.h"
#include "ui/mainview/mainview.h"
#include "ui/zora/rainbowfan.h"

#include <algorithm>

namespace {

// The services as the window reaches them: its signals, the services'
// records and the main view's port pages.
class WindowServices : public RemoteServices
{
public:
    // The object keeps only a reference to the window and no data of its own, so one is built on
    // the stack for each request. It must not outlive the window.
    explicit WindowServices(QvHalvoRainbow& window) : w(window) {}

    // Presence is held as one character per box: with a string that begins "01", box 0 answers
    // false and box 1 answers true. The box must lie within the string, since at() does not extend
    // it.
    bool zoraPresent(int box) const override { return checkControllerStr.at(box) == QLatin1Char('1'); }
    bool halvoPresent(int box) const override { return checkHalvo.at(box) == QLatin1Char('1'); }
    int selectedBox() const override { return SelectBoxIndex; }
    int selectedProfile() const override { return selectedProfileNumber; }

    // The answer is 0 while there is no Zora service, so a 0 can also mean that no record could be
    // read.
    int zoraFanType(int box, int port) const override
    {
        return w.dezuHelper ? w.dezuHelper->boxArray[box].rainbowFan[port].fanType : 0;
    }

    Brightness portBrightness(int box, int port) const override
    {
        // The empty braces set each brightness to zero, which is what the caller gets when the
        // service does not exist.
        Brightness b{};
        if (w.dezuHelper) {
            const float* bright = w.dezuHelper->boxArray[box].rainbowFan[port].bright;
            // The length comes from the target array, so the record must hold at least b.size()
            // values.
            std::copy(bright, bright + b.size(), b.begin());
        }
        return b;
    }

    // The first-generation records are read from this thread as they stand;
    // changes still queued to the service are not seen yet.
    HalvoPort halvoPort(int box, int port) const override
    {
        HalvoPort p;
        // Without the first-generation service the caller gets a HalvoPort as its type initialises
        // it, not an error.
        if (!w.halvoHelper)
            return p;
        const HalvoFan& f = w.halvoHelper->boxes[box].fans[port];
        p.red = f.rColor;
        p.green = f.gColor;
        p.blue = f.bColor;
        p.brightness = f.brightness;
        p.speedLevel = f.speedLevel;
        p.speedMode = f.speedMode;
        p.lightMode = f.lightMode;
        p.ledsOff = f.isTurnOffLed;
        p.monitor = f.monitor;
        return p;
    }

    // The fallback is profile 1, not 0. The two Zora profile getters below use the same one, so a
    // missing service looks like a box on its first profile.
    int halvoSavedProfile(int box) const override
    {
        return w.halvoHelper ? w.halvoHelper->boxes[box].savedProfile : 1;
    }

    int activeBox() const override { return activeBoxIndex; }

    // The dispatcher passes boxes 0 to 15 and ports 0 to 4 only.
    ZoraPort zoraPort(int box, int port) const override
    {
        ZoraPort p;
        if (!w.dezuHelper)
            return p;
        const HalvoDezuFan& f = w.dezuHelper->boxArray[box].rainbowFan[port];
        // Colour and brightness are arrays here, where a first-generation port has single values.
        // Each copy takes its length from the target, so enlarging an array in ZoraPort needs a
        // record at least as long.
        std::copy(f.rColor, f.rColor + p.red.size(), p.red.begin());
        std::copy(f.gColor, f.gColor + p.green.size(), p.green.begin());
        std::copy(f.bColor, f.bColor + p.blue.size(), p.blue.begin());
        std::copy(f.bright, f.bright + p.brightness.size(), p.brightness.begin());
        // The record has two separate speed fields: Speed_Per is reported as the level and
        // Speed_Num as the number. Swapping them would give the reply each value under the other's
        // name.
        p.speedLevel = f.Speed_Per;
        p.speedNumber = f.Speed_Num;
        p.speedMode = f.SpeedMode;
        p.colorMode = f.colorMode;
        p.lightMode = f.lightMode;
        p.lightSpeed = f.lightSpeed;
        p.ledsOff = f.isTurnOffLed;
        p.fanType = f.fanType;
        p.monitor = f.monitor;
        return p;
    }

    int zoraSavedProfile(int box) const override
    {
        return w.dezuHelper ? w.dezuHelper->boxArray[box].savedProfile : 1;
    }
    int zoraCurrentProfile(int box) const override
    {
        return w.dezuHelper ? w.dezuHelper->boxArray[box].selectedProfile : 1;
    }

    // Emits the same window signal as a light change on the page (receiveMainData), so both take
    // one way to the service. The difference is the box: it comes from the caller here and from
    // activeBoxIndex there.
    void changeLight(int box, int port, int lightMode, int colorMode, int lightSpeed, bool isTurnOff) override
    {
        emit w.changeLight(box, port, lightMode, colorMode, lightSpeed, isTurnOff);
    }
    // One colour and one brightness go out with the mask, while rgbData below sends lists of them.
    void appColour(int box, int red, int green, int blue, float brightness, int port, const QString& mask) override
    {
        emit w.sendAPPRGBDataToCommand(box, red, green, blue, brightness, port, mask);
    }
    void zoraBrightness(int box, int port, const QStringList& brightness) override
    {
        emit w.sendDezuBrighr(box, port, brightness);
    }
    void turnLed(int box, int port, int status) override { emit w.sendTurnLed(box, port, status); }
    void zoraMobileVolume(int volume) override
    {
        // The shared value is set before the signal goes out, so a slot that reads
        // mobileVolumeValue finds the new volume.
        mobileVolumeValue = volume;
        emit w.sendMobileVolume(volume);
    }
    void zoraViewRequest() override { emit w.sendViewRequest(); }
    void setLedChecked(int port, int led, bool on) override
    {
        // Both the view and the page of this port must exist; otherwise the request is dropped
        // without a reply to the caller.
        if (mainView && mainView->rainbowFanView[port])
            mainView->setZoraLedChecked(port, led, on);
    }

    void rgbData(int box, const QStringList& red, const QStringList& green, const QStringList& blue,
                 const QStringList& brightness, int port, const QString& ledMask) override
    {
        emit w.sendRGBDataToCommand(box, red, green, blue, brightness, port, ledMask);
    }
    void saveProfile(int box, int profile) override { emit w.sendSaveProfile(box, profile); }
    void selectProfile(int box, int profile) override { emit w.sendSelectProfile(box, profile); }
    void setProfileLabel(int profile) override
    {
        if (mainView)
            mainView->setProfileLabel(profile);
    }
    void speechMode(int lightMode, int colorMode, int lightSpeed, bool isTurnOff, int fanType) override
    {
        emit w.sendSpeechMode(lightMode, colorMode, lightSpeed, isTurnOff, fanType);
    }
    void speechColor(int red, int green, int blue, float brightness, const QString& ledMask, int fanType) override
    {
        emit w.sendSpeechColor(red, green, blue, brightness, ledMask, fanType);
    }
    void speechFanSpeed(int value) override { emit w.sendSpeechFanSpeed(value); }

    QStringList readVoiceScript(const QString& name, int& frequency) override
    {
        const QStringList steps = w.readVoiceScript(name);
        // Read after the call, so that a frequency set while the script is being read is the one
        // handed back.
        frequency = w.voiceScriptFrequency;
        return steps;
    }
    void playVoiceScript(const QStringList& steps, int frequency) override
    {
        // The steps are dropped when there is no Zora service to play them.
        if (w.dezuHelper)
            w.testReceiveFileData(steps, frequency);
    }
    // This calls the Zora service directly and so has to check that it exists. The Ternal demo
    // below goes out as a signal, which simply has no effect when nothing is connected.
    void zoraDemo(int demo) override
    {
        if (w.dezuHelper)
            w.dezuHelper->setupEffectMode(demo);
    }
    void ternalDemo(int demo) override { emit w.sendSetupEffectMode(demo); }
    // One timer drives both demos: setupEffectTimer connects its tick to the Zora and the Ternal
    // service. A start while it is already running changes nothing.
    void startEffectTimer() override { w.startEffectTimer(); }

    void halvoChangeLight(int box, int port, int lightMode, bool isTurnOff) override
    {
        emit w.sendHalvoChangeLight(box, port, lightMode, isTurnOff);
    }
    void halvoColour(int box, int red, int green, int blue, float brightness, int port) override
    {
        emit w.sendHalvoRGBDataToCommand(box, red, green, blue, brightness, port);
    }
    void halvoViewRequest() override { emit w.sendResetViewRequest(); }
    void halvoSave(int box, int profile) override { emit w.sendSaveHalvo(box, profile); }
    // The last argument is fixed at 0, as it is for the speed command of the first-generation page
    // in receiveHalvoMainData.
    void halvoFanSpeed(int box, int port, int level) override { emit w.sendChangeFanSpeed(box, port, level, 0); }
    void halvoMobileVolume(int volume) override
    {
        // This is the same variable that zoraMobileVolume sets, so the latest volume counts
        // whichever family it was sent for.
        mobileVolumeValue = volume;
        emit w.sendHalvoMobileVolume(volume);
    }
    void halvoSelectProfile(int box, int profile) override { emit w.sendSelectHalvoProfile(box, profile); }

private:
    QvHalvoRainbow& w;
};

} // namespace

// Runs the request to its end before returning, with a services object that lives only for this
// call. A null reply means that nothing is sent back, whereas an empty string that is not null
// still goes to the client.
void QvHalvoRainbow::socketHelperReceiveData(QVariantMap command)
{
    WindowServices services(*this);
    const QString reply = RemoteDispatcher(services).dispatch(command);
    if (!reply.isNull() && socketHelper)
        socketHelper->sendToClient(reply);
}

// Applies the default lighting through the same services object as a mobile request, so its
// changes leave by the same window signals and follow the same rules for a missing service.
void QvHalvoRainbow::setDefault(int box, int port, int lightMode)
{
    WindowServices services(*this);
    DefaultLighting::apply(services, box, port, lightMode);
}
