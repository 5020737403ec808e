#pragma once
// The Zora controller service: the records of up to sixteen Zora-family boxes,
// detection of the Zora controllers on USB HID with one worker thread per
// present controller, the conversion of settings and profile files into the
// records and back, and the entry points of every Zora command. It lives in
// the graphical thread; frames reach the workers by queued requests that
// carry a copy of the colours.

#include "halvodezubox.h"
#include "halvodezueffectpass.h"
#include "portframe.h"
#include "thermalcolor.h"
#include "userscript.h"
#include "zorarequestqueue.h"
#include "zoratransport.h"
#include "devices/vyk/vykcommand.h"

#include "effects/zorachase.h"

#include "settings/types.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <functional>

#include <memory>
#include <utility>
#include <vector>

class ComputerVolume;
class DesktopPixelSource;
class HalvoDezuThread;
struct hid_device_;
typedef struct hid_device_ hid_device;
class PeripheralLinks;
class QTimer;
class SocketClientHelper;
class VykLink;
struct VykExchange;
class WeatherEffect;

class HalvoDezuCommandHelper : public QThread
{
    Q_OBJECT

public:
    static constexpr int SpeedPollIntervalMs = 1500;

    struct MeteorEntry {
        int box = 0;
        int port = 0;
        int led = 0;
    };

    // Reads the settings and profile files, detects the controllers, sends the
    // first frames and duties and starts the speed poll.
    explicit HalvoDezuCommandHelper(QObject* parent = nullptr);
    ~HalvoDezuCommandHelper() override;

    HalvoDezuBox boxArray[BoxCount];

    // The worker of a box and its thread; null while the box has none.
    HalvoDezuThread* worker(int box) const;
    QThread* workerThread(int box) const;

    // True while a detection asked for (getHalvoDezu, getHalvoDezuByOne) has
    // not yet been applied; sendDetectionFinished follows the last one.
    bool detecting() const;

    // Firmware text of a box: "major.minor.patch" of a present Zora
    // controller, "0" for any other box.
    QString getFirmware(int box);

    // Settings and profile maps.
    DeviceSettingsMap saveMainSetting() const;
    ProfileMap saveProfileMap(int box) const;
    void paraseDevice(const DeviceIniTable& table);
    void paraseProfile_V2(int box, ProfileMap map);

    // Applies the port's light mode: a static mode or a port whose LEDs are
    // off gets its frame at once.
    void refreshFanLed(int box, int port);
    // Copy Color: the port takes port 0's settings and output colours.
    void copyFirstFanSettings(int box, int port);
    // Re-sends the stored duty of a port that does not follow the temperature.
    void refreshFanSpeed(int box, int port);

    // Vyk command queue: producers fill the builder and append a copy.
    VykCommand vykCommandBuilder;
    QList<VykCommand> vykCommandQueue;
    void appendVykCommand();

    MeteorEntry meteorTable[3];

    // Peripheral links of the lighting sync; null while there are none. Not owned.
    void setPeripheralLinks(PeripheralLinks* links) { m_peripherals = links; }
    // Where receiveDesktopColor reads the screen; null restores the screen.
    // Not owned.
    void setPixelSource(DesktopPixelSource* source);

    // Reports written on the service's own handle of a Zora controller.
    // Fixed speed (pwm off; a Vyk box queues the duty) or temperature control
    // (pwm on, nothing sent) of a port.
    void switchPWM(int box, int port, bool on);
    // LED frame of the low bytes of twelve colours.
    void sendLedFrameDirect(int box, int port, const int* red, const int* green, const int* blue);
    // LED frame of the twelve desktop colours.
    void sendDesktopFrame(int box, int port);

    // Fan duty by CPU temperature: a Zora port gets it at once, a Vyk port
    // through the Vyk queue.
    void dezuTempToPWM(int temperature, int box, int port);
    void VykTempToPWM(int box, int port, int temperature);
    // Stopped-fan report from a speed reply 33 51 port x x low high.
    void analyzeFanSpeedReply(const unsigned char* reply, int length, int box);
    // Stopped-fan report of a Vyk port whose speed the bridge read.
    void checkFanSpeedWarning(int box, int port, int rpm);

    // Aurora: the port's outputs from its seven-step slice of the tables.
    void softwareBigWave(int box, int port, const int* first, const int* second, const int* third);

    // Makes a box the selected one and shows its five ports.
    void setSelectBoxIndex(int box);

    // Bridge handle of a Vyk box; -1 when it has none.
    int vykHandle(int box) const;

