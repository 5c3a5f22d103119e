#pragma once

#include "dsp/Chunk.h"
#include "dsp/filters/FirBuilder.h"

namespace brv
{
/** Applies the summed curve of a set of bands to two channels as one 512-tap filter, with linear or minimum phase.
    Only the constructor allocates. Audio thread only. */
class FirEqualiser
{
public:
    FirEqualiser (FirPhase, std::size_t maxBands);

    /** Forgets the bands: until it is given some, the filter only delays by its latency. */
    void prepare (double newSampleRate);
    void reset();

    /** Designs the taps, unless they were designed for the same records. */
    void setBands (std::span<const EqBandRecord> records);

    void convolve (juce::AudioBuffer<float>&);

    int latencySamples() const { return FirBuilder::latencySamples (phase); }

private:
    const FirPhase phase;
    double sampleRate = 44100.0;
    std::vector<EqBandRecord> bands;

    FirTaps taps {};
    std::array<ChunkHistory<numFirTaps - 1>, 2> history;
    FirBuilder builder;
};
} // namespace brv
