/*
 * Turns a set of bands into 512 taps by way of their combined power curve. `measureCurve` fills
 * `curvePower` at the bins from 0 Hz to the Nyquist frequency, and one of the two phase methods
 * turns that into taps. The order matters, because both methods read the curve and use `work` as
 * scratch space.
 */
#include "dsp/filters/FirBuilder.h"

#include <numbers>

namespace brv
{
namespace
{
// Unnormalised, the window peaks near 1 and so leaves the level of the middle taps as it is.
const auto blackmanHarris = []
{
    FirTaps window {};
    using Windows = juce::dsp::WindowingFunction<float>;
    Windows::fillWindowingTables (window.data(), window.size(), Windows::blackmanHarris, false);
    return window;
}();
} // namespace

FirBuilder::FirBuilder()
{
    // Taking the bin as the frequency and the FFT size as the rate gives cycles per sample, so
    // these points serve every sample rate.
    for (std::size_t bin = 0; bin < numBins; ++bin)
        binFrequencies.emplace_back (static_cast<double> (bin), static_cast<double> (fftSize));
}

FirTaps FirBuilder::impulse (FirPhase phase)
{
    FirTaps taps {};
    // Tap 256 for linear phase, tap 0 for natural.
    taps[static_cast<std::size_t> (latencySamples (phase))] = 1.0f;
    return taps;
}

void FirBuilder::build (FirPhase phase, std::span<const EqBandRecord> bands, double sampleRate, FirTaps& taps)
{
    measureCurve (bands, sampleRate);

    if (phase == FirPhase::linear)
        buildLinearPhase (taps);
    else
        buildNaturalPhase (taps);
}

void FirBuilder::measureCurve (std::span<const EqBandRecord> bands, double sampleRate)
{
    constexpr double smallestPower = 1.0e-30;
    // Gains multiply, so the curve starts at 1 and stays flat when no band is enabled.
    curvePower.fill (1.0);

    for (const auto& band : bands)
    {
        if (! band.enabled)
            continue;

        const auto section = designBiquad (band.filter, sampleRate);

        for (std::size_t bin = 0; bin < numBins; ++bin)
            curvePower[bin] *= section.powerGainAt (binFrequencies[bin]);
    }

    // A product of very small gains can reach 0, whose logarithm is infinite. The floor is -300
    // dB.
    for (auto& power : curvePower)
        power = std::max (power, smallestPower);
}

void FirBuilder::buildLinearPhase (FirTaps& taps)
{
    work = {};

    // Only real parts are set; imaginary parts of 0 make the response symmetric about sample 0.
    for (std::size_t bin = 0; bin < numBins; ++bin)
        work[2 * bin] = static_cast<float> (std::sqrt (curvePower[bin]));

    // The zero-phase response is centred on sample 0 and wraps round; the taps centre it on the latency.
    fft.performRealOnlyInverseTransform (work.data());

    // Tap 256 reads sample 0 and tap 0 reads sample 1792. Adding `fftSize` first keeps the
    // unsigned index from passing below 0.
    for (std::size_t i = 0; i < numFirTaps; ++i)
        taps[i] = blackmanHarris[i] * work[(i + fftSize - numFirTaps / 2) % fftSize];
}

void FirBuilder::buildNaturalPhase (FirTaps& taps)
{
    constexpr float maxLogGain = 40.0f;
    work = {};

    // Half the logarithm of the power is the logarithm of the magnitude.
    for (std::size_t bin = 0; bin < numBins; ++bin)
        work[2 * bin] = static_cast<float> (0.5 * std::log (curvePower[bin]));

    // Folding the cepstrum's second half onto its first keeps the magnitude and makes the phase minimal.
    fft.performRealOnlyInverseTransform (work.data());
    // Samples 0 and 1024 are their own mirror images, so they are not doubled; everything after
    // 1024 is cleared.
    juce::FloatVectorOperations::multiply (work.data() + 1, 2.0f, fftSize / 2 - 1);
    std::fill (work.begin() + numBins, work.end(), 0.0f);
    fft.performRealOnlyForwardTransform (work.data());

    for (std::size_t bin = 0; bin < numBins; ++bin)
    {
        // The limit keeps the exponential finite in a `float`.
        const auto gain = std::exp (std::clamp (work[2 * bin], -maxLogGain, maxLogGain));
        const auto angle = work[2 * bin + 1];
        work[2 * bin] = gain * std::cos (angle);
        work[2 * bin + 1] = gain * std::sin (angle);
    }

    fft.performRealOnlyInverseTransform (work.data());
    // Minimum phase gathers the energy at the start, so the taps are the first samples, with no
    // window.
    std::copy_n (work.begin(), numFirTaps, taps.begin());
}

std::vector<double> firPowerGains (const FirTaps& taps, std::span<const double> frequencies, double sampleRate)
{
    const auto count = frequencies.size();
    std::vector<double> cosines (count), sines (count), real (count), imaginary (count);

    for (std::size_t i = 0; i < count; ++i)
    {
        const auto w = 2.0 * std::numbers::pi * frequencies[i] / sampleRate;
        cosines[i] = std::cos (w);
        sines[i] = -std::sin (w);
    }

    // Horner's rule in powers of e^-jw, from the last tap to the first. The frequencies are independent of each
    // other, so the inner loop does not wait on itself.
    for (auto tap = taps.rbegin(); tap != taps.rend(); ++tap)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            // The old real part is still needed for the imaginary part after `real[i]` is
            // overwritten.
            const auto re = real[i];
            real[i] = re * cosines[i] - imaginary[i] * sines[i] + static_cast<double> (*tap);
            imaginary[i] = re * sines[i] + imaginary[i] * cosines[i];
        }
    }

    for (std::size_t i = 0; i < count; ++i)
        real[i] = real[i] * real[i] + imaginary[i] * imaginary[i];

    return real;
}
} // namespace brv