    // The link of the boxes of another type, such as the bridge of the Vyk
    // boxes; it replaces a link of the same type. Installed before the
    // service's event loop and effect passes run.
    void addTransport(std::unique_ptr<ZoraTransport> link);
    // The link that reaches the box now; null when none does.
    ZoraTransport* transport(int box) const;

    // CPU temperature in degrees Celsius: the latest, and the different one
    // before it, from which the Thermal colour's walk takes its direction
    // and pace.
    int cpuTemperature = 0;
    int previousCpuTemperature = 0;
    // The colour the Thermal light mode shows; it walks toward the colour of
    // the temperature.
    RgbColor thermalColor{0, 0, 255};

    // Aurora tables: five ports of seven steps, port p at 7p..7p + 6.
    static constexpr int BigWaveSteps = 35;
    int bigWaveR[BigWaveSteps];
    int bigWaveG[BigWaveSteps];
    int bigWaveB[BigWaveSteps];

    // Demonstration frames played by receiveEffect, and the next to play.
    QList<LedFrame> demoFrameList;
    int demoPlayIndex = 0;

    // Desktop colours: the falling colours of receiveSpec, sent by
    // sendDesktopFrame, and the spectrum counters.
    int desktopR[DezuLedCount] = {};
    int desktopG[DezuLedCount] = {};
    int desktopB[DezuLedCount] = {};
    int specCount = 0;
    int specPosition = DezuLedCount - 1;

signals:
    // Every detection asked for has been applied (after its sendCanControl).
    void sendDetectionFinished();
    void sendFanSpeed(int box, int port, int rpm, int fanType, bool alreadyWarned, bool monitored,
                      bool boxInAlarm);
    // The duty in percent a port's fan was just given, so the page shows
    // what the fan gets; -1 when the fan runs at a fixed speed instead.
    void sendFanDuty(int box, int port, int duty);
    // The state of one port for the port page; the pointers point into the
    // box record and are valid only during the (synchronous) call.
    void sendResetMainView_V2(int box, int port, int lightMode, int colorMode, int lightSpeed, int* rColor,
                              int* gColor, int* bColor, float* bright, int speedNum, int speedPer, bool pwm,
                              bool monitor, int fanType, QString fanName, int savedProfile, int selectedProfile,
                              bool isTurnOffLed, int singleR, int singleG, int singleB, float singleBright);
    void sendCanControl(int box, bool ok);
    void operate(QString text);
    void computeWeatherEffect(int box, int port, int fanType, int* red, int* green, int* blue, int weatherType,
                              int step);

    void sendDezuFirmware(QString text);
    void sendVolWarning(int box, int port);
    // Colours of the selected box for the peripheral sync; the arrays are
    // valid during the (synchronous) call only.
    void sendSyncRGB(int lightMode, int* red, int* green, int* blue);
    void sendResetMainViewProfile(int profile);
    // The main window reads profile file `profile` and answers with
    // receiveSyncProfileMap before the emission returns.
    void startReadProfile(int profile);

    // The timers of the main window that drive the effect slots.
    void sendCloseComputTempTimer();
    void sendCloseBigWaveTimer();
    void sendCloseSpecTimer();
    void sendEffectTimerStop();

    // Requests to the workers.
    void ThreadPulseThreadData(int box, int port, PortFrame frame);
    void ThreadPulseThreadTurnOff(int box, int port);
    void ThreadPulseThreadSendFanSpeed(int box, int port);
    void setFanSpeed_Per(int box, int port, int duty);

