// The sound-level analyser on a scripted capture: the transform's scale, the
// decay, a tone's band, the one failed read after a device change, the
// failure results and the range of every result.

#include "inputs/computervolume.h"
#include "inputs/soundanalysis.h"
#include "inputs/soundcapture.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <deque>
#include <limits>
#include <random>

namespace {

const double Pi = std::acos(-1.0);

class FakeSource : public SoundCaptureSource
{
public:
    Devices devs{true, 2, "speakers"};
    bool alive = true;
    bool failDrain = false;
    int opens = 0;
    std::deque<Packet> waiting;

    Devices devices() override { return devs; }
    bool open() override
    {
        ++opens;
        waiting.clear();
        failDrain = false;   // a failed capture stays failed until it starts again
        return alive = !devs.defaultSink.empty();
    }
    bool capturing() override { return alive; }
    bool drain(std::vector<Packet>& out) override
    {
        if (failDrain)
            return false;
        out.insert(out.end(), waiting.begin(), waiting.end());
        waiting.clear();
        return true;
    }
};

// A stereo packet whose analysed samples (every fourth float below the frame
// count, times 200) are `x`.
SoundCaptureSource::Packet packetOf(const std::vector<float>& x)
{
    SoundCaptureSource::Packet p;
    p.frames = int(4 * x.size());
    p.samples.assign(2 * std::size_t(p.frames), 0.0f);
    for (std::size_t j = 0; j < x.size(); ++j)
        p.samples[4 * j] = x[j] / (2.0f * SampleRing::Gain);
    return p;
}

// 256 samples of a sine with `cycles` periods over the ring.
std::vector<float> tone(double cycles, double amplitude)
{
    std::vector<float> x(SampleRing::Size);
    for (int j = 0; j < SampleRing::Size; ++j)
        x[std::size_t(j)] = float(amplitude * std::sin(2.0 * Pi * cycles * j / SampleRing::Size));
    return x;
}

struct Analyser {
    FakeSource* source = new FakeSource;
    std::shared_ptr<SoundCapture> capture{
        std::make_shared<SoundCapture>(std::unique_ptr<SoundCaptureSource>(source))};
    ComputerVolume volume{capture};

    void play(const std::vector<float>& x) { source->waiting.push_back(packetOf(x)); }
};

} // namespace

class TestComputerVolume : public QObject
{
    Q_OBJECT

private slots:
    // The transform matches a direct DFT of the same 512 floats, scaled by
    // 1/512, in the packed layout.
    void transformScale()
    {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> d(-1.0f, 1.0f);
        float data[SoundAnalysis::Points];
        for (float& v : data)
            v = d(rng);
        const int n = SoundAnalysis::Points;
        std::vector<std::complex<double>> dft(n / 2 + 1);
        for (int k = 0; k <= n / 2; ++k)
            for (int t = 0; t < n; ++t)
                dft[std::size_t(k)] += double(data[t]) * std::polar(1.0, -2.0 * Pi * k * t / n);
        SoundAnalysis s;
        s.transform(data);
        QVERIFY(std::abs(data[0] - dft[0].real() / n) < 1e-5);
        QVERIFY(std::abs(data[1] - dft[std::size_t(n / 2)].real() / n) < 1e-5);
        for (int k = 1; k < n / 2; ++k) {
            QVERIFY2(std::abs(data[2 * k] - dft[std::size_t(k)].real() / n) < 1e-5, qPrintable(QString::number(k)));
            QVERIFY(std::abs(std::abs(data[2 * k + 1]) - std::abs(dft[std::size_t(k)].imag() / n)) < 1e-5);
        }
    }

    // Silence keeps 80 % of every slot per read, also on a read that finds
    // no new packet; the level reaches 0 within about twenty reads.
    void silenceDecays()
    {
        SoundAnalysis s;
        SampleRing ring;
        for (float x : tone(2, 100.0))
            ring.push(x);
        s.analyse(ring);
        QVERIFY(s.level() > 0);
        SampleRing quiet;
        for (int read = 0; read < 3; ++read) {
            const auto before = s.slotValues();
            s.analyse(quiet);
            for (int i = 0; i < SoundAnalysis::Slots; ++i)
                QVERIFY(std::abs(s.slotValues()[std::size_t(i)] - 0.8f * before[std::size_t(i)]) < 1e-6f);
        }

        Analyser a;
        a.play(tone(2, 100.0));
        const int loud = a.volume.updateSpectrum();
        QVERIFY(loud > 20);
        a.play(std::vector<float>(SampleRing::Size, 0.0f));
        int last = loud;
        int reads = 0;
        for (; reads < 30 && last > 0; ++reads) {
            const int level = a.volume.updateSpectrum();
            QVERIFY(level <= last);
            last = level;
        }
        QCOMPARE(last, 0);
        QVERIFY(reads <= 21);
    }

