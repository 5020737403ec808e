#pragma once
// The service of the Ternal controller family. It owns one box worker per box
// index, each in a thread of its own; opens the controllers through them,
// wires each opened worker to itself once, restores present boxes from the
// settings and profile files, drives the software-effect pass of every
// present box with one 30 ms timer, routes the Ternal page's commands and
// takes part in the peripheral and profile sync. Lives in the graphical thread.

#include "halvoxhelperbox.h"
#include "halvoxsendcommandthread.h"
#include "settings/types.h"

#include "settings/types.h"

#include <QList>
#include <QString>
#include <QThread>

#include <array>

class QTimer;

class HalvoXCommandHelper : public QThread
{
    Q_OBJECT

public:
    explicit HalvoXCommandHelper(QObject* parent = nullptr);
    ~HalvoXCommandHelper() override;

    // Worker of box index `box`; null outside 0..15.
    HalvoXSendCommandThread* worker(int box) const;
    // Stops the effect tick and starts every worker's end at once (see
    // HalvoXSendCommandThread::beginStop); the destructor waits for them.
    void beginStop();
    QTimer* effectTimer() const { return m_effectTimer; }
    const QList<SyncDevOrderStruct>& syncStatusList() const { return m_syncStatusList; }
    const HalvoXHelperBox& helperBox(int box) const { return m_helperBoxes[std::size_t(box)]; }

    // Settings and profile maps.
    DeviceSettingsMap saveDeviceSetting() const;
    ProfileMap saveProfileMap(int box) const;
    void paraseDevice(const DeviceIniTable& table);
    void paraseDevice(const DeviceIniTable& table, int box);
    void paraseProfile_NoRefreshView(int box, ProfileMap map);
    void paraseProfile_V2(int box, ProfileMap map);

    // The light mode in effect for a ring, Copy Color resolved.
    int resolveCopyMode(int box, int fan, int ring);

signals:
    void resendRGBData(int box, int fan, QList<int> selectLedList, int red, int green, int blue, float* brightness);
    void resendData(QList<int*> command);
    void sendHalvoXData(int box, int port, int* lightMode, int* colorMode, int* lightSpeed, int* red, int* green,
                        int* blue, float* brightness, int* singleRed, int* singleGreen, int* singleBlue,
                        float* singleBrightness, int fanType, bool isOpenPWM, int fanSpeed_Per, int fanSpeed_Num,
                        bool isTurnOffLed, bool monitor, QString fanName, int savedProfile, int selectedProfile);
    void sendTernalFanSpeedToMain(int, int, bool, int, int);
    void sendFanSpeed(int box, int port, int rpm, int deviceType, bool alreadyWarned, bool monitored,
                      bool boxInAlarm);
    // The duty in percent a box worker just gave a port's fan.
    void sendFanDuty(int box, int port, int duty);
    void sendHalvoTernalReadSpeed();
    void runEffect();
    void ThreadPulseData(int, int, int*, int*, int*, int, int, int, int);
    void sendGetTemperature(int temperature);
    void runMusicModeTimer();
    void sendStartMusicModeTimer();
    void sendCloseMusicModeTimer();
    void sendStartComputerMusicTimer();
    void sendRunColorToBox(int box, int fan, int* red, int* green, int* blue);
    void receiveEffect();
    void setupEffectMode(int effect);
    void startReadProfile(int profile);
    void sendSyncDevStatus(QList<SyncDevOrderStruct> list);
    void sendSyncOrderList(QList<SyncDevOrderStruct> list);
    void sendSyncRGB(int lightMode, int* red, int* green, int* blue);
    void sendSyncMusic(int* bandLevels);
    void sendDezuFirmware(QString firmware);

public slots:
    void getHalvoDezuX();
    bool getHalvoTernalByBox(int box);
    void receiveRGBData(int box, int fan, QList<int> selectLedList, int red, int green, int blue, float* brightness);
    void receiveRGBData(int box, int fan, int* red, int* green, int* blue, float* brightness, int* singleRed,
                        int* singleGreen, int* singleBlue, float* singleBrightness);
    void receiveData(QList<int*> command);
    void runLedEffect();
    void switchSoftwareTimer(bool on);
    void receiveSoftwareThread(int box, int fan, int* red, int* green, int* blue, int unused, int value);
    void receiveFanSpeed(int, int, int);
    void SyncLightMode(int fan, int lightMode, int colorMode, int lightSpeed, int profile);
    void receiveCloseMusicModeTimer();
    void receiveSyncProfileMap(int profile, QMap<QString, QMap<QString, QStringList>> map);
    void receiveSyncDeviceStatus();
    void GetSyncListToHalvoTernal(QList<SyncDevOrderStruct> window);
    void testSlot();
    void slotTernalFanSpeedDataToMain(int box, int fan, bool a, int b, int c);
    void ternalEditFanName(int fan, QString name);

protected:
    void run() override;

private:
    bool openBox(int box);
    void wire(int box);
    void applyEffectTimerRule();
    void writeSettings();
    void applyProfile(int box, const ProfileMap& map, bool refreshView);

    std::array<HalvoXSendCommandThread*, BoxCount> m_workers{};
    std::array<bool, BoxCount> m_wired{};
    std::array<HalvoXHelperBox, BoxCount> m_helperBoxes;
    QTimer* m_effectTimer = nullptr;
    QList<SyncDevOrderStruct> m_syncStatusList;
};