    // Declared for the main window's wiring; no code of the service emits
    // them yet, or their emitters come with the effect engine, the scripts
    // and the Vyk controllers.
    void sendUSBReturn(unsigned char* reply, int length, int box);
    void showWarningAlert();
    void sendWarningAlert(int box, int port, int rpm, bool warned, bool monitored);
    void sendDeviceData(QStringList data);
    void sendBoxStatus(QString status);
    void sendResetMainView(int box, int port, int lightMode, int colorMode, int lightSpeed, int* rColor,
                           int* gColor, int* bColor, float* bright, int speedNum, int speedPer, bool pwm,
                           bool monitor, int fanType, QString fanName, int savedProfile, int selectedProfile,
                           bool isTurnOffLed);
    void sendStartCrossTimer();
    void sendCloseCrossTimer();
    void sendStartMusicModeTimer();
    void sendCloseMusicModeTimer();
    void sendStartComputerMusicTimer();
    void sendCloseComputerMusicTimer();
    void sendStartComputTempTimer();
    void sendStartReadSpeedTimer();
    void sendCloseReadSpeedTimer();
    void sendStartMeteorTimer();
    void sendCloseMeteorTimer();
    void sendStartBigWaveTimer();
    void sendStartSpecTimer();
    void sendStopAllTimer();
    void scriptTimerStart();
    void scriptTimerStop();
    void sendEffectTimerStart();
    void sendCheckVykBoxSuccess();
    void ThreadRippleData(int box, int port, int* red, int* green, int* blue, int a, int b, int c, int d);
    void ThreadRippleData(int box, int port, int* red, int* green, int* blue, int a, int b, int c, int d,
                          hid_device* handle);
    void ThreadPulseData(int box, int port, int* red, int* green, int* blue, int a, int b, int c, int d);
    void ThreadCrossData(int box, int port, int* red, int* green, int* blue, int a, int b, int c, int d);
    void sendResetSyncAllObj();
    void SyncLightMode(int box, int port, int lightMode, int colorMode, int lightSpeed);
    void sendSyncMusic(int* bandLevels);

public slots:
    // Detects every box again, or box `box`: the controllers are opened and
    // greeted off the graphical thread and the result applied here later;
    // getHalvoDezuByOne ends in sendCanControl(box, present).
    void getHalvoDezu();
    void getHalvoDezuByOne(int box);
    void resetAllBox();
    void receiveSocketClient(int type);
    void softwareEffect();
    void receiveWeatherEffect(int box, int port, int* red, int* green, int* blue, int step);
    // Tick of the 1500 ms speed poll.
    void sendFanSpeed();

    // Port commands.
    void changeLightMode(int box, int port, int lightMode, int colorMode, int lightSpeed, bool isTurnOff);
    void receiveRGBData(int box, QStringList red, QStringList green, QStringList blue, QStringList brightness,
                        int port, QString ledMask);
    void receiveRGBData_V2(int box, QStringList red, QStringList green, QStringList blue, QStringList brightness,
                           int port, QString ledMask, int singleR, int singleG, int singleB, float singleBright);
    void receiveDezuBright(int box, int port, QStringList brightness);
    void receiveDezuBright_V2(int box, int port, QStringList brightness, float singleBright);
    void receiveTurnLed(int box, int port, int status);
    void receiveDezuFanType(int box, int port, int type);
    void receiveDezuMonitor(int box, int port, bool on);
    void receiveDezuSelectLedBtn(int box, int port, QString ledMask);
    void receiveDezuSwitchPWM(int box, int port, bool on);
    void receiveDezuFirmware(int box);
    void receiveViewRequest();
    void receiveResetViewRequest();
    void resetAllToFullLight();

    // Fan speed and temperature.
    void receiveChangeFanSpeedNum(int box, int port, int number);
    void receiveChangeFanSpeedPer(int box, int port, int level);
    void receiveGetTemperature(int temperature);
    // Tick of the 1000 ms temperature-colour timer.
    void sendCommandCPUTemp();

    // Effect timers and inputs.
    void receiveBigWave();
    void receiveEffect();
    void receiveSpec();
    void receiveSoftwareThread(int box, int port, int* red, int* green, int* blue, int step);
    void getVolumeValue(int unused);
    void receiveDesktopColor();
    void isVendraConnect(bool connected);

    // Profiles.
    void setSaveProfile(int box, int profile);
    void receiveSyncProfileMap(int profile, QMap<QString, QMap<QString, QStringList>> map);
    void setSelectProfile(int box, int profile);

    // Software-effect engine.
public:
    // One effect pass; started in its own thread by each tick of the effect
    // timer while no pass is running.
    void run() override;
    // Sets the twelve output colours of a port to one colour.
    void fillPortColor(int box, int port, int red, int green, int blue);
    // Where Firefly and Swirl take their random numbers from.
    void setEffectRandomSource(std::unique_ptr<RandomSource> random);
    // WeatherType of the weather mode (23).
    int weatherType = 0;


private:
    // First frame, frames and timer requests of a light mode being applied
    // to a port whose LEDs are on.
    void applyLightMode(int box, int port, int mode);
    // refreshFanLed of a port of a connected Zora box.
    void applyPortLight(int box, int port);
    // A box the probes have just found behind a bridge takes its stored
    // light and fan settings.
    void applyVykBox(int box);
    // The frames of the animated ports, and the selected box's colours for
    // the peripheral sync.
    void handOutEffectFrames();
    void syncSelectedBox();

