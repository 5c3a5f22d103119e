/*
 * Generates test signals and measures them. The generators hand a formula for one sample to
 * generate, while the spectral measurements share a single correlation with a complex exponential.
 * Levels pass through toDb, so silence gives a finite number.
 */
#include "support/signals/Signals.h"

namespace brv::test
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// The sum is not normalised, and its phase counts from the buffer's first sample. Callers choose
// the window and do their own scaling.
template <typename Window>
std::complex<double> correlate (const Buffer& audio, int channel, double cyclesPerSample, Window&& window)
{
    std::complex<double> sum;

    for (int i = 0; i < audio.getNumSamples(); ++i)
        sum += window (i) * audio.getSample (channel, i) * std::polar (1.0, -twoPi * cyclesPerSample * i);

    return sum;
}
} // namespace

Buffer silence (int numSamples, int numChannels)
{
    return generate (numSamples, numChannels, [] (int, int) { return 0.0; });
}

Buffer impulse (int numSamples, float amplitude, int numChannels)
{
    return generate (numSamples, numChannels, [=] (int, int i) { return i == 0 ? amplitude : 0.0f; });
}

Buffer sine (double hz, double amplitude, double sampleRate, int numSamples, int numChannels)
{
    return generate (numSamples, numChannels,
                     [=] (int, int i) { return amplitude * std::sin (twoPi * hz * i / sampleRate); });
}

Buffer noise (double amplitude, int numSamples, int numChannels, int seed)
{
    // One random sequence fills the channels in turn, which is why they differ. The second channel
    // therefore also depends on the length.
    juce::Random random (seed);
    return generate (numSamples, numChannels, [&] (int, int) { return amplitude * (2.0 * random.nextDouble() - 1.0); });
}

// The half-sample offset gives two equal positive samples, then two equal negative ones. The phase
// counts from the buffer's start, not the burst's, and the burst must fit inside the buffer.
void addQuarterRateBurst (Buffer& audio, int start, int numSamples, double amplitude)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = start; i < start + numSamples; ++i)
            audio.addSample (channel, i, static_cast<float> (amplitude * std::sin (twoPi * (i + 0.5) / 4.0)));
}

Buffer slice (const Buffer& source, int start, int numSamples)
{
    return generate (numSamples, source.getNumChannels(),
                     [&] (int channel, int i) { return source.getSample (channel, start + i); });
}

// The source must hold at least numSamples samples, or the slice would start before it.
Buffer tail (const Buffer& source, int numSamples)
{
    return slice (source, source.getNumSamples() - numSamples, numSamples);
}

double toDb (double amplitude)
{
    return 20.0 * std::log10 (std::max (amplitude, 1.0e-15));
}

double rmsDb (const Buffer& audio, int channel)
{
    return toDb (audio.getRMSLevel (channel, 0, audio.getNumSamples()));
}

double peakDb (const Buffer& audio)
{
    // Covers all channels, whereas rmsDb reads one.
    return toDb (audio.getMagnitude (0, audio.getNumSamples()));
}

int peakIndex (const Buffer& audio, int channel)
{
    const auto* samples = audio.getReadPointer (channel);
    // Compares magnitudes, so a negative peak counts too. Of equal peaks the first wins, and an
    // empty buffer gives 0.
    const auto* peak = std::max_element (samples, samples + audio.getNumSamples(),
                                         [] (float a, float b) { return std::abs (a) < std::abs (b); });
    return static_cast<int> (peak - samples);
}

bool isFinite (const Buffer& audio)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (channel, i)))
                return false;

    return true;
}

double differenceDb (const Buffer& a, const Buffer& b, int delay)
{
    // This check has to come first, because std::max keeps its first argument when the second is
    // NaN, and the loop below would pass over it.
    if (! isFinite (a) || ! isFinite (b))
        return std::numeric_limits<double>::infinity();

    double largest = 0.0;

    // With a delay of 64, sample 100 of b is held against sample 36 of a. The first 64 samples of
    // b are not compared. The channel count and length of b set the range, so a must cover it.
    for (int channel = 0; channel < b.getNumChannels(); ++channel)
        for (int i = delay; i < b.getNumSamples(); ++i)
            largest =
                std::max (largest, std::abs (double { a.getSample (channel, i - delay) } - b.getSample (channel, i)));

    return toDb (largest);
}

std::complex<double> responseAt (const Buffer& impulseResponse, double hz, double sampleRate, int channel)
{
    return correlate (impulseResponse, channel, hz / sampleRate, [] (int) { return 1.0; });
}

double toneDb (const Buffer& audio, double hz, double sampleRate, int channel)
{
    const double length = audio.getNumSamples();
    const auto hann = [=] (int i) { return 0.5 - 0.5 * std::cos (twoPi * i / length); };
    // A sine puts half its amplitude at the positive frequency, and the Hann window averages one
    // half, so the sum is a quarter of amplitude times length. An amplitude of 0.5 over 48000
    // samples sums to 6000, which scales back to 0.5, or -6 dB.
    return toDb (std::abs (correlate (audio, channel, hz / sampleRate, hann)) * 4.0 / length);
}
} // namespace brv::test
