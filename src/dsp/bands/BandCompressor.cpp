#include "dsp/bands/BandCompressor.h"

#include "dsp/OnePole.h"
#include "dsp/SoftKnee.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brv
{
namespace
{
/** The share of the remaining distance that an envelope covers in each sample. */
double stepFor (double timeConstantSamples)
{
    // Two models need this for every sample. For a long time the quotient is right to a millionth, and much quicker.
    if (timeConstantSamples > 300.0)
        return 1.0 / (timeConstantSamples + 0.5);

    return 1.0 - retainedPerSample (timeConstantSamples);
}

void follow (double& envelope, double input, double step)
{
    envelope += (input - envelope) * step;
}

float hardKnee (float overDb, float ratio)
{
    return (1.0f - 1.0f / ratio) * std::max (overDb, 0.0f);
}

float softKnee (float overDb, float ratio, float widthDb)
{
    return hardKnee (excessThroughKnee (overDb, widthDb), ratio);
}

constexpr float gentlestRatio = 1.001f;

/** Starts at 2:1 at most and reaches the set ratio 20 dB above the threshold. */
float optoRatio (float overDb, float ratio)
{
    const auto start = std::min (ratio, 2.0f);
    return std::max (gentlestRatio, start + (ratio - start) * std::min (overDb, 20.0f) / 20.0f);
}

/** Starts at 1.5:1 at most, nears the set ratio, and keeps stiffening from 15 dB above the threshold.
    `remaining` is exp (-over / 15), the share of the way to the set ratio still to go. */
float variMuRatio (float overDb, float ratio, float remaining)
{
    const auto over = std::max (overDb, 0.0f);
    const auto start = std::min (ratio, 1.5f);
    const auto stiffening = 0.02f * std::clamp (2.0f * (ratio - 1.0f), 0.0f, 1.0f) * std::max (over - 15.0f, 0.0f);
    return std::max (gentlestRatio, start + (ratio - start) * (1.0f - remaining) + stiffening);
}
} // namespace

void BandCompressor::setParameters (const BandDynamics& newDynamics, double sampleRate) noexcept
{
    dynamics = newDynamics;

    const auto attackSamples = dynamics.attackMs * 0.001 * sampleRate;
    releaseSamples = dynamics.releaseMs * 0.001 * sampleRate;

    attackStep = stepFor (attackSamples);
    releaseStep = stepFor (releaseSamples);
    slowAttackStep = stepFor (2.0 * attackSamples);
    slowReleaseStep = stepFor (3.0 * releaseSamples);
}

void BandCompressor::reset() noexcept
{
    envelope = slowEnvelope = 0.0;
    levelDb = levelOf (floorPower);
    anchorOverDb = 0.0f;
    anchorRemaining = 1.0f;
}

float BandCompressor::nextGainDb (double peak) noexcept
{
    levelDb = levelOf (std::max (followPower (peak), floorPower));

    const auto overDb = static_cast<float> (levelDb) - dynamics.thresholdDb;
    const auto changeDb = std::min (reductionDb (overDb), std::abs (dynamics.rangeDb));
    return dynamics.rangeDb < 0.0f ? -changeDb : changeDb;
}

double BandCompressor::followPower (double peak) noexcept
{
    const auto power = peak * peak;

    switch (dynamics.compModel)
    {
        case BandCompModel::fet:
            follow (envelope, peak, peak > envelope ? attackStep : programmeRelease (releaseSamples, 0.08));
            return envelope * envelope;

        case BandCompModel::opto:
            follow (envelope, power, power > envelope ? attackStep : releaseStep);
            follow (slowEnvelope, envelope, envelope > slowEnvelope ? attackStep : slowReleaseStep);
            return std::max (envelope, slowEnvelope);

        case BandCompModel::vca:
            follow (envelope, power, power > envelope ? attackStep : releaseStep);
            return envelope;

        case BandCompModel::variMu:
            follow (envelope, power, power > envelope ? slowAttackStep : programmeRelease (2.0 * releaseSamples, 0.05));
            return envelope;

        default:
            follow (envelope, peak, peak > envelope ? attackStep : releaseStep);
            return envelope * envelope;
    }
}

double BandCompressor::levelOf (double power) noexcept
{
    // An envelope moves slowly, and near a known level three terms of the logarithm are right to a millionth of a dB.
    constexpr double dbPerLog = 10.0 / std::numbers::ln10;

    if (const auto x = power * inverseAnchorPower - 1.0; std::abs (x) < 0.03)
        return (anchorDb + dbPerLog * x) + x * x * (dbPerLog / 3.0 * x - dbPerLog / 2.0);

    inverseAnchorPower = 1.0 / power;
    anchorDb = dbPerLog * std::log (power);
    return anchorDb;
}

float BandCompressor::reductionDb (float overDb) noexcept
{
    switch (dynamics.compModel)
    {
        case BandCompModel::fet:
            return softKnee (overDb, dynamics.ratio, std::max (1.0f, 12.0f - dynamics.ratio));
        case BandCompModel::opto:
            return hardKnee (overDb, optoRatio (overDb, dynamics.ratio));
        case BandCompModel::variMu:
            return softKnee (overDb, variMuRatio (overDb, dynamics.ratio, variMuRemaining (std::max (overDb, 0.0f))),
                             12.0f);
        default:
            return hardKnee (overDb, dynamics.ratio);
    }
}

float BandCompressor::variMuRemaining (float overDb) noexcept
{
    // The overshoot moves slowly too, and near a known one four terms of the exponential are right to a float's last
    // bit.
    constexpr float spanDb = 15.0f, perSpan = 1.0f / spanDb;

    if (const auto x = (anchorOverDb - overDb) * perSpan; std::abs (x) < 0.03f)
        return anchorRemaining * (1.0f + x * (1.0f + x * (0.5f + x * (1.0f / 6.0f))));

    anchorOverDb = overDb;
    anchorRemaining = std::exp (-overDb / spanDb);
    return anchorRemaining;
}

double BandCompressor::programmeRelease (double samples, double growthPerDb) const noexcept
{
    return stepFor (samples + samples * growthPerDb * std::max (0.0, levelDb - dynamics.thresholdDb));
}
} // namespace brv