    std::unique_ptr<HalvoDezuEffectPass> m_pass = std::make_unique<HalvoDezuEffectPass>();
    // Thread of the running pass; null between passes.
    std::atomic<Qt::HANDLE> m_passThread{nullptr};
    // While the tick hands out its frames, the thread doing it: its requests
    // queue without waking their worker (m_wakeHeld, under m_workerLock),
    // and each worker so held is woken once at the end.
    std::atomic<Qt::HANDLE> m_holdWakeThread{nullptr};
    bool m_wakeHeld[BoxCount] = {};

public slots:
    // Weather type of the ports in Weather mode, with their start frames.
    void setupWeatherType(int type);
    // Not connected; kept for the meta-object's slot list.
    void testSendCommand(hid_device* handle, int box, int port, int lightMode, int colorMode, int* red,
                         int* green, int* blue, float* bright);
    // Ticks of the main window's cross, meteor and music timers.
    void sendCross();
    void sendMeteor();
    void runMusicModeTimer();
    // Declared for the main window's wiring; it has nothing to do.
    void sendCommandReadFanSpeed(int box);
    // Hands the port's record to the page (the refresh signal).
    void emitResetMainView(int box, int port);

private:
    friend class ZoraHidTransport;
    friend class VykBridgeTransport;
    // The links by box type: USB HID first, then those added.
    std::vector<std::unique_ptr<ZoraTransport>> m_transports;
    ZoraTransport* m_hid = nullptr;
    // Whether a box is connected on USB HID or reached by another link.
    bool reachable(int box) const;
    // Calls visit(link, box, port) for every port, below its link's port
    // count, of every box a link reaches now.
    void forEachLinkedPort(const std::function<void(ZoraTransport& link, int box, int port)>& visit) const;

    bool validBox(int box) const;
    // Applies the light mode of every port of the wanted boxes, then their duties.
    void refreshPorts(const std::function<bool(int)>& boxWanted);
    // Hands the port's output colours to the box's worker.
    void sendPortOutput(int box, int port);
    // ---- Detection of the Zora controllers (halvodezucommandhelper_detect.cpp).
    // A pass opens and greets its boxes off the graphical thread; its result
    // comes back to the graphical thread, which applies it. Passes that share
    // a box never overlap: a request for a busy box waits for it.
    struct DetectionPass;
    // The pass of every box, or of one box (getHalvoDezuByOne).
    std::shared_ptr<DetectionPass> makePass(int onlyBox);
    // Takes the pass's boxes from their workers and handles, then runs it in
    // the detection pool.
    void startPass(const std::shared_ptr<DetectionPass>& pass);
    // Starts what was asked for and may start now.
    void schedulePasses();
    // Opens and greets the pass's boxes; any thread but the graphical one,
    // except at construction.
    static void runPass(DetectionPass& pass);
    // Stores the pass's result in the box records and starts the workers.
    void applyPass(DetectionPass& pass);
    void finishPass(DetectionPass& pass);
    void startWorker(int box);
    // Takes the chosen boxes' workers from the table and asks them to stop;
    // the caller waits for their threads.
    std::vector<std::pair<HalvoDezuThread*, QThread*>> releaseWorkers(const std::function<bool(int)>& chosen);
    void stopWorkers(const std::function<bool(int)>& chosen);
    bool m_fullPassBusy = false;
    bool m_fullPassWanted = false;
    bool m_onePassBusy[BoxCount] = {};
    bool m_onePassWanted[BoxCount] = {};
    QThreadPool* m_detectPool = nullptr;
    // Hands a request to the worker of its box, if it has one; any thread.
    bool postRequest(int box, int port, ZoraRequest request);
    bool boxInAlarm(int box) const;
    void reportFanSpeed(int box, int port, int rpm, bool alarm);
    // Port commands shared by several slots.
    void copyColorPorts(int box, bool refresh);
    void syncPowerSupplyColors(const HalvoDezuFan& f);
    void writeDeviceSettings();
    // A report on the service's own handle of a connected Zora box: its
    // worker writes it and takes the reply, so the caller never waits.
    void writeOwnReport(int box, int port, ZoraRequest::Kind kind, const unsigned char* report);
    void queueVyk(int box, int port, int command, int value, int value2 = 0, int value3 = 0);
    // The set-duty request of a Zora controller's port, told to the page too.
    void setZoraDuty(int box, int port, int duty);
    // Twelve output colours and the effect step of a port from an effect.
    bool takeEffectOutput(int box, int port, const int* red, const int* green, const int* blue, int step);
    // Effective light mode: port 0's mode for a port in Copy Color.
    int effectiveLightMode(int box, int port) const;
    // sendResetMainView_V2 for ports 0..count-1 of a box.
    void emitResetMainViewPorts(int box, int count);

