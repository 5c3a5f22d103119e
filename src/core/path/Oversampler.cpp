/*
 * Chains half-band stages that each double the rate, and undoes them in reverse order. `setFactor`
 * decides how many stages run and works out the delay that makes their latency whole. `processUp`
 * leaves its result in the last stage's block, where the caller changes it, and `processDown`
 * reads it from there and writes the host block.
 */
#include "core/path/Oversampler.h"

namespace brv
{
HalfBandFir Oversampler::makeStage (int stage)
{
    // Stage 0 gets 0.05, -90, 0.06 and -75; stage 1 gets 0.1, -80, 0.12 and -65.
    const auto widening = stage == 0 ? 0.5f : 1.0f;
    const auto deeper = 10.0f * static_cast<float> (stage);
    return { 0.1f * widening, -90.0f + deeper, 0.12f * widening, -75.0f + deeper };
}

void Oversampler::prepare (int maxBlockSize)
{
    auto samples = std::max (1, maxBlockSize);

    for (int stage = 0; stage < maxStages; ++stage)
    {
        // Doubled before use, as a block holds its stage's output: 512 host samples need 1024,
        // 2048 and 4096.
        samples *= 2;
        stages[stage].prepare();
        stageBlocks[stage].setSize (HalfBandFir::numChannels, samples);
    }

    roundingDelay.prepare ({ 0.0, static_cast<juce::uint32> (std::max (1, maxBlockSize)),
                             static_cast<juce::uint32> (HalfBandFir::numChannels) });
    setFactor (1);
}

void Oversampler::setFactor (int newFactor)
{
    factor = newFactor;
    numStages = 0;
    latency = 0.0f;

    for (int rate = 2; rate <= factor && numStages < maxStages; rate *= 2)
    {
        stages[numStages].reset();
        // Dividing by the rate turns the stage's latency into host samples. At a factor of 4 the
        // first stage counts by a half and the second by a quarter.
        latency += stages[numStages].latencySamples() / static_cast<float> (rate);
        ++numStages;
    }

    // The delay that makes the latency whole stays above 0.618 samples, where the allpass is at its flattest.
    fractionalDelay = 1.0f - (latency - std::floor (latency));

    // A latency that is already whole needs no delay. Otherwise 10.3 gets 0.7 and becomes 11,
    // while 10.6 would get 0.4, too short for the allpass, so it gets 1.4 and becomes 12.
    if (numStages == 0 || juce::approximatelyEqual (fractionalDelay, 1.0f))
        fractionalDelay = 0.0f;
    else if (fractionalDelay < 0.618f)
        fractionalDelay += 1.0f;

    roundingDelay.setDelay (fractionalDelay);
    roundingDelay.reset();
}

juce::AudioBuffer<float> Oversampler::processUp (juce::AudioBuffer<float>& hostBlock)
{
    // With no stages the view is the host block itself, so changes land there directly and
    // `processDown` has nothing to do.
    if (numStages == 0)
        return { hostBlock.getArrayOfWritePointers(), HalfBandFir::numChannels, hostBlock.getNumSamples() };

    auto* const* input = hostBlock.getArrayOfReadPointers();
    auto samples = hostBlock.getNumSamples();

    for (int stage = 0; stage < numStages; ++stage)
    {
        jassert (2 * samples <= stageBlocks[stage].getNumSamples());

        for (int channel = 0; channel < HalfBandFir::numChannels; ++channel)
            stages[stage].processUp (input[channel], stageBlocks[stage].getWritePointer (channel), samples, channel);

        input = stageBlocks[stage].getArrayOfReadPointers();
        samples *= 2;
    }

    return { stageBlocks[numStages - 1].getArrayOfWritePointers(), HalfBandFir::numChannels, samples };
}

void Oversampler::processDown (juce::AudioBuffer<float>& hostBlock)
{
    if (numStages == 0)
        return;

    const auto numHostSamples = hostBlock.getNumSamples();
    // Counts the samples that a stage puts out, not those it takes in. With three stages and 512
    // host samples that is 2048, then 1024, then 512.
    auto samples = numHostSamples << (numStages - 1);

    for (int stage = numStages - 1; stage >= 0; --stage)
    {
        // Overwrites what the stage below put out on the way up, which is no longer needed by
        // then.
        auto& output = stage == 0 ? hostBlock : stageBlocks[stage - 1];

        for (int channel = 0; channel < HalfBandFir::numChannels; ++channel)
            stages[stage].processDown (stageBlocks[stage].getReadPointer (channel), output.getWritePointer (channel),
                                       samples, channel);

        samples /= 2;
    }

    if (fractionalDelay > 0.0f)
    {
        juce::dsp::AudioBlock<float> block (hostBlock.getArrayOfWritePointers(), HalfBandFir::numChannels,
                                            static_cast<std::size_t> (numHostSamples));
        roundingDelay.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}
} // namespace brv
