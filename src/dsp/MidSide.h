#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** Replaces the first two channels by their sum and their difference, times `scale`. */
inline void sumAndDifference (juce::AudioBuffer<float>& stereo, float scale)
{
    auto* first = stereo.getWritePointer (0);
    auto* second = stereo.getWritePointer (1);

    for (int i = 0; i < stereo.getNumSamples(); ++i)
    {
        const auto a = first[i], b = second[i];
        first[i] = scale * (a + b);
        second[i] = scale * (a - b);
    }
}

/** Left and right become mid and side. */
inline void encodeMidSide (juce::AudioBuffer<float>& stereo)
{
    sumAndDifference (stereo, 0.5f);
}

inline void decodeMidSide (juce::AudioBuffer<float>& stereo)
{
    sumAndDifference (stereo, 1.0f);
}
} // namespace brv
