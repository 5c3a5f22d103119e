#pragma once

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

enum class FirPhase
{
    linear,
    natural
};

constexpr std::size_t numFirTaps = 512;
using FirTaps = std::array<float, numFirTaps>;

/** Designs the 512 taps that give the summed curve of a set of bands, with linear or minimum phase. Only the
    constructor allocates. One thread at a time. */
class FirBuilder
{
public:
    FirBuilder();

    /** The filter that only delays by the latency of its phase. */
    static FirTaps impulse (FirPhase);
    static int latencySamples (FirPhase phase)
    {
        return phase == FirPhase::linear ? static_cast<int> (numFirTaps / 2) : 0;
    }

    void build (FirPhase, std::span<const EqBandRecord>, double sampleRate, FirTaps&);

private:
    static constexpr int fftOrder = 11;
    static constexpr std::size_t fftSize = 1 << fftOrder, numBins = fftSize / 2 + 1;

    void measureCurve (std::span<const EqBandRecord>, double sampleRate);
    void buildLinearPhase (FirTaps&);
    void buildNaturalPhase (FirTaps&);

    juce::dsp::FFT fft { fftOrder };
    std::vector<ResponsePoint> binFrequencies;
    std::array<double, numBins> curvePower {};

    /** Either `fftSize` samples, or the real and imaginary parts of the bins in turn. */
    std::array<float, 2 * fftSize> work {};
};

/** The squared magnitude of a set of taps at each of the frequencies. Allocates. */
std::vector<double> firPowerGains (const FirTaps&, std::span<const double> frequencies, double sampleRate);
} // namespace brv
