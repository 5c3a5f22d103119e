#pragma once

#include "dsp/bands/spectral/SpectralWorkspace.h"

namespace brv
{
/** Follows the level of each sub-band of a host-rate signal, hop by hop. A long frame resolves the bass and a short
    one keeps the treble quick. Audio thread only, except for `prepare`. */
class SubBandMeter
{
public:
    void prepare (SpectralWorkspace&, int numChannels);
    void reset();

    /** Takes one sample. Returns true if it completes a hop, and `analyseHop` must then be called before the next. */
    bool push (float left, float right)
    {
        history[0][writePos] = left;
        history[1][writePos] = right;
        return ++writePos == history[0].size();
    }

    /** Returns the smoothed levels in dB, from the lowest sub-band to the last that the sample rate can show. */
    std::span<const float> analyseHop (double smoothingSeconds);

private:
    SpectralWorkspace* workspace = nullptr;
    bool isStereo = true;

    /** One long frame in time order, whose last hop is being filled. */
    std::array<std::vector<float>, 2> history;
    size_t writePos = 0;

    int longFrameCountdown = 0;
    bool hasHistory = false;
    SubBandValues powerLong {}, powerShort {}, power {}, levelDb {};
};
} // namespace brv
