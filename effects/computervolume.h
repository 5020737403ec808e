#pragma once
// Sound level of what the computer plays, for the sound-driven light modes.
// Until a capture of the playback device is available every read reports
// "capture not available": -1 as the level, a negative first band.

#include <QObject>

#include <array>

class ComputerVolume : public QObject
{
    Q_OBJECT

public:
    static constexpr int BandCount = 11;
    using Bands = std::array<int, BandCount>;

    explicit ComputerVolume(QObject* parent = nullptr);

    // Current level 0..100, or -1 when the capture is not available.
    int updateSpectrum();
    // Eleven band levels 0..100, lowest first; the first is negative when
    // the capture is not available.
    Bands getBandLevels();
};
