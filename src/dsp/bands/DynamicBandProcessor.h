#pragma once

#include "dsp/DelayLine.h"
#include "dsp/Published.h"
#include "dsp/bands/BandCompressor.h"
#include "dsp/filters/SmoothedBiquadCascade.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** The filter of one EQ band in Zero Latency mode, whose gain can follow the level in the band or in a side-chain.
    Works on two channels with one linked detector. Audio thread only, but for `gainReductionDb`. */
class DynamicBandProcessor
{
public:
    static constexpr int maxOversamplingFactor = 8;

    /** The longest lookahead, 20 ms, in samples at the host rate. */
    static int maxLookaheadSamples (double hostRate);

    /** Makes room for every oversampling factor, and starts from silence at the set filter, without oversampling. */
    void prepare (double newHostRate);

    /** Starts again like `prepare`, at a multiple of the host rate. Does not allocate. */
    void setOversamplingFactor (int factor);

    void reset();

    /** Frequency, gain and Q glide to the new values. */
    void setParameters (const DynamicBandParams&);

    /** A static gain in dB on top of the band's own. */
    void setGainOffset (float decibels);

    /** `sideChain`, if given, feeds the detector in place of the band's input. It spans the same time as `buffer`,
        at the same rate or at the host rate. */
    void process (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>* sideChain = nullptr);

    /** The delay of the audio at the processing rate, which is a whole number of samples at the host rate. */
    int lookaheadSamples() const { return latencySamples * oversamplingFactor; }

    /** The mean gain change of the last block: negative for a cut, positive for a boost. */
    Published<float> gainReductionDb;

private:
    void applyParameters();
    float processDynamic (float* left, float* right, int numSamples, const juce::AudioBuffer<float>& detectorInput);

    SmoothedBiquadCascade bandFilter, companionFilter, detectorFilter;
    BandCompressor compressor;
    std::array<DelayLine, 2> delayLines;

    DynamicBandParams params;
    float gainOffsetDb = 0.0f;

    double hostRate = 44100.0;
    int oversamplingFactor = 1;
    int latencySamples = 0, maxLatencySamples = 0;
};
} // namespace brv
