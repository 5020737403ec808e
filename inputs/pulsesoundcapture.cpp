/*
 * Keeps a PulseAudio connection alive on the library's thread and turns the monitor of the default
 * sink into packets of equal size. Once the context is ready, a listing publishes the devices and
 * the monitor's name; open() connects a record stream to that monitor, the read callback queues
 * packets, and drain() moves them to the caller. The loop's lock guards the context and the
 * stream, while m_lock guards the published results. Where both are held, the loop's lock is taken
 * first; the callbacks already run under it.
 */
#include "pulsesoundcapture.h"

#include "settings/logcategories.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr pa_usec_t RetryUsec = 2 * PA_USEC_PER_SEC;

// Holds the library's lock for a scope.
class LoopLock
{
public:
    // Must not be used inside a callback: the library's thread holds the lock there, and
    // PulseAudio forbids taking it from that thread.
    explicit LoopLock(pa_threaded_mainloop* loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

PulseSoundCapture* of(void* self)
{
    return static_cast<PulseSoundCapture*>(self);
}

} // namespace

// A null peek falls back to pa_stream_peek. When the loop cannot be made or started, m_loop stays
// null, which makes open() return false and leaves the destructor nothing to do.
PulseSoundCapture::PulseSoundCapture(PeekFunction peek)
    : m_peek(peek ? peek : &pa_stream_peek)
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) {
        qCWarning(lcEffects) << "sound capture: no PulseAudio main loop";
        return;
    }
    m_api = pa_threaded_mainloop_get_api(m_loop);
    pa_threaded_mainloop_set_name(m_loop, "prismora-sound");
    if (pa_threaded_mainloop_start(m_loop) < 0) {
        qCWarning(lcEffects) << "sound capture: the PulseAudio thread did not start";
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
        return;
    }
    // The thread runs from here on, so the context may be touched only under the lock.
    LoopLock lock(m_loop);
    connectContext();
}

PulseSoundCapture::~PulseSoundCapture()
{
    if (!m_loop)
        return;
    {
        // Stream, timer and context go while the lock keeps callbacks out, so that none can reach
        // a half-destroyed object.
        LoopLock lock(m_loop);
        closeStream();
        if (m_retry) {
            m_api->time_free(m_retry);
            m_retry = nullptr;
        }
        dropContext();
    }
    // Stopping waits for the thread to end, and the thread may need the lock to get there. The
    // scope above has to release it first, or both would wait for ever.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

SoundCaptureSource::Devices PulseSoundCapture::devices()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_devices;
}

bool PulseSoundCapture::capturing()
{
    return m_alive;
}

bool PulseSoundCapture::drain(std::vector<Packet>& out)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A failed read leaves `out` and the queue untouched, and the answer stays false until open()
    // resets the flag.
    if (m_readFailed)
        return false;
    for (Packet& p : m_packets)
        out.push_back(std::move(p));
    m_packets.clear();
    return true;
}

bool PulseSoundCapture::open()
{
    if (!m_loop)
        return false;
    LoopLock lock(m_loop);
    // The old stream closes before the queue is emptied, so its sound cannot mix with that of the
    // new one.
    closeStream();
    std::string monitor;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_packets.clear();
        m_readFailed = false;
        // Copied out, so that m_lock is not held during the library calls below.
        monitor = m_monitor;
    }
    // The monitor's name is empty until a listing has finished, and also when the default sink was
    // not among the listed ones.
    if (!m_context || pa_context_get_state(m_context) != PA_CONTEXT_READY || monitor.empty())
        return false;

    // Floats in the machine's own byte order let takeSamples() copy fragments without converting
    // them.
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, Rate, Channels};
    m_stream = pa_stream_new(m_context, "Prismora sound level", &spec, nullptr);
    if (!m_stream)
        return false;
    pa_stream_set_state_callback(m_stream, &PulseSoundCapture::streamState, this);
    pa_stream_set_read_callback(m_stream, &PulseSoundCapture::streamRead, this);
    pa_buffer_attr attr;
    // A field with all bits set means "server's default" to PulseAudio, so just the fragment size
    // is chosen here: 5 * 480 frames * 2 channels * 4 bytes = 19200 bytes.
    std::memset(&attr, 0xff, sizeof attr);
    // The server hands the sound over every 50 ms, once per read.
    attr.fragsize = 5 * PacketFrames * Channels * sizeof(float);
    // The first flag lets the server fit the device's latency to the fragment size. The second
    // ties the stream to this monitor; another default sink needs a new open().
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(m_stream, monitor.c_str(), &attr, flags) < 0) {
        qCInfo(lcEffects) << "sound capture: cannot capture" << monitor.c_str() << pa_strerror(pa_context_errno(m_context));
        closeStream();
        return false;
    }
    // Samples left from an earlier stream would shift into the first packet of this one.
    m_partial.clear();
    // The stream is still connecting at this point; streamState() clears the flag if that fails
    // later.
    m_alive = true;
    return true;
}