    PeripheralLinks* m_peripherals = nullptr;
    std::unique_ptr<DesktopPixelSource> m_screenPixels;
    DesktopPixelSource* m_pixels = nullptr;
    // Device numbers of the Ebonet mouse, the Mordal mouse and the mouse pad
    // in the peripheral-lighting library; none is assigned.
    int m_ebonetDevice = -1;
    int m_mordalDevice = -1;
    int m_mousePadDevice = -1;

    // Guards the worker tables: requests may come from an effect pass's thread.
    mutable QMutex m_workerLock;
    HalvoDezuThread* m_workers[BoxCount] = {};
    QThread* m_workerThreads[BoxCount] = {};
    QTimer* m_effectTimer = nullptr;
    QTimer* m_speedPollTimer = nullptr;
    ComputerVolume* m_computerVolume = nullptr;
    SocketClientHelper* m_companionClient = nullptr;
    WeatherEffect* m_weather = nullptr;
    QThread* m_weatherThread = nullptr;

    // ---- Light scripts, companion status messages, voice, hot-key and
    // mobile commands, and the part in the peripheral lighting sync.
public:
    // Loads a light script, one JSON step per line, and asks the main window
    // to start the script timer; playing starts again at the first step.
    void setScript(QStringList lines);
    const QList<UserScriptStep>& userScriptList() const { return m_script.steps(); }

    // The companion status message of a command from port 0 of the selected box.
    QString packAppStatusJson(int command);

    // Rebuilds the chase and twinkle device lists.
    void resetShootingStart();
    // One chase step (Shooting Star, Black Hole) and one twinkle step.
    void softwareShootingStart();
    void softwareTwinkle();
    // The chase and twinkle lists and their walks.
    ZoraChase chase;

    // Demonstration sequence `effect` (DemoEffect 0..8) on every connected
    // box: all ports in light mode 16, the sequence's frames to play from
    // the first. Another number keeps the frames.
    void setupEffectMode(int effect);

    // Series settings; the Vyk meteor senders read the colour mode and colours.
    int seriesLightMode = 0;
    int seriesColorMode = 0;
    int seriesLightSpeed = 0;
    int seriesRColor[HalvoDezuFan::ColorSlots] = {};
    int seriesGColor[HalvoDezuFan::ColorSlots] = {};
    int seriesBColor[HalvoDezuFan::ColorSlots] = {};

    // The sync order list last answered to the scheduler.
    SyncDevOrderList syncOrderList;

signals:
    void sendSyncDevStatus(SyncDevOrderList list);

public slots:
    // Tick of the script timer: one step, then the next.
    void runScript();

    void receiveDefault(int box, int fan);

    void receiveHotKeyCommand(int command, int value);
    void receiveSpeechMode(int lightMode, int colorMode, int lightSpeed, bool isTurnOff, int fanType);
    void receiveSpeechColor(int r, int g, int b, float brightness, QString ledMask, int fanType);
    void receiveSpeechFanSpeed(int value);
    void receiveSpeech(int lightMode, int colorMode, int lightSpeed, int r, int g, int b, float brightness,
                       bool isTurnOff);
    void receiveAPPRGBData(int box, int r, int g, int b, float brightness, int port, QString ledMask);
    void receiveBB(int box, int port, QString name);
    void receiveMobileVolume(int volume);
    void receiveSeriesLightMode(int value);
    void receiveSeriesColorMode(int value);
    void receiveSeriesLightSpeed(int value);
    void receiveSeriesRGB(int box, int port, int* r, int* g, int* b, float* brightness);

    void receiveSyncDeviceStatus();
    void GetSyncListToHalvoDezu(SyncDevOrderList window);
    void receiveSyncEvent(int device, bool on);
    void receiveStartSyncVendra();

private:
    UserScriptPlayer m_script;
    // The ports and peripheral links as the chase sees them.
    struct ChaseLink;
    // The power supply follows port 0 of a box: its colours, then its effect frame.
    void powerSupplyFollow(int box);
    // ---- end of scripts, status messages, remote commands and sync.

