/*
 * Turns measured sub-band levels into the excess that a band may cut. The slow work is done in
 * setParameters, which prepares the neighbour kernel or target curve, the thresholds and the focus
 * weights; excessDb then only combines them with the levels. The reference is either a weighted
 * mean of the surrounding levels or a fixed curve shifted to fit the measurement, and
 * currentTarget decides which.
 */
#include "dsp/bands/spectral/ExcessFinder.h"

#include "dsp/bands/TonalBalanceTargets.h"

#include <utility>

namespace brv
{
namespace
{
constexpr float quietestCutLevelDb = -100.0f;
constexpr float thresholdPivotHz = 1000.0f;

/** The part of a target curve that is trusted, and the part by which it is aligned with the measurement. */
constexpr float lowestTargetHz = 30.0f, highestTargetHz = 16000.0f;
constexpr float lowestAlignedHz = 50.0f, highestAlignedHz = 12000.0f;

const TonalBalanceTarget* wantedTarget (const SpectralBandParams& params)
{
    if (params.referenceMode == SpectralReference::vocal)
        return &vocalTarget;

    if (params.referenceMode == SpectralReference::tonalBalance && isTonalBalanceTarget (params.targetIndex))
        return &TonalBalanceTargets[static_cast<size_t> (params.targetIndex)];

    return nullptr;
}
} // namespace

SubBandValues focusWeights (const SpectralBandParams& params)
{
    constexpr float shareOfWayToNeighbour = 0.45f, openLowHz = 10.0f, openHighHz = 40000.0f;
    constexpr float widestLimitingSpanOctaves = 9.0f;

    const auto centreHz = std::clamp (params.centreHz, 20.0f, 20000.0f);
    // Works on a logarithmic scale: from 1000 Hz towards a neighbour at 2000 Hz, the edge lies
    // 0.45 of an octave up, at about 1366 Hz.
    const auto edgeTowards = [centreHz] (float neighbourHz, float openHz)
    { return neighbourHz > 0.0f ? centreHz * std::pow (neighbourHz / centreHz, shareOfWayToNeighbour) : openHz; };

    auto lowHz = edgeTowards (params.lowerNeighbourHz, openLowHz);
    auto highHz = edgeTowards (params.upperNeighbourHz, openHighHz);
    // Gives 10 octaves at density 0, about 0.53 at 0.5 and 0.1 at 1. Spans of 9 octaves or more
    // leave the edges to the neighbours.
    const auto spanOctaves = 10.0f * std::pow (0.01f, std::pow (std::clamp (params.focusDensity, 0.0f, 1.0f), 0.65f));

    if (spanOctaves < widestLimitingSpanOctaves)
    {
        lowHz = std::max (lowHz, centreHz * std::exp2 (-spanOctaves));
        highHz = std::min (highHz, centreHz * std::exp2 (spanOctaves));
    }

    SubBandValues weights {}, octavesFromCentre {};

    for (size_t k = 0; k < numSubBands; ++k)
    {
        const auto hz = subBandCentreHz[k];
        // Distance to the nearer edge, negative outside the window. Half a sub-band outside is
        // -1/12 octave, which makes a weight of 0.5.
        const auto octavesInside = std::log2 (std::min (hz / lowHz, highHz / hz));
        weights[k] = std::clamp (subBandsPerOctave * octavesInside + 1.0f, 0.0f, 1.0f);
        octavesFromCentre[k] = std::abs (std::log2 (hz / centreHz));
    }

    // Guarantees one sub-band at full weight, even when close neighbours squeeze the window in
    // between two centres or the band sits above the top sub-band.
    weights[static_cast<size_t> (std::ranges::min_element (octavesFromCentre) - octavesFromCentre.begin())] = 1.0f;
    return weights;
}

void ExcessFinder::setParameters (const SpectralBandParams& params)
{
    setKernel (params.referenceSharpness);
    setTargetCurve (wantedTarget (params));
    focusWeight = focusWeights (params);

    // With a threshold of 6 dB and a tilt of 1 dB, a sub-band near 4 kHz gets 4 dB and one near
    // 250 Hz gets 8 dB.
    for (size_t k = 0; k < numSubBands; ++k)
        subBandThresholdDb[k] =
            params.thresholdDb - params.thresholdTiltDb * std::log2 (subBandCentreHz[k] / thresholdPivotHz);
}

void ExcessFinder::setKernel (float sharpness)
{
    constexpr float widestSigma = 9.0f, narrowestOverWidest = 0.11333334f, maxSharpness = 10.0f;
    const auto sigma =
        widestSigma * std::pow (narrowestOverWidest, std::clamp (sharpness, 0.0f, maxSharpness) / maxSharpness);

    // Reaches 27 sub-bands to either side at sharpness 0 and 4 at sharpness 10. Entries beyond the
    // half-width may be left from a wider kernel, so readers must stop at it.
    kernelHalfWidth = std::min (static_cast<size_t> (std::ceil (3.0f * sigma)), maxKernelHalfWidth);

    for (size_t distance = 1; distance <= kernelHalfWidth; ++distance)
    {
        const auto sigmas = static_cast<float> (distance) / sigma;
        kernel[distance] = std::exp (-0.5f * sigmas * sigmas);
    }
}

void ExcessFinder::setTargetCurve (const TonalBalanceTarget* target)
{
    // The new target is stored in any case, also when it is null. The curve is rebuilt only for a
    // different target; with none it keeps its old values, which are not read.
    if (std::exchange (currentTarget, target) == target || target == nullptr)
        return;

    for (size_t k = 0; k < numSubBands; ++k)
    {
        // Both terms below use the clamped frequency, so the curve stays level outside the trusted
        // range.
        const auto hz = std::clamp (subBandCentreHz[k], lowestTargetHz, highestTargetHz);
        targetCurveDb[k] = target->middleDb (hz) / targetCurveScale - targetTiltDb (hz);
    }
}

SubBandValues ExcessFinder::excessDb (std::span<const float> levelDb) const
{
    const auto referenceDb = followsTarget() ? targetReferenceDb (levelDb) : neighbourReferenceDb (levelDb);
    SubBandValues excess {};

    // A level of -30 dB over a reference of -40 dB with a threshold of 6 dB gives 4 dB, or 2 dB at
    // a focus weight of 0.5. Quieter sub-bands than the floor keep 0.
    for (size_t k = 0; k < levelDb.size(); ++k)
        if (levelDb[k] >= quietestCutLevelDb)
            excess[k] = std::max (0.0f, levelDb[k] - referenceDb[k] - subBandThresholdDb[k]) * focusWeight[k];

    return excess;
}

SubBandValues ExcessFinder::neighbourReferenceDb (std::span<const float> levelDb) const
{
    SubBandValues referenceDb {};

    for (size_t k = 0; k < levelDb.size(); ++k)
    {
        const auto end = std::min (k + kernelHalfWidth + 1, levelDb.size());
        float sum = 0.0f, weightSum = 0.0f;

        // Subtracting the smaller of the two keeps the unsigned index from wrapping below 0: for k
        // = 2 and a half-width of 4 the range is 0 to 6.
        for (auto j = k - std::min (k, kernelHalfWidth); j < end; ++j)
        {
            const auto weight = kernel[j < k ? k - j : j - k];
            sum += weight * levelDb[j];
            weightSum += weight;
        }

        // Dividing by the weights actually used keeps the mean right at the ends, where part of
        // the kernel has no levels.
        referenceDb[k] = sum / weightSum;
    }

    return referenceDb;
}

SubBandValues ExcessFinder::targetReferenceDb (std::span<const float> levelDb) const
{
    SubBandValues offsetsDb {};
    auto end = offsetsDb.begin();

    for (size_t k = 0; k < levelDb.size(); ++k)
        if (subBandCentreHz[k] >= lowestAlignedHz && subBandCentreHz[k] <= highestAlignedHz)
            *end++ = levelDb[k] - targetCurveDb[k];

    // The median, so that the very peaks to be cut do not lift the curve.
    const auto median = offsetsDb.begin() + (end - offsetsDb.begin()) / 2;
    // Puts only the median in its place, the upper of the middle two for an even count. Offsets of
    // 3, 4, 5 and 20 dB give 5, where the mean would be 8.
    std::nth_element (offsetsDb.begin(), median, end);

    auto referenceDb = targetCurveDb;

    for (auto& db : referenceDb)
        db += *median;

    return referenceDb;
}
} // namespace brv
