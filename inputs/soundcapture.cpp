/*
 * Lets several analysers read one capture, each call running under m_lock. read() compares the
 * source's devices with those remembered by init(), restarts the capture when they differ or it
 * died, and otherwise drains the packets into the requested ring and copies that out.
 */
#include "soundcapture.h"

#include "pulsesoundcapture.h"

#include "settings/logcategories.h"

SoundCapture::SoundCapture(std::unique_ptr<SoundCaptureSource> source)
    : m_source(std::move(source))
{
    std::lock_guard<std::mutex> lock(m_lock);
    init(true);
}

std::shared_ptr<SoundCapture> SoundCapture::shared()
{
    static std::mutex lock;
    // A weak pointer, so this function does not keep the capture alive: it ends with its last
    // holder, and a later call makes a new one. The lock is held while making it, so two first
    // callers get the same one.
    static std::weak_ptr<SoundCapture> current;
    std::lock_guard<std::mutex> guard(lock);
    std::shared_ptr<SoundCapture> capture = current.lock();
    if (!capture) {
        capture = std::make_shared<SoundCapture>(std::make_unique<PulseSoundCapture>());
        current = capture;
    }
    return capture;
}

// The caller holds m_lock. The devices are remembered even when opening fails, so the next read
// does not take them for a change.
void SoundCapture::init(bool report)
{
    const SoundCaptureSource::Devices d = m_source->devices();
    m_serverSeen = d.serverUp;
    // No listed count equals -1, so a server that appears later counts as a change.
    m_sinkCount = d.serverUp ? d.sinkCount : -1;
    m_defaultSink = d.defaultSink;
    if (d.serverUp && !m_source->open() && report)
        qCInfo(lcEffects) << "sound capture: nothing to capture on" << QString::fromStdString(d.defaultSink);
}

bool SoundCapture::read(Ring ring, SampleRing& out)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const SoundCaptureSource::Devices d = m_source->devices();
    if (!d.serverUp) {
        if (m_serverSeen)
            qCInfo(lcEffects) << "sound capture: no sound server";
        m_serverSeen = false;
        return false;
    }
    const bool changed = d.sinkCount != m_sinkCount || d.defaultSink != m_defaultSink;
    if (changed || !m_source->capturing()) {
        // Logged only when the devices differ: a capture that cannot start
        // tries again on every read.
        if (changed)
            qCDebug(lcEffects) << "sound capture: playback devices changed, capturing"
                              << QString::fromStdString(d.defaultSink) << "of" << d.sinkCount;
        init(changed);
        return false;
    }
    m_packets.clear();
    if (!m_source->drain(m_packets)) {
        // Taken like a dead capture: it starts again and this read fails.
        qCDebug(lcEffects) << "sound capture: read failed, capturing again";
        init(false);
        return false;
    }
    // Drained packets are gone from the source, so they reach this ring and not the other.
    SampleRing& r = m_rings[ring == Ring::Level ? 0 : 1];
    for (const SoundCaptureSource::Packet& p : m_packets)
        r.feedPacket(p.samples.data(), int(p.samples.size()), p.frames);
    out = r;
    return true;
}
