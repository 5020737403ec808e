// Controllers and peripherals that come and go while the program runs. The
// device events come from the udev monitor in the graphical thread; the
// path rules are the plain functions of HotPlugPaths.

#include "qvhalvorainbow.h"

#include "core/boxdirectory.h"
#include "core/hotplugpaths.h"
#include "platform/hotplugmonitor.h"

#include "peripherals/syncdeviceclass.h"
#include "peripherals/syncdevicecmd.h"
#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/mainview/mainview.h"

namespace {

using HotPlugPaths::Peripheral;

void connectPeripheral(SyncDeviceCmd* cmd, Peripheral p)
{
    switch (p) {
    case Peripheral::VendraPsu: cmd->connectVendraPsu(); break;
    case Peripheral::Q5Keyboard: cmd->connectQ5Keyboard(); break;
    case Peripheral::TalvinHeadset: cmd->connectTalvinHeadset(); break;
    case Peripheral::EbonetMouse: cmd->connectEbonetMouse(); break;
    case Peripheral::MordalMouse: cmd->connectMordalMouse(); break;
    case Peripheral::MousePad: cmd->connectMousePad(); break;
    case Peripheral::None: break;
    }
}

std::atomic<bool>* presenceFlag(Peripheral p)
{
    switch (p) {
    case Peripheral::VendraPsu: return &isVendraConnect;
    case Peripheral::Q5Keyboard: return &isQ5Connect;
    case Peripheral::TalvinHeadset: return &isTalvinConnect;
    case Peripheral::EbonetMouse: return &isEbonetConnect;
    case Peripheral::MordalMouse: return &isMordalConnect;
    case Peripheral::MousePad: return &isMousePadConnect;
    case Peripheral::None: break;
    }
    return nullptr;
}

} // namespace

void QvHalvoRainbow::registerDeviceNotify()
{
    if (!hotPlugMonitor) {
        hotPlugMonitor = new HotPlugMonitor(this);
        connect(hotPlugMonitor, &HotPlugMonitor::deviceChange, this, &QvHalvoRainbow::receiveDeviceChange);
    }
    if (hotPlugMonitor->start())
        qCDebug(lcApp) << "hDevNotify----success";
    else
        qCInfo(lcApp) << "hDevNotify----failes-----error";
}

void QvHalvoRainbow::receiveDeviceChange(int kind, const QString& path)
{
    qCDebug(lcApp) << "Event DEVICECHANGE Happend";
    if (kind != HotPlugMonitor::DeviceArrival && kind != HotPlugMonitor::DeviceRemoval)
        return;
    const bool arrival = kind == HotPlugMonitor::DeviceArrival;
    qCInfo(lcApp) << (arrival ? "device arrived:" : "device removed:") << path;

    // Each family the path belongs to marks its map where it does so and
    // re-detects its box; an answer that comes at once after a removal
    // is taken like one that comes later.
    const BoxDirectory::HotPlug families = boxDirectory->deviceChanged(path, arrival);
    for (const auto& [box, ok] : families.answers)
        receiveCanControl(box, ok);

    if (arrival && families.check)
        checkUSBDevice();

    const Peripheral peripheral = HotPlugPaths::peripheral(path);
    if (peripheral != Peripheral::None) {
        if (arrival) {
            if (syncDeviceCmd)
                connectPeripheral(syncDeviceCmd, peripheral);
        } else {
            presenceFlag(peripheral)->store(false);
        }
        if (syncDeviceClass)
            syncDeviceClass->requestAllDeviceStatus();
    }

    if (!arrival) {
        if (families.check)
            checkUSBDevice();
        qCDebug(lcApp) << "device removal handled";
    }
}
