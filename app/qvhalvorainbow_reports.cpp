// The main window's slots for the services' reports: fan speeds with the
// fan-stop alarm, firmware, first-generation fan state, profiles, the volume
// warning and the sensor dump of the information window.

#include "qvhalvorainbow.h"

#include "fanalarm.h"

#include "devices/firstgen/halvocommandhelper.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "ui/mainview/alertview.h"
#include "ui/mainview/mainview.h"
#include "ui/zora/rainbowfan.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

void placeAlert(const QWidget* mainWindow)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!alertView || !screen)
        return;
    const bool shown = !mainWindow->isHidden() && !mainWindow->isMinimized();
    const QPoint at = FanAlarm::panelPosition(screen->geometry().size(), shown);
    alertView->setGeometry(at.x(), at.y(), FanAlarm::PanelWidth, FanAlarm::PanelHeight);
}

// Both fan-speed slots: the panel is placed on every report, the alarm
// raised for a watched fan that stopped, and the main view shows the rest.
void applyFanReport(QvHalvoRainbow* window, FanAlarm::Family family, const FanAlarm::Report& report)
{
    const FanAlarm::Decision d = FanAlarm::decide(family, report, SelectBoxIndex);
    if (!d.accepted) {
        qCWarning(lcApp) << "fan-speed report for box" << report.box << "fan" << report.fan
                         << "names no record; ignored";
        return;
    }
    placeAlert(window);
    if (d.raiseAlarm && alertView) {
        qCInfo(lcApp) << "fan stopped: box" << report.box << "fan" << report.fan;
        alertView->setControllerNumber(report.box);
        alertView->show();
        alertView->raise();
        window->setEnabled(false);
    }
    if (!mainView)
        return;
    mainView->rememberFanReading(report.box, report.fan, report.rpm, d.fanWarning);
    if (d.setFanWarning)
        mainView->setFanWarning(report.fan, d.fanWarning);
    if (d.showSpeed)
        mainView->setFanSpeed(report.rpm, report.fan);
    if (d.setBoxWarning)
        mainView->setControllerBoxWarning(report.box, report.boxInAlarm);
}

} // namespace

void QvHalvoRainbow::receiveFanSpeed(int box, int fan, int rpm, int fanType, bool alreadyWarned, bool monitored,
                                     bool boxInAlarm)
{
    applyFanReport(this, FanAlarm::Family::Zora, {box, fan, rpm, fanType, alreadyWarned, monitored, boxInAlarm});
}

void QvHalvoRainbow::receiveTernalFanSpeed(int box, int fan, int rpm, int fanType, bool alreadyWarned,
                                           bool monitored, bool boxInAlarm)
{
    applyFanReport(this, FanAlarm::Family::Ternal,
                   {box, fan, rpm, fanType, alreadyWarned, monitored, boxInAlarm});
}

void QvHalvoRainbow::receiveVolWarning(int box, int fan)
{
    qCDebug(lcApp) << "receiveVolWarning" << box << fan;
    // The view acts only when the warning's box is the one on screen.
    if (mainView)
        mainView->showVolumeWarning(box, fan);
}

void QvHalvoRainbow::receiveResetHalvoMainViewProfile(int profile)
{
    qCDebug(lcApp) << "receiveResetHalvoMainViewProfile" << profile;
    mainView->setProfile(profile);
    mainView->setProfileLabel(profile);
}

void QvHalvoRainbow::receiveFirmware(QString text)
{
    qCDebug(lcApp) << "receiveFirmware" << text;
    firmwareText = text;
    mainView->setFirmwareVersion(text);
}

void QvHalvoRainbow::notificationReadProfile(int profile)
{
    qCDebug(lcApp) << "notificationReadProfile" << profile;
    // Every Zora and Ternal box on this profile number takes the saved file.
    emit sendHalvoDezuSyncProfileMap(profile, IniHelper::readHalvoTernalProfile(profile, 0));
}

void QvHalvoRainbow::receiveResetHalvoMainView(int box, int fan, int lightMode, int red, int green, int blue,
                                               float brightness, int speedLevel, bool pwm, bool monitor,
                                               bool isTurnOffLed, QString name, int savedProfile,
                                               int selectedProfile)
{
    // A state the service sent before it took a newer request of the fan,
    // or before a newer state, would take a press back on screen; the newer
    // state follows it.
    const HalvoFanView view{lightMode, red,     green,        blue, brightness,   speedLevel,
                            pwm,       monitor, isTurnOffLed, name, savedProfile, selectedProfile};
    if (halvoHelper && !halvoHelper->isCurrentView(box, fan, view)) {
        qCDebug(lcApp) << "first-generation state of box" << box << "fan" << fan << "is not the newest";
        return;
    }
    // The state of a box the user has left since would take the page set
    // and the box bar back to it.
    if (box != SelectBoxIndex) {
        qCDebug(lcApp) << "first-generation state of box" << box << "left: box" << int(SelectBoxIndex) << "is shown";
        return;
    }
    mainView->setBoxType(BoxTypeHalvo);
    mainView->selectControllerBox(box);
    qCDebug(lcApp) << "receiveResetHalvoMainView brightness" << brightness << "box" << box << "fan" << fan;
    mainView->setHalvoLightMode(box, fan, lightMode);
    mainView->setHalvoColor(fan, red, green, blue, brightness);
    mainView->setHalvoTurnOff(box, fan, isTurnOffLed);
    mainView->setHalvoFanSpeedValue(box, fan, speedLevel);
    mainView->setHalvoPWM(box, fan, pwm);
    mainView->setHalvoMonitor(fan, monitor);
    mainView->setProfileLabel(savedProfile);
    mainView->setProfile(selectedProfile);
    mainView->setControllerBoxEnabled(box, true);
}

void QvHalvoRainbow::alertViewReceiveData(QString command)
{
    qCDebug(lcApp) << "alertViewReceiveData" << command;
    setEnabled(true);
}

void QvHalvoRainbow::finishGetComputerData(QStringList lines)
{
    if (!mainView)
        return;
    qCDebug(lcApp) << "finishGetComputerData" << lines;
    mainView->showComputerData(lines);
}
