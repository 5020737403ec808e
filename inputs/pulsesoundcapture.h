#pragma once
// Capture of what the computer plays through the PulseAudio client library
// (a PipeWire Pulse server serves it too): the monitor of the default
// playback device, as 32-bit float stereo at 48 kHz. The library runs its
// own thread; it keeps the list of playback devices current, cuts the
// captured sound into packets of 10 ms and keeps the latest 64 of them for
// the next drain. A read of the stream that fails ends the capture, which
// the next open() starts again. A server that goes away is looked for again
// every two seconds; no server is ever started.

#include "soundcapturesource.h"

#include <atomic>
#include <deque>
#include <mutex>

#include <pulse/pulseaudio.h>

class PulseSoundCapture : public SoundCaptureSource
{
public:
    static constexpr int Rate = 48000;
    static constexpr int Channels = 2;
    static constexpr int PacketFrames = 480;
    static constexpr int MaxPackets = 64;

    // Takes the next fragment of a capture stream, as pa_stream_peek does.
    using PeekFunction = int (*)(pa_stream* stream, const void** data, std::size_t* bytes);

    // `peek` reads the stream; tests hand in one that fails.
    explicit PulseSoundCapture(PeekFunction peek = &pa_stream_peek);
    ~PulseSoundCapture() override;
    PulseSoundCapture(const PulseSoundCapture&) = delete;
    PulseSoundCapture& operator=(const PulseSoundCapture&) = delete;

    Devices devices() override;
    bool open() override;
    bool capturing() override;
    bool drain(std::vector<Packet>& out) override;

private:
    // All below run in the library's thread, or under its lock.
    void connectContext();
    void scheduleReconnect();
    void refreshDevices();
    void listingDone();
    void closeStream();
    void serverDown();
    void dropContext();
    void takeSamples();

    static void contextState(pa_context* c, void* self);
    static void contextEvent(pa_context* c, pa_subscription_event_type_t type, uint32_t index, void* self);
    static void serverInfo(pa_context* c, const pa_server_info* info, void* self);
    static void sinkInfo(pa_context* c, const pa_sink_info* info, int eol, void* self);
    static void streamState(pa_stream* s, void* self);
    static void streamRead(pa_stream* s, std::size_t bytes, void* self);
    static void reconnect(pa_mainloop_api* api, pa_time_event* e, const struct timeval* tv, void* self);

    const PeekFunction m_peek;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_mainloop_api* m_api = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_time_event* m_retry = nullptr;

    // The listing in progress (library thread only); a change seen while
    // one runs asks for another after it.
    bool m_listing = false;
    bool m_relist = false;
    std::string m_pendingDefault;
    int m_pendingCount = 0;
    std::string m_pendingMonitor;

    std::vector<float> m_partial;          // samples of the packet being filled

    std::mutex m_lock;                     // guards what follows
    Devices m_devices;
    std::string m_monitor;                 // monitor source of the default sink
    std::deque<Packet> m_packets;
    bool m_readFailed = false;
    std::atomic<bool> m_alive{false};
};
