#pragma once

#include "core/path/BlockSettings.h"
#include "dsp/filters/FirEqualiser.h"

namespace brv
{
/** The EQ of the Natural Phase and Linear Phase modes: the static curve of the enabled bands as one filter.
    In Zero Latency mode it leaves the signal alone. Audio thread only. */
class PhaseFilter
{
public:
    void prepare (double sampleRate);
    void reset();
    void process (juce::AudioBuffer<float>&, const BlockSettings&);
    int latencySamples (const BlockSettings&) const;

private:
    FirEqualiser linearPhaseFir { FirPhase::linear, maxBands };
    FirEqualiser naturalPhaseFir { FirPhase::natural, maxBands };
};
} // namespace brv