void PulseSoundCapture::closeStream()
{
    m_alive = false;
    if (!m_stream)
        return;
    // The callbacks go first, because disconnecting changes the stream's state and would call back
    // into this object.
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_read_callback(m_stream, nullptr, nullptr);
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

void PulseSoundCapture::connectContext()
{
    m_context = pa_context_new(m_api, "Prismora");
    if (!m_context) {
        scheduleReconnect();
        return;
    }
    // Set before connecting, so that no change of state is missed.
    pa_context_set_state_callback(m_context, &PulseSoundCapture::contextState, this);
    // Never start a sound server: only one that runs already is used.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        serverDown();
}

// Returns to the state before a connection and arms the retry. The steps tolerate being repeated:
// without a stream, a context or a free timer slot they do nothing.
void PulseSoundCapture::serverDown()
{
    // The replies that would end a running listing are lost with the context. Left set, m_listing
    // would keep the next connection from ever listing its devices.
    m_listing = m_relist = false;
    closeStream();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_devices = Devices();
        m_monitor.clear();
    }
    dropContext();
    scheduleReconnect();
}

void PulseSoundCapture::dropContext()
{
    if (!m_context)
        return;
    // Disconnecting moves the context to its terminated state; with the callback still set,
    // contextState() would enter serverDown() again from here.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void PulseSoundCapture::scheduleReconnect()
{
    // One timer at a time, however many failures ask for it.
    if (m_retry)
        return;
    timeval tv;
    pa_timeval_add(pa_gettimeofday(&tv), RetryUsec);
    m_retry = m_api->time_new(m_api, &tv, &PulseSoundCapture::reconnect, this);
}

void PulseSoundCapture::reconnect(pa_mainloop_api* api, pa_time_event* e, const struct timeval*, void* self)
{
    PulseSoundCapture* me = of(self);
    // The event is freed and forgotten before connecting, so a connection that fails at once can
    // arm a new timer and the destructor does not free this one twice.
    api->time_free(e);
    me->m_retry = nullptr;
    if (!me->m_context)
        me->connectContext();
}

void PulseSoundCapture::contextState(pa_context* c, void* self)
{
    PulseSoundCapture* me = of(self);
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
        qCDebug(lcEffects) << "sound capture: connected to" << pa_context_get_server(c);
        // Subscribed before the first listing, so a device change during that listing is noticed
        // and leads to another.
        pa_context_set_subscribe_callback(c, &PulseSoundCapture::contextEvent, me);
        pa_operation_unref(pa_context_subscribe(
            c, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr, nullptr));
        me->refreshDevices();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        me->serverDown();
        break;
    default:
        break;
    }
}

void PulseSoundCapture::contextEvent(pa_context*, pa_subscription_event_type_t type, uint32_t, void* self)
{
    // The type also carries whether something was added, changed or removed. That is masked off,
    // since each of these calls for a full listing; a new default sink arrives as a server event.
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SERVER)
        of(self)->refreshDevices();
}

void PulseSoundCapture::refreshDevices()
{
    if (!m_context)
        return;
    // The pending fields hold one listing, so a second must not start beside it. Three changes
    // during one listing lead to a single further one.
    if (m_listing) {
        m_relist = true;
        return;
    }
    // The server's default sink first, then the list of sinks; the listing
    // is published at its end.
    if (pa_operation* op = pa_context_get_server_info(m_context, &PulseSoundCapture::serverInfo, this)) {
        m_listing = true;
        pa_operation_unref(op);
    }
}

void PulseSoundCapture::serverInfo(pa_context* c, const pa_server_info* info, void* self)
{
    PulseSoundCapture* me = of(self);
    // Without a name the default stays empty, no sink matches it, and the listing publishes no
    // monitor.
    me->m_pendingDefault = info && info->default_sink_name ? info->default_sink_name : "";
    me->m_pendingCount = 0;
    me->m_pendingMonitor.clear();
    if (pa_operation* op = pa_context_get_sink_info_list(c, &PulseSoundCapture::sinkInfo, me))
        pa_operation_unref(op);
    else
        me->listingDone();
}

