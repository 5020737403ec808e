// Slots of the main window for page commands, service reports and remote
// input. They are connected with their final signatures; what they do comes
// with the routing, report, alarm and remote-link work.

#include "qvhalvorainbow.h"

#include "settings/logcategories.h"

void QvHalvoRainbow::receiveFanSpeed(int, int, int, int, bool, bool, bool) {}

void QvHalvoRainbow::receiveTernalFanSpeed(int, int, int, int, bool, bool, bool) {}

void QvHalvoRainbow::receiveVolWarning(int, int) {}

void QvHalvoRainbow::receiveResetHalvoMainViewProfile(int) {}

void QvHalvoRainbow::receiveFirmware(QString text)
{
    qCDebug(lcApp) << "receiveFirmware" << text;
}

void QvHalvoRainbow::notificationReadProfile(int) {}

void QvHalvoRainbow::receiveResetHalvoMainView(int, int, int, int, int, int, float, int, bool, bool, bool, QString,
                                               int, int)
{
}

void QvHalvoRainbow::alertViewReceiveData(QString command)
{
    qCDebug(lcApp) << "alertViewReceiveData" << command;
}


void QvHalvoRainbow::finishGetComputerData(QStringList) {}
