#pragma once
// The first-generation controller service: the records of up to sixteen
// boxes of three fans, detection that leaves the box numbers of Zora
// controllers alone, the reports of every request, the speed poll with the
// stopped-fan report, the temperature duty, the music and random modes, the
// settings and profile files and the companion status messages.
//
// The main window moves the service into a worker thread of its own. Its
// request slots may be called from any thread (the main window calls them
// directly): each stores its request in the service's inbox (`HalvoInbox`),
// the newest per key, and wakes the service's thread with at most one event
// waiting, so a flood of requests costs no more than one of each. Every
// request, every exchange with a controller and every wait runs in the
// service's thread, one at a time.
//
// Work for the controllers goes through the service's own bounded list
// (`HalvoStepQueue`), one exchange at a time: requests in their order first,
// then the background steps (speed poll, music and random colours, the
// temperature duty, one box per step). Requests and ticks that wait become
// one step (the newest values win): a profile selection or save waiting for
// its turn is replaced by a newer one of the same box. A request of a fan
// of the box on screen is answered with that fan's state
// (`sendResetMainView`), and the window shows a state only while it is the
// newest sent and no request of the fan was asked after it
// (`isCurrentView`), so the page ends on what the service holds after the
// last press. Once a stop is requested no controller is written again.

#include "halvobox.h"
#include "halvoinbox.h"
#include "halvostepqueue.h"
#include "halvovieworder.h"

#include "settings/config.h"
#include "settings/types.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QEvent;
class RandomSource;
class SocketClientHelper;

class HalvoCommandHelper : public QObject
{
    Q_OBJECT

public:
    // How long a profile save waits between the profile file and Device.ini.
    static constexpr int SaveWaitMs = 500;

    // Builds the records and creates the companion client (on the loopback
    // address; tests may name the port). The full start-up pass waits in the
    // inbox, so it runs in the thread the service lives in when the event
    // loop gets to it.
    explicit HalvoCommandHelper(quint16 companionPort = 0, QObject* parent = nullptr);
    // Once the service's thread has ended: the requests still waiting take
    // effect in the records without a report or a signal, a save still
    // waiting writes its files, then the handles are closed.
    ~HalvoCommandHelper() override;

    HalvoBox boxes[BoxCount];

    // Thread-safe: from now on no report goes to a controller and no box is
    // opened; the step under way ends after its current exchange, the wait
    // of a profile save ends at once, and the steps still queued run without
    // device work (a save still writes its files), so that the service's
    // thread ends quickly at exit whatever backlog it had.
    void requestStop();
    bool stopRequested() const { return m_stopping; }

    // Random colours come from here; the service owns it.
    void setRandomSource(std::unique_ptr<RandomSource> source);
    // The wait of a profile save; by default the worker thread sleeps until
    // the time is up or a stop is requested. It is never done in the
    // application's main thread.
    void setSaveWait(std::function<void(int ms)> wait);

    // "major.minor.patch", or "0" for a box that is not connected or does
    // not answer.
    QString readFirmwareVersion(int box);
    // A speed answer of a box: the stopped-fan report (sent once until the
    // fan turns again) or the speed of a turning fan.
    void parseSpeedReply(const unsigned char* answer, int length, int box);

    // Sends the fan's light state; the music and random modes ask for their timers.
    void refreshHalvoFan(int box, int fan);
    // The duty of the speed level, unless the temperature drives the fan.
    void resetHalvoFan(int box, int fan);
    // Closes the music timer when no connected box has a watched fan in music mode.
    void closeMusicTimerIfUnused();
    // Any thread, where sendResetMainView arrives: whether that state of the
    // fan is worth showing (HalvoViewOrder).
    bool isCurrentView(int box, int fan, const HalvoFanView& view) const { return m_viewOrder.current(box, fan, view); }

