#pragma once

#include "core/path/Bands.h"
#include "core/path/BlockSettings.h"
#include "core/path/ScratchBuffer.h"

namespace brv
{
/** Runs the enabled bands of a zone in their order, each on the stereo, the mid or the side signal.
    Audio thread only. */
class BandZones
{
public:
    explicit BandZones (Bands bandsToRun) : bands (bandsToRun) {}

    /** `maxSamples` is the longest block at the highest oversampled rate. */
    void prepare (double hostRate, int maxSamples);
    void reset();

    void process (Zone, juce::AudioBuffer<float>&, const juce::AudioBuffer<float>* sideChain, const BlockSettings&);

private:
    void runBand (const BandSettings&, juce::AudioBuffer<float>&, const juce::AudioBuffer<float>* sideChain);
    void runOnHalf (const BandSettings&, juce::AudioBuffer<float>&, const juce::AudioBuffer<float>* sideChain);

    Bands bands;
    ScratchBuffer half;

    /** Keep the half that a mid or side band leaves alone in step with the band's lookahead. */
    std::array<DelayLine, maxBands> lookaheadRings;
};
} // namespace brv