    // ---- Vyk controllers behind the bridges ----
    // Every bridge exchange runs in the bridge thread of VykLink; a sender
    // builds its frame here and finishes (status word, presence, box) when the
    // result is back. The queue's consumer takes the next command only when
    // no exchange is under way.
public:
    static constexpr int VykQueueIntervalMs = 20;
    // Drives sendVykCommand while the queue holds commands.
    QTimer* vykQueueTimer = nullptr;
    VykLink* vykLink() const { return m_vykLink; }
    // Probes box address `box` on the bridge in slot `bridge` (0..3).
    void checkVyk_usb(int handle, int box, int bridge);
    // Starts a speed read; false when the box has no open bridge.
    bool sendVykHalvoDezuCommand_FanSpeed(int box);
    void sendVykHalvoDezuCommand_Speed(int box, int port, int duty);
    void VykSendCommand_TurnOff(int box, int port);
    void VykSendCommand_TurnOn(int box, int port);
    void VykSendCommand_Save(int box);
    void VykSendCommand_Temperature(int box, int port, int red, int green, int blue);
    // Starts a firmware read; its text ("0" on failure) is kept for
    // getFirmware and emitted as sendDezuFirmware.
    void VykSendCommand_Firmware(int box);

    // Mode frame of a port with 12 or 9 LEDs from its light mode, speed and
    // colours; a port in Copy Color takes port 0's settings first.
    void sendVykHalvoDezuCommand(int box, int port);
    void sendVykHalvoDezuCommand_9LED(int box, int port);
    // One animation step of an effect; `value` is not used by the meteors,
    // is the position of the cross and the sound level of the music senders.
    void VykSendCommand_Meteor(int box, int port, int value);
    void VykSendCommand_Meteor9LED(int box, int port, int value);
    void VykSendCommand_BlackMeteor(int box, int port, int value);
    void VykSendCommand_BlackMeteor9LED(int box, int port, int value);
    void VykSendCommand_Cross(int box, int port, int position);
    void VykSendCommand_Cross9LED(int box, int port, int position);
    using VykAuroraTable = std::array<int, VykCommand::AuroraSteps>;
    void VykSendCommand_Aurora(int box, int port, const VykAuroraTable& first, const VykAuroraTable& second,
                               const VykAuroraTable& third);
    void VykSendCommand_MusicLight(int box, int port, int level);
    void VykSendCommand_MusicLight9LED(int box, int port, int level);
    void VykSendCommand_MusicEQ(int box, int port, int level);
    void VykSendCommand_MusicEQ9LED(int box, int port, int level);
    void VykSendCommand_MusicWaterV2(int box, int port, int level);
    void VykSendCommand_MusicWaterV2_9LED(int box, int port, int level);


public slots:
    void checkVykConnect(int bridge);
    // Probes bridges 0 to 3; at start-up and when a bridge is plugged in.
    void getVykHalvoDezu();
    // One step of the Vyk queue's consumer.
    void sendVykCommand();

private:
    enum VykSendFlag {
        VykLogProgress = 0x1,       // "正在執行命令" before, "讀取數據成功" after
        VykSendWithoutHandle = 0x2, // go on without a handle: the result is 0xFFFF
        VykIgnoreStatus = 0x4,      // neither logged nor closing the handle
        VykProbe = 0x8,             // a failure is logged as a debug line
    };
    using VykStep = std::function<void(const VykExchange&)>;
    // Sends a frame to the box's bridge; `step` runs with the result after
    // the status word was handled. False when nothing was sent and `step`
    // will not run (no handle, or the bridge thread refused the exchange).
    bool vykSend(int box, const QString& noHandleText, const QByteArray& frame, int timeout, int flags,
                 VykStep step = VykStep(), int replyCapacity = 8);
    bool vykExchange(VykExchange job, int flags, VykStep step);
    // The bridge thread and the queue timer; the bridge thread's end, then
    // every bridge handle closed.
    void openVykPart();
    void closeVykPart();
    void vykFinish(const VykExchange& result, int flags, const VykStep& step);
    void runVykCommand(const VykCommand& c);
    // Presence after a save or firmware command.
    void vykPresenceStep(int box, bool answered);
    bool vykPort(const char* sender, int box, int port) const;
    void vykLedMode(int box, int port, int leds);
    void vykMeteor(int box, int port, int leds, bool black);
    void vykCross(int box, int port, int position, bool nine);

    VykLink* m_vykLink = nullptr;
    QString m_vykFirmware[BoxCount];
    // A firmware read of the box is under way: a further request waits for
    // its answer rather than asking the bridge again.
    bool m_vykFirmwareReading[BoxCount] = {};
};
