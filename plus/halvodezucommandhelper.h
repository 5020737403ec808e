#pragma once
// The Zora controller service: the records of up to sixteen Zora-family boxes,
// detection of the Zora controllers on USB HID with one worker thread per
// present controller, the conversion of settings and profile files into the
// records and back, and the entry points of every Zora command. It lives in
// the graphical thread; frames reach the workers by queued requests that
// carry a copy of the colours.

#include "halvodezubox.h"
#include "portframe.h"
#include "vykcommand.h"

#include "settings/types.h"

#include <QList>
#include <QString>
#include <QThread>

class ComputerVolume;
class HalvoDezuThread;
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

    // Requests to the workers.
    void ThreadPulseThreadData(int box, int port, PortFrame frame);
    void ThreadPulseThreadTurnOff(int box, int port);
    void ThreadPulseThreadSendFanSpeed(int box, int port);
    void setFanSpeed_Per(int box, int port, int duty);

public slots:
    void getHalvoDezu();
    void getHalvoDezuByOne(int box);
    void resetAllBox();
    void receiveSocketClient(int type);
    void softwareEffect();
    void receiveWeatherEffect(int box, int port, int* red, int* green, int* blue, int step);
    // Tick of the 1500 ms speed poll.
    void sendFanSpeed();

private:
    bool validBox(int box) const;
    // Hands the port's output colours to the box's worker.
    void sendPortOutput(int box, int port);
    void emitResetMainView(int box, int port);
    // Opens the service's own handle of box n (closing the one it replaces)
    // and handshakes on it; marks the box present or absent.
    bool openBox(int box, const char* trace);
    void startWorker(int box);
    void stopWorker(int box);
    bool boxInAlarm(int box) const;
    void reportFanSpeed(int box, int port, int rpm, bool alarm);

    HalvoDezuThread* m_workers[BoxCount] = {};
    QThread* m_workerThreads[BoxCount] = {};
    QTimer* m_effectTimer = nullptr;
    QTimer* m_speedPollTimer = nullptr;
    ComputerVolume* m_computerVolume = nullptr;
    SocketClientHelper* m_companionClient = nullptr;
    WeatherEffect* m_weather = nullptr;
    QThread* m_weatherThread = nullptr;
};
