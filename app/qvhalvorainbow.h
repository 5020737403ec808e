#pragma once
// The application controller. It is never shown: it builds every service in a
// fixed order, wires them, owns the pacing timers, the tray icon and the
// translator, and carries the program's private messages. The window the
// user works with is the separate main view.

#include "core/presencerules.h"

#include "settings/types.h"

#include <QMainWindow>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QVariantMap>

#include <functional>
#include <memory>

class AlertView;
class BoxDirectory;
class GetHWiNFO;
class ComputerVolume;
class HalvoCommandHelper;
class HalvoDezuCommandHelper;
class HalvoXCommandHelper;
class HotKeyChords;
class HotKeyObserver;
class HotPlugMonitor;
class MainView;
class PresenceScanner;
class QAction;
class QMenu;
class QThread;
class QTimer;
class QTranslator;
class QvHalvoRainbow;
class SocketHelper;
class SyncDeviceClass;
class SyncDeviceCmd;
class mqttHelper;
class VoiceActionQueue;
struct VoiceAction;

extern MainView* mainView;
extern AlertView* alertView;
extern SocketHelper* socketHelper;
extern QvHalvoRainbow* mainWindowInstance;
extern QString hostAddressText;

class QvHalvoRainbow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int ReadSpeedIntervalMs = 65;
    static constexpr int HwInfoIntervalMs = 5000;
    static constexpr int MusicIntervalMs = 50;
    static constexpr int HalvoRandomIntervalMs = 200;
    static constexpr int BigWaveIntervalMs = 100;
    static constexpr int EffectIntervalMs = 70;
    static constexpr int MeteorIntervalMs = 100;
    // The time the boxes' exit frames may take to begin: a controller that
    // answers takes them all well within it, a slow one holds up the exit by
    // no more than this and the report under way.
    static constexpr int ExitFramesBudgetMs = 300;
    // The budget `closeApplication` gives; tests on a loaded machine that
    // count every exit frame widen it.
    static int exitFramesBudgetMs;
    static constexpr int MinScriptIntervalMs = 50;

    explicit QvHalvoRainbow(QWidget* parent = nullptr);
    // Stops every thread the program runs, letting a running pass finish,
    // before the objects go.
    ~QvHalvoRainbow() override;

    // The Main group of Device.ini from the values in memory.
    static DeviceSettingsMap mainSettingsMap();
    void writeDeviceProfile();

    // Watches the main view's close.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A private message from the single-instance channel or the program
    // itself; false for a message that is not one of ours.
    bool receivePrivateMessage(int message, qint64 wParam, qint64 lParam);
    // A private message from another process of this user: handled as
    // above.
    bool receiveOtherProcessMessage(int message, qint64 wParam, qint64 lParam);
    // A device arrival or removal (HotPlugMonitor::DeviceArrival, ...) with
    // its device path.
    void receiveDeviceChange(int kind, const QString& path);
    // A key event of the desktop (HotKeyChords' name and flags).
    void receiveKeyEvent(const QString& name, int flags);

    // Controller presence and box selection: the USB counts against the
    // services' presence maps, the warnings, the box buttons and the
    // selected box with its page set and service.
    // checkUSBDevice only asks for a count: the counting runs in a thread
    // of its own, several requests meanwhile become one more count, and the
    // result is applied in the graphical thread (presenceChecked follows).
    // This is the entry of every re-detection request.
    void checkUSBDevice();
    // No count runs or waits and no first-generation detection is under way.
    bool presenceSettled() const;
    void changeBox(int box);
    void selectFirstConnectedBox();
    // The information window with the sensor lines.
    void showInfo();
    // The decoded steps of the voice-script file `name` in the program
    // folder; empty when there is no such file, the name is not a plain file
    // name, or it has no steps. Sets voiceScriptFrequency when the file exists.
    QStringList readVoiceScript(QString name);
    // Default colours and the light mode `lightMode` on one Zora port.
    void setDefault(int box, int port, int lightMode);

    HalvoDezuCommandHelper* dezuHelper = nullptr;
    QTimer* readSpeedTimer = nullptr;
    QTimer* musicModeTimer = nullptr;
    QTimer* halvoMusicTimer = nullptr;
    QTimer* hwInfoTimer = nullptr;
    GetHWiNFO* hwInfo = nullptr;
    QTranslator* translator = nullptr;
    QTimer* scriptTimer = nullptr;
    QStringList scriptLines;
    QTimer* computerMusicTimer = nullptr;
    ComputerVolume* computerVolume = nullptr;
    mqttHelper* mqttLink = nullptr;
    VoiceActionQueue* voiceActions = nullptr;
    SyncDeviceCmd* syncDeviceCmd = nullptr;
    SyncDeviceClass* syncDeviceClass = nullptr;
    QString firmwareText;
    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* trayMenu = nullptr;
    QAction* launchAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* autoRunAction = nullptr;
    // Whether the desktop shows tray icons; without them closing the main
    // view ends the program. Tests replace it.
    std::function<bool()> trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
    QThread* halvoThread = nullptr;
    HalvoCommandHelper* halvoHelper = nullptr;
    QTimer* halvoRandomTimer = nullptr;
    QTimer* meteorTimer = nullptr;
    QTimer* bigWaveTimer = nullptr;
    int scriptInterval = 50;
    int voiceScriptFrequency = 0;
    QTimer* effectTimer = nullptr;
    int speedPollBox = 0;
    HalvoXCommandHelper* ternalHelper = nullptr;
    QTimer* ternalMusicTimer = nullptr;
    HotPlugMonitor* hotPlugMonitor = nullptr;
    // Only while a maker keyboard was found at start.
    std::shared_ptr<HotKeyChords> hotKeyChords;
    HotKeyObserver* hotKeyObserver = nullptr;

    // Set while a sound mode of the Zora service, or of a Ternal box, runs;
    // the audio capture keeps running while either is set.
    bool dezuMusicActive = false;
    bool ternalMusicActive = false;

    // The controller families by box number (qvhalvorainbow_families.cpp).
    std::unique_ptr<BoxDirectory> boxDirectory;

