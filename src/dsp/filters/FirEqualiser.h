#pragma once

#include "dsp/Chunk.h"
#include "dsp/filters/FilterSettings.h"

#include <juce_dsp/juce_dsp.h>

#include <span>

namespace brv
{
struct EqBandRecord
{
    bool enabled = false;
    FilterSettings filter {};

    bool operator== (const EqBandRecord&) const = default;
};

/** Applies the summed curve of a set of bands to two channels as one 512-tap filter, with linear or minimum phase.
    Only the constructor allocates. Audio thread only. */
class FirEqualiser
{
public:
    enum class Phase
    {
        linear,
        natural
    };

    static constexpr std::size_t numTaps = 512;

    FirEqualiser (Phase, std::size_t maxBands);

    /** Forgets the bands: until it is given some, the filter only delays by its latency. */
    void prepare (double newSampleRate);
    void reset();

    /** Designs the taps, unless they were designed for the same records. */
    void setBands (std::span<const EqBandRecord> records);

    void convolve (juce::AudioBuffer<float>&);

    int latencySamples() const { return phase == Phase::linear ? static_cast<int> (numTaps / 2) : 0; }

private:
    static constexpr int fftOrder = 11;
    static constexpr std::size_t fftSize = 1 << fftOrder, numBins = fftSize / 2 + 1;

    void measureCurve();
    void buildLinearPhaseFir();
    void buildNaturalPhaseFir();

    const Phase phase;
    double sampleRate = 44100.0;
    std::vector<EqBandRecord> bands;

    std::array<float, numTaps> taps {};
    std::array<ChunkHistory<numTaps - 1>, 2> history;

    juce::dsp::FFT fft { fftOrder };
    std::vector<ResponsePoint> binFrequencies;
    std::array<double, numBins> curvePower {};

    /** Either `fftSize` samples, or the real and imaginary parts of the bins in turn. */
    std::array<float, 2 * fftSize> work {};
};
} // namespace brv
