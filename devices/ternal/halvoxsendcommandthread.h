#pragma once
// The box worker of one Ternal controller. It holds the controller record,
// opens the controller, executes the page's commands on the record, and in a
// thread of its own writes each fan's frame every 30 ms and reads the fan
// speeds every 1500 ms. Its `run` is one software-effect pass; the service's
// effect tick asks for one through requestEffectPass, which runs it in the
// worker's pass thread (started on the first request, kept until the worker
// stops).
//
// Threads: the graphical thread constructs the worker, calls its methods and
// starts and stops its timers; the timers' ticks are handed to the worker's
// own thread, at most one pending tick of each kind at a time; all controller
// traffic after the opening, including the frames at exit, is written there.

#include "halvoxbox.h"
#include "settings/types.h"

#include "effects/randomsource.h"
#include "effects/ternalboxeffect.h"
#include "settings/globals.h"
#include "settings/types.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

class QTimer;

class HalvoXSendCommandThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int FanCount = HalvoXBox::FanCount;
    static constexpr int SpectrumSize = 35;      // steps of the spectrum wave
    static constexpr int EffectIntervalMs = 30;
    static constexpr int SpeedIntervalMs = 1500;
    static constexpr int ExitFramePauseMs = 20;
    static constexpr int FirmwareRetries = 5;
    static constexpr int MaxEffectTick = 95;
    static constexpr int FrameLeds = 36;      // LEDs handed to the link for fan types 0 and 1

    explicit HalvoXSendCommandThread(QObject* parent = nullptr);
    ~HalvoXSendCommandThread() override;

    // Moves the worker into a thread of its own and starts it.
    void startOwnThread();
    // Lets the worker's thread finish what is queued to it (exit frames
    // included), then stops it and waits. Harmless when not started.
    void stopOwnThread();
    // The two halves of stopOwnThread, so that a service can stop all its
    // workers side by side: beginStop stops the timers, ends a running pass
    // at its next port and queues the thread's end behind the exit frames;
    // finishStop waits for it.
    void beginStop();
    void finishStop();
    bool stopping() const { return m_stopping; }

    // Asks for one software-effect pass (`run`) in the worker's pass thread.
    // A request while the last one is still waiting or running is dropped:
    // the next tick's pass draws the newer frame. Graphical thread.
    void requestEffectPass();
    // The pass thread; null before the first request and after a stop.
    QThread* effectPassThread() const { return m_passThread; }
    bool effectPassPending() const { return m_passPending; }

    // Records and timers, for the service and for tests.
    HalvoXBox boxArray;
    int boxIndex() const { return m_boxIndex; }
    QTimer* effectTimer() const { return m_effectTimer; }
    QTimer* readSpeedTimer() const { return m_readSpeedTimer; }
    int firmwareRetryCount() const { return m_firmwareRetryCount; }
    bool rereadFirmwarePending() const { return m_rereadFirmware; }
    int temperature() const { return m_temperature; }

    // Opening and lifecycle (graphical thread).
    bool getHalvoTernal(int box);
    void getFirmwareVersion();
    QString firmwareVersion() const;
    // Stops both timers and has the worker's thread write the default-mode
    // frame to every monitored port, 20 ms apart, once the exchange under way
    // ends; a port not begun before `deadline` gets none.
    void sendDefaultOnExit(int box, int unused = 0, const QDeadlineTimer& deadline = QDeadlineTimer::Forever);

    // Setters through which the service restores a box.
    void setFanSpeed(int box, int fan, bool pwm, int level, int number);
    void setFanType(int fan, int type);
    void setFanColor(int fan, const int* red, const int* green, const int* blue, const float* brightness,
                     const int* singleRed, const int* singleGreen, const int* singleBlue,
                     const float* singleBrightness);

    // Copy Color and defaults.
    void clearEffectFlags(int box, int fan);
    int resolveCopyMode(int fan, int ring);
    void copyRGBMode(int fan, int ring);
    void resetFanDefaults(int fan);
    void applyTemperatureCurve(int temperature, int box, int fan);

    // Software effects (their steps live in the effect engine).
    void setLightModeFlag(int fan, int lightMode);
    void resetEffect(int box, int fan);
    void runSoftwareEffect(int box, int fan);
    void softwareMusic_1(int fan, int ledCount, int level);
    void softwareMusic_2(int fan, int ledCount, int level);
    void softwareMusic_3(int fan, int ledCount, int level);
    void stepSpectrum();
    // Written by the effect passes, read by the output pass as well.
    std::atomic<int> spectrumRed[SpectrumSize];
    std::atomic<int> spectrumGreen[SpectrumSize];
    std::atomic<int> spectrumBlue[SpectrumSize];

    // The effect engine's side: a copy of a fan's frame taken whole (never
    // while a reset or a step is drawing it), and the random numbers of the
    // effects, which tests replace.
    void copyFrame(int fan, int* red, int* green, int* blue);
    void setRandomSource(std::unique_ptr<RandomSource> random);

    // The raw pages of a 180-LED fan on the box's handle.
    void sendRawLedFrames(int box, int fan, const int* red, const int* green, const int* blue);

    // True for a fan index 0..4; a bad one is logged with `what`.
    static bool validFan(const char* what, int fan);

