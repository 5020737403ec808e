#pragma once
// The application controller. It is never shown: it builds every service in a
// fixed order, wires them, owns the pacing timers, the tray icon and the
// translator, and carries the program's private messages. The window the
// user works with is the separate main view.

#include "settings/types.h"

#include <QMainWindow>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QVariantMap>

class AlertView;
class GetHWiNFO;
class ComputerVolume;
class HalvoCommandHelper;
class HalvoDezuCommandHelper;
class HalvoXCommandHelper;
class MainView;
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

    explicit QvHalvoRainbow(QWidget* parent = nullptr);
    // Stops every thread the program runs, letting a running pass finish,
    // before the objects go.
    ~QvHalvoRainbow() override;

    // The Main group of Device.ini from the values in memory.
    static DeviceSettingsMap mainSettingsMap();
    void writeDeviceProfile();

    // A private message from the single-instance channel.
    void receivePrivateMessage(int message, qint64 wParam, qint64 lParam);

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
    SyncDeviceCmd* syncDeviceCmd = nullptr;
    SyncDeviceClass* syncDeviceClass = nullptr;
    QString firmwareText;
    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* trayMenu = nullptr;
    QAction* launchAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* autoRunAction = nullptr;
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

signals:
    void sendResetAllBox();
    void sendConnectState(bool connected);
    void sendUpdateHalvoSpeed(int box);

public slots:
    void showMainView();
    void trayIconAction();
    void closeApplication();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);

    void startReadSpeedTimer();
    void updateSpeed();

    void receiveConnectMqtt(bool connect);
    void alertViewReceiveData(QString command);
    void socketHelperReceiveData(QVariantMap command);
    void finishGetTemp(int temperature);
    void finishGetComputerData(QStringList lines);

private:
    void selectInitialBox();
    void initMainView();
    void connectMainView();

    void setupTray();
    void loadTranslator();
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

    void checkUSBDevice();
    bool checkQVKeyboard();
    void setupHootKey();
    void registerDeviceNotify();
    void selectFirstConnectedBox();

    // Ends the services' threads in an order that lets a running pass end.
    void stopThreads();
    QString autoRunText() const;
};