// Called once per sink with eol 0, then once more with a positive eol at the end, or a negative
// one on failure. Two sinks make three calls and publish a count of 2; a failure leaves the
// previous listing in place.
void PulseSoundCapture::sinkInfo(pa_context*, const pa_sink_info* info, int eol, void* self)
{
    PulseSoundCapture* me = of(self);
    if (eol < 0) {
        me->listingDone();
        return;
    }
    if (eol == 0 && info) {
        ++me->m_pendingCount;
        if (info->name && me->m_pendingDefault == info->name && info->monitor_source_name)
            me->m_pendingMonitor = info->monitor_source_name;
        return;
    }
    {
        // Devices and monitor change under one lock, so a reader cannot pair the new count with
        // the old default.
        std::lock_guard<std::mutex> lock(me->m_lock);
        me->m_devices.serverUp = true;
        me->m_devices.sinkCount = me->m_pendingCount;
        // A default that names no listed sink is no default.
        me->m_devices.defaultSink = me->m_pendingMonitor.empty() ? std::string() : me->m_pendingDefault;
        me->m_monitor = me->m_pendingMonitor;
    }
    me->listingDone();
}

void PulseSoundCapture::listingDone()
{
    // Cleared before refreshDevices(), which would otherwise just note another request and start
    // nothing.
    m_listing = false;
    if (m_relist) {
        m_relist = false;
        refreshDevices();
    }
}

void PulseSoundCapture::streamState(pa_stream* s, void* self)
{
    const pa_stream_state_t state = pa_stream_get_state(s);
    // The stream is only marked dead inside its own callback; closeStream() releases it later.
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
        of(self)->m_alive = false;
}

void PulseSoundCapture::streamRead(pa_stream*, std::size_t, void* self)
{
    of(self)->takeSamples();
}

// Appends each fragment to m_partial and cuts whole packets off its front. A fragment of 4800
// floats gives five packets of 960, and a remainder waits for the next fragment.
void PulseSoundCapture::takeSamples()
{
    constexpr std::size_t packetFloats = std::size_t(PacketFrames) * Channels;
    while (m_stream && pa_stream_readable_size(m_stream) > 0) {
        const void* data = nullptr;
        std::size_t bytes = 0;
        if (m_peek(m_stream, &data, &bytes) < 0) {
            // The stream is of no more use: the capture counts as dead and
            // is started again by the next open().
            if (m_alive.exchange(false))
                qCDebug(lcEffects) << "sound capture: read failed:"
                                   << (m_context ? pa_strerror(pa_context_errno(m_context)) : "");
            std::lock_guard<std::mutex> lock(m_lock);
            m_readFailed = true;
            return;
        }
        // Zero bytes mean that there is no fragment, so there is nothing to drop either. Null data
        // with a size is a hole and does have to be dropped.
        if (bytes == 0)
            break;
        const std::size_t floats = bytes / sizeof(float);
        if (data) {
            const float* f = static_cast<const float*>(data);
            m_partial.insert(m_partial.end(), f, f + floats);
        } else {
            m_partial.insert(m_partial.end(), floats, 0.0f);   // a hole: silence
        }
        // Dropping invalidates `data`, so it follows the copy; without it the next peek would
        // return the same fragment.
        pa_stream_drop(m_stream);

        // Counts the floats already cut, so the front is erased once per fragment: of 1000 floats,
        // 960 leave and 40 stay.
        std::size_t used = 0;
        std::lock_guard<std::mutex> lock(m_lock);
        while (m_partial.size() - used >= packetFloats) {
            Packet p;
            p.samples.assign(m_partial.begin() + std::ptrdiff_t(used),
                             m_partial.begin() + std::ptrdiff_t(used + packetFloats));
            p.frames = PacketFrames;
            used += packetFloats;
            m_packets.push_back(std::move(p));
            // When nobody drains, the oldest packet gives way, and at most 640 ms of sound waits.
            if (int(m_packets.size()) > MaxPackets)
                m_packets.pop_front();
        }
        m_partial.erase(m_partial.begin(), m_partial.begin() + std::ptrdiff_t(used));
    }
}
