#pragma once

#include "core/path/BlockSettings.h"
#include "dsp/filters/FirEqualiser.h"

namespace brv
{
/** What a band gives the phase filter: the Q laws and the cutting shelves of its style, without its companion or the
    make-up of its dynamics. */
inline EqBandRecord phaseModeRecord (const BandSettings& band) noexcept
{
    return { band.enabled, phaseModeShape (band.controls) };
}

/** Only for the phase modes. */
constexpr FirPhase firPhaseOf (ProcessingMode mode) noexcept
{
    return mode == ProcessingMode::linearPhase ? FirPhase::linear : FirPhase::natural;
}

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
