#pragma once

#include "dsp/bands/spectral/SubBands.h"
#include "dsp/filters/Biquad.h"

#include <vector>

namespace brv
{
/** The sub-bands' cut filters at one processing rate, and how their responses overlap. Responses are kept on a grid
    of three points per sub-band, in dB per dB of cut, and slightly overstated so that a limit built on them holds. */
class CutShapes
{
public:
    explicit CutShapes (double processingRate);

    /** How many sub-bands, from the lowest, lie far enough below the Nyquist frequency to have a filter. */
    size_t numFilters() const { return resonances.size(); }

    BiquadSection design (size_t subBand, double cutDb) const
    {
        return BiquadSection::bell (resonances[subBand], -cutDb);
    }

    /** The cuts, each at most `maxCutDb`, whose overlapping responses add up to about the excess. */
    SubBandValues cutsFor (const SubBandValues& excessDb, float maxCutDb) const;

    /** The cuts, scaled down where their responses would add up to more than `maxCutDb`. */
    SubBandValues limited (const SubBandValues& cutDb, float maxCutDb) const;

    /** What the cuts add up to at one frequency, as a positive number of dB. */
    float summedCutDbAt (const SubBandValues& cutDb, double hz) const;

private:
    static constexpr size_t pointsPerSubBand = 3;
    static constexpr size_t numPoints = (numSubBands - 1) * pointsPerSubBand + 1;

    /** A response is kept for two octaves on either side; what lies beyond is its leak. */
    static constexpr size_t reachSubBands = 12;
    static constexpr size_t reachPoints = reachSubBands * pointsPerSubBand;

    using Response = std::array<float, 2 * reachPoints + 1>;

    /** Adds one point of the grid, `point` steps above the lowest sub-band, to the overlaps and the peaks. */
    void measurePoint (int point, const ResponsePoint& where);

    std::vector<Resonance> resonances;
    std::array<Response, numSubBands> overlap {};

    /** The largest sums with every filter cutting 1 dB: of the leaks, and of the whole responses. */
    float leakPeak = 0.0f, overlapPeak = 0.0f;
};
} // namespace brv
