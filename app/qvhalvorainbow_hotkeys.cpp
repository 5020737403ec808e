// Hot keys of the main window: while a maker keyboard is connected at start,
// Alt chords typed anywhere change the Zora lighting. The observer only
// watches the keys; the chord rules are HotKeyChords.

#include "qvhalvorainbow.h"

#include "core/scanusb.h"
#include "platform/hotkeychords.h"
#include "platform/hotkeyobserver.h"

#include "settings/config.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

namespace {
// The maker's keyboards.
constexpr int keyboardProductIds[] = {0x3006, 0x3009, 0x3013};
}

bool QvHalvoRainbow::checkQVKeyboard()
{
    ScanUSB scan;
    int sum = 0;
    for (int product : keyboardProductIds) {
        sum += scan.countDevices(Config::makerVendorId, product);
        qCDebug(lcApp) << "maker keyboards:" << sum;
    }
    return sum > 0;
}

void QvHalvoRainbow::setupHootKey()
{
    qCDebug(lcApp) << "setupHootKey";
    if (hotKeyObserver)
        return;
    hotKeyChords = std::make_shared<HotKeyChords>();
    hotKeyObserver = new HotKeyObserver(this);
    connect(hotKeyObserver, &HotKeyObserver::keyEvent, this, &QvHalvoRainbow::receiveKeyEvent);
    // When it cannot start, the observer has said why in one line.
    hotKeyObserver->start();
}

void QvHalvoRainbow::receiveKeyEvent(const QString& name, int flags)
{
    if (!hotKeyChords)
        return;
    const std::optional<HotKeyChords::Hit> hit = hotKeyChords->keyEvent(name, flags);
    if (!hit)
        return;
    qCInfo(lcApp) << hit->log;
    if (hit->command == 7)
        selectedProfileNumber = hit->value;
    emit sendHotKeyCommand(hit->command, hit->value);
}
