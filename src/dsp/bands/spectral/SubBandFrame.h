#pragma once

#include "dsp/PowerSpectrum.h"
#include "dsp/bands/spectral/SubBands.h"

namespace brv
{
/** Measures the power in each sub-band over one Hann-windowed frame. White noise reads its variance in all of them,
    whatever the frame size. One thread at a time. */
class SubBandFrame
{
public:
    SubBandFrame (int frameSize, double sampleRate);

    int size() const { return spectrum.frameSize(); }

    /** How many sub-bands, from the lowest, have a bin. At low sample rates the others lie beyond the spectrum. */
    size_t numMeasured() const { return subBands.size(); }

    /** Measures the frame at the end of two equally long histories. */
    void analyseFrame (std::span<const float> left, std::span<const float> right, SubBandValues& power);

private:
    struct Bins
    {
        size_t first;
        std::vector<float> weights;
    };

    void buildSubBandWeights (double sampleRate);

    PowerSpectrum spectrum;
    std::vector<Bins> subBands;
};
} // namespace brv
