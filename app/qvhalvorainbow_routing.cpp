// The page commands of the main view: each word becomes one signal to the
// service of the selected box, a direct call or a saved option. The word
// table is ViewRouting's; this front only carries it out.

#include "qvhalvorainbow.h"

#include "startuprules.h"
#include "viewrouting.h"
#include "core/boxdirectory.h"
#include "core/presencerules.h"
#include "remote/sockethelper.h"

#include "devices/zora/halvodezucommandhelper.h"
#include "inputs/gethwinfo.h"
#include "peripherals/syncdeviceclass.h"
#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/mainview/infoview.h"
#include "ui/mainview/mainview.h"

#include <QTranslator>

using ViewRouting::Action;

// Handles one page command for the active box. A case that ends in break goes on to the refresh
// steps after the switch; ignored, logged and unlisted actions return early and cause no refresh.
void QvHalvoRainbow::receiveMainData(QStringList command)
{
    // value(0) gives an empty string for an empty list, so logging cannot fail on an empty
    // command.
    qCDebug(lcApp) << "receiveMainData" << command.value(0);
    const ViewRouting::Route r = ViewRouting::routeMain(command);
    const int box = activeBoxIndex;
    const int fan = r.fan;
    switch (r.action) {
    case Action::Ignore:
        return;
    case Action::LogOnly:
        qCDebug(lcApp) << "page word without effect:" << command.value(0);
        return;
    case Action::DezuSwitchPwm:
        emit sendDezuSwitchPWM(box, fan, r.flag);
        break;
    case Action::ChangeLight:
        // The route's a, b and c are the light mode, the colour mode and the light speed, in that
        // order.
        emit changeLight(box, fan, r.a, r.b, r.c, r.flag);
        break;
    case Action::DezuBright:
        emit sendDezuBrighr_V2(box, fan, r.list, r.value);
        break;
    case Action::FanSpeedPer:
        emit sendChangeFanSpeedPer(box, fan, r.a);
        break;
    case Action::FanSpeedNum:
        emit sendChangeFanSpeedNum(box, fan, r.a);
        break;
    case Action::DezuMonitor:
        emit sendDezuMonitor(box, fan, r.flag);
        break;
    case Action::SavePin:
        // The setting changes before the save, so that the save works with the new value. The
        // socket helper is told separately, because it is already running and would otherwise not
        // hear of the change here.
        MainSettings::Password = r.text;
        writeDeviceProfile();
        if (socketHelper)
            socketHelper->setPassword(r.text);
        break;
    case Action::SetLock:
        MainSettings::OpenPassword = r.flag;
        writeDeviceProfile();
        if (socketHelper)
            socketHelper->setPasswordEnabled(r.flag);
        break;
    case Action::SetAutoUpdate:
        MainSettings::AutoUpdate = r.flag;
        writeDeviceProfile();
        break;
    case Action::ChangeBox:
        changeBox(r.a);
        break;
    case Action::SaveProfile:
    case Action::SelectProfile:
        // Two words share this call, and the comparison turns the action into the save flag: true
        // for SaveProfile, false for SelectProfile.
        routeProfile(r.action == Action::SaveProfile, r.a);
        break;
    case Action::ChangeLanguage:
        changeLanguage(r.a);
        break;
    case Action::ShowInfo:
        showInfo();
        break;
    case Action::DezuFanType:
        emit sendDezuFanType(box, fan, r.a);
        break;
    case Action::SelectLed:
        emit sendSelectLedBtn(box, fan, r.text);
        break;
    case Action::FanName:
        emit aaaaaa(box, fan, r.text);
        break;
    default:
        return;
    }
    // A refresh of this page copied before the change still waits for its
    // turn and would take the change back on screen: it is copied again from
    // the service's record, which now holds the change.
    const int pendingBox = mainView ? mainView->pendingZoraRefreshBox(fan) : -1;
    // A negative number means that no refresh is waiting, or that there is no view; box 0 is a
    // valid answer. The box of the waiting refresh is used, which need not be the active one.
    if (pendingBox >= 0 && dezuHelper)
        dezuHelper->emitResetMainView(pendingBox, fan);
    if (r.syncRefresh && syncDeviceClass)
        syncDeviceClass->requestAllDeviceStatus();
}

// Saves to a profile or switches to it, for the active box. The directory is called rather than a
// signal of one family, so this method need not know what kind of box it is.
void QvHalvoRainbow::routeProfile(bool save, int profile)
{
    // Shared with the mobile side, where WindowServices::selectedProfile reports this number.
    selectedProfileNumber = profile;
    if (save)
        boxDirectory->saveProfile(activeBoxIndex, profile);
    else
        boxDirectory->selectProfile(activeBoxIndex, profile);
    if (syncDeviceClass)
        syncDeviceClass->requestAllDeviceStatus();
}

void QvHalvoRainbow::changeLanguage(int language)
{
    const QString code = StartupRules::languageCode(language);
    // An empty code marks an unknown language. Returning here leaves the setting, the loaded texts
    // and the saved file as they were.
    if (code.isEmpty()) {
        qCWarning(lcApp) << "language" << language << "is not known; the language stays" << MainSettings::Language;
        return;
    }
    MainSettings::Language = language;
    // The language file is loaded before the view is reset, so that the texts the view sets again
    // come from the new language.
    loadLanguageFile(code);
    writeDeviceProfile();
    mainView->resetLanguage(language);
}

void QvHalvoRainbow::showInfo()
{
    qCDebug(lcApp) << "showInfo";
    if (mainView && mainView->infoView) {
        mainView->infoView->show();
        // show() alone does not bring a window forward that is already open behind others.
        mainView->infoView->raise();
    }
    // The sensor lines replace the window's text when the scan reports
    // (finishGetComputerData). Nothing else is sent: no fan is renamed.
    if (hwInfo)
        hwInfo->scanComputer();
}

// The first-generation counterpart of receiveMainData, with the same use of the active box. It
// ends after the switch, with no Zora refresh and no sync request, and unlisted actions pass
// silently.
void QvHalvoRainbow::receiveHalvoMainData(QStringList command)
{
    qCDebug(lcApp) << "receiveHalvoMainData" << command;
    const ViewRouting::Route r = ViewRouting::routeHalvo(command);
    const int box = activeBoxIndex;
    const int fan = r.fan;
    switch (r.action) {
    case Action::LogOnly:
        qCDebug(lcApp) << "first-generation word without effect:" << command.value(0);
        break;
    case Action::HalvoSwitchPwm:
        emit sendHalvoSwitchPWM(box, fan, r.flag);
        break;
    case Action::HalvoChangeLight:
        // The last argument is isTurnOff and is always false here; the page switches the LEDs
        // through HalvoSwitchLed instead.
        emit sendHalvoChangeLight(box, fan, r.a, false);
        break;
    case Action::HalvoCopy:
        emit sendHalvoCopy(box, fan);
        break;
    case Action::HalvoSwitchLed:
        emit sendHalvoSwitchLed(box, fan, r.flag);
        break;
    case Action::HalvoBright:
        emit sendHalvoBrighr(box, fan, r.value);
        break;
    case Action::HalvoFanSpeed:
        emit sendChangeFanSpeed(box, fan, r.a, 0);
        break;
    case Action::HalvoMonitor:
        emit sendHalvoMonitor(box, fan, r.flag);
        break;
    default:
        break;
    }
}
