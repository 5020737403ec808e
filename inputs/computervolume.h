#pragma once
// Sound level of what the computer plays, for the sound-driven light modes:
// one loudness level and eleven band levels, from a spectrum of the sound
// captured from the default playback device. Reads never wait: they analyse
// what the capture thread has gathered since the last read.

#include "soundanalysis.h"

#include <QObject>

#include <array>
#include <memory>

class SoundCapture;

class ComputerVolume : public QObject
{
    Q_OBJECT

public:
    static constexpr int BandCount = SoundAnalysis::BandCount;
    using Bands = SoundAnalysis::Bands;

    // Reads the process-wide capture of the default playback device.
    explicit ComputerVolume(QObject* parent = nullptr);
    ComputerVolume(std::shared_ptr<SoundCapture> capture, QObject* parent = nullptr);
    ~ComputerVolume() override;

    // One read: the level 0..100, or -1 when nothing could be read.
    int updateSpectrum();
    // One read: eleven band levels 0..100, lowest first; all 0 when nothing
    // could be read. Each analyser hands out copies of its one spectrum.
    Bands getBandLevels();

private:
    bool read(int ring);

    std::shared_ptr<SoundCapture> m_capture;
    SoundAnalysis m_spectrum;
    SampleRing m_samples;
};
