#include "dsp/filters/FirEqualiser.h"

namespace brv
{
namespace
{
const auto blackmanHarris = []
{
    std::array<float, FirEqualiser::numTaps> window {};
    using Windows = juce::dsp::WindowingFunction<float>;
    Windows::fillWindowingTables (window.data(), window.size(), Windows::blackmanHarris, false);
    return window;
}();
} // namespace

FirEqualiser::FirEqualiser (Phase phaseToUse, std::size_t maxBands) : phase (phaseToUse)
{
    bands.reserve (maxBands);

    for (std::size_t bin = 0; bin < numBins; ++bin)
        binFrequencies.emplace_back (static_cast<double> (bin), static_cast<double> (fftSize));

    prepare (sampleRate);
}

void FirEqualiser::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    bands.clear();
    taps = {};
    taps[static_cast<std::size_t> (latencySamples())] = 1.0f;
    reset();
}

void FirEqualiser::reset()
{
    history = {};
}

void FirEqualiser::setBands (std::span<const EqBandRecord> records)
{
    if (std::ranges::equal (records, bands))
        return;

    jassert (records.size() <= bands.capacity());
    bands.assign (records.begin(), records.end());
    measureCurve();

    if (phase == Phase::linear)
        buildLinearPhaseFir();
    else
        buildNaturalPhaseFir();
}

void FirEqualiser::convolve (juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < std::min (buffer.getNumChannels(), 2); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        auto& input = history[static_cast<std::size_t> (channel)];

        forEachChunk (buffer.getNumSamples(),
                      [&] (std::size_t start, std::size_t count)
                      {
                          input.push (readChunk (samples + start, count), count);
                          std::copy_n (input.addFiltered (taps).begin(), count, samples + start);
                      });
    }
}

void FirEqualiser::measureCurve()
{
    constexpr double smallestPower = 1.0e-30;
    curvePower.fill (1.0);

    for (const auto& band : bands)
    {
        if (! band.enabled)
            continue;

        const auto section = designBiquad (band.filter, sampleRate);

        for (std::size_t bin = 0; bin < numBins; ++bin)
            curvePower[bin] *= section.powerGainAt (binFrequencies[bin]);
    }

    for (auto& power : curvePower)
        power = std::max (power, smallestPower);
}

void FirEqualiser::buildLinearPhaseFir()
{
    work = {};

    for (std::size_t bin = 0; bin < numBins; ++bin)
        work[2 * bin] = static_cast<float> (std::sqrt (curvePower[bin]));

    // The zero-phase response is centred on sample 0 and wraps round; the taps centre it on the latency.
    fft.performRealOnlyInverseTransform (work.data());

    for (std::size_t i = 0; i < numTaps; ++i)
        taps[i] = blackmanHarris[i] * work[(i + fftSize - numTaps / 2) % fftSize];
}

void FirEqualiser::buildNaturalPhaseFir()
{
    constexpr float maxLogGain = 40.0f;
    work = {};

    for (std::size_t bin = 0; bin < numBins; ++bin)
        work[2 * bin] = static_cast<float> (0.5 * std::log (curvePower[bin]));

    // Folding the cepstrum's second half onto its first keeps the magnitude and makes the phase minimal.
    fft.performRealOnlyInverseTransform (work.data());
    juce::FloatVectorOperations::multiply (work.data() + 1, 2.0f, fftSize / 2 - 1);
    std::fill (work.begin() + numBins, work.end(), 0.0f);
    fft.performRealOnlyForwardTransform (work.data());

    for (std::size_t bin = 0; bin < numBins; ++bin)
    {
        const auto gain = std::exp (std::clamp (work[2 * bin], -maxLogGain, maxLogGain));
        const auto angle = work[2 * bin + 1];
        work[2 * bin] = gain * std::cos (angle);
        work[2 * bin + 1] = gain * std::sin (angle);
    }

    fft.performRealOnlyInverseTransform (work.data());
    std::copy_n (work.begin(), numTaps, taps.begin());
}
} // namespace brv
