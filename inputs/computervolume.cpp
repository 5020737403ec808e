/*
 * Reads captured sound from one of two rings and analyses it into a loudness level or band levels.
 */
#include "computervolume.h"

#include "soundcapture.h"

ComputerVolume::ComputerVolume(QObject* parent)
    : ComputerVolume(SoundCapture::shared(), parent)
{
}

ComputerVolume::ComputerVolume(std::shared_ptr<SoundCapture> capture, QObject* parent)
    : QObject(parent)
    , m_capture(std::move(capture))
{
}

ComputerVolume::~ComputerVolume() = default;

bool ComputerVolume::read(int ring)
{
    // Both kinds of read share m_samples and m_spectrum, so a result must be taken before the next
    // read replaces it.
    if (!m_capture || !m_capture->read(ring == 0 ? SoundCapture::Ring::Level : SoundCapture::Ring::Band, m_samples))
        return false;
    m_spectrum.analyse(m_samples);
    return true;
}

int ComputerVolume::updateSpectrum()
{
    return read(0) ? m_spectrum.level() : -1;
}

ComputerVolume::Bands ComputerVolume::getBandLevels()
{
    return read(1) ? m_spectrum.bands() : Bands{};
}
