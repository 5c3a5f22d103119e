#pragma once

#include "dsp/filters/Biquad.h"
#include "dsp/master/Diffuser.h"
#include "dsp/master/StereoBlock.h"

namespace brv
{
/** Shapes the stereo image of the master chain: width, mono bass, and a diffused copy of the mid added to the side.
    The mid is never changed and nothing is delayed. Switching fades over 20 ms. One thread at a time. */
class StereoSpace
{
public:
    struct Settings
    {
        bool enabled = false;
        float widthPercent = 100.0f;

        /** The side is removed below this. Under 20 Hz it is kept whole. */
        float monoBassHz = 150.0f;
        float stereoizePercent = 0.0f;
        float sizeMs = 12.0f;

        /** The width acts below this. From 19999 Hz up it acts everywhere. */
        float widthHz = 20000.0f;
    };

    /** Allocates when the rate is higher than before. */
    void prepare (double newSampleRate);
    void setParameters (const Settings& settings);

    /** Needs two channels; leaves a mono buffer alone. */
    void processBuffer (juce::AudioBuffer<float>& buffer);

private:
    /** Two equal second-order high-pass sections. */
    struct SteepHighPass
    {
        void setFrequency (float hz, double rate);
        double process (double input) { return sections[1].process (sections[0].process (input)); }

        std::array<Biquad, 2> sections;
        float designedHz = -1.0f;
    };

    /** What the new side is mixed from. */
    struct Ingredients
    {
        double side, widenedPart, diffusedMid;
    };

    Ingredients filter (double mid, double side);
    void process (const StereoBlock& block);

    /** Keeps the filters current for the next fade in, and writes no audio. */
    void processBypassed (const StereoBlock& block);

    double sampleRate = 44100.0;
    bool enabled = false, monoBassOn = false, widthLimitOn = false;
    double widthLimitCoefficient = 1.0, sideLowState = 0.0;
    float sizeMs = -1.0f;

    juce::SmoothedValue<double> widthRamp { 1.0 }, stereoizeRamp, fadeRamp;
    SteepHighPass monoBassFilter, diffuseFilter;
    std::array<Diffuser, 4> diffusers;
};
} // namespace brv
