// Controllers and peripherals that come and go while the program runs. The
// device events come from the udev monitor in the graphical thread; the
// path rules are the plain functions of HotPlugPaths.

#include "qvhalvorainbow.h"

#include "hotplugmonitor.h"
#include "hotplugpaths.h"

#include "peripherals/syncdeviceclass.h"
#include "peripherals/syncdevicecmd.h"
#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ternal/halvoxcommandhelper.h"
#include "views/mainview.h"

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
    const QChar mark = arrival ? QLatin1Char('1') : QLatin1Char('0');
    qCInfo(lcApp) << (arrival ? "device arrived:" : "device removed:") << path;

    const int p = HotPlugPaths::dezuControllerIndex(path);
    int h = -1;
    if (p >= 0) {
        checkControllerStr.set(p, mark);
        emit sendResetBoxRequestByOne(p);
    } else {
        h = HotPlugPaths::halvoControllerIndex(path);
        if (h >= 0) {
            checkHalvo.set(h, mark);
            emit sendResetHalvoBoxRequestByOne(h);
        }
    }
    const int t = HotPlugPaths::ternalControllerIndex(path);
    if (t >= 0) {
        const bool ok = ternalHelper->getHalvoTernalByBox(t);
        if (!arrival) {
            mainView->setControllerBoxEnabled(t, ok);
            if (t == SelectBoxIndex)
                selectFirstConnectedBox();
        }
    }
    const bool controller = p >= 0 || h >= 0 || t >= 0;

    if (arrival && (controller || HotPlugPaths::isVykController(path)))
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
        if (controller)
            checkUSBDevice();
        qCDebug(lcApp) << "device removal handled";
    }
}
