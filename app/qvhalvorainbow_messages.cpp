// Private messages of the main window: one handler for the single-instance
// channel and the program's own calls. PrivateMessages reads and checks a
// message; this front carries it out.

#include "qvhalvorainbow.h"

#include "platform/privatemessages.h"
#include "remote/sockethelper.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/mainview/mainview.h"
#include "ui/zora/rainbowfan.h"

#include <QSlider>

// Carries out one private message, given as a number with two parameters, and answers whether it
// was consumed. PrivateMessages::read turns the three values into a request: its port decides
// whether a Zora page is looked up first, and its action picks one case, which takes the flag,
// value, text or leds it needs. Only NotConsumed gives false; a refused message, or one for a page
// that does not exist, still counts as consumed.
bool QvHalvoRainbow::receivePrivateMessage(int message, qint64 wParam, qint64 lParam)
{
    using PrivateMessages::Action;
    qCDebug(lcApp).nospace() << "msgType:" << Qt::hex << message << Qt::dec << " " << wParam << " " << lParam;
    const PrivateMessages::Request r = PrivateMessages::read(message, wParam, lParam);
    if (!r.log.isEmpty())
        qCDebug(lcApp) << r.log;

    // A page entry works on what the page shows: the newest state first.
    if (r.port >= 0)
        mainView->applyPendingZoraRefreshes();
    // A negative port means that no page is concerned, and page stays null. The page actions below
    // use the pointer without testing it, so they rely on read giving them a port of 0 or more;
    // the check that follows ends the call before a null page can reach them.
    RainbowFan* page = r.port >= 0 ? mainView->rainbowFanView[r.port] : nullptr;
    if (r.port >= 0 && !page) {
        qCWarning(lcApp) << "private message" << Qt::hex << message << "names a page that does not exist";
        return true;
    }
    switch (r.action) {
    case Action::NotConsumed:
        qCInfo(lcApp) << "private message not handled:" << Qt::hex << message;
        return false;
    case Action::Nothing:
        break;
    case Action::Refused:
        qCWarning(lcApp) << "private message" << Qt::hex << message << "refused:" << r.log;
        break;
    case Action::HideWindow:
        hide();
        break;
    case Action::ShowView:
        if (mainView->isHidden()) {
            mainView->show();
            mainView->raise();
            mainView->activateWindow();
        }
        break;
    case Action::HideView:
        mainView->hide();
        break;
    case Action::SetAutoUpdate:
        MainSettings::AutoUpdate = r.flag;
        mainView->setAutoUpdate(r.flag);
        writeDeviceProfile();
        break;
    case Action::SetOpenPassword:
        MainSettings::OpenPassword = r.flag;
        mainView->setOpenPassword(r.flag);
        socketHelper->setPasswordEnabled(r.flag);
        writeDeviceProfile();
        break;
    case Action::SetPassword:
        // One message sets both the switch and the text: the flag goes to the settings and the
        // socket, the text to these two and the view. The profile is written last, once the
        // settings hold the new values.
        MainSettings::OpenPassword = r.flag;
        MainSettings::Password = r.text;
        mainView->setPassword(r.text);
        socketHelper->setPasswordEnabled(r.flag);
        socketHelper->setPassword(r.text);
        writeDeviceProfile();
        break;
    case Action::CloseWindow:
        close();
        break;
    case Action::ChangeBox:
        // changeBox keeps the old selection when no family owns the box. The view calls below run
        // only for a box marked 1 in the Zora or first-generation map, so a box known only to
        // another family skips them. The value indexes these maps and must lie within them.
        changeBox(r.value);
        if (checkControllerStr.at(r.value) == QLatin1Char('1') || checkHalvo.at(r.value) == QLatin1Char('1')) {
            mainView->selectControllerBox(r.value);
            mainView->checkControllerBox(r.value);
        }
        break;
    case Action::SelectProfile:
        selectedProfileNumber = r.value;
        break;
    case Action::SetBrightness:
        page->slider_Light->setValue(r.value);
        break;
    case Action::SetLeds:
        for (int i = 0; i < PrivateMessages::LedCount; ++i)
            page->setLedChecked(i, r.leds[std::size_t(i)]);
        break;
    case Action::ChangeLightMode:
        page->changeLightMode(r.value);
        break;
    case Action::ChangeColorMode:
        page->changeColorMode(r.value);
        break;
    case Action::StepLightSpeed:
        if (r.flag)
            page->lightSpeedRight();
        else
            page->lightSpeedLeft();
        break;
    case Action::ChangeLightSpeed:
        page->changeLightSpeed(r.value);
        break;
    case Action::SoftwareSync:
        receiveSoftwareSync(r.flag);
        break;
    }
    return true;
}
