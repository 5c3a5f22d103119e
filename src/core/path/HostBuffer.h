#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** What stands between the host's buffer and the stages, which rely on two finite channels of a prepared length. */
namespace brv
{
/** One NaN or infinity would stay in the filters for good, and so would a value that the first boost takes there. */
inline void silenceInvalidSamples (juce::AudioBuffer<float>& buffer)
{
    constexpr float largestSample = 1.0e6f;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            samples[i] = std::abs (samples[i]) <= largestSample ? samples[i] : 0.0f;
    }
}

/** Calls `process (main, sideChain)` with views of 1 to `maxLength` samples. The side-chain is the third and fourth
    channel, or null without them. */
template <typename Process>
void forEachPiece (juce::AudioBuffer<float>& buffer, int maxLength, Process&& process)
{
    if (buffer.getNumChannels() < 2)
        return;

    const auto hasSideChain = buffer.getNumChannels() >= 4;
    auto* const* channels = buffer.getArrayOfWritePointers();

    for (int start = 0; start < buffer.getNumSamples(); start += maxLength)
    {
        const auto length = std::min (maxLength, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> main (channels, 2, start, length);
        const juce::AudioBuffer<float> sideChain (channels + (hasSideChain ? 2 : 0), 2, start, length);

        process (main, hasSideChain ? &sideChain : nullptr);
    }
}

inline void clearExtraChannels (juce::AudioBuffer<float>& buffer)
{
    for (int channel = 2; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}
} // namespace brv
