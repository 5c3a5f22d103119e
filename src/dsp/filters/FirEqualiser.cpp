/*
 * Filters up to two channels with one set of taps, designed again only when the band records
 * change. `prepare` starts from a pure delay, `setBands` replaces the taps, and `convolve` applies
 * them chunk by chunk with a history for each channel.
 */
#include "dsp/filters/FirEqualiser.h"

namespace brv
{
FirEqualiser::FirEqualiser (FirPhase phaseToUse, std::size_t maxBands) : phase (phaseToUse)
{
    bands.reserve (maxBands);
    prepare (sampleRate);
}

void FirEqualiser::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    // `setBands` compares records but not the sample rate, so the old ones must go for the same
    // bands to be designed again at the new rate.
    bands.clear();
    taps = FirBuilder::impulse (phase);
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
    // Within the reserved capacity this does not allocate.
    bands.assign (records.begin(), records.end());
    builder.build (phase, bands, sampleRate, taps);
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
} // namespace brv
