#pragma once

#include "dsp/Published.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** The levels of one block, as linear amplitudes. */
struct MeterStatistics
{
    float rmsLeft = 0.0f, rmsRight = 0.0f;
    float peakLeft = 0.0f, peakRight = 0.0f;

    /** From -1 to 1; 0 if either channel is silent. */
    float correlation = 0.0f;
};

/** Measures the first two channels, or a single one as both. An empty block reads 0 throughout. */
MeterStatistics meterStatistics (const juce::AudioBuffer<float>&);

/** The RMS over all channels; 0 for an empty block. */
float blockRms (const juce::AudioBuffer<float>&);

/** Shows the audio thread's latest statistics to any other thread. A reading may mix two consecutive blocks. */
class MeterSnapshot
{
public:
    void store (const MeterStatistics&);
    MeterStatistics load() const;

private:
    Published<float> rmsLeft, rmsRight, peakLeft, peakRight, correlation;
};
} // namespace brv
