// The Zora family's part in the peripheral lighting sync: the status answer,
// the order windows, the sync switches and the power supply that follows the
// selected box.

#include "halvodezucommandhelper.h"

#include "zorasync.h"
#include "peripherals/peripherallinks.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

// Builds the status from the current records on each request and keeps the list that it sends.
void HalvoDezuCommandHelper::receiveSyncDeviceStatus()
{
    syncOrderList = ZoraSync::status(boxArray);
    emit sendSyncDevStatus(syncOrderList);
}

// The callback hands each port that applyWindow names to sendPortOutput, so the sending stays in
// this class.
void HalvoDezuCommandHelper::GetSyncListToHalvoDezu(SyncDevOrderList window)
{
    ZoraSync::applyWindow(boxArray, window, [this](int box, int port) { sendPortOutput(box, port); });
}

void HalvoDezuCommandHelper::receiveSyncEvent(int device, bool on)
{
    qCDebug(lcPlus) << "receiveSyncEvent" << device << on;
    switch (device) {
    case 1:
        MainSettings::isSyncVendra = on;
        break;
    case 2:
        MainSettings::isSyncQ5 = on;
        break;
    case 3:
        MainSettings::isSyncTalvin = on;
        break;
    case 4:
        MainSettings::isSyncEbonet = on;
        break;
    case 5:
        MainSettings::isSyncMordal = on;
        break;
    case 6:
        MainSettings::isSyncMousePad = on;
        break;
    // An unknown device changes no switch, but the reset and the settings write below still run.
    default:
        break;
    }
    resetShootingStart();
    writeDeviceSettings();
}

void HalvoDezuCommandHelper::receiveStartSyncVendra()
{
    // The open is tried only while sync is on and no connection is noted. Without m_peripherals
    // the flag stays false.
    if (MainSettings::isSyncVendra && !::isVendraConnect)
        ::isVendraConnect = m_peripherals && m_peripherals->vendraOpen();
    const int selected = SelectBoxIndex;
    // Tested after the attempt above, so a connection made in this call takes effect at once.
    if (MainSettings::isSyncVendra && ::isVendraConnect && validBox(selected))
        powerSupplyFollow(selected);
}
