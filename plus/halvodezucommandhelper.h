#pragma once
// The Zora controller service: the records of up to sixteen Zora-family boxes,
// detection of the Zora controllers on USB HID with one worker thread per
// present controller, the conversion of settings and profile files into the
// records and back, and the entry points of every Zora command. It lives in
// the graphical thread; frames reach the workers by queued requests that
// carry a copy of the colours.

#include "halvodezubox.h"
#include "portframe.h"
#include "thermalcolor.h"
#include "vykcommand.h"
#include "zorarequestqueue.h"

#include "settings/types.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

#include <memory>

class ComputerVolume;
class DesktopPixelSource;
class HalvoDezuThread;
struct hid_device_;
typedef struct hid_device_ hid_device;
class PeripheralLinks;
class QTimer;
class SocketClientHelper;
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

    // CPU temperature in degrees Celsius, the latest and the one before it.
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
    void sendFanSpeed(int box, int port, int rpm, int fanType, bool alreadyWarned, bool monitored,
                      bool boxInAlarm);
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

    // Weather type of the ports in Weather mode, with their start frames.
    void setupWeatherType(int type);

    // Slots whose behaviour comes with the effect engine, the scripts, the
    // remote and voice commands and the Vyk controllers; until then each
    // logs that it was asked and does nothing.
    void getVykHalvoDezu();
    void testSendCommand(hid_device* handle, int box, int port, int lightMode, int colorMode, int* red,
                         int* green, int* blue, float* bright);
    void sendCross();
    void receiveAPPRGBData(int box, int red, int green, int blue, float brightness, int port, QString ledMask);
    void sendCommandReadFanSpeed(int box);
    void runMusicModeTimer();
    void receiveMobileVolume(int volume);
    void receiveHotKeyCommand(int command, int value);
    void receiveBB(int box, int port, QString fanName);
    void sendMeteor();
    void receiveSeriesRGB(int box, int port, int* red, int* green, int* blue, float* bright);
    void receiveSeriesLightMode(int lightMode);
    void receiveSeriesColorMode(int colorMode);
    void receiveSeriesLightSpeed(int lightSpeed);
    void runScript();
    void receiveSpeech(int box, int port, int lightMode, int red, int green, int blue, float brightness,
                       bool isTurnOff);
    void receiveSpeechMode(int lightMode, int colorMode, int lightSpeed, bool isTurnOff, int fanType);
    void receiveSpeechColor(int red, int green, int blue, float brightness, QString ledMask, int fanType);
    void receiveSpeechFanSpeed(int value);
    void receiveDefault(int type, int value);
    void receiveStartSyncVendra();
    void sendVykCommand();
    void checkVykConnect(int bridge);
    void receiveSyncEvent(int device, bool on);
    void receiveSyncDeviceStatus();

public:
    // The script steps of a voice script, parsed for the script player.
    void setScript(QStringList steps);
    // Weather type for all ports in Weather mode: 0 none yet, 1 to 6.
    int weatherType = 0;

private:
    bool validBox(int box) const;
    // Applies the light mode of every port of the wanted boxes, then their duties.
    void refreshPorts(const std::function<bool(int)>& boxWanted);
    // Hands the port's output colours to the box's worker.
    void sendPortOutput(int box, int port);
    void emitResetMainView(int box, int port);
    // Opens the service's own handle of box n (closing the one it replaces)
    // and handshakes on it; marks the box present or absent.
    bool openBox(int box, const char* trace);
    // Opens box n's handles and greets the controller; true when present.
    // Runs in a detection thread of its own, one per box.
    bool detectBox(int n, const char* trace);
    void startWorker(int box);
    void stopWorker(int box);
    void stopWorkers(const std::function<bool(int)>& chosen);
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
    // A fixed duty: at once to a connected Zora box, queued for a Vyk box.
    void sendFixedDuty(int box, int port, int zoraDuty, int vykValue);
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
};
