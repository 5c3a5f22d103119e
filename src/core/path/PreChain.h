#pragma once

#include "core/path/BlockSettings.h"
#include "core/path/ScratchBuffer.h"

namespace brv
{
/** The high-pass, the low-pass and the input harmonics between the gate and the bands, each with its delta listen.
    Audio thread only. */
class PreChain
{
public:
    /** `maxSamples` is the longest block at the highest oversampled rate. */
    void prepare (double newHostRate, int maxSamples);

    /** Starts again as `prepare` leaves it, without allocating. */
    void restart();

    /** Runs the stages in the chosen order, but leaves the harmonics out if they follow the pre-EQ zone. */
    void process (juce::AudioBuffer<float>&, const BlockSettings&);

    /** The band stage calls this for harmonics that follow the pre-EQ zone, on its oversampled signal. */
    void applyInputHarmonicsStage (juce::AudioBuffer<float>&, const BlockSettings&, int oversamplingFactor);

private:
    struct CutFilter
    {
        FilterType type;
        CutFilterSettings designedFor {};
        CutFilterShape shape {};
        BiquadState<StereoPair> firstState {}, secondState {};
    };

    void applyFilterStage (juce::AudioBuffer<float>&, const BlockSettings&);
    void applyCutFilter (juce::AudioBuffer<float>&, CutFilter&, const CutFilterSettings&);

    CutFilter highPass { FilterType::highPass }, lowPass { FilterType::lowPass };
    InputHarmonics inputHarmonics;
    ScratchBuffer dry;

    double hostRate = 44100.0;
    int harmonicsFactor = 1;
};
} // namespace brv
