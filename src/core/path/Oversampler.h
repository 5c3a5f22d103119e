#pragma once

#include <juce_dsp/juce_dsp.h>

namespace brv
{
/** Takes a stereo block to 1, 2, 4 or 8 times the host rate and back, with a latency of whole samples.
    All factors are prepared at once, so that the audio thread can switch between them. */
class Oversampler
{
public:
    /** Starts at a factor of 1. */
    void prepare (int maxBlockSize);

    /** Starts that factor's filters from silence. */
    void setFactor (int newFactor);

    int getFactor() const { return factor; }
    int latencySamples() const;

    /** Returns a view of the oversampled block, to be changed in place before `processDown`. */
    juce::AudioBuffer<float> processUp (juce::AudioBuffer<float>& hostBlock);
    void processDown (juce::AudioBuffer<float>& hostBlock);

private:
    using Oversampling = juce::dsp::Oversampling<float>;
    static constexpr auto filterType = Oversampling::filterHalfBandFIREquiripple;

    std::array<Oversampling, 3> oversamplers { Oversampling (2, 1, filterType, true, true),
                                               Oversampling (2, 2, filterType, true, true),
                                               Oversampling (2, 3, filterType, true, true) };
    Oversampling* active = nullptr;
    int factor = 1;
};
} // namespace brv
