/*
 * Fits the gains of a set of EQ moves by least squares, so that a measured profile approaches
 * toneMatchTarget. Each move becomes an Unknown with its response per dB in each band, and
 * errorBeyondTolerance gives the curve that the responses should add up to. solveWithinLimits
 * solves for all gains together, then holds those beyond their limits one at a time. Disabled
 * bands are 0 in both the error and the responses, so they have no say.
 */
#include "dsp/metering/ToneMatch.h"

#include "dsp/filters/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace brv
{
namespace
{
constexpr std::size_t maxMoves = 32;
constexpr double designRate = 48000.0;
constexpr double lowestQ = 0.1;

/** The cost of a move's own size, which keeps overlapping moves from pulling against each other. */
constexpr double ridge = 0.3;

using Curve = std::array<double, numToneBands>;

struct Unknown
{
    ToneMatchMove move;
    Curve responsePerDb {};
    double gainDb = 0.0;

    // Negative while the gain is within its limits: with -3 to 4, a gain of 6 gives 2 and a gain
    // of 1 gives -3.
    double violation() const { return std::max (gainDb - move.maxGain, move.minGain - gainDb); }
    double limitedGainDb() const { return std::clamp<double> (gainDb, move.minGain, move.maxGain); }
};

Curve errorBeyondTolerance (const ToneProfile& profile)
{
    ToneProfile error { .bandEnabled = profile.bandEnabled };

    for (std::size_t band = 0; band < numToneBands; ++band)
    {
        const auto difference = toneMatchTarget[band] - profile.db[band];

        // With a target of -19.49 and a tolerance of 2.29, a level of -24 differs by 4.51 and
        // leaves 2.22 to correct; -18 is close enough and leaves 0.
        if (profile.bandEnabled[band])
            error.db[band] = difference - std::clamp (difference, -toneMatchTolerance[band], toneMatchTolerance[band]);
    }

    // Takes out the overall level, so that only the shape is left to fit.
    error.centreOnMidrange();

    Curve curve;
    std::ranges::copy (error.db, curve.begin());
    return curve;
}

// The fit takes a filter's response in dB as proportional to its gain, so one design at 1 dB
// stands for every gain.
BiquadSection oneDbOf (const ToneMatchMove& move)
{
    const auto q = std::max<double> (move.q, lowestQ);

    if (move.type == BandType::bell)
        return BiquadSection::bell (designRate, move.frequency, 1.0, q);

    if (move.type == BandType::highShelf)
        return BiquadSection::highShelf (designRate, move.frequency, 1.0, q);

    return BiquadSection::lowShelf (designRate, move.frequency, 1.0, q);
}

Curve responsePerDb (const ToneMatchMove& move, const ToneProfile& profile)
{
    const auto section = oneDbOf (move);
    Curve response {};

    for (std::size_t band = 0; band < numToneBands; ++band)
        if (profile.bandEnabled[band])
            response[band] = section.gainDbAt (toneBandCentres[band], designRate);

    return response;
}

double dot (const Curve& a, const Curve& b)
{
    return std::inner_product (a.begin(), a.end(), b.begin(), 0.0);
}

/** Gauss-Jordan elimination, which leaves the solution in the last column.
    The ridge makes the system positive definite, so no pivot is small and no rows need swapping. */
void eliminate (std::vector<std::vector<double>>& rows)
{
    for (std::size_t column = 0; column < rows.size(); ++column)
    {
        auto& pivotRow = rows[column];
        const auto pivot = pivotRow[column];

        for (auto& entry : pivotRow)
            entry /= pivot;

        for (auto& row : rows)
        {
            // Read before the inner loop overwrites it. For the pivot row it is 0, as subtracting
            // the row from itself would wipe it out.
            const auto factor = &row == &pivotRow ? 0.0 : row[column];

            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] -= factor * pivotRow[i];
        }
    }
}

// Builds the normal equations, one row per move. A single move whose response has a dot product of
// 2 with itself and 4.6 with the error gets 4.6 / (2 + 0.3) = 2 dB.
void solveLeastSquares (const std::vector<Unknown*>& unknowns, const Curve& error)
{
    std::vector<std::vector<double>> rows;

    for (const auto* unknown : unknowns)
    {
        auto& row = rows.emplace_back();

        for (const auto* other : unknowns)
            row.push_back (dot (unknown->responsePerDb, other->responsePerDb) + (other == unknown ? ridge : 0.0));

        row.push_back (dot (unknown->responsePerDb, error));
    }

    eliminate (rows);

    for (std::size_t i = 0; i < unknowns.size(); ++i)
        unknowns[i]->gainDb = rows[i].back();
}

/** Holds the move that oversteps most at its limit and solves again for the others, until none oversteps. */
void solveWithinLimits (std::vector<Unknown>& unknowns, Curve error)
{
    std::vector<Unknown*> unfixed;

    for (auto& unknown : unknowns)
        unfixed.push_back (&unknown);

    while (! unfixed.empty())
    {
        solveLeastSquares (unfixed, error);
        auto* worst = *std::ranges::max_element (unfixed, {}, &Unknown::violation);

        if (worst->violation() <= 1.0e-9)
            return;

        worst->gainDb = worst->limitedGainDb();
        std::erase (unfixed, worst);

        // The held move no longer takes part, so its effect is taken off the error that the others
        // have to meet. Each pass drops one move, so the loop ends.
        for (std::size_t band = 0; band < numToneBands; ++band)
            error[band] -= worst->gainDb * worst->responsePerDb[band];
    }
}
} // namespace

std::vector<float> fitToneMatchEq (const ToneProfile& profile, std::span<const ToneMatchMove> moves)
{
    std::vector<Unknown> unknowns;

    for (const auto& move : moves.first (std::min (moves.size(), maxMoves)))
        unknowns.push_back ({ move, responsePerDb (move, profile) });

    solveWithinLimits (unknowns, errorBeyondTolerance (profile));

    std::vector<float> gains;

    // Takes off the last 1.0e-9 dB that solveWithinLimits may let through.
    for (const auto& unknown : unknowns)
        gains.push_back (static_cast<float> (unknown.limitedGainDb()));

    return gains;
}
} // namespace brv