signals:
    // To the Zora service.
    void changeLight(int box, int fan, int lightMode, int colorMode, int lightSpeed, bool isTurnOff);
    void sendRGBDataToCommand(int box, QStringList red, QStringList green, QStringList blue, QStringList brightness,
                              int fan, QString ledMask);
    void sendRGBDataToCommand_V2(int box, QStringList red, QStringList green, QStringList blue,
                                 QStringList brightness, int fan, QString ledMask, int singleR, int singleG,
                                 int singleB, float singleBright);
    void sendAPPRGBDataToCommand(int box, int red, int green, int blue, float brightness, int fan, QString ledMask);
    void sendViewRequest();
    void sendSaveProfile(int box, int profile);
    void sendSelectProfile(int box, int profile);
    void sendResetBoxRequest();
    void sendResetBoxRequestByOne(int box);
    void sendChangeFanSpeedPer(int box, int fan, int level);
    void sendChangeFanSpeedNum(int box, int fan, int number);
    void sendTempetatureToDezu(int celsius);
    void sendDezuSwitchPWM(int box, int fan, bool on);
    void sendDezuBrighr(int box, int fan, QStringList brightness);
    void sendDezuBrighr_V2(int box, int fan, QStringList brightness, float singleBright);
    void sendDezuMonitor(int box, int fan, bool on);
    void sendSelectLedBtn(int box, int fan, QString ledMask);
    void sendDezuFanType(int box, int fan, int type);
    void sendDezuGetFirmware(int box);
    void aaaaaa(int box, int fan, QString name);
    void sendResetAllBox();
    void sendMobileVolume(int volume);
    void sendTurnLed(int box, int fan, int status);
    void sendHotKeyCommand(int command, int value);
    void sendResetDezuViewRequest();
    void sendSpeechMode(int lightMode, int colorMode, int lightSpeed, bool isTurnOff, int fanType);
    void sendSpeechColor(int red, int green, int blue, float brightness, QString ledMask, int fanType);
    void sendSpeechFanSpeed(int value);
    // Also to the Ternal service, after the Zora service.
    void sendHalvoDezuSyncProfileMap(int profile, QMap<QString, QMap<QString, QStringList>> map);

    // To the first-generation service, queued.
    void sendResetHalvoBoxRequest();
    void sendResetHalvoBoxRequestByOne(int box);
    void sendResetViewRequest();
    void sendHalvoChangeLight(int box, int fan, int lightMode, bool isTurnOff);
    void sendHalvoRGBDataToCommand(int box, int red, int green, int blue, float brightness, int fan);
    void sendHalvoSwitchLed(int box, int fan, bool isTurnOff);
    void sendHalvoBrighr(int box, int fan, float brightness);
    void sendChangeFanSpeed(int box, int fan, int level, int unused);
    void sendHalvoSwitchPWM(int box, int fan, bool on);
    void sendTempetatureToHalvo(int celsius);
    void sendHalvoCopy(int box, int fan);
    void sendSelectHalvoProfile(int box, int profile);
    void sendHalvoMonitor(int box, int fan, bool on);
    void sendSaveHalvo(int box, int profile);
    void sendHalvoGetFirmware(int box);
    void sendHalvoMobileVolume(int volume);

    // To the main view.
    void sendConnectState(bool connected);

    // Detection of the Vyk controllers behind bridge k (Zora service).
    void sendCheckVykBoxRequest(int bridge);
    // A presence check was applied: warnings, box buttons and selection.
    void presenceChecked();

    // To the Ternal service; the command arrays live in the sender's stack
    // frame, so every hop is a direct call.
    void reSendTernalCommand(QList<int*> command);
    void sendTernalMusicMode();
    void sendSetupEffectMode(int demo);
    void sendHalvoTernalDataList(QList<int*> command);

    // Timer ticks.
    void sendUpdateHalvoSpeed(int box);
    void sendMusicMode();
    void sendHalvoMusicMode();
    void sendHalvoRandomMode();

