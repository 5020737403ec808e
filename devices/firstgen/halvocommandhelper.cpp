// Construction, detection, the speed poll, the temperature duty and the
// request slots of the first-generation service.

#include "halvocommandhelper.h"

#include "halvohid.h"
#include "halvorules.h"

#include "core/socketclienthelper.h"
#include "effects/randomsource.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "settings/temperaturecurve.h"

#include <hidapi.h>

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

// Tells the service to take its inbox and the next step of its work list.
QEvent::Type drainEventType()
{
    static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
    return t;
}

} // namespace

HalvoCommandHelper::HalvoCommandHelper(quint16 companionPort, QObject* parent)
    : QObject(parent), m_random(std::make_unique<ClockRandomSource>())
{
    // The start-up detection waits for silent controllers, so it runs from
    // the event queue: in the service's own thread once the main window has
    // moved it there.
    getHalvoController();
    // No parent: the client stays in the constructing thread when the
    // service moves to its worker, so `operate` reaches it queued; the power
    // type is stored at once, in the client's thread.
    m_companionClient = new SocketClientHelper(nullptr, companionPort);
    connect(this, &HalvoCommandHelper::operate, m_companionClient, &SocketClientHelper::testSendCommand);
    connect(m_companionClient, &SocketClientHelper::sendPowerType, this, &HalvoCommandHelper::receiveSocketClient,
            Qt::DirectConnection);
}

HalvoCommandHelper::~HalvoCommandHelper()
{
    // Requests that had not been taken and saves that had not begun when the
    // service's thread ended still write their files; nothing reaches a
    // controller or the window any more.
    m_stopping = true;
    blockSignals(true);
    for (const HalvoInbox::Request& request : m_inbox.takeAll())
        request();
    for (int n = 0; n < BoxCount; ++n)
        if (const int profile = std::exchange(m_savePending[n], 0))
            runSave(n, profile);
    for (int n = 0; n < BoxCount; ++n)
        closeBox(n);
    if (m_companionClient)
        m_companionClient->deleteLater();
}

void HalvoCommandHelper::setRandomSource(std::unique_ptr<RandomSource> source)
{
    if (source)
        m_random = std::move(source);
}

void HalvoCommandHelper::setSaveWait(std::function<void(int)> wait)
{
    m_saveWait = std::move(wait);
}

bool HalvoCommandHelper::validBox(const char* slot, int box) const
{
    if (box >= 0 && box < BoxCount)
        return true;
    qCWarning(lcFirstGen) << slot << ": no first-generation box" << box;
    return false;
}

bool HalvoCommandHelper::validFan(const char* slot, int box, int fan) const
{
    if (!validBox(slot, box))
        return false;
    if (fan >= 0 && fan < HalvoBox::FanCount)
        return true;
    qCWarning(lcFirstGen) << slot << ": no fan" << fan << "on a first-generation box";
    return false;
}

bool HalvoCommandHelper::validProfile(const char* slot, int profile) const
{
    if (profile >= 1 && profile <= 5)
        return true;
    qCWarning(lcFirstGen) << slot << ": no profile" << profile;
    return false;
}

void HalvoCommandHelper::closeBox(int box)
{
    HalvoBox& b = boxes[box];
    if (b.handle)
        hid_close(b.handle);
    b.handle = nullptr;
}

hid_device* HalvoCommandHelper::liveHandle(int box) const
{
    return m_stopping ? nullptr : boxes[box].handle;
}

bool HalvoCommandHelper::openBox(int box)
{
    HalvoBox& b = boxes[box];
    if (m_stopping)
        return b.connected;
    closeBox(box);
    b.handle = HalvoHid::open(box);
    if (!b.handle || !HalvoHid::handshake(b.handle)) {
        closeBox(box);
        b.connected = false;
        checkHalvo.set(box, QLatin1Char('0'));
        return false;
    }
    b.connected = true;
    b.boxType = BoxTypeHalvo;
    checkHalvo.set(box, QLatin1Char('1'));
    return true;
}

void HalvoCommandHelper::requestStop()
{
    {
        std::lock_guard<std::mutex> lock(m_waitLock);
        m_stopping = true;
    }
    m_waitEnd.notify_all();
}

