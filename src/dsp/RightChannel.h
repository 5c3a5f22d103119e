#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** The index of a block's right channel. A mono block's only channel stands for both sides. */
inline int rightChannelOf (const juce::AudioBuffer<float>& block)
{
    return block.getNumChannels() > 1 ? 1 : 0;
}
} // namespace brv
