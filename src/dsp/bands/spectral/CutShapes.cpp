/*
 * Measures once, at construction, how each sub-band's cut spreads over the frequency grid, then
 * answers questions about sums of cuts from those tables without designing filters again. Cuts are
 * treated as additive in dB: a filter's stored shape times its cut is its share at each point.
 * Excess is first turned into cuts by cutsFor, and limited scales those down where they pile up.
 */
#include "dsp/bands/spectral/CutShapes.h"

#include "dsp/PowerDb.h"

#include <algorithm>

namespace brv
{
namespace
{
constexpr double cutQ = 5.0;
constexpr double highestCyclesPerSample = 0.495;
constexpr int compensationPasses = 4;

/** A cut this shallow has the widest shape that any cut has. */
constexpr double probeCutDb = 0.05;
constexpr double shapeMargin = 1.02, shapeOffset = 0.001;
constexpr float leakMargin = 1.05f;
} // namespace

CutShapes::CutShapes (double processingRate)
{
    const auto highestHz = highestCyclesPerSample * processingRate;

    // The centres rise, so the ones left out are all at the top and a resonance's index is also
    // its sub-band's. At 32 kHz the limit is 15840 Hz, which leaves 58 filters.
    for (const auto hz : subBandCentreHz)
        if (hz < highestHz)
            resonances.emplace_back (processingRate, hz, cutQ);

    constexpr auto reach = static_cast<int> (reachPoints), gridEnd = static_cast<int> (numPoints);

    // Starts two octaves below the lowest sub-band, at 5 Hz, and goes as far beyond the highest,
    // so that the outer responses are filled on both sides. Points that are cut off by the rate
    // keep an overlap of 0.
    for (int point = -reach; point < gridEnd + reach; ++point)
    {
        const auto hz =
            lowestSubBandHz * std::exp2 (point / static_cast<double> (subBandsPerOctave * pointsPerSubBand));

        if (hz >= highestHz)
            break;

        measurePoint (point, ResponsePoint (hz, processingRate));
    }
}

void CutShapes::measurePoint (int point, const ResponsePoint& where)
{
    constexpr auto reach = static_cast<int> (reachPoints), gridEnd = static_cast<int> (numPoints);
    float leak = 0.0f, total = 0.0f;

    for (size_t k = 0; k < numFilters(); ++k)
    {
        const auto responseDb = powerToDb (design (k, probeCutDb).powerGainAt (where));
        const auto shape = static_cast<float> (responseDb / -probeCutDb * shapeMargin + shapeOffset);
        // Distance in grid points from the filter's centre, which sits at index 36 of its
        // response. For point 40, filter 12 is centred on point 36, so the value goes to index 40;
        // filter 0 is 40 points away and counts as leak.
        const auto distance = point - static_cast<int> (k * pointsPerSubBand);

        if (std::abs (distance) <= reach)
            overlap[k][static_cast<size_t> (reach + distance)] = shape;
        else
            leak += shape;

        total += shape;
    }

    // The margins only complete the outer responses. Sums there are not limited later, so they
    // have no part in the peaks.
    if (point >= 0 && point < gridEnd)
    {
        leakPeak = std::max (leakPeak, leakMargin * leak);
        overlapPeak = std::max (overlapPeak, total);
    }
}

SubBandValues CutShapes::cutsFor (const SubBandValues& excessDb, float maxCutDb) const
{
    SubBandValues cutDb {};

    for (size_t k = 0; k < numFilters(); ++k)
        cutDb[k] = std::min (excessDb[k], maxCutDb);

    // Solves for the cuts by repeated substitution. Each cut is replaced at once, so the sub-bands
    // after it in the same pass already see the new value.
    for (int pass = 0; pass < compensationPasses; ++pass)
    {
        for (size_t k = 0; k < numFilters(); ++k)
        {
            if (excessDb[k] <= 0.0f)
                continue;

            const auto end = std::min (k + reachSubBands + 1, numFilters());
            float fromOthersDb = 0.0f;
            // Takes the filter's own cut out of the sum that follows, which covers its index too.
            cutDb[k] = 0.0f;

            // Reads filter j's response at the centre of sub-band k. For k = 20 and j = 18 the
            // index is 42, six points above j's centre.
            for (auto j = k - std::min (k, reachSubBands); j < end; ++j)
                fromOthersDb += overlap[j][(reachSubBands + k - j) * pointsPerSubBand] * cutDb[j];

            // With 6 dB of excess, 2 dB from the others and an own response of 1.021, the cut is
            // about 3.9 dB. It is 0 where the others already do enough.
            cutDb[k] = std::clamp ((excessDb[k] - fromOthersDb) / overlap[k][reachPoints], 0.0f, maxCutDb);
        }
    }

    return cutDb;
}

SubBandValues CutShapes::limited (const SubBandValues& cutDb, float maxCutDb) const
{
    const auto deepestDb = std::ranges::max (cutDb);

    // Even with every filter at the deepest cut the sum would stay within the limit, so the
    // detailed sum can be skipped.
    if (deepestDb * overlapPeak <= maxCutDb)
        return cutDb;

    // The grid with a margin on either side, which takes the ends of the outer responses and is then left out.
    std::array<float, numPoints + 2 * reachPoints> sumDb {};

    for (size_t k = 0; k < numFilters(); ++k)
        if (cutDb[k] > 0.0f)
            for (size_t i = 0; i < overlap[k].size(); ++i)
                sumDb[k * pointsPerSubBand + i] += overlap[k][i] * cutDb[k];

    std::fill_n (sumDb.begin(), reachPoints, 0.0f);
    std::fill_n (sumDb.rbegin(), reachPoints, 0.0f);

    // Turns each point into the largest of the `width` from it upwards, doubling the width until it spans a response.
    for (size_t width = 1; width < Response().size();)
    {
        // The widths go 1, 2, 4 and on to 64; the last step is 9, to end at exactly the 73 points
        // of a response.
        const auto step = std::min (width, Response().size() - width);

        // Going upwards in place works because the entry further up still holds its value from the
        // previous round.
        for (size_t i = 0; i + step < sumDb.size(); ++i)
            sumDb[i] = std::max (sumDb[i], sumDb[i + step]);

        width += step;
    }

    // Keeps room for the leaks, which the sums above leave out. With a limit and a deepest cut of
    // 6 dB and a leak peak of 0.1, 5.4 dB remain.
    const auto allowedDb = std::max (maxCutDb - deepestDb * leakPeak, 0.0f);
    auto limitedDb = cutDb;

    // The entry at k * pointsPerSubBand now holds the largest sum anywhere within filter k's
    // response. Scaling each filter by its own worst point means that all contributors to a point
    // shrink at least as much as that point needs.
    for (size_t k = 0; k < numSubBands; ++k)
        if (const auto largestDb = sumDb[k * pointsPerSubBand]; largestDb > allowedDb)
            limitedDb[k] *= allowedDb / largestDb;

    return limitedDb;
}

float CutShapes::summedCutDbAt (const SubBandValues& cutDb, double hz) const
{
    constexpr double lowestShownHz = 10.0;

    // Also keeps zero and negative frequencies away from the logarithm.
    if (hz < lowestShownHz)
        return 0.0f;

    const auto point = static_cast<float> (subBandsPerOctave * pointsPerSubBand * std::log2 (hz / lowestSubBandHz));
    float sumDb = 0.0f;

    // From the top down, so that the position in the response rises until it leaves it.
    for (auto k = numFilters(); k-- > 0;)
    {
        const auto position = point + reachPoints - static_cast<float> (k * pointsPerSubBand);

        // Interpolation needs the entry above as well, so the last index is out of bounds for it.
        // Filters further down would lie further out still.
        if (position >= 2 * reachPoints)
            break;

        if (position > 0.0f && cutDb[k] > 0.0f)
        {
            const auto index = static_cast<size_t> (position);
            const auto below = overlap[k][index], above = overlap[k][index + 1];
            sumDb += cutDb[k] * (below + (above - below) * (position - static_cast<float> (index)));
        }
    }

    return sumDb;
}
} // namespace brv
