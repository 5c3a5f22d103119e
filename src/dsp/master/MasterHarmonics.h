#pragma once

#include "dsp/Published.h"
#include "dsp/input/HarmonicVoice.h"
#include "dsp/master/StereoBlock.h"

namespace brv
{
/** The master chain's exciter, with a warmth and an edge voice. Its output is fully wet and not delayed.
    It never allocates. One thread at a time; any thread may read `activity`. */
class MasterHarmonics
{
public:
    /** The region that a voice makes its harmonic from. */
    enum class Filter
    {
        full = 0,
        low = 1,
        mid = 2,
        hiMid = 3,
        high = 4
    };

    struct VoiceSettings
    {
        /** Both 0..1. `thd` scales all that the voice adds, its boost included. */
        float amount = 0.0f, thd = 1.0f;
        Filter filter = Filter::full;
        ChannelMode route = ChannelMode::stereo;
    };

    struct Settings
    {
        bool enabled = false;
        VoiceSettings warmth {}, edge {};

        /** 0 is warmth alone, 1 edge alone, and 0.5 both in full. */
        float balance = 0.5f;
        bool hardClip = false;
    };

    void prepare (double newSampleRate);
    void setParameters (const Settings& newSettings);
    void process (juce::AudioBuffer<float>& buffer);

    /** The largest signal that the voices added in the last block, 0..1. */
    Published<float> activity;

private:
    struct Voice
    {
        void configure (const VoiceSettings& voiceSettings, float balanceGain, bool hardClip, double rate);

        HarmonicVoice generator;
        double emphasisHz;
        double gain = 0.0;
        bool running = false;
    };

    /** Both return the activity. */
    double processMono (const StereoBlock& block);
    double processStereo (const StereoBlock& block);

    double sampleRate = 44100.0;
    Settings settings;
    Voice warmth { { HarmonicVoice::Character::warmth, HarmonicVoice::Emphasis::lowShelf }, 120.0 };
    Voice edge { { HarmonicVoice::Character::edge, HarmonicVoice::Emphasis::highShelf }, 1300.0 };
};
} // namespace brv
