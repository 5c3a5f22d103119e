/*
 * Runs the cut filters and the input harmonics over a block in place, in the order that the
 * settings choose. The filters always work at the host rate, while the harmonics can also be
 * called from outside at a higher one. Both borrow the same dry copy for their delta, which works
 * because each is done with it before the next one takes it.
 */
#include "core/path/PreChain.h"

namespace brv
{
void PreChain::prepare (double newHostRate, int maxSamples)
{
    hostRate = newHostRate;
    dry.prepare (maxSamples);
    restart();
}

void PreChain::restart()
{
    // Assigning fresh filters clears their history and forgets the settings that their shapes were
    // designed for.
    highPass = { FilterType::highPass };
    lowPass = { FilterType::lowPass };

    harmonicsFactor = 1;
    inputHarmonics.prepare (hostRate);
}

void PreChain::process (juce::AudioBuffer<float>& buffer, const BlockSettings& block)
{
    const auto harmonicsFirst = block.preChainOrder == PreChainOrder::harmonicsFilters;

    if (harmonicsFirst)
        applyInputHarmonicsStage (buffer, block, 1);

    applyFilterStage (buffer, block);

    // Harmonics that follow the pre-EQ zone are left to the band stage; running them here too
    // would apply them twice.
    if (! harmonicsFirst && ! block.harmonicsFollowPreEq())
        applyInputHarmonicsStage (buffer, block, 1);
}

void PreChain::applyInputHarmonicsStage (juce::AudioBuffer<float>& buffer, const BlockSettings& block,
                                         int oversamplingFactor)
{
    // Prepares again only when the factor changes: going from 1 to 4 at 48000 Hz prepares for
    // 192000 Hz.
    if (std::exchange (harmonicsFactor, oversamplingFactor) != oversamplingFactor)
        inputHarmonics.prepare (hostRate * oversamplingFactor);

    inputHarmonics.setParameters (block.harmonics);

    if (block.harmonics.enabled && block.harmonicsDelta)
    {
        const auto input = dry.copyOf (buffer);
        inputHarmonics.process (buffer);
        // Processed minus input leaves just what the harmonics added.
        mixInto (buffer, input, -1.0f);
    }
    else
    {
        inputHarmonics.process (buffer);
    }
}

void PreChain::applyFilterStage (juce::AudioBuffer<float>& buffer, const BlockSettings& block)
{
    applyCutFilter (buffer, highPass, block.highPass);
    applyCutFilter (buffer, lowPass, block.lowPass);
}

void PreChain::applyCutFilter (juce::AudioBuffer<float>& buffer, CutFilter& filter, const CutFilterSettings& settings)
{
    if (! settings.enabled)
        return;

    // Remembers the new settings and compares the old ones in one step, so the shape is designed
    // again only after a change.
    if (std::exchange (filter.designedFor, settings) != settings)
        filter.shape = cutFilterShape (filter.type, settings.freqHz, settings.slope, settings.q, hostRate);

    // Taken before filtering, which overwrites the buffer that the delta needs.
    const auto input = dry.copyOf (buffer);
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    filterStereo (filter.shape.first, filter.firstState, left, right, buffer.getNumSamples());

    if (filter.shape.second)
        filterStereo (*filter.shape.second, filter.secondState, left, right, buffer.getNumSamples());

    if (settings.delta)
        keepWhatWasRemoved (buffer, input);
}
} // namespace brv