void HalvoCommandHelper::getHalvoController()
{
    post(requestKey(DetectAll), [this] { detectAll(); });
}

void HalvoCommandHelper::detectAll()
{
    for (int n = 0; n < BoxCount; ++n)
        applyPendingSelect(n);
    parseDeviceTable(IniHelper::readDeviceIni());
    for (int n = 0; n < BoxCount && !m_stopping; ++n) {
        if (checkControllerStr.at(n) != QLatin1Char('0'))
            continue;   // a Zora controller holds this number
        openBox(n);
    }
    for (int n = 0; n < BoxCount; ++n) {
        paraseHalvoProfile(n, IniHelper::readHalvoProfile(boxes[n].savedProfile));
        if (!boxes[n].connected || m_stopping)
            continue;
        emit sendStartReadSpeedTimer();
        for (int fan = 0; fan < HalvoBox::FanCount; ++fan) {
            refreshHalvoFan(n, fan);
            resetHalvoFan(n, fan);
        }
    }
    const int selected = SelectBoxIndex;
    if (validBox("getHalvoController", selected) && checkControllerStr.at(selected) == QLatin1Char('0')
        && checkHalvo.at(selected) == QLatin1Char('1')) {
        for (int fan = 0; fan < HalvoBox::FanCount; ++fan)
            showView(selected, fan);
    }
    // The page shows the boxes found before the window hears of the end.
    showDueViews();
    emit sendDetectionFinished();
}

void HalvoCommandHelper::getHalvoControllerByOne(int box)
{
    if (validBox("getHalvoControllerByOne", box))
        post(requestKey(DetectOne, box), [this, box] { detectOne(box); });
}

void HalvoCommandHelper::detectOne(int box)
{
    if (checkControllerStr.at(box) != QLatin1Char('0') || m_stopping)
        return;
    const bool ok = openBox(box);
    if (!ok)
        qCInfo(lcFirstGen) << "握手失敗" << box;
    emit sendCanControl(box, ok);
}

void HalvoCommandHelper::emitResetMainView(int box, int fan)
{
    const HalvoBox& b = boxes[box];
    const HalvoFan& f = b.fans[fan];
    const HalvoFanView view{f.lightMode, f.rColor,  f.gColor, f.bColor,       f.brightness,   f.speedLevel,
                            f.pwm,       f.monitor, f.isTurnOffLed, f.name, b.savedProfile, b.selectedProfile};
    m_viewOrder.sent(box, fan, view);
    emit sendResetMainView(box, fan, view.lightMode, view.red, view.green, view.blue, view.brightness,
                           view.speedLevel, view.pwm, view.monitor, view.ledsOff, view.name, view.savedProfile,
                           view.selectedProfile);
}

void HalvoCommandHelper::showView(int box, int fan)
{
    m_viewDue[box] |= 1u << fan;
}

void HalvoCommandHelper::answerPage(int box, int fan)
{
    if (box == SelectBoxIndex)
        showView(box, fan);
}

void HalvoCommandHelper::showDueViews()
{
    for (int n = 0; n < BoxCount; ++n) {
        const unsigned due = std::exchange(m_viewDue[n], 0u);
        for (int fan = 0; fan < HalvoBox::FanCount; ++fan)
            if (due & (1u << fan))
                emitResetMainView(n, fan);
    }
}

void HalvoCommandHelper::receiveResetViewRequest()
{
    post(requestKey(ViewRequest), [this] {
        const int selected = SelectBoxIndex;
        if (!validBox("receiveResetViewRequest", selected))
            return;
        applyPendingSelect(selected);
        for (int fan = 0; fan < HalvoBox::FanCount; ++fan)
            showView(selected, fan);
    });
}

QString HalvoCommandHelper::readFirmwareVersion(int box)
{
    if (!validBox("readFirmwareVersion", box) || !boxes[box].connected)
        return QStringLiteral("0");
    return HalvoHid::readFirmwareVersion(liveHandle(box), box);
}

