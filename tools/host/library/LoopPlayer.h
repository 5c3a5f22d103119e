#pragma once

#include "Clip.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace brv::host
{
/** Loops a clip through a plug-in for as long as it lives: to the default audio device or, when there is none,
    against a clock, so that the meters still move. */
class LoopPlayer final : private juce::AudioSource, private juce::Thread
{
public:
    LoopPlayer (juce::AudioProcessor&, Clip);
    ~LoopPlayer() override;

    /** Where the sound goes, in words for the user. */
    juce::String destination() const;

private:
    void prepareToPlay (int blockSize, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock (const juce::AudioSourceChannelInfo&) override;
    void run() override;

    juce::AudioProcessor& plugin;
    Clip clip;
    juce::MemoryAudioSource loop { clip.audio, false, true };
    juce::ResamplingAudioSource resampler { &loop, false };
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;

    juce::AudioSourcePlayer devicePlayer;
    juce::AudioDeviceManager devices;
};
} // namespace brv::host
