#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace juce::dsp
{
template <typename SampleType>
class Oversampling;
}

namespace brv
{
/** The master chain's soft clipper, which clips the first two channels at eight times the rate.
    While it is on it delays by `latency()`. One thread at a time.
    Unlike the limiter and tape, which resample at four times only what their distortion adds, it resamples the whole
    signal at eight times, and measures its reduction against the dry input delayed by the resampler's latency. */
class MasterClipper
{
public:
    struct Settings
    {
        bool enabled = false;
        float ceilingDb = 0.0f;

        /** 0 clips hard; 100 starts the knee at half the ceiling. */
        float softnessPercent = 50.0f;
    };

    MasterClipper();
    ~MasterClipper();

    /** Allocates, unless the block size is that of the last call. Longer blocks are processed in pieces.
        Nothing here depends on the sample rate. */
    void prepare (int maxBlockSize);
    void setParameters (const Settings& settings);

    /** `ratios`, if given, receives for each sample the share of it that clipping has left. */
    void process (juce::AudioBuffer<float>& buffer, float* ratios = nullptr);

    /** In samples, known once prepared. */
    int latency() const { return latencySamples; }

    /** The largest reduction of the last block, 0 or above. */
    float reductionDb() const { return lastReductionDb; }

private:
    void processSubBlock (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length);

    /** Compares the output with the input and returns the smallest ratio. */
    float measureSubBlock (const juce::AudioBuffer<float>& buffer, int numChannels, int start, int length,
                           float* ratios);

    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;

    /** The input of the sub-block, after the `latencySamples` that came before it. */
    juce::AudioBuffer<float> dry;
    std::vector<float> silentChannel;

    /** How many of the next output samples may show clipping. */
    int clippedSamplesDue = 0;

    int blockSize = 0, latencySamples = 0;
    float ceiling = 1.0f, knee = 0.75f, lastReductionDb = 0.0f;
    bool enabled = false, primed = false;
};
} // namespace brv
