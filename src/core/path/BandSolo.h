#pragma once

#include "core/path/Bands.h"
#include "core/path/BlockSettings.h"
#include "core/path/ScratchBuffer.h"

namespace brv
{
/** Replaces the signal by the sum of the soloed bands: a band's own region through its filter and dynamics or, for a
    spectral band, just what its engine removes. A mid or side band is heard on both channels. Audio thread only. */
class BandSolo
{
public:
    explicit BandSolo (Bands bandsToRun) : bands (bandsToRun) {}

    /** `maxSamples` is the longest block at the highest oversampled rate. */
    void prepare (double newHostRate, int maxSamples);
    void reset() { filters = {}; }

    void process (juce::AudioBuffer<float>&, const juce::AudioBuffer<float>* sideChain, const BlockSettings&);

private:
    struct IsolationFilter
    {
        BiquadState<StereoPair> lowPass {}, highPass {};
        float lastFreqHz = 0.0f;
    };

    void isolate (const BandSettings&, juce::AudioBuffer<float>&, double sampleRate);

    Bands bands;
    double hostRate = 44100.0;
    std::array<IsolationFilter, maxBands> filters {};
    ScratchBuffer stereoRoom, midSideRoom, inputRoom, outputRoom;
};
} // namespace brv
