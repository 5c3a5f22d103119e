#include "core/path/Oversampler.h"

namespace brv
{
void Oversampler::prepare (int maxBlockSize)
{
    for (auto& oversampler : oversamplers)
        oversampler.initProcessing (static_cast<std::size_t> (maxBlockSize));

    setFactor (1);
}

void Oversampler::setFactor (int newFactor)
{
    factor = newFactor;
    active = nullptr;

    for (auto& oversampler : oversamplers)
    {
        if (oversampler.getOversamplingFactor() == static_cast<std::size_t> (factor))
        {
            active = &oversampler;
            active->reset();
        }
    }
}

int Oversampler::latencySamples() const
{
    return active != nullptr ? juce::roundToInt (active->getLatencyInSamples()) : 0;
}

juce::AudioBuffer<float> Oversampler::processUp (juce::AudioBuffer<float>& hostBlock)
{
    juce::dsp::AudioBlock<float> block (hostBlock);

    if (active != nullptr)
        block = active->processSamplesUp (block);

    const std::array channels { block.getChannelPointer (0), block.getChannelPointer (1) };
    return { channels.data(), 2, static_cast<int> (block.getNumSamples()) };
}

void Oversampler::processDown (juce::AudioBuffer<float>& hostBlock)
{
    juce::dsp::AudioBlock<float> block (hostBlock);

    if (active != nullptr)
        active->processSamplesDown (block);
}
} // namespace brv
