#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** Room for a stereo copy of a block, so that the audio thread can keep a dry signal without allocating.
    Each copy refers to the same room and replaces the one before. */
class ScratchBuffer
{
public:
    void prepare (int maxSamples) { room.setSize (2, maxSamples, false, false, true); }

    juce::AudioBuffer<float> copyOf (const juce::AudioBuffer<float>& source) { return copyOf (source, 0, 1); }

    /** The given channels of `source` as left and right. */
    juce::AudioBuffer<float> copyOf (const juce::AudioBuffer<float>& source, int leftChannel, int rightChannel)
    {
        const auto numSamples = source.getNumSamples();
        room.copyFrom (0, 0, source.getReadPointer (leftChannel), numSamples);
        room.copyFrom (1, 0, source.getReadPointer (rightChannel), numSamples);
        return { room.getArrayOfWritePointers(), 2, numSamples };
    }

private:
    juce::AudioBuffer<float> room;
};

/** Adds `gain` times `source` to both channels of `destination`. */
inline void mixInto (juce::AudioBuffer<float>& destination, const juce::AudioBuffer<float>& source, float gain = 1.0f)
{
    for (int channel = 0; channel < 2; ++channel)
        destination.addFrom (channel, 0, source, channel, 0, destination.getNumSamples(), gain);
}

/** Turns a processed signal into what the processing took away from `dry`. */
inline void keepWhatWasRemoved (juce::AudioBuffer<float>& processed, const juce::AudioBuffer<float>& dry)
{
    processed.applyGain (-1.0f);
    mixInto (processed, dry);
}
} // namespace brv
