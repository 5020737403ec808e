#pragma once
// The capture shared by every sound-level analyser of the process: the
// capture source, the playback devices it was started on, and two sample
// rings, one fed by the level reads and one by the band reads. A read that
// finds the playback devices changed, the capture dead or its samples not
// readable, starts the capture again and fails once.

#include "soundanalysis.h"
#include "soundcapturesource.h"

#include <memory>
#include <mutex>

class SoundCapture
{
public:
    enum class Ring { Level, Band };

    // Starts capturing at once.
    explicit SoundCapture(std::unique_ptr<SoundCaptureSource> source);

    // The process-wide capture through PulseAudio, made by the first
    // analyser that asks and kept while any analyser holds it.
    static std::shared_ptr<SoundCapture> shared();

    // The front of one read: checks the devices, drains what was captured
    // into the ring and copies the ring out. False when nothing could be read.
    bool read(Ring ring, SampleRing& out);

private:
    void init(bool report);

    std::mutex m_lock;
    std::unique_ptr<SoundCaptureSource> m_source;
    bool m_serverSeen = false;
    int m_sinkCount = -1;
    std::string m_defaultSink;
    SampleRing m_rings[2];
    std::vector<SoundCaptureSource::Packet> m_packets;
};