void HalvoCommandHelper::receiveHalvoFirmware(int box)
{
    if (!validBox("receiveHalvoFirmware", box)) {
        emit sendHalvoFirmware(QStringLiteral("0"));
        return;
    }
    // One read answers every request of the box that waits for it.
    post(requestKey(FirmwareRequest, box), [this, box] {
        queueRequest(stepKey(FirmwareStep, box), [this, box] { emit sendHalvoFirmware(readFirmwareVersion(box)); });
    });
}

// Speed poll and stopped-fan report ----------------------------------------

bool HalvoCommandHelper::boxInAlarm(int box) const
{
    const HalvoFan* fans = boxes[box].fans;
    return std::any_of(fans, fans + HalvoBox::FanCount,
                       [](const HalvoFan& f) { return f.monitor && f.warningShown; });
}

void HalvoCommandHelper::post(int key, HalvoInbox::Request request)
{
    if (m_inbox.put(key, std::move(request)))
        wake();
}

void HalvoCommandHelper::postFanRequest(RequestKind kind, int box, int fan, std::function<void()> apply, bool reader)
{
    const std::uint64_t serial = m_viewOrder.ask(box, fan);
    HalvoInbox::Request request = [this, box, fan, serial, apply = std::move(apply)] {
        apply();
        m_viewOrder.applied(box, fan, serial);
        answerPage(box, fan);
    };
    const int key = requestKey(kind, box, fan);
    if (reader ? m_inbox.putReader(key, std::move(request)) : m_inbox.put(key, std::move(request)))
        wake();
}

void HalvoCommandHelper::wake()
{
    if (!m_drainPosted.exchange(true))
        QCoreApplication::postEvent(this, new QEvent(drainEventType()));
}

bool HalvoCommandHelper::event(QEvent* event)
{
    if (event->type() != drainEventType())
        return QObject::event(event);
    // The event stays marked as waiting until its step is over: what is
    // asked meanwhile, from here or from another thread, is taken by the
    // next event, in line with the calls queued before it.
    for (const HalvoInbox::Request& request : m_inbox.takeAll())
        request();
    // One step per event: the requests that arrive during its exchange are
    // taken before the next one, so a request goes before the background
    // work still waiting.
    m_steps.runNext();
    // After the step, so that the page also shows the duty it sent.
    showDueViews();
    m_drainPosted = false;
    if (!m_steps.empty() || m_inbox.size() > 0)
        wake();
    return true;
}

void HalvoCommandHelper::receiveHalvoSelectProfile(int box, int profile)
{
    if (validBox("receiveHalvoSelectProfile", box) && validProfile("receiveHalvoSelectProfile", profile))
        post(requestKey(SelectRequest, box), [this, box, profile] { queueSelect(box, profile); });
}

void HalvoCommandHelper::queueRequest(int key, std::function<void()> step, HalvoStepQueue::Merge merge)
{
    const auto once = [step = std::move(step)] {
        step();
        return false;
    };
    if (m_steps.push(HalvoStepQueue::Lane::Request, key, once, merge))
        wake();
}

void HalvoCommandHelper::queueBackground(int key, HalvoStepQueue::Step step)
{
    if (m_steps.push(HalvoStepQueue::Lane::Background, key, std::move(step)))
        wake();
}

void HalvoCommandHelper::sendCommandReadFanSpeed(int box)
{
    if (!validBox("sendCommandReadFanSpeed", box))
        return;
    post(requestKey(SpeedPoll, box), [this, box] {
        queueBackground(stepKey(SpeedPollStep, box), [this, box, fan = 0]() mutable { return pollNextFan(box, fan); });
    });
}

bool HalvoCommandHelper::pollNextFan(int box, int& fan)
{
    if (checkHalvo.at(box) != QLatin1Char('1') || !boxes[box].handle || m_stopping)
        return false;
    while (fan < HalvoBox::FanCount && !boxes[box].fans[fan].monitor)
        ++fan;
    if (fan >= HalvoBox::FanCount)
        return false;
    unsigned char answer[HalvoHid::ReportSize];
    const int got = HalvoHid::querySpeed(liveHandle(box), fan, answer);
    if (got > 0)
        parseSpeedReply(answer, got, box);
    return ++fan < HalvoBox::FanCount;
}

