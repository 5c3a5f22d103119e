/*
 * Sorts pointers to a zone's enabled bands in a fixed array, then runs the bands in place, so each
 * one hears the result of those before it. For a mid or side band the buffer is encoded, one half
 * is replaced by the processed copy, the other half is delayed to match, and the buffer is decoded
 * before the next band.
 */
#include "core/path/BandZones.h"

#include "dsp/MidSide.h"

namespace brv
{
void BandZones::prepare (double hostRate, int maxSamples)
{
    half.prepare (maxSamples);

    // Room for the longest lookahead at the highest factor, whatever factor runs now.
    for (auto& ring : lookaheadRings)
        ring.prepare (DynamicBandProcessor::maxLookaheadSamples (hostRate)
                      * DynamicBandProcessor::maxOversamplingFactor);
}

void BandZones::reset()
{
    for (auto& ring : lookaheadRings)
        ring.reset();
}

void BandZones::process (Zone zone, juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>* sideChain,
                         const BlockSettings& block)
{
    std::array<const BandSettings*, maxBands> order {};
    auto end = order.begin();

    for (const auto& band : block.activeBands())
    {
        if (! band.enabled || band.zone != zone)
            continue;

        // Inserting after its equals keeps bands of the same zone order in band order.
        const auto place = std::ranges::upper_bound (order.begin(), end, band.zoneOrder, {}, &BandSettings::zoneOrder);
        *end = &band;
        // Moves the new pointer from the end to its place: zone orders 1, 3 and a new 2 become 1,
        // 2, 3.
        std::rotate (place, end, end + 1);
        ++end;
    }

    for (const auto* band : std::span (order.begin(), end))
    {
        if (band->channelMode == ChannelMode::stereo)
            runBand (*band, buffer, sideChain);
        else
            runOnHalf (*band, buffer, sideChain);
    }
}

void BandZones::runBand (const BandSettings& band, juce::AudioBuffer<float>& buffer,
                         const juce::AudioBuffer<float>* sideChain)
{
    if (band.spectral.enabled)
        bands.engines[band.index].process (buffer);

    // Runs for a spectral band as well, on what its engine has left.
    bands.processors[band.index].process (buffer, band.usesSideChain ? sideChain : nullptr);
}

void BandZones::runOnHalf (const BandSettings& band, juce::AudioBuffer<float>& buffer,
                           const juce::AudioBuffer<float>* sideChain)
{
    const auto chosen = midSideChannel (band.channelMode);
    encodeMidSide (buffer);

    // The band needs a stereo pair, so the half fills both channels of a scratch copy, and the
    // other half stays untouched in the buffer.
    auto processed = half.copyOf (buffer, chosen, chosen);
    runBand (band, processed, sideChain);
    buffer.copyFrom (chosen, 0, processed, 1, 0, buffer.getNumSamples());

    auto& ring = lookaheadRings[band.index];
    // Set for each block, because the lookahead can change with the settings. Halves that are out
    // of step would decode to a smeared stereo image.
    ring.setDelay (bands.processors[band.index].lookaheadSamples());

    for (auto& sample : std::span (buffer.getWritePointer (1 - chosen), static_cast<size_t> (buffer.getNumSamples())))
        sample = ring.process (sample);

    decodeMidSide (buffer);
}
} // namespace brv
