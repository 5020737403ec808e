// The one entry through which the Ternal page and the main window command the
// Ternal service, and the service's small slots.

#include "halvoxcommandhelper.h"

#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"

namespace {

// The codes the service handles itself or follows up with work of its own; receiveData passes any
// other code unchanged to the box's worker.
enum RouterCode { SaveProfile = 1, Refresh = 2, FanType = 6, SelectProfile = 7, SyncProfile = 8, Monitor = 9 };

// Logs the refusal itself, so callers simply return. Profiles run from 1 to 5; 0 and 6 are both
// refused.
bool validProfile(int profile)
{
    if (profile >= 1 && profile <= 5)
        return true;
    qCWarning(lcTernal) << "Ternal command dropped: profile" << profile << "out of range";
    return false;
}

} // namespace

void HalvoXCommandHelper::writeSettings()
{
    // Writes the entries of all present boxes, not just the one that changed, from the workers'
    // live records.
    IniHelper::writeDeviceIni(saveDeviceSetting(), 0);
}

void HalvoXCommandHelper::receiveData(QList<int*> command)
{
    // Only a missing head can be noticed. The head must hold at least three numbers, as three are
    // read below and a bare pointer does not tell its length.
    if (command.isEmpty() || !command.at(0)) {
        qCWarning(lcTernal) << "Ternal command dropped: no head";
        return;
    }
    const int* head = command.at(0);
    const int code = head[0];
    const int box = head[1];
    // Its meaning depends on the code: a profile number for SaveProfile, SelectProfile and
    // SyncProfile; for the others it is only passed on within the command.
    const int third = head[2];
    qCDebug(lcTernal) << "HalvoXCommandHelper::receiveData = " << code;
    HalvoXSendCommandThread* w = worker(box);
    // Applies to every code, so even SyncProfile, which does not use the worker, needs a valid
    // box.
    if (!w) {
        qCWarning(lcTernal) << "Ternal command" << code << "dropped: box" << box << "out of range";
        return;
    }

    switch (code) {
    case SaveProfile:
        qCDebug(lcTernal) << "Halvo X Save" << box << third;
        if (!validProfile(third))
            return;
        if (checkHalvoX.at(box) == QLatin1Char('1')) {
            // Set before writeSettings, which reads savedProfile from this record; the other way
            // round the file would name the old profile.
            w->boxArray.savedProfile = third;
            w->boxArray.selectedProfile = third;
            IniHelper::writeHalvoTernalProfile(saveProfileMap(box), third, 1);
            writeSettings();
        }
        // Sent for an absent box as well, although nothing was written for it.
        emit startReadProfile(third);
        break;
    case Refresh:
        qCDebug(lcTernal) << "換控制盒 要刷新頁面!!!";
        w->receiveData(command);
        emit sendDezuFirmware(w->firmwareVersion());
        break;
    case FanType:
        qCDebug(lcTernal) << "切換風扇的型態--->寫入檔案";
        // The worker gets the command before the settings are written, because writeSettings
        // collects the fan types from the worker's record.
        w->receiveData(command);
        writeSettings();
        break;
    case SelectProfile:
        qCDebug(lcTernal) << "切換Profile";
        if (!validProfile(third))
            return;
        // Only the selection changes. savedProfile stays, so the settings file goes on naming the
        // old profile until SaveProfile is received.
        w->boxArray.selectedProfile = third;
        paraseProfile_V2(box, IniHelper::readHalvoTernalProfile(third, 0));
        break;
    case SyncProfile: {
        qCDebug(lcTernal) << "Sync Profile";
        if (!validProfile(third))
            return;
        // Hands the profile to the sync path without changing the saved or selected profile of the
        // box here.
        receiveSyncProfileMap(third, IniHelper::readHalvoTernalProfile(third, 1));
        break;
    }
    case Monitor:
        qCDebug(lcTernal) << "切換監控風扇--寫入檔案";
        w->receiveData(command);
        writeSettings();
        break;
    default:
        w->receiveData(command);
        break;
    }
}