public slots:
    void showMainView();
    void trayIconAction();
    void closeApplication();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);

    // Timers: start, stop and tick.
    void startReadSpeedTimer();
    void startModeTimer();
    void startHalvoMusicTimer();
    void startHalvoRandomTimer();
    void startScritpTimer();
    void startComputerMusicTimer();
    void startBigWaveTimer();
    void startEffectTimer();
    void startTernalMusicTimer();
    void startMeteorTimer();
    void closeModeTimer();
    void closeHalvoMusicTimer();
    void closeHalvoRandomTimer();
    void stopScritpTimer();
    void closeComputerMusicTimer();
    void closeBigWaveTimer();
    void closeEffectTimer();
    void closetTernalMusicTimer();
    // The meteor timer stops once the Zora service has no chase or twinkle
    // element left.
    void closeMeteorTimer();
    // After each meteor tick: the timer stops once no port shows a chase mode.
    void meteorTick();
    void updateSpeed();
    void runMusicModeTimer();
    void runHalvoMusicTimer();
    void halvoRandom();
    void runTernalMusicTimer();

    // Relays of the main view's colour, Ternal and sync input.
    void receiveRGBData_V2(QStringList red, QStringList green, QStringList blue, QStringList brightness, int fan,
                           QString ledMask, int singleR, int singleG, int singleB, float singleBright);
    void receiveHalvoRGBData(int red, int green, int blue, float brightness, int fan);
    void receiveTernalCommand(QList<int*> command);
    void receiveSoftwareSync(bool on);

    // Page commands, service reports and remote input.
    void receiveMainData(QStringList command);
    void receiveHalvoMainData(QStringList command);
    // Plays a script: stops the script timer, keeps the steps, sets the
    // interval (at least 50 ms) and gives the steps to the Zora service,
    // which starts the timer again.
    void testReceiveFileData(QStringList steps, int frequency);
    void receiveFanSpeed(int box, int fan, int rpm, int fanType, bool alreadyWarned, bool monitored,
                         bool boxInAlarm);
    void receiveTernalFanSpeed(int box, int fan, int rpm, int fanType, bool alreadyWarned, bool monitored,
                               bool boxInAlarm);
    void receiveVolWarning(int box, int fan);
    void receiveResetHalvoMainViewProfile(int profile);
    void receiveFirmware(QString text);
    void receiveCanControl(int box, bool ok);
    // After the probes of one bridge: the presence maps are shown again.
    void checkVykConnectSucess();
    void notificationReadProfile(int profile);
    void receiveResetHalvoMainView(int box, int fan, int lightMode, int red, int green, int blue, float brightness,
                                   int speedLevel, bool pwm, bool monitor, bool isTurnOffLed, QString name,
                                   int savedProfile, int selectedProfile);
    void getVolumeValue();
    void receiveConnectMqtt(bool connect);
    // The voice assistant's link state and messages (qvhalvorainbow_voice.cpp).
    void mqttConned();
    void mqttDicConnected();
    // Interprets a message; its actions reach the controllers merged with
    // those still waiting (VoiceActionQueue).
    void mqttAnalysis(QString message);
    void alertViewReceiveData(QString command);
    void socketHelperReceiveData(QVariantMap command);
    void finishGetTemp(int temperature);
    void finishGetComputerData(QStringList lines);