void HalvoCommandHelper::parseSpeedReply(const unsigned char* answer, int length, int box)
{
    int fan = 0;
    int rpm = 0;
    if (!validBox("parseSpeedReply", box) || !HalvoHid::parseSpeedReply(answer, length, &fan, &rpm))
        return;
    const bool alarm = boxInAlarm(box);
    HalvoFan& f = boxes[box].fans[fan];
    if (rpm > 0) {
        f.warningShown = false;
        emit sendFanSpeed(box, fan, rpm, 0, false, f.monitor, alarm);
    } else if (f.monitor && !f.warningShown) {
        emit sendFanSpeed(box, fan, rpm, 0, false, true, alarm);
        f.warningShown = true;
    }
}

// Fan duty -------------------------------------------------------------------

void HalvoCommandHelper::resetHalvoFan(int box, int fan)
{
    if (!validFan("resetHalvoFan", box, fan))
        return;
    const HalvoFan& f = boxes[box].fans[fan];
    if (!f.pwm)
        giveDuty(box, fan, HalvoHid::levelDuty(f.speedLevel));
}

void HalvoCommandHelper::giveDuty(int box, int fan, int duty)
{
    hid_device* handle = liveHandle(box);
    if (!handle)
        return;
    HalvoHid::setFanDuty(handle, box, fan, duty);
    emit sendFanDuty(box, fan, std::clamp(duty, 0, 100));
}

void HalvoCommandHelper::receiveChangeFanSpeed(int box, int fan, int level, int)
{
    if (!validFan("receiveChangeFanSpeed", box, fan))
        return;
    const int clamped = std::clamp(level, 0, 5);
    if (clamped != level)
        qCWarning(lcFirstGen) << "receiveChangeFanSpeed: speed level" << level << "taken as" << clamped;
    postFanRequest(FanSpeedRequest, box, fan, [this, box, fan, clamped] {
        applyPendingSelect(box);
        HalvoFan& f = boxes[box].fans[fan];
        f.speedLevel = clamped;
        f.speedMode = HalvoRules::speedModeForLevel(clamped);
        scheduleLevel(box, fan);
    });
}

void HalvoCommandHelper::scheduleLevel(int box, int fan)
{
    queueRequest(stepKey(LevelStep, box, fan), [this, box, fan] { resetHalvoFan(box, fan); });
}

void HalvoCommandHelper::receiveHalvoSwitchPWM(int box, int fan, bool on)
{
    if (!validFan("receiveHalvoSwitchPWM", box, fan))
        return;
    postFanRequest(PwmRequest, box, fan, [this, box, fan, on] {
        applyPendingSelect(box);
        boxes[box].fans[fan].pwm = on;
        // Without the temperature the level's duty holds again, at once;
        // with it the next reading sets the duty.
        scheduleLevel(box, fan);
    });
}

void HalvoCommandHelper::receiveTempetatureToHalvo(int celsius)
{
    post(requestKey(TemperatureRequest), [this, celsius] {
        // The newest reading is what the next box of a round gets; readings
        // never queue reports of their own.
        m_temperature = celsius;
        if (m_dutyRoundRunning)
            return;
        m_dutyRoundRunning = true;
        std::fill(std::begin(m_dutyApplied), std::end(m_dutyApplied), NoReading);
        queueBackground(stepKey(DutyStep), [this, from = 0]() mutable {
            // One box at a time, so that requests that come meanwhile wait
            // for one box's duties at most.
            const int done = dutyStep(from);
            from = done + 1;
            return done >= 0;
        });
    });
}

int HalvoCommandHelper::dutyStep(int from)
{
    const auto waiting = [this](int n) {
        const HalvoBox& b = boxes[n];
        return checkHalvo.at(n) == QLatin1Char('1') && b.connected && b.boxType == BoxTypeHalvo
            && m_dutyApplied[n] != m_temperature;
    };
    int box = from;
    while (box < BoxCount && !waiting(box))
        ++box;
    if (box == BoxCount && from > 0) {
        // A reading came during the round: the boxes that had an older one
        // get the newest.
        box = 0;
        while (box < BoxCount && !waiting(box))
            ++box;
    }
    if (box == BoxCount || m_stopping) {
        m_dutyRoundRunning = false;
        return -1;
    }
    m_dutyApplied[box] = m_temperature;
    applyDuty(box, m_temperature);
    return box;
}

