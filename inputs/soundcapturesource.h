#pragma once
// Where the sound level's samples come from: the playback devices as the
// sound server lists them, and a capture of what the default one plays. The
// program captures through PulseAudio (PulseSoundCapture); tests hand in a
// scripted source. No call waits for the sound server.

#include <string>
#include <vector>

class SoundCaptureSource
{
public:
    struct Devices {
        bool serverUp = false;      // a sound server answered and listed its devices
        int sinkCount = 0;          // playback devices
        std::string defaultSink;    // the default one's name, empty when none
    };

    // One block of captured sound: `frames` frames of interleaved 32-bit
    // float samples.
    struct Packet {
        std::vector<float> samples;
        int frames = 0;
    };

    virtual ~SoundCaptureSource() = default;

    // The playback devices as last seen.
    virtual Devices devices() = 0;
    // (Re)starts capturing what the default playback device plays, dropping
    // what an earlier capture left waiting; false when there is nothing to
    // capture.
    virtual bool open() = 0;
    // Whether the capture started by open() is alive.
    virtual bool capturing() = 0;
    // Appends the packets captured since the last call, oldest first; false
    // when the capture failed, which it stays until the next open().
    virtual bool drain(std::vector<Packet>& out) = 0;
};
