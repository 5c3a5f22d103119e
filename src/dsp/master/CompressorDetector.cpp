/*
 * Turns one magnitude per sample into a gain reduction in dB, in the manner of one of four
 * compressor models. The fet model smooths the reduction itself, while the others smooth the
 * squared level and then derive the reduction from it through reductionAt(). setParameters() has
 * to run before process(), as it prepares the threshold, ratio and smoothing factors that the
 * models share. The levels and the reduction carry over from sample to sample until reset().
 */
#include "dsp/master/CompressorDetector.h"

#include "dsp/OnePole.h"
#include "dsp/SoftKnee.h"
#include "dsp/master/CompressorLevels.h"

namespace brv
{
namespace
{
constexpr double fetThresholdDb = -24.0, deepestFetReductionDb = 30.0;
constexpr double gentlestRatio = 1.001;
} // namespace

void CompressorDetector::setParameters (const CompressorSettings& settings, double sampleRate)
{
    model = settings.model;
    // The depth counts downwards, so 20 puts the threshold at -20 dB. The fet model ignores it.
    thresholdDb =
        model == CompressorModel::fet ? fetThresholdDb : -std::clamp<double> (settings.thresholdDepthDb, 0.0, 60.0);
    ratio = std::max (settings.ratio, 1.0f);
    kneeDb = std::max (settings.kneeDb, 0.0f);

    const auto attackSamples = std::max (settings.attackMs, 0.01f) * 0.001 * sampleRate;
    releaseSamples = std::max (settings.releaseMs, 1.0f) * 0.001 * sampleRate;

    attackRetain = retainedPerSample (attackSamples);
    variMuAttackRetain = retainedPerSample (2.0 * attackSamples);
    releaseRetain = retainedPerSample (releaseSamples);
    slowReleaseRetain = retainedPerSample (3.0 * releaseSamples);

    // The ratio is the gain of the feedback loop, which would ring with a larger step.
    fetAttackCoefficient = std::min (0.8 / ratio, 1.0 - attackRetain);
}

void CompressorDetector::reset()
{
    clearLevels();
    fetReductionDb = 0.0;
}

double CompressorDetector::process (double magnitude)
{
    switch (model)
    {
        case CompressorModel::fet:
            return fet (magnitude);
        case CompressorModel::opto:
            return opto (magnitude * magnitude);
        case CompressorModel::variMu:
            return variMu (magnitude * magnitude);
        // A model without a case of its own is treated as vca.
        default:
            return vca (magnitude * magnitude);
    }
}

/** Releases more slowly the deeper it reduces. */
double CompressorDetector::fet (double feedbackLevel)
{
    // The factor suits a level measured after the reduction. At a ratio of 4, an output 5 dB over
    // the threshold, past the knee, asks for 15 dB, which fits an input 20 dB over.
    const auto target = (ratio - 1.0) * excessThroughKnee (compressor::levelDb (feedbackLevel) - thresholdDb, kneeDb);
    // At 25 dB of reduction the release takes twice the set time, since 1 + 0.04 * 25 is 2.
    const auto step = target > fetReductionDb
                          ? fetAttackCoefficient
                          : 1.0 - retainedPerSample ((1.0 + 0.04 * fetReductionDb) * releaseSamples);

    // The stored value is capped as well, so a release starts from 30 dB at most.
    return fetReductionDb = std::min (fetReductionDb + step * (target - fetReductionDb), deepestFetReductionDb);
}

/** Has a second, slower release, and a ratio that goes from 2 to the chosen one over the first 20 dB. */
double CompressorDetector::opto (double square)
{
    detectorState = follow (detectorState, square, releaseRetain);
    slowDetectorState = follow (slowDetectorState, detectorState, slowReleaseRetain);

    // The larger state counts: the fast one leads at the peak, and the slow one carries the tail
    // of the release.
    const auto overDb = overDbOf (std::max (detectorState, slowDetectorState));
    // With a chosen ratio of 8, a level 10 dB over gets 2 + 6 * 0.5 = 5.
    return reductionAt (overDb, 2.0 + (ratio - 2.0) * std::clamp (overDb / 20.0, 0.0, 1.0));
}

double CompressorDetector::vca (double square)
{
    detectorState = follow (detectorState, square, releaseRetain);
    return reductionAt (overDbOf (detectorState), ratio);
}

/** Takes twice as long, releases more slowly the louder it was, and has a ratio that rises from 1.5 with the level. */
double CompressorDetector::variMu (double square)
{
    const auto retain =
        square > detectorState
            ? variMuAttackRetain
            : retainedPerSample ((1.0 + 0.05 * std::max (overDbOf (detectorState), 0.0)) * 2.0 * releaseSamples);
    detectorState = square + (detectorState - square) * retain;

    const auto overDb = overDbOf (detectorState);
    const auto excessDb = std::max (overDb, 0.0);
    // With a chosen ratio of 4, a level 15 dB over gets about 1.5 + 2.5 * 0.63 = 3.1. Beyond that
    // the last term adds 0.02 per dB, so very loud input can exceed the chosen ratio.
    return reductionAt (overDb, 1.5 + (ratio - 1.5) * (1.0 - std::exp (-excessDb / 15.0))
                                    + 0.02 * std::max (excessDb - 15.0, 0.0));
}

double CompressorDetector::follow (double state, double input, double fallRetain) const
{
    // Keeps the retained share of the distance to the input: 0 would jump there, and 1 would stay
    // put.
    return input + (state - input) * (input > state ? attackRetain : fallRetain);
}

double CompressorDetector::overDbOf (double meanSquare) const
{
    // The root turns the mean square back into a level, in the same scale as the threshold.
    return compressor::levelDb (std::sqrt (meanSquare)) - thresholdDb;
}

double CompressorDetector::reductionAt (double overDb, double effectiveRatio) const
{
    // A ratio of 4 removes three quarters of the excess, so 20 dB over gives 15 dB. The floor
    // keeps the factor above zero.
    return (1.0 - 1.0 / std::max (effectiveRatio, gentlestRatio)) * excessThroughKnee (overDb, kneeDb);
}
} // namespace brv