void HalvoXCommandHelper::ternalEditFanName(int fan, QString name)
{
    qCDebug(lcTernal) << "HalvoXCommandHelper::ternalEditFanName" << name;
    // The signal carries no box, so the name goes to the box selected on the page; an index
    // outside the range gives null and ends the call.
    HalvoXSendCommandThread* w = worker(SelectBoxIndex);
    if (!w || !HalvoXSendCommandThread::validFan("Fan name", fan))
        return;
    w->boxArray.halvoDezuXFan[fan].fanName = name;
    writeSettings();
}

void HalvoXCommandHelper::receiveRGBData(int box, int fan, int* red, int* green, int* blue, float* brightness,
                                         int* singleRed, int* singleGreen, int* singleBlue, float* singleBrightness)
{
    qCDebug(lcTernal) << "receiveRGBData---2222";
    HalvoXSendCommandThread* w = worker(box);
    if (!w) {
        qCWarning(lcTernal) << "Fan colours dropped: box" << box << "out of range";
        return;
    }
    // Only the box is checked here; the fan index and the arrays go to the worker as they came.
    w->setFanColor(fan, red, green, blue, brightness, singleRed, singleGreen, singleBlue, singleBrightness);
}

void HalvoXCommandHelper::receiveRGBData(int box, int fan, QList<int> selectLedList, int, int, int, float*)
{
    qCDebug(lcTernal) << box << fan << ", selectLedList = " << selectLedList;
}

// One fan leaving music mode is not enough to stop the shared timer: all opened boxes are
// searched, and the close signal goes out only if no fan has any of the three sound modes flagged.
void HalvoXCommandHelper::receiveCloseMusicModeTimer()
{
    for (const HalvoXSendCommandThread* w : m_workers) {
        // A flag left on a box that is not open must not keep the timer going.
        if (!w->boxArray.opened)
            continue;
        for (const HalvoXFan& fan : w->boxArray.halvoDezuXFan) {
            if (fan.effectFlags[LM_SoundControl_1] || fan.effectFlags[LM_SoundControl_2]
                || fan.effectFlags[LM_SoundControl_3])
                return;
        }
    }
    qCDebug(lcTernal) << "三光圈沒有音樂模式了";
    emit sendCloseMusicModeTimer();
}

void HalvoXCommandHelper::slotTernalFanSpeedDataToMain(int box, int fan, bool a, int b, int c)
{
    qCDebug(lcTernal) << "HalvoXCommandHelper::slotTernalFanSpeedDataToMai";
    emit sendTernalFanSpeedToMain(box, fan, a, b, c);
}

void HalvoXCommandHelper::receiveSoftwareThread(int box, int fan, int* red, int* green, int* blue, int, int value)
{
    qCDebug(lcTernal) << "receiveSoftwareThread-----boxNum=" << box << ", fanNum = " << fan;
    qCDebug(lcTernal) << "count <= threadCount";
    // The worker test also guards the helper box index below, since both arrays have BoxCount
    // entries.
    if (!worker(box) || !HalvoXSendCommandThread::validFan("Effect hand-over", fan) || !red || !green || !blue)
        return;
    HalvoXHelperFan& f = m_helperBoxes[std::size_t(box)].fans[fan];
    f.effectValue = value;
    // The values are copied, so the sender may reuse its arrays afterwards; each must hold at
    // least RingLeds numbers.
    for (int k = 0; k < HalvoXFan::RingLeds; ++k) {
        f.secondRed[k] = red[k];
        f.secondGreen[k] = green[k];
        f.secondBlue[k] = blue[k];
    }
}

void HalvoXCommandHelper::receiveFanSpeed(int, int, int)
{
}

void HalvoXCommandHelper::testSlot()
{
    qCDebug(lcTernal) << "HalvoXCommandHelper::testSlot";
}
