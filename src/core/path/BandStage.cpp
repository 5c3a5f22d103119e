/*
 * Passes the block's settings to the bands, then takes the signal up to the oversampled rate,
 * through either the solo or the three zones, and back down into the same buffer. A new factor
 * goes through `setOversamplingFactor`, which keeps the oversampler, processors and engines at one
 * rate. `prepare` must come first.
 */
#include "core/path/BandStage.h"

namespace brv
{
/** A band works on the stereo pair, or on one half of its mid/side form. */
constexpr int channelsPerBand = 2;

void BandStage::prepare (double hostRate, int maxBlockSize, const BlockSettings& block)
{
    // Sized for the highest factor, so a later change of factor still fits: 512 host samples
    // become 4096 at a factor of 8.
    const auto maxSamples = maxBlockSize * DynamicBandProcessor::maxOversamplingFactor;
    oversampler.prepare (maxBlockSize);
    zones.prepare (hostRate, maxSamples);
    solo.prepare (hostRate, maxSamples);
    spectralWorkspace.prepare (hostRate);

    for (auto& engine : bands.engines)
        engine.prepare (spectralWorkspace, channelsPerBand);

    for (auto& processor : bands.processors)
        processor.prepare (hostRate);

    sync.syncBandSettings (block, bands);
    setOversamplingFactor (block.oversamplingFactor);
}

void BandStage::restart (const BlockSettings& block)
{
    solo.reset();

    for (auto& engine : bands.engines)
        engine.reset();

    // The new factor, even if it is the old one, starts the oversampler, the band processors and the lookahead delays
    // from silence.
    sync.syncBandSettings (block, bands);
    setOversamplingFactor (block.oversamplingFactor);
}

void BandStage::reset()
{
    for (auto& processor : bands.processors)
        processor.reset();

    for (auto& engine : bands.engines)
        engine.reset();

    zones.reset();
}

void BandStage::process (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>* sideChain,
                         const BlockSettings& block)
{
    // Comes before the early return, so that in the phase modes too the engines are switched off
    // and the gain reductions go back to zero.
    sync.syncBandSettings (block, bands);

    // Only a real change may get through, since setting the factor silences the delays.
    if (block.oversamplingFactor != oversampler.getFactor())
        setOversamplingFactor (block.oversamplingFactor);

    if (! block.bandsRun())
        return;

    auto oversampled = oversampler.processUp (buffer);

    if (block.anySolo())
        solo.process (oversampled, sideChain, block);
    else
        runZones (oversampled, sideChain, block);

    oversampler.processDown (buffer);
}

int BandStage::latencySamples (const BlockSettings& block) const
{
    auto latency = oversampler.latencySamples();

    // Bands run in series, so their lookaheads add up. Each is counted at the oversampled rate and
    // divided back: 192 samples at a factor of 4 are 48 host samples.
    for (const auto& band : block.activeBands())
        if (band.enabled && block.bandsRun())
            latency += bands.processors[band.index].lookaheadSamples() / oversampler.getFactor();

    return latency;
}

void BandStage::setOversamplingFactor (int factor)
{
    oversampler.setFactor (factor);
    // The lookahead rings hold samples of the old rate, which must not play at the new one.
    zones.reset();

    for (auto& processor : bands.processors)
        processor.setOversamplingFactor (factor);

    for (auto& engine : bands.engines)
        engine.prepareFilters (factor);
}

void BandStage::runZones (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>* sideChain,
                          const BlockSettings& block)
{
    zones.process (Zone::preEq, buffer, sideChain, block);

    // Here the harmonics work on what the pre-EQ zone leaves, inside the oversampled path, so they
    // need its factor.
    if (block.harmonicsFollowPreEq())
        preChain.applyInputHarmonicsStage (buffer, block, block.oversamplingFactor);

    zones.process (Zone::mainEq, buffer, sideChain, block);
    zones.process (Zone::postEq, buffer, sideChain, block);
}
} // namespace brv
