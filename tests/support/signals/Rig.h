#pragma once

#include "core/BrimvaleAudioProcessor.h"
#include "support/signals/Signals.h"

namespace brv::test
{
/** A processor and the little that a host does with it. It starts with one flat bell, in the main zone. */
struct Rig
{
    Rig() { setBand (0, BandType::bell, 1000.0f, 0.0f); }

    template <typename Value>
    void set (ParamId id, Value value)
    {
        processor->parameters.set (id, value);
    }

    /** Also makes it the last band in use. */
    void setBand (int band, BandType type, float hz, float gainDb, float q = 1.0f)
    {
        set (ids::active_bands, band + 1);
        set (bandTypeId (band), type);
        set (bandFreqId (band), hz);
        set (type == BandType::full ? bandDynMakeupId (band) : bandGainId (band), gainDb);
        set (bandQId (band), q);
    }

    void setDynamics (int band, float thresholdDb, float ratio, float lookaheadMs = 0.0f)
    {
        set (bandDynOnId (band), true);
        set (bandThreshId (band), thresholdDb);
        set (bandRatioId (band), ratio);
        set (bandLookaheadId (band), lookaheadMs);
    }

    void prepare (double sampleRate = 48000.0, int blockSize = 512)
    {
        processor->prepareToPlay (sampleRate, blockSize);
    }
    void process (Buffer& block) { processor->processBlock (block, midi); }

    Buffer run (Buffer audio, int blockSize = 512)
    {
        return inBlocks (std::move (audio), blockSize, [this] (Buffer& block) { process (block); });
    }

    /** Runs `audio` through a freshly prepared path. */
    Buffer render (Buffer audio, double sampleRate = 48000.0)
    {
        prepare (sampleRate);
        return run (std::move (audio));
    }

    BrimvaleAudioProcessor* operator->() const { return processor.get(); }

    std::unique_ptr<BrimvaleAudioProcessor> processor = std::make_unique<BrimvaleAudioProcessor>();
    juce::MidiBuffer midi;
};
} // namespace brv::test
