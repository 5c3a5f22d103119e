#pragma once

#include "dsp/filters/HalfBandFir.h"

#include <juce_dsp/juce_dsp.h>

namespace brv
{
/** Takes a stereo block to 1, 2, 4 or 8 times the host rate and back, with a latency of whole samples.
    Each doubling is a half-band stage at the highest quality; a factor of 2^n runs the first n stages. A short
    fractional delay at the host rate rounds the round trip up to whole samples. All factors are prepared at once,
    so that the audio thread can switch between them. */
class Oversampler
{
public:
    /** Allocates. Starts at a factor of 1. */
    void prepare (int maxBlockSize);

    /** Starts that factor's filters from silence. */
    void setFactor (int newFactor);

    int getFactor() const { return factor; }
    int latencySamples() const { return juce::roundToInt (latency + fractionalDelay); }

    /** Returns a view of the oversampled block, to be changed in place before `processDown`, which takes the same
        host block. The block may hold at most the prepared number of samples. */
    juce::AudioBuffer<float> processUp (juce::AudioBuffer<float>& hostBlock);
    void processDown (juce::AudioBuffer<float>& hostBlock);

private:
    static constexpr int maxStages = 3;

    /** Transition widths and stopbands that tighten from stage to stage, the first stage being the most demanding. */
    static HalfBandFir makeStage (int stage);

    std::array<HalfBandFir, maxStages> stages { makeStage (0), makeStage (1), makeStage (2) };
    /** The output of each stage on the way up, and its input on the way down. */
    std::array<juce::AudioBuffer<float>, maxStages> stageBlocks;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Thiran> roundingDelay { 8 };

    int factor = 1, numStages = 0;
    float latency = 0.0f, fractionalDelay = 0.0f;
};
} // namespace brv
