#pragma once

#include "dsp/Published.h"
#include "dsp/input/HarmonicVoice.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** The pre-chain's exciter: low warmth, mid warmth, high edge and presence edge, side by side on the first two
   channels. Nothing here allocates, so the audio thread may prepare it too. Any thread may read `activity`. */
class InputHarmonics
{
public:
    static constexpr std::size_t numStages = 4;

    struct Stage
    {
        float frequencyHz = 1000.0f;

        /** Both 0..1. */
        float drive = 0.0f, mix = 1.0f;
        ChannelMode route = ChannelMode::stereo;
    };

    struct Settings
    {
        bool enabled = false;
        std::array<Stage, numStages> stages { { { 250.0f }, { 800.0f }, { 3500.0f }, { 8000.0f } } };
    };

    InputHarmonics();

    void prepare (double newSampleRate);
    void setParameters (const Settings& newSettings);
    void process (juce::AudioBuffer<float>& buffer);

    /** The largest output of any stage in the last block, 0..1. */
    Published<float> activity;

private:
    void design (std::size_t stage);

    double sampleRate = 44100.0;

    /** The frequencies and drives are those that the voices were last designed for. */
    Settings settings;
    std::array<HarmonicVoice, numStages> voices;
};
} // namespace brv
