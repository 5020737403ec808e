/*
 * Turns the latest samples into a slowly falling spectrum and reports parts of it as percentages.
 * SampleRing thins packets into a ring; analyse() unrolls it into m_work, windows, transforms and
 * weights it, then raises the peaks in m_spectrum, which level() and bands() read. The work and
 * FFTW buffers belong to the object, so two threads must not analyse with the same one at once.
 */
#include "soundanalysis.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// FFTW's planner is not thread-safe; its plans are.
std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}

// Truncates and clamps: 0.427 gives 42, and 1.3 gives 100.
int percent(float v)
{
    return std::clamp(int(v * 100.0f), 0, 100);
}

// Indexes of slots, not bins: slot 10 belongs to bin 2 and, after smoothing, holds the mean of
// slots 8 to 15, which are bins 2 and 3.
constexpr int BandSlots[SoundAnalysis::BandCount] = {10, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200};

} // namespace

void SampleRing::push(float sample)
{
    m_samples[std::size_t(m_head)] = std::isfinite(sample) ? sample : 0.0f;
    m_head = (m_head + 1) % Size;
}

void SampleRing::feedPacket(const float* data, int floatCount, int frames)
{
    // The bound counts floats: 960 floats in 480 frames are read at 0, 4, up to 476, which gives
    // 120 samples.
    const int end = std::min(floatCount, frames);
    for (int u = 0; u < end; u += 4)
        push(data[u] * 2.0f * Gain);
}

void SampleRing::copyPairs(float* out) const
{
    for (int i = 0; i < Size; ++i) {
        // push() overwrites the oldest sample and steps on, so m_head is where the order begins.
        const float x = m_samples[std::size_t((m_head + i) % Size)];
        out[2 * i] = x;
        out[2 * i + 1] = x;
    }
}

SoundAnalysis::SoundAnalysis()
{
    const double pi = std::acos(-1.0);
    for (int i = 0; i < Slots; ++i) {
        m_hann[std::size_t(i)] = float(0.5 * (1.0 - std::cos(2.0 * pi * i / Slots)));
        m_weight[std::size_t(i)] = float(0.1 + 2.0 * i / Slots);
    }
    std::lock_guard<std::mutex> lock(plannerLock());
    m_in = fftwf_alloc_real(Points);
    m_out = fftwf_alloc_complex(Points / 2 + 1);
    // The plan is bound to these two buffers, which is why transform() copies its input.
    // Estimating picks a plan without timing trial transforms.
    m_plan = fftwf_plan_dft_r2c_1d(Points, m_in, m_out, FFTW_ESTIMATE);
}

SoundAnalysis::~SoundAnalysis()
{
    std::lock_guard<std::mutex> lock(plannerLock());
    fftwf_destroy_plan(m_plan);
    fftwf_free(m_out);
    fftwf_free(m_in);
}

void SoundAnalysis::transform(float* data)
{
    std::copy_n(data, Points, m_in);
    fftwf_execute(m_plan);
    constexpr float scale = 1.0f / Points;
    // Both of these values are real for real input, so 2 + 255 * 2 floats fill exactly the 512 of
    // `data`.
    data[0] = m_out[0][0] * scale;
    data[1] = m_out[Points / 2][0] * scale;
    for (int k = 1; k < Points / 2; ++k) {
        data[2 * k] = m_out[k][0] * scale;
        data[2 * k + 1] = m_out[k][1] * scale;
    }
}

void SoundAnalysis::analyse(const SampleRing& ring)
{
    for (float& s : m_spectrum)
        s *= Decay;

    float* w = m_work.data();
    ring.copyPairs(w);
    for (int i = 0; i < Slots; ++i)
        w[i] *= m_hann[std::size_t(i)];
    transform(w);
    // Replaces the DC value, so a constant offset in the sound does not raise the lowest bin.
    w[0] = w[2];
    for (int i = 0; i < Slots; ++i)
        w[i] *= m_weight[std::size_t(i)];

    for (int k = 0; k < Bins; ++k) {
        const float m = std::sqrt(w[2 * k] * w[2 * k] + w[2 * k + 1] * w[2 * k + 1]);
        // Quiet bins come out negative: a magnitude of 0.1 gives about -0.39, and 0 gives minus
        // infinity. Neither raises the peak, which simply goes on decaying.
        const float f = std::min(0.5f * std::log10(1.1f * m) + 0.9f * m, 1.0f);
        float& peak = m_spectrum[std::size_t(4 * k)];
        if (f > peak)
            peak = f;
        if (peak < 0.0f)
            peak = 0.0f;
        std::fill_n(&peak + 1, 3, peak);
    }

    // Every block of eight slots takes its mean.
    for (int i = 0; i < Slots; i += SmoothWidth) {
        float* block = m_spectrum.data() + i;
        float sum = 0.0f;
        for (int j = 0; j < SmoothWidth; ++j)
            sum += block[j];
        std::fill_n(block, SmoothWidth, sum / SmoothWidth);
    }
}

int SoundAnalysis::level() const
{
    return percent(m_spectrum[BandSlots[0]]);
}

SoundAnalysis::Bands SoundAnalysis::bands() const
{
    Bands b{};
    for (int i = 0; i < BandCount; ++i)
        b[std::size_t(i)] = percent(m_spectrum[std::size_t(BandSlots[i])]);
    return b;
}
