#pragma once

#include "dsp/Published.h"
#include "dsp/filters/Biquad.h"
#include "dsp/master/ClipOversampler.h"
#include "dsp/master/LimiterGainStage.h"
#include "dsp/master/StereoBlock.h"
#include "dsp/metering/TruePeakDetector.h"

namespace brv
{
/** The end of the master chain: a three-band look-ahead limiter, a soft clipper for the peaks that it lets through,
    and a last look-ahead stage that holds the true peak to the ceiling. It works on the first two channels and never
    allocates. One thread at a time; any thread may read `gainReductionDb`. */
class MasterLimiter
{
    static constexpr std::size_t bandLookahead = 117, outputLookahead = 54;

public:
    /** In samples at any rate, while on. */
    static constexpr int latency = bandLookahead + ClipOversampler::latency + outputLookahead;

    struct Settings
    {
        bool enabled = false;

        /** The input is raised so that the threshold (-20..0) meets the ceiling (-3..0). */
        float ceilingDb = -1.0f, thresholdDb = 0.0f;
    };

    void prepare (double sampleRate);
    void setParameters (const Settings& settings);

    /** While off it leaves the audio alone but keeps listening, so that it can come in without a gap. */
    void process (juce::AudioBuffer<float>& buffer);

    /** Of the last block, 0 or above. */
    Published<float> gainReductionDb;

private:
    using Chunks = std::array<Chunk, 2>;

    struct Bands
    {
        Chunks full, low, mid, high;
    };

    struct Channel
    {
        ChunkHistory<bandLookahead> lowDelay, midDelay, highDelay;
        ClipOversampler clipStage;
        ChunkHistory<ClipOversampler::latency> dryDelay;
        ChunkHistory<outputLookahead> outputDelay;
    };

    Bands split (const float* left, const float* right, std::size_t count);
    Chunks limitBands (const Bands& bands, std::size_t numChannels, std::size_t count);
    Chunk clip (const Chunk& input, Channel& channel, std::size_t count);
    Chunks limitTruePeak (const Chunks& input, std::size_t numChannels, std::size_t count);

    bool enabled = false;
    float ceiling = 1.0f, drive = 1.0f;

    std::array<StereoBiquad, 2> lowPass, highPass;
    TruePeakDetector fullBandDetector, lowBandDetector, outputDetector;
    LimiterGainStage<bandLookahead + 1, 48, 2> lowStage, midStage, highStage;
    LimiterGainStage<outputLookahead + 1, 32, 1> outputStage;
    std::array<Channel, 2> channels;

    /** Since the start of the block. */
    float lowestGain = 1.0f, lowestClipRatio = 1.0f;
};
} // namespace brv
