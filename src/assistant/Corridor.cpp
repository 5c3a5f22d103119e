/*
 * Measures how far a spectrum lies outside a corridor around a tonal target. `BandLevels` turns
 * the bins into broad, octave-weighted levels, `levelOffset` shifts them to the target's height,
 * and `measureCorridorDeviation` compares the shifted level with both edges at points spaced
 * evenly in pitch. The three methods of `Corridor` differ only in the half-width they pass on.
 * Levels are compared on the scale of the target's curves, and the excess is converted back at the
 * end.
 */
#include "assistant/Corridor.h"

#include "dsp/PowerDb.h"
#include "dsp/bands/TonalBalanceTargets.h"

#include <numeric>
#include <string_view>

namespace brv::Assistant
{
namespace
{
constexpr int numPoints = 160;
constexpr float lowestHz = 30.0f, highestOverLowest = 533.3333f, highestJudgedHz = 12000.0f;
constexpr float lineHalfWidthDb = 1.0f, looseHalfWidthDb = 1.5f, envelopeHalfWidthDb = 99.0f;

/** How far above the middle line the upper edge may lie. It is tightest where a mix turns muddy. */
constexpr std::array<CurvePoint, 6> edgeWidthsDb {
    { { 30.0f, 1.8f }, { 70.0f, 1.8f }, { 100.0f, 1.2f }, { 300.0f, 1.2f }, { 400.0f, 3.0f }, { 20000.0f, 3.0f } }
};

constexpr float noExcessFound = 1.0e9f;

/** The largest of the excesses times `sign`. */
float largestIn (const CorridorDeviation& deviation, float sign, float loHz, float hiHz)
{
    // Widens the range by a factor of 1.2 each way, so 100 to 200 Hz takes in the points from
    // about 83 to 240 Hz.
    constexpr float reach = 1.2f;
    auto largest = -noExcessFound;

    for (std::size_t i = 0; i < deviation.freqHz.size(); ++i)
        if (deviation.freqHz[i] >= loHz / reach && deviation.freqHz[i] <= hiHz * reach)
            largest = std::max (largest, sign * deviation.excessDb[i]);

    return largest;
}

/** How far a band reaches to either side of its centre. */
float reachInOctaves (float hz)
{
    // Half an octave up to 200 Hz, then 0.35 up to 4 kHz, from where it grows with the logarithm
    // of the frequency: 0.675 at 8 kHz and a full octave from 16 kHz on.
    return hz <= 200.0f ? 0.5f : 0.35f + 0.65f * std::clamp (0.5f * std::log2 (hz / 4000.0f), 0.0f, 1.0f);
}

/** What brings the measurement to the target's level. A median, so that a flaw does not drag the rest along. */
float levelOffset (const BandLevels& levels, const TonalBalanceTarget& target)
{
    // Steps of a constant ratio give each octave about the same number of votes in the median.
    // From 50 Hz to 12 kHz that makes 49 offsets, so the list is never empty.
    constexpr float firstHz = 50.0f, stepRatio = 1.12f;
    std::vector<float> offsets;

    for (auto hz = firstHz; hz <= highestJudgedHz; hz *= stepRatio)
        offsets.push_back (target.middleDb (hz) - levels.alignedLevel (hz));

    std::ranges::sort (offsets);
    return offsets[offsets.size() / 2];
}
} // namespace

float lowestExcessIn (const CorridorDeviation& deviation, float loHz, float hiHz)
{
    // The smallest value is the negated largest of the negated values. With no points in range,
    // the -1e9 turns into +1e9, which reads as nothing being short.
    return -largestIn (deviation, -1.0f, loHz, hiHz);
}

float highestExcessIn (const CorridorDeviation& deviation, float loHz, float hiHz)
{
    return largestIn (deviation, 1.0f, loHz, hiHz);
}

float corridorUpperEdge (const TonalBalanceTarget& target, float hz)
{
    return std::min (target.middleDb (hz) + targetCurveScale * interpolateLogFreq (edgeWidthsDb, hz),
                     interpolateLogFreq (target.upper, hz));
}

BandLevels::BandLevels (const Spectrum& spectrum, float sampleRate) : nyquistHz (sampleRate / 2.0f)
{
    const auto binHz = nyquistHz / static_cast<double> (spectrum.size() - 1);

    for (std::size_t bin = 0; bin < spectrum.size(); ++bin)
    {
        // Even bins crowd the upper octaves, so each is weighted by 1 / frequency to make octaves
        // count alike. The floor of 1 Hz keeps the bin at 0 Hz from dividing by zero.
        weights.push_back (1.0 / std::max (1.0, static_cast<double> (bin) * binHz));
        weightedPowers.push_back (std::pow (10.0, 0.1 * spectrum[bin]) * weights.back());
    }
}

std::size_t BandLevels::binAt (float hz) const
{
    return static_cast<std::size_t> (std::min (hz / nyquistHz, 1.0f) * static_cast<float> (weights.size() - 1));
}

float BandLevels::bandLevelDb (float hz) const
{
    constexpr float topHz = 20000.0f;
    constexpr std::size_t leastReachBins = 2;
    constexpr double smallestPower = 1.0e-12;

    const auto centreHz = std::max (lowestHz, hz);
    const auto ratio = std::exp2 (reachInOctaves (centreHz));
    auto first = binAt (centreHz / ratio), last = binAt (std::min (centreHz * ratio, topHz));

    // At low frequencies the band may span too few bins for a steady mean, so it becomes two bins
    // either side of the centre. With bins 12 Hz apart, 30 Hz reaches from bin 1 to bin 3, which
    // is widened to 0 to 4 and then loses bin 0.
    if (last < first + 2 * leastReachBins)
    {
        const auto centre = binAt (centreHz);
        first = centre - std::min (centre, leastReachBins);
        last = std::min (centre + leastReachBins, weights.size() - 1);
    }

    // The bin at 0 Hz never counts.
    first = std::max<std::size_t> (first, 1);
    const auto sum = [&] (const std::vector<double>& values)
    { return std::reduce (values.data() + first, values.data() + last + 1); };

    return static_cast<float> (powerToDb (sum (weightedPowers) / sum (weights), smallestPower));
}

float BandLevels::alignedLevel (float hz) const
{
    return (bandLevelDb (hz) + targetTiltDb (hz)) * targetCurveScale;
}

CorridorDeviation measureCorridorDeviation (const Spectrum& spectrum, float sampleRate, TonalTarget target,
                                            float halfWidthDb)
{
    if (! isTonalBalanceTarget (target) || spectrum.empty())
        return {};

    const auto& curves = tonalBalanceTarget (target);
    const BandLevels levels (spectrum, sampleRate);
    const auto offset = levelOffset (levels, curves);
    const auto halfWidth = targetCurveScale * halfWidthDb;
    const auto judgedUpToHz = std::min (highestJudgedHz, sampleRate / 2.0f);

    CorridorDeviation deviation;

    for (int i = 0; i < numPoints; ++i)
    {
        // The exponent runs from 0 to 1, which spaces the points by a constant ratio from 30 Hz to
        // 16 kHz.
        const auto hz = lowestHz * std::pow (highestOverLowest, static_cast<float> (i) / (numPoints - 1));
        const auto level = levels.alignedLevel (hz) + offset;
        const auto upper = std::min (corridorUpperEdge (curves, hz), curves.middleDb (hz) + halfWidth);
        const auto lower = std::max (interpolateLogFreq (curves.lower, hz), curves.middleDb (hz) - halfWidth);
        // The level minus itself clamped to the corridor. With edges at -2 and 1, a level of 3
        // gives 2, a level of -5 gives -3, and anything between gives 0. Should the edges cross,
        // the upper one wins, where `std::clamp` would be undefined.
        const auto excess = level - std::min (std::max (level, lower), upper);

        deviation.freqHz.push_back (hz);
        // Points above the judged range are still added, as 0, so that both lists keep the same
        // length and index.
        deviation.excessDb.push_back (hz <= judgedUpToHz ? excess / targetCurveScale : 0.0f);
    }

    return deviation;
}

bool Corridor::usesHouseTarget() const
{
    return target == TonalTarget::brimvale;
}

CorridorDeviation Corridor::deviationLine (const Spectrum& spectrum) const
{
    return measureCorridorDeviation (spectrum, sampleRate, target,
                                     usesHouseTarget() ? lineHalfWidthDb : envelopeHalfWidthDb);
}

CorridorDeviation Corridor::deviationLoose (const Spectrum& spectrum) const
{
    return measureCorridorDeviation (spectrum, sampleRate, target,
                                     usesHouseTarget() ? looseHalfWidthDb : envelopeHalfWidthDb);
}

CorridorDeviation Corridor::deviationEnvelope (const Spectrum& spectrum) const
{
    // A half-width this large leaves only the target's own curves and the limits in `edgeWidthsDb`
    // to set the edges.
    return measureCorridorDeviation (spectrum, sampleRate, target, envelopeHalfWidthDb);
}
} // namespace brv::Assistant
