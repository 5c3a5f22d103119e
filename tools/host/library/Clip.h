#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv::host
{
/** A stretch of stereo audio. */
struct Clip
{
    juce::AudioBuffer<float> audio;
    double sampleRate;
};

/** Takes mono or stereo. Throws a Failure. */
Clip readWav (const juce::File&);

/** Writes 32-bit floats, so that nothing clips. Throws a Failure, which leaves the file as it was. */
void writeWav (const Clip&, const juce::File&);
} // namespace brv::host
