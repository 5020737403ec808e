#pragma once
// The spectrum behind the sound level: 64 frequency bins of the latest 256
// samples, four slots per bin, each read first decaying the spectrum by a
// fifth and then raising every bin to its new peak, smoothed over blocks of
// eight slots. The level is the lowest band; eleven bands are reported.

#include <array>

#include <fftw3.h>

// The latest 256 samples, oldest first. A packet gives every fourth float
// below its frame count, times twice the gain; a value that is not a finite
// number counts as silence.
class SampleRing
{
public:
    static constexpr int Size = 256;
    static constexpr float Gain = 100.0f;

    void push(float sample);
    void feedPacket(const float* data, int floatCount, int frames);
    // The samples as 256 pairs, each sample twice, oldest first.
    void copyPairs(float* out) const;

private:
    std::array<float, Size> m_samples{};
    int m_head = 0;   // the oldest sample
};

class SoundAnalysis
{
public:
    static constexpr int Slots = 256;
    static constexpr int Bins = 64;
    static constexpr int Points = 512;        // floats of one transform
    static constexpr float Decay = 0.8f;      // kept per read
    static constexpr int SmoothWidth = 8;
    static constexpr int BandCount = 11;
    using Bands = std::array<int, BandCount>;

    SoundAnalysis();
    ~SoundAnalysis();
    SoundAnalysis(const SoundAnalysis&) = delete;
    SoundAnalysis& operator=(const SoundAnalysis&) = delete;

    // One read on the ring's samples: decay, then raise.
    void analyse(const SampleRing& ring);
    int level() const;
    Bands bands() const;
    const std::array<float, Slots>& slotValues() const { return m_spectrum; }

    // The forward real transform of `Points` floats in place, scaled by
    // 1 / Points: the DC value in element 0, the value at half the sample
    // rate in element 1, then the real and imaginary part of bin k in
    // elements 2k and 2k + 1.
    void transform(float* data);

private:
    std::array<float, Slots> m_spectrum{};
    std::array<float, Slots> m_hann{};
    std::array<float, Slots> m_weight{};
    std::array<float, Points> m_work{};
    float* m_in = nullptr;
    fftwf_complex* m_out = nullptr;
    fftwf_plan m_plan = nullptr;
};
