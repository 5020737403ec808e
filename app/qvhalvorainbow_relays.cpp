// The colour and Ternal command relays: the main view's input passed on to
// the services, with the selected box added where the page carries none.

#include "qvhalvorainbow.h"

#include "peripherals/syncdeviceclass.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

namespace {
constexpr int KeyboardSyncMode = 20;
constexpr int ColorModeOff = 2;
constexpr int LightSpeedExtreme = 0;
} // namespace

// The box is read at the moment of emitting, so the colours go to the current activeBoxIndex,
// which changeBox sets only for a box that some family owns.
void QvHalvoRainbow::receiveRGBData_V2(QStringList red, QStringList green, QStringList blue, QStringList brightness,
                                       int fan, QString ledMask, int singleR, int singleG, int singleB,
                                       float singleBright)
{
    qCDebug(lcApp) << "receiveRGBData_V2" << red;
    emit sendRGBDataToCommand_V2(activeBoxIndex, red, green, blue, brightness, fan, ledMask, singleR, singleG,
                                 singleB, singleBright);
}

void QvHalvoRainbow::receiveHalvoRGBData(int red, int green, int blue, float brightness, int fan)
{
    qCDebug(lcApp) << "receiveHalvoRGBData" << red;
    emit sendHalvoRGBDataToCommand(activeBoxIndex, red, green, blue, brightness, fan);
}

// The list holds raw pointers: passing it on copies the pointers, not the ints behind them, so
// those must stay alive until the last receiver has read them.
void QvHalvoRainbow::receiveTernalCommand(QList<int*> command)
{
    emit reSendTernalCommand(command);
    if (syncDeviceClass)
        syncDeviceClass->requestAllDeviceStatus();
}

void QvHalvoRainbow::receiveSoftwareSync(bool on)
{
    qCDebug(lcApp) << "receiveSoftwareSync" << on;
    if (on) {
        // Every box and port gets the mode, whether or not a controller is present; box 0, port 0
        // gives changeLight(0, 0, 20, 2, 0, false). Switching off skips the loops and sends only
        // the view request.
        for (int box = 0; box < BoxCount; ++box)
            for (int port = 0; port < DezuPortCount; ++port)
                emit changeLight(box, port, KeyboardSyncMode, ColorModeOff, LightSpeedExtreme, false);
    }
    emit sendViewRequest();
}