signals:
    void sendHalvoXData(int box, int port, int* lightMode, int* colorMode, int* lightSpeed, int* red, int* green,
                        int* blue, float* brightness, int* singleRed, int* singleGreen, int* singleBlue,
                        float* singleBrightness, int fanType, bool isOpenPWM, int fanSpeed_Per, int fanSpeed_Num,
                        bool isTurnOffLed, bool monitor, QString fanName, int savedProfile, int selectedProfile);
    void sendHalvoTernalFanSpeedData(int, int, bool, int, int);
    void returnThreadCount(int, int);
    void sendTernalFirmware(QString firmware);
    void sendFanSpeed(int box, int port, int rpm, int deviceType, bool alreadyWarned, bool monitored,
                      bool boxInAlarm);
    // The duty in percent the output pass just sent to a port's fan.
    void sendFanDuty(int box, int port, int duty);
    void sendStartMusicModeTimer();
    void sendCloseMusicModeTimer();
    void sendStartComputerMusicTimer();
    void sendSyncRGB(int lightMode, int* red, int* green, int* blue);
    void sendSyncMusic(int* bandLevels);
    void computeWeatherEffect(int box, int fan, int fanType, int* red, int* green, int* blue, int weatherType,
                              int value);

public slots:
    void runLedEffect();
    void receiveData(QList<int*> command);
    void receiveRGBData(int box, int fan, QList<int> selectLedList, int red, int green, int blue,
                        float* brightness);
    void receiveSyncCount(int box, int profile);
    void runEffect();
    void slot_ReadFanSpeed();
    void receiveGetTemperature(int temperature);
    void runMusicModeTimer();
    void runColorToBox(int box, int fan, int* red, int* green, int* blue);
    void receiveEffect();
    void setupEffectMode(int effect);
    void runSyncOrderList(QList<SyncDevOrderStruct> dataList);
    void receiveWeatherEffect(int box, int fan, int* red, int* green, int* blue, int value);
    void setupWeatherType(int type);

protected:
    void run() override;

private:
    void stopTimers();
    void startTimers();
    // Hands a timer tick to the worker's thread unless one is still pending.
    void postTick(std::atomic<bool>& pending, const char* slot);
    // Closes a replaced handle in the worker's thread, after the pass that may use it.
    void retireHandle(hid_device* old);
    // Writes the colours of port p (36 LEDs for types 0 and 1, raw pages for type 2).
    void sendPortColours(hid_device* handle, int p, const int* red, const int* green, const int* blue);
    void writeExitFrames(int box, const QDeadlineTimer& deadline);
    // Hands the link's handle of the box to the worker's thread, which greets
    // the controller on it.
    void greetInOwnThread(int box, hid_device* link);
    void feedPeripheralSync();
    void emitFanData(int fan);
    void applyCommandZero(int fan, const int* const* payload);
    // The colour of LED `led` of a fan in ring colour mode `cm`; false for another mode.
    bool ledColour(int fan, int led, int ring, int& r, int& g, int& b) const;
    void paintLed(int fan, int led, bool lit, int ring);

    std::atomic<int> m_boxIndex{-1};
    QTimer* m_readSpeedTimer = nullptr;
    std::atomic<bool> m_rereadFirmware{false};
    std::atomic<int> m_firmwareRetryCount{0};
    std::atomic<bool> m_spectrumActive{false};
    int m_blackFrame[HalvoXFan::LedSlots] = {};
    std::atomic<int> m_temperature{0};
    QTimer* m_effectTimer = nullptr;
    QList<LedFrame> m_demoFrames;
    int m_demoFrameIndex = 0;
    std::atomic<int> m_weatherType{0};

    mutable QMutex m_firmwareMutex;           // guards boxArray.firmware
    std::atomic<bool> m_effectTickPending{false};
    std::atomic<bool> m_speedTickPending{false};
    std::atomic<bool> m_closedOut{false};
    std::atomic<bool> m_exiting{false};       // the exit frames are asked for
    QThread* m_ownThread = nullptr;
    QThread* m_stopThread = nullptr;          // being stopped by beginStop
    std::atomic<bool> m_stopping{false};
    // The long-lived thread of the effect passes and the object that runs
    // them there; at most one pass waits or runs at a time.
    QThread* m_passThread = nullptr;
    QObject* m_passRunner = nullptr;
    std::atomic<bool> m_passPending{false};
    // The newest colours handed to runColorToBox per fan, written by the
    // worker's thread once; a newer set replaces an unsent older one.
    struct BoxColours {
        std::vector<int> red, green, blue;
        int count = 0;
        bool waiting = false;
    };
    QMutex m_colourMutex;
    BoxColours m_boxColours[FanCount];
    void writeBoxColours(int fan);

    // Colours handed to the peripheral sync, copied in the worker's thread.
    int m_syncRed[HalvoXFan::LedSlots] = {};
    int m_syncGreen[HalvoXFan::LedSlots] = {};
    int m_syncBlue[HalvoXFan::LedSlots] = {};
    int m_syncBands[VolumeBandCount] = {};

    // The effect state of the five fans and the box, owned by whoever holds
    // m_effectMutex: a reset (graphical thread), a step (effect pass) or a
    // frame copy (output pass). The fan records' settings are copied in
    // before each reset and step, the frame copied back after it.
    QMutex m_effectMutex;
    std::unique_ptr<TernalBoxEffect> m_effects = std::make_unique<TernalBoxEffect>();
    std::unique_ptr<RandomSource> m_random = std::make_unique<ClockRandomSource>();
    void loadEffectState(int fan);
    void storeEffectFrame(int fan);
    // One Sound Control step of a fan on its effect state, under the effect lock.
    void runSoundStep(void (*step)(TernalBoxEffect&, int, int, int), int fan, int ledCount, int level);
};
