#pragma once

#include "dsp/bands/spectral/CutShapes.h"

#include <span>

namespace brv
{
/** One peaking filter per sub-band in series, of which only those that cut are run. Audio thread only. */
class CutFilterBank
{
public:
    /** A filter keeps its memory for as long as it goes on cutting. */
    void setCuts (const CutShapes&, const SubBandValues& cutDb);
    void reset();

    /** A mono signal is passed as both channels. */
    void process (float* left, float* right, int numSamples);

private:
    template <size_t count>
    void runInSeries (const size_t* indices, std::span<StereoPair> samples);

    std::array<StereoBiquad, numSubBands> filters {};
    std::array<size_t, numSubBands> activeList {};
    size_t activeCount = 0;
};
} // namespace brv
