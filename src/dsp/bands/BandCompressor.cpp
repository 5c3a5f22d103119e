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
void follow (double& envelope, double input, double coefficient)
{
    envelope = input + (envelope - input) * coefficient;
}

float levelOfPower (double power)
{
    constexpr double floorPower = 1.0e-12;
    return static_cast<float> (10.0 / std::numbers::ln10 * std::log (std::max (power, floorPower)));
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

/** Starts at 1.5:1 at most, nears the set ratio, and keeps stiffening from 15 dB above the threshold. */
float variMuRatio (float overDb, float ratio)
{
    const auto over = std::max (overDb, 0.0f);
    const auto start = std::min (ratio, 1.5f);
    const auto stiffening = 0.02f * std::clamp (2.0f * (ratio - 1.0f), 0.0f, 1.0f) * std::max (over - 15.0f, 0.0f);
    return std::max (gentlestRatio, start + (ratio - start) * (1.0f - std::exp (-over / 15.0f)) + stiffening);
}
} // namespace

void BandCompressor::setParameters (const BandDynamics& newDynamics, double sampleRate) noexcept
{
    dynamics = newDynamics;

    const auto attackSamples = dynamics.attackMs * 0.001 * sampleRate;
    releaseSamples = dynamics.releaseMs * 0.001 * sampleRate;

    attackCoeff = retainedPerSample (attackSamples);
    releaseCoeff = retainedPerSample (releaseSamples);
    slowAttackCoeff = retainedPerSample (2.0 * attackSamples);
    slowReleaseCoeff = retainedPerSample (3.0 * releaseSamples);
}

void BandCompressor::reset() noexcept
{
    envelope = slowEnvelope = 0.0;
    levelDb = floorDb;
}

float BandCompressor::nextGainDb (double peak) noexcept
{
    levelDb = followLevelDb (peak);

    const auto changeDb = std::min (reductionDb (levelDb - dynamics.thresholdDb), std::abs (dynamics.rangeDb));
    return dynamics.rangeDb < 0.0f ? -changeDb : changeDb;
}

float BandCompressor::followLevelDb (double peak) noexcept
{
    const auto power = peak * peak;

    switch (dynamics.compModel)
    {
        case BandCompModel::fet:
            follow (envelope, peak, peak > envelope ? attackCoeff : programmeRelease (releaseSamples, 0.08));
            return levelOfPower (envelope * envelope);

        case BandCompModel::opto:
            follow (envelope, power, power > envelope ? attackCoeff : releaseCoeff);
            follow (slowEnvelope, envelope, envelope > slowEnvelope ? attackCoeff : slowReleaseCoeff);
            return levelOfPower (std::max (envelope, slowEnvelope));

        case BandCompModel::vca:
            follow (envelope, power, power > envelope ? attackCoeff : releaseCoeff);
            return levelOfPower (envelope);

        case BandCompModel::variMu:
            follow (envelope, power,
                    power > envelope ? slowAttackCoeff : programmeRelease (2.0 * releaseSamples, 0.05));
            return levelOfPower (envelope);

        default:
            follow (envelope, peak, peak > envelope ? attackCoeff : releaseCoeff);
            return levelOfPower (envelope * envelope);
    }
}

float BandCompressor::reductionDb (float overDb) const noexcept
{
    switch (dynamics.compModel)
    {
        case BandCompModel::fet:
            return softKnee (overDb, dynamics.ratio, std::max (1.0f, 12.0f - dynamics.ratio));
        case BandCompModel::opto:
            return hardKnee (overDb, optoRatio (overDb, dynamics.ratio));
        case BandCompModel::variMu:
            return softKnee (overDb, variMuRatio (overDb, dynamics.ratio), 12.0f);
        default:
            return hardKnee (overDb, dynamics.ratio);
    }
}

double BandCompressor::programmeRelease (double samples, double growthPerDb) const noexcept
{
    return retainedPerSample (samples * (1.0 + growthPerDb * std::max (0.0f, levelDb - dynamics.thresholdDb)));
}
} // namespace brv
