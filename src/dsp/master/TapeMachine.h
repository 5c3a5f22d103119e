#pragma once

#include "dsp/Published.h"
#include "dsp/master/StereoBlock.h"
#include "dsp/master/TapeAutoGain.h"
#include "dsp/master/TapeSaturator.h"

namespace brv
{
/** The master chain's tape: pre-emphasis, saturation below 3 kHz, de-emphasis, and a "depth" equaliser of head bump and
    treble loss. It works on the first two channels and never allocates.
    One thread at a time; any thread may use the readouts. */
class TapeMachine
{
public:
    /** In samples at any rate, while on. */
    static constexpr int latency = ClipOversampler::latency;
    static constexpr float levelDbWhileOff = -100.0f;

    enum class Speed
    {
        ips15 = 0,
        ips30 = 1
    };

    struct Settings
    {
        bool enabled = false;
        float driveDb = 0.0f, mixPercent = 100.0f, depthPercent = 100.0f;
        Speed speed = Speed::ips15;

        /** Holds the loudness. Without it the drive is heard as gain. */
        bool autoGain = true;
    };

    void prepare (double newSampleRate);
    void setParameters (const Settings& settings);
    void process (juce::AudioBuffer<float>& buffer);

    /** The automatic gain, or 0 without it. */
    Published<float> autoGainReadoutDb;

    /** The driven input on a VU scale, where 0 is a sine at -18 dBFS RMS. */
    Published<float> levelDb { levelDbWhileOff };

    /** How far the drive went past the saturation's range, 0 or above. The reader takes it by exchanging it with 0. */
    std::atomic<float> peakDriveDb { 0.0f };

private:
    using Chunks = std::array<Chunk, 2>;

    void reset();
    void jumpToSettings();
    void updateEmphasisFilters();
    void updateDepthFilters();
    void glideDepth (int numSamples);

    /** Records and plays back `count` samples of the block from `start`, in place. */
    void processChunk (const StereoBlock& block, std::size_t start, std::size_t count);
    Chunks record (const Chunks& input, const Chunk& drives, std::size_t numChannels, std::size_t count);
    void playBack (const Chunks& recorded, const Chunk& drives, Chunks& dryToOutput, bool mono, std::size_t count);
    void publishReadouts();

    double sampleRate = 44100.0;
    bool enabled = false, active = false, autoGain = true;
    Speed speed = Speed::ips15;

    /** Drive is linear, mix 0..1 and depth 0..2. */
    double drive = 1.0, mix = 1.0, depth = 1.0;
    double driveCurrent = 1.0, mixCurrent = 1.0, depthCurrent = 1.0, depthDesigned = -1.0;
    double glideStep = 1.0, levelStep = 1.0;

    StereoBiquad preEmphasis, deEmphasis;
    std::array<StereoBiquad, 2> bandLimit;
    std::array<StereoBiquad, 4> depthFilters;
    std::array<TapeSaturator, 2> saturators;
    std::array<ChunkHistory<ClipOversampler::latency>, 2> dryDelays;
    TapeAutoGain loudnessMatch;

    StereoPair levelFast, levelSlow;
    float peakWidening = 1.0f;
};
} // namespace brv