    DeviceSettingsMap buildDeviceSettingsMap() const;
    HalvoProfileMap buildProfileMap(int box) const;
    void paraseHalvoProfile(int box, const HalvoProfileTable& table);
    void parseDeviceTable(const DeviceIniTable& table);
    // The companion status message of command 1, 2 or 3 for fan 0 of the
    // selected box.
    QString packAppStatusJson(int command) const;

signals:
    void sendResetMainView(int box, int fan, int lightMode, int rColor, int gColor, int bColor, float brightness,
                           int speedLevel, bool pwm, bool monitor, bool isTurnOffLed, QString name,
                           int savedProfile, int selectedProfile);
    void sendResetMainViewProfile(int profile);
    void sendFanSpeed(int box, int fan, int rpm, int fanType, bool alreadyWarned, bool monitored, bool boxInAlarm);
    // The duty in percent just sent to a fan, so that its page shows what
    // the fan gets.
    void sendFanDuty(int box, int fan, int duty);
    void sendHalvoFirmware(QString text);
    void sendCanControl(int box, bool ok);
    void operate(QString text);
    void sendStartReadSpeedTimer();
    // The full detection pass ended; the presence maps hold its result.
    void sendDetectionFinished();
    void sendStartMusicModeTimer();
    void sendCloseMusicModeTimer();
    void sendStartRandomModeTimer();
    void sendCloseRandomModeTimer();

public slots:
    // Any thread: each request waits in the inbox, the newest per key, until
    // the service's thread takes it.
    void getHalvoController();
    void getHalvoControllerByOne(int box);
    void receiveResetViewRequest();
    // The speed poll, the music step and the random step run from the
    // background lane, once for any number of ticks waiting there.
    void sendCommandReadFanSpeed(int box);
    void changeLightMode(int box, int fan, int lightMode, bool ledsOff);
    void receiveRGBData(int box, int red, int green, int blue, float brightness, int fan);
    void receiveSwitchLed(int box, int fan, bool ledsOff);
    void receiveBright(int box, int fan, float brightness);
    void receiveChangeFanSpeed(int box, int fan, int level, int unused);
    void receiveHalvoSwitchPWM(int box, int fan, bool on);
    void receiveTempetatureToHalvo(int celsius);
    void receiveHalvoCopy(int box, int fan);
    void receiveHalvoSelectProfile(int box, int profile);
    void receiveHalvoMonitor(int box, int fan, bool on);
    // Replaces an unsent older save of the box.
    void receiveHalvoSave(int box, int profile);
    void receiveHalvoFirmware(int box);
    // These two only store a process-wide value, at once.
    void receiveSocketClient(int type);
    void receiveMobileVolume(int volume);
    void runMusicModeTimer();
    void receiveRandomMode();

private:
    bool validBox(const char* slot, int box) const;
    bool validFan(const char* slot, int box, int fan) const;
    bool validProfile(const char* slot, int profile) const;
    // The box's handle for a report; null (nothing is sent) once a stop is
    // requested.
    hid_device* liveHandle(int box) const;
    // Opens box n afresh (closing the handle it replaces) and handshakes;
    // marks it present or absent. True when it answered.
    bool openBox(int box);
    void closeBox(int box);
    void emitResetMainView(int box, int fan);
    // The page gets the fan's state at the end of the current event, once
    // the requests taken with this one and the step after them have run.
    void showView(int box, int fan);
    // The answer to a request: for the box on screen only.
    void answerPage(int box, int fan);
    void showDueViews();
    // What a request asks of which box and fan: its key in the inbox.
    enum RequestKind { DetectAll, DetectOne, ViewRequest, SpeedPoll, LightModeRequest, ColourRequest,
                       SwitchLedRequest, BrightRequest, FanSpeedRequest, PwmRequest, TemperatureRequest,
                       CopyRequest, SelectRequest, MonitorRequest, SaveRequest, FirmwareRequest, MusicTick,
                       RandomTick };
    static int requestKey(RequestKind kind, int box = 0, int fan = 0) { return (kind * BoxCount + box) * 4 + fan; }
    // Stores a request in the inbox and makes sure the service's thread gets to it.
    void post(int key, HalvoInbox::Request request);
    // A request that changes a fan the page shows: once it has taken effect
    // the page of the box on screen gets the fan's state. A reader takes the
    // requests before it as they are (HalvoInbox::putReader).
    void postFanRequest(RequestKind kind, int box, int fan, std::function<void()> apply, bool reader = false);
    // Posts the event that takes the inbox and the next step, unless one waits.
    void wake();
    // The bodies of the detection requests, in the service's thread.
    void detectAll();
    void detectOne(int box);
    // What a step does to which box and fan: its key in the work list.
    enum StepKind { RefreshStep, LevelStep, SelectStep, SaveStep, FirmwareStep, SpeedPollStep, MusicStep,
                    RandomStep, DutyStep };
    static int stepKey(StepKind kind, int box = 0, int fan = 0) { return (kind * BoxCount + box) * 4 + fan; }
    // Queues a step and makes sure the service's thread gets to it.
    void queueRequest(int key, std::function<void()> step,
                      HalvoStepQueue::Merge merge = HalvoStepQueue::Merge::KeepWaiting);
    void queueBackground(int key, HalvoStepQueue::Step step);
    bool event(QEvent* event) override;
    // One watched fan's speed query from `fan` on; false when the pass is over.
    bool pollNextFan(int box, int& fan);
    // Light, brightness and copy requests: the fan's refresh is sent once
    // for any number of requests waiting before it runs.
    void scheduleRefresh(int box, int fan, int statusAfter = 0);
    // The duty of the speed level, once for any number of level requests.
    void scheduleLevel(int box, int fan);
    // A selection arrives in the work list.
    void queueSelect(int box, int profile);
    // The selection waiting for the box takes effect in its records now, so
    // that requests that came after it change what it brought.
    void applyPendingSelect(int box);
    // One fan's frame of a music or random pass from fan index `next` on;
    // false when the pass is over.
    bool musicStep(bool& started, float& level, int& next);
    bool randomStep(bool& started, int& next);
    // The temperature duty of the next box from `from` on that has not had
    // the newest reading in this round; a reading that arrives meanwhile
    // sends the boxes already done again. The box done, or -1 at the end.
    int dutyStep(int from);
    void applyDuty(int box, int celsius);
    // Sends a duty to a fan of an open box and tells the page.
    void giveDuty(int box, int fan, int duty);
    void runSave(int box, int profile);
    void saveWait(int ms);
    // Emits the status message of a command when the companion program
    // drives a supported power supply and its sync is on.
    void sendStatus(int command);
    bool boxInAlarm(int box) const;

    SocketClientHelper* m_companionClient = nullptr;
    std::unique_ptr<RandomSource> m_random;
    std::function<void(int)> m_saveWait;
    HalvoInbox m_inbox;
    HalvoViewOrder m_viewOrder;
    HalvoStepQueue m_steps;
    std::atomic<bool> m_drainPosted{false};
    // Per box, the fans whose state goes to the page after the current event.
    unsigned m_viewDue[BoxCount] = {};
    int m_selectPending[BoxCount] = {};      // profile waiting to be selected, 0 for none
    int m_savePending[BoxCount] = {};        // profile waiting to be saved, 0 for none
    int m_temperature = 0;                   // the newest reading
    bool m_dutyRoundRunning = false;
    // The reading each box got in the running round.
    static constexpr int NoReading = -1000;
    int m_dutyApplied[BoxCount] = {};
    QList<int> m_statusAfterRefresh[BoxCount][HalvoBox::FanCount];
    std::atomic<bool> m_stopping{false};
    // Ends the save wait at a stop request.
    std::mutex m_waitLock;
    std::condition_variable m_waitEnd;
};
