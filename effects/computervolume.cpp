/*
 * Answers both reads with fixed values and logs once, on construction, that there is no capture.
 */
#include "computervolume.h"

#include "settings/logcategories.h"

ComputerVolume::ComputerVolume(QObject* parent)
    : QObject(parent)
{
    qCInfo(lcEffects) << "sound capture of the playback device: capture not available";
}

int ComputerVolume::updateSpectrum()
{
    return -1;
}

ComputerVolume::Bands ComputerVolume::getBandLevels()
{
    // Value-initialised, so the other bands read 0.
    Bands bands{};
    bands[0] = -1;
    return bands;
}
