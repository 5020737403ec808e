// The Ternal service's part in the peripheral lighting sync and in the
// profile sync.

#include "halvoxcommandhelper.h"

#include "settings/logcategories.h"

// Takes the Ternal boxes' part in the lighting sync and the profile sync. Asked for status, it
// rebuilds m_syncStatusList from the worker records and emits it, and an order list that is handed
// in is passed straight on as a signal. In the other direction, a profile map or a light mode
// reaches only boxes that are opened and whose savedProfile equals the given profile. The loops
// dereference m_workers directly, so the BoxCount workers must exist before a sync call arrives.
int HalvoXCommandHelper::resolveCopyMode(int box, int fan, int ring)
{
    HalvoXSendCommandThread* w = worker(box);
    return w ? w->resolveCopyMode(fan, ring) : LM_Flow;
}

void HalvoXCommandHelper::receiveSyncDeviceStatus()
{
    qCDebug(lcTernal) << "HalvoXCommandHelper::receiveSyncDeviceStatus";
    // Each request starts from an empty list, so repeated requests do not add the same fan twice.
    // With no usable fan the list stays empty and is still emitted.
    m_syncStatusList.clear();
    for (int b = 0; b < BoxCount; ++b) {
        const HalvoXBox& rec = m_workers[std::size_t(b)]->boxArray;
        if (!rec.opened)
            continue;
        for (int f = 0; f < HalvoXBox::FanCount; ++f) {
            const HalvoXFan& fan = rec.halvoDezuXFan[f];
            if (!fan.monitor || fan.isTurnOffLed)
                continue;
            SyncDevOrderStruct e;
            e.deviceType = 0;
            e.subType = 1;
            e.fanType = fan.fanType;
            e.boxIndex = b;
            e.fanIndex = f;
            e.ledIndex = -1;
            for (int r = 0; r < HalvoXFan::RingCount; ++r)
                e.lightMode[r] = resolveCopyMode(b, f, r);
            e.on = 1;
            m_syncStatusList.append(e);
        }
    }
    qCDebug(lcTernal) << "發送Ternal控制盒的狀態-" << m_syncStatusList.size();
    emit sendSyncDevStatus(m_syncStatusList);
}

void HalvoXCommandHelper::GetSyncListToHalvoTernal(QList<SyncDevOrderStruct> window)
{
    emit sendSyncOrderList(window);
}

void HalvoXCommandHelper::receiveSyncProfileMap(int profile, QMap<QString, QMap<QString, QStringList>> map)
{
    qCDebug(lcTernal) << "HalvoXCommandHelper::receiveSyncProfileMap";
    for (int b = 0; b < BoxCount; ++b) {
        const HalvoXBox& rec = m_workers[std::size_t(b)]->boxArray;
        if (rec.opened && rec.savedProfile == profile)
            paraseProfile_V2(b, map);
    }
}

void HalvoXCommandHelper::SyncLightMode(int fan, int lightMode, int colorMode, int lightSpeed, int profile)
{
    qCDebug(lcTernal) << "HalvoXCommandHelper::SyncLightMode == " << fan << lightMode << colorMode << lightSpeed;
    for (int b = 0; b < BoxCount; ++b) {
        HalvoXSendCommandThread* w = m_workers[std::size_t(b)];
        if (!w->boxArray.opened || w->boxArray.savedProfile != profile)
            continue;
        int head[3] = {0, b, fan};
        int modes[3] = {lightMode, lightMode, lightMode};
        int colours[3] = {colorMode, colorMode, colorMode};
        int speeds[3] = {lightSpeed, lightSpeed, lightSpeed};
        // The fan keeps its lights on or off as they are; a bad fan index is
        // dropped by the worker.
        const bool validFan = fan >= 0 && fan < HalvoXBox::FanCount;
        // Fan 2 with its lights off gives off = {1}, so the mode change does not light it. The
        // range test comes first, so an index such as 5 or -1 never reaches the array and yields
        // 0.
        int off[1] = {validFan && w->boxArray.halvoDezuXFan[fan].isTurnOffLed ? 1 : 0};
        qCDebug(lcTernal) << "傳送模式" << b << fan;
        w->receiveData({head, modes, colours, speeds, off});
    }
}