    // A tone raises the band it falls in above the others.
    void toneRaisesItsBand_data()
    {
        QTest::addColumn<double>("cycles");
        QTest::addColumn<int>("band");
        // Bands sit on bins 2, 5, 10, 15, ... 50 (cycles per 256 samples).
        QTest::newRow("bin 2") << 2.0 << 0;
        QTest::newRow("bin 10") << 10.0 << 2;
        QTest::newRow("bin 30") << 30.0 << 6;
    }

    void toneRaisesItsBand()
    {
        QFETCH(double, cycles);
        QFETCH(int, band);
        Analyser a;
        a.play(tone(cycles, 50.0));
        const ComputerVolume::Bands bands = a.volume.getBandLevels();
        const auto top = std::max_element(bands.begin(), bands.end());
        QCOMPARE(int(top - bands.begin()), band);
        QVERIFY(*top > 0);
    }

    // A changed number of playback devices, or a new default one, fails
    // exactly one read, which starts the capture again.
    void deviceChangeFailsOneRead_data()
    {
        QTest::addColumn<int>("sinks");
        QTest::addColumn<QString>("defaultSink");
        QTest::newRow("device plugged in") << 3 << "speakers";
        QTest::newRow("other default") << 2 << "headset";
    }

    void deviceChangeFailsOneRead()
    {
        QFETCH(int, sinks);
        QFETCH(QString, defaultSink);
        Analyser a;
        QCOMPARE(a.source->opens, 1);
        a.play(tone(2, 20.0));
        QVERIFY(a.volume.updateSpectrum() > 0);
        a.source->devs.sinkCount = sinks;
        a.source->devs.defaultSink = defaultSink.toStdString();
        QCOMPARE(a.volume.updateSpectrum(), -1);
        QCOMPARE(a.source->opens, 2);
        QVERIFY(a.volume.updateSpectrum() >= 0);
        QVERIFY(a.volume.getBandLevels()[0] >= 0);
        QCOMPARE(a.source->opens, 2);
    }

    // Failures: a failing read and a dead capture (each started again on
    // that read), no sound server. The level is -1 and the bands all 0.
    void failureResults()
    {
        Analyser a;
        a.play(tone(2, 20.0));
        QVERIFY(a.volume.updateSpectrum() > 0);
        const ComputerVolume::Bands zeros{};

        // A failed read starts the capture again: the next read works.
        a.source->failDrain = true;
        QCOMPARE(a.volume.updateSpectrum(), -1);
        QCOMPARE(a.source->opens, 2);
        QVERIFY(a.volume.updateSpectrum() >= 0);
        a.source->failDrain = true;
        QCOMPARE(a.volume.getBandLevels(), zeros);
        QVERIFY(a.volume.updateSpectrum() >= 0);

        a.source->alive = false;
        QCOMPARE(a.volume.updateSpectrum(), -1);
        QCOMPARE(a.source->opens, 4);
        QVERIFY(a.volume.updateSpectrum() >= 0);

        a.source->devs = {};
        QCOMPARE(a.volume.updateSpectrum(), -1);
        QCOMPARE(a.volume.getBandLevels(), zeros);
        // The server back with the same devices: the capture starts again.
        a.source->devs = {true, 2, "speakers"};
        a.source->alive = false;
        QCOMPARE(a.volume.updateSpectrum(), -1);
        QVERIFY(a.volume.updateSpectrum() >= 0);
    }

    // Whatever the samples (clipping noise, infinities, not-a-number), every
    // result lies in 0..100.
    void resultsInRange()
    {
        Analyser a;
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> d(-1e6f, 1e6f);
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (int read = 0; read < 20; ++read) {
            std::vector<float> x(SampleRing::Size);
            for (float& v : x)
                v = d(rng);
            x[std::size_t(read)] = read % 2 ? inf : nan;
            a.play(x);
            const int level = a.volume.updateSpectrum();
            QVERIFY(level >= 0 && level <= 100);
            for (int b : a.volume.getBandLevels())
                QVERIFY(b >= 0 && b <= 100);
        }
    }
};

QTEST_GUILESS_MAIN(TestComputerVolume)
#include "tst_computervolume.moc"
