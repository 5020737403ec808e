// Settings and profile files of the first-generation service, saving and
// selecting a profile, and the companion status messages.

#include "halvocommandhelper.h"

#include "halvohid.h"
#include "halvomaps.h"
#include "halvostatusdata.h"

#include "core/appstatusframe.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <utility>

DeviceSettingsMap HalvoCommandHelper::buildDeviceSettingsMap() const
{
    return HalvoMaps::buildDeviceSettingsMap(boxes);
}

HalvoProfileMap HalvoCommandHelper::buildProfileMap(int box) const
{
    if (!validBox("buildProfileMap", box))
        return HalvoProfileMap();
    return HalvoMaps::buildProfileMap(boxes[box]);
}

void HalvoCommandHelper::paraseHalvoProfile(int box, const HalvoProfileTable& table)
{
    if (validBox("paraseHalvoProfile", box))
        HalvoMaps::parseProfile(boxes[box], table);
}

void HalvoCommandHelper::parseDeviceTable(const DeviceIniTable& table)
{
    HalvoMaps::parseDeviceTable(boxes, table);
}

void HalvoCommandHelper::receiveHalvoMonitor(int box, int fan, bool on)
{
    if (!validFan("receiveHalvoMonitor", box, fan))
        return;
    postFanRequest(MonitorRequest, box, fan, [this, box, fan, on] {
        boxes[box].fans[fan].monitor = on;
        IniHelper::writeDeviceIni(buildDeviceSettingsMap());
    });
}

void HalvoCommandHelper::receiveHalvoSave(int box, int profile)
{
    qCInfo(lcFirstGen) << "save first-generation box" << box << "as profile" << profile;
    if (!validBox("receiveHalvoSave", box) || !validProfile("receiveHalvoSave", profile))
        return;
    // Saves come from the pages and from the network, as fast as anyone
    // sends them; each waits and writes the controller's flash. One that has
    // not started when a newer save of the box comes is dropped, and the
    // newer one goes behind everything asked before it.
    post(requestKey(SaveRequest, box), [this, box, profile] {
        applyPendingSelect(box);
        if (m_savePending[box])
            qCInfo(lcFirstGen) << "save of first-generation box" << box << "as profile" << m_savePending[box]
                               << "replaced by a newer save";
        m_savePending[box] = profile;
        queueRequest(
            stepKey(SaveStep, box),
            [this, box] {
                if (const int pending = std::exchange(m_savePending[box], 0))
                    runSave(box, pending);
            },
            HalvoStepQueue::Merge::Replace);
    });
}

void HalvoCommandHelper::saveWait(int ms)
{
    if (m_saveWait) {
        m_saveWait(ms);
    } else if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        qCWarning(lcFirstGen) << "profile save in the main thread: the wait before Device.ini is skipped";
    } else {
        std::unique_lock<std::mutex> lock(m_waitLock);
        m_waitEnd.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping.load(); });
    }
}

void HalvoCommandHelper::runSave(int box, int profile)
{
    boxes[box].savedProfile = profile;
    boxes[box].selectedProfile = profile;
    IniHelper::writeHalvoProfile(buildProfileMap(box), profile);

    // At a stop the files are still written, but nothing waits and no
    // controller is told.
    if (!m_stopping)
        saveWait(SaveWaitMs);

    IniHelper::writeDeviceIni(buildDeviceSettingsMap());
    const HalvoProfileTable table = IniHelper::readHalvoProfile(profile);
    for (int n = 0; n < BoxCount; ++n) {
        if (boxes[n].savedProfile != profile || boxes[n].boxType != BoxTypeHalvo)
            continue;
        paraseHalvoProfile(n, table);
        if (!boxes[n].connected || m_stopping)
            continue;
        for (int fan = 0; fan < HalvoBox::FanCount; ++fan) {
            resetHalvoFan(n, fan);
            refreshHalvoFan(n, fan);
        }
    }
    HalvoHid::saveToDevice(liveHandle(box), box);
}

void HalvoCommandHelper::queueSelect(int box, int profile)
{
    // Repeated selections of a box that wait for their turn become one, the
    // newest; it reads its profile file when it runs.
    m_selectPending[box] = profile;
    queueRequest(stepKey(SelectStep, box), [this, box] { applyPendingSelect(box); });
}

void HalvoCommandHelper::applyPendingSelect(int box)
{
    const int profile = std::exchange(m_selectPending[box], 0);
    if (!profile)
        return;
    qCInfo(lcFirstGen) << "select profile" << profile << "on first-generation box" << box;
    boxes[box].selectedProfile = profile;
    paraseHalvoProfile(box, IniHelper::readHalvoProfile(profile));
    for (int fan = 0; fan < HalvoBox::FanCount; ++fan) {
        // The selection's status message follows the last fan's frame.
        scheduleRefresh(box, fan, fan == HalvoBox::FanCount - 1 ? 3 : 0);
        scheduleLevel(box, fan);
        answerPage(box, fan);
    }
}

QString HalvoCommandHelper::packAppStatusJson(int command) const
{
    const int selected = SelectBoxIndex;
    if (selected < 0 || selected >= BoxCount)
        return QString();
    return packAppStatusFrame(QString::number(command), halvoStatusData(command, boxes[selected].fans[0]));
}

void HalvoCommandHelper::sendStatus(int command)
{
    if (!MainSettings::isSyncVendra || powerType != 1)
        return;
    const QString text = packAppStatusJson(command);
    if (!text.isEmpty())
        emit operate(text);
}
