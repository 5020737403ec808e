// The main window's sensor inputs: the 50 ms sample of the computer's sound
// level and the CPU temperature, handed to the view and the three services.

#include "qvhalvorainbow.h"

#include "devices/ternal/halvoxcommandhelper.h"
#include "inputs/computervolume.h"
#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/mainview/mainview.h"

void QvHalvoRainbow::getVolumeValue()
{
    computerVolumeValue = computerVolume->updateSpectrum();
    const ComputerVolume::Bands bands = computerVolume->getBandLevels();
    for (int i = 0; i < VolumeBandCount && i < int(bands.size()); ++i)
        volumeArr[std::size_t(i)] = bands[std::size_t(i)];
}

void QvHalvoRainbow::finishGetTemp(int temperature)
{
    qCDebug(lcApp) << "finishGetTemp" << temperature;
    if (mainView)
        mainView->setTemperature(temperature);
    emit sendTempetatureToHalvo(temperature);
    emit sendTempetatureToDezu(temperature);
    emit ternalHelper->sendGetTemperature(temperature);
}