private:
    void applyVoiceActions(const QVector<VoiceAction>& actions);
    void selectInitialBox();
    void initMainView();
    void connectMainView();

    void setupTray();
    // The main view was closed: without a tray the program ends.
    void mainViewClosed();
    // A settings or profile file could not be saved: the user is told once
    // a run, by a tray message or, without a tray, a message box.
    void reportSaveFailure();
    void loadTranslator();
    void loadLanguageFile(const QString& code);
    void registerAutoRun();
    void setupHostAddress();
    void setupTimer();
    void setupHalvoMusicTimer();
    void setupMusicModeTimer();
    void setupComputerMusicTimer();
    void setupHalvoRandomTimer();
    void setupMeteorTimer();
    void setupBigWave();
    void setupScriptTimer();
    void setupEffectTimer();
    void setupHWiNFO();

    // The connection groups, in the order the constructor makes them.
    void connectZoraGroup();
    void connectFirstGenGroup();
    void connectLinkGroup();
    void connectTernalGroup();
    void connectMainViewGroup();
    void connectSyncDriverGroup();
    void connectSyncStatusGroup();
    void connectSyncListGroup();
    // Starts a stopped timer; a running one keeps its phase.
    static void startOnce(QTimer* timer, int intervalMs, const char* name);
    static void stopIfRunning(QTimer* timer, const char* name);

    bool checkQVKeyboard();
    void setupHootKey();
    void registerDeviceNotify();

    // The profile words, by the family of the selected box.
    void routeProfile(bool save, int profile);
    // A known language is loaded from the program folder, saved and shown.
    void changeLanguage(int language);

    // Ends the services' threads in an order that lets a running pass end.
    void stopThreads();
    // Adds each controller family to the directory, once its service is made.
    void registerFamilies();

    // Presence (qvhalvorainbow_presence.cpp, qvhalvorainbow_vyk.cpp).
    void applyUsbCounts(const PresenceRules::UsbCounts& counts);
    // The warnings, box buttons and selection from the last counts and the maps.
    void showPresence();
    void receiveHalvoDetectionFinished();
    // A Zora detection answers later: counts that arrive meanwhile wait for it.
    void receiveZoraDetectionFinished();
    bool m_zoraCountsWaiting = false;
    bool m_zoraShowWaiting = false;
    void startVykDetection();
    void requestNewBridges(int count);
    PresenceScanner* m_presenceScanner = nullptr;
    PresenceRules::UsbCounts m_usbCounts;
    bool m_haveUsbCounts = false;
    int m_bridgeCount = 0;
    // The first-generation service detects from its start until it reports.
    bool m_halvoDetecting = true;
    bool m_halvoCheckSkipped = false;
    // A first-generation detection asked for waits for the Zora pass.
    bool m_halvoAfterZora = false;
    bool m_startupDetectionDone = false;
    bool m_saveFailureShown = false;
    int m_startupSelection = -1;
    QString autoRunText() const;
};
