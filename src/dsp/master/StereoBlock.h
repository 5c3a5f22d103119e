#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** The first two channels of a buffer, for processing in place. A mono buffer's channel is both left and right. */
struct StereoBlock
{
    explicit StereoBlock (juce::AudioBuffer<float>& buffer)
        : numChannels (static_cast<std::size_t> (std::min (buffer.getNumChannels(), 2))),
          numSamples (numChannels > 0 ? buffer.getNumSamples() : 0)
    {
        if (! isEmpty())
        {
            left = buffer.getWritePointer (0);
            right = buffer.getWritePointer (isMono() ? 0 : 1);
        }
    }

    bool isEmpty() const { return numSamples == 0; }
    bool isMono() const { return numChannels == 1; }
    float* channel (std::size_t index) const { return index == 0 ? left : right; }

    std::size_t numChannels;
    int numSamples;
    float *left = nullptr, *right = nullptr;
};
} // namespace brv
