#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** The input or the output gain, which takes 5 ms to reach a new value. Audio thread only. */
class GainStage
{
public:
    void prepare (double sampleRate, float gainDb)
    {
        constexpr double rampSeconds = 0.005;
        gain.reset (sampleRate, rampSeconds);
        gain.setCurrentAndTargetValue (juce::Decibels::decibelsToGain (gainDb));
    }

    void process (juce::AudioBuffer<float>& buffer, float gainDb)
    {
        gain.setTargetValue (juce::Decibels::decibelsToGain (gainDb));
        gain.applyGain (buffer, buffer.getNumSamples());
    }

private:
    juce::SmoothedValue<float> gain { 1.0f };
};
} // namespace brv