void HalvoCommandHelper::applyDuty(int box, int celsius)
{
    for (int fan = 0; fan < HalvoBox::FanCount && !m_stopping; ++fan) {
        const HalvoFan& f = boxes[box].fans[fan];
        if (f.monitor && f.pwm)
            giveDuty(box, fan, TemperatureCurve::cappedDuty(celsius, f.speedLevel));
    }
}

// Light requests -------------------------------------------------------------

void HalvoCommandHelper::changeLightMode(int box, int fan, int lightMode, bool ledsOff)
{
    if (!validFan("changeLightMode", box, fan))
        return;
    postFanRequest(LightModeRequest, box, fan, [this, box, fan, lightMode, ledsOff] {
        applyPendingSelect(box);
        boxes[box].fans[fan].lightMode = lightMode;
        boxes[box].fans[fan].isTurnOffLed = ledsOff;
        scheduleRefresh(box, fan);
    });
}

void HalvoCommandHelper::scheduleRefresh(int box, int fan, int statusAfter)
{
    // The record holds the newest request at once; the controller gets it
    // once, behind the calls already waiting, however many came meanwhile,
    // and the status messages of those requests follow it, each once.
    QList<int>& statuses = m_statusAfterRefresh[box][fan];
    if (statusAfter && !statuses.contains(statusAfter))
        statuses.append(statusAfter);
    queueRequest(stepKey(RefreshStep, box, fan), [this, box, fan] {
        const QList<int> statuses = std::exchange(m_statusAfterRefresh[box][fan], {});
        if (m_stopping)
            return;
        refreshHalvoFan(box, fan);
        for (int command : statuses)
            sendStatus(command);
    });
}

void HalvoCommandHelper::receiveRGBData(int box, int red, int green, int blue, float brightness, int fan)
{
    if (!validFan("receiveRGBData", box, fan))
        return;
    postFanRequest(ColourRequest, box, fan, [this, box, fan, red, green, blue, brightness] {
        applyPendingSelect(box);
        HalvoFan& f = boxes[box].fans[fan];
        f.rColor = red;
        f.gColor = green;
        f.bColor = blue;
        f.brightness = brightness;
        sendStatus(3);
    });
}

void HalvoCommandHelper::receiveSwitchLed(int box, int fan, bool ledsOff)
{
    if (!validFan("receiveSwitchLed", box, fan))
        return;
    postFanRequest(SwitchLedRequest, box, fan, [this, box, fan, ledsOff] {
        applyPendingSelect(box);
        boxes[box].fans[fan].isTurnOffLed = ledsOff;
        scheduleRefresh(box, fan, 1);
    });
}

void HalvoCommandHelper::receiveBright(int box, int fan, float brightness)
{
    if (!validFan("receiveBright", box, fan))
        return;
    postFanRequest(BrightRequest, box, fan, [this, box, fan, brightness] {
        applyPendingSelect(box);
        boxes[box].fans[fan].brightness = brightness;
        scheduleRefresh(box, fan, 3);
    });
}

void HalvoCommandHelper::receiveHalvoCopy(int box, int fan)
{
    if (!validFan("receiveHalvoCopy", box, fan))
        return;
    // It copies what the requests before it leave on fan 0.
    postFanRequest(CopyRequest, box, fan, [this, box, fan] {
        applyPendingSelect(box);
        const HalvoFan& first = boxes[box].fans[0];
        HalvoFan& f = boxes[box].fans[fan];
        f.lightMode = first.lightMode;
        f.isTurnOffLed = first.isTurnOffLed;
        f.rColor = first.rColor;
        f.gColor = first.gColor;
        f.bColor = first.bColor;
        f.brightness = first.brightness;
        scheduleRefresh(box, fan);
        const int selected = SelectBoxIndex;
        if (validBox("receiveHalvoCopy", selected))
            showView(selected, fan);
    }, true);
}

void HalvoCommandHelper::receiveSocketClient(int type)
{
    powerType = type;
}

void HalvoCommandHelper::receiveMobileVolume(int volume)
{
    mobileVolumeValue = std::clamp(volume, 0, 100);
}
