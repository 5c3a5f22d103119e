#include "dsp/master/DualDynamics.h"

#include "dsp/OnePole.h"
#include "dsp/master/CompressorLevels.h"

namespace brv
{
namespace
{
constexpr double peakOffsetDb = 0.16;

/** An exponential foot that hands over to a parabola 11 dB below the threshold. */
double reductionFor (double overDb)
{
    const auto pastFoot = overDb + 11.0;
    return pastFoot <= 0.0 ? 8.2 * std::exp2 (overDb / 5.42) : (0.00738 * pastFoot + 0.0451) * pastFoot + 2.008;
}
} // namespace

void DualDynamics::prepare (double sampleRate)
{
    averageStep = onePoleStep (0.08, sampleRate);
    peakReleaseStep = onePoleStep (0.05, sampleRate);
    liftRiseStep = onePoleStep (0.15, sampleRate);
    liftFallStep = onePoleStep (0.4, sampleRate);
    releaseStep = onePoleStep (1.0, sampleRate);
    averageLevel = peakLevel = liftState = reductionState = 0.0;
}

void DualDynamics::setParameters (double newLowDb, double newHighDb)
{
    lowDb = std::clamp (newLowDb, 0.0, 48.0);
    highDb = std::clamp (newHighDb, -48.0, 0.0);
}

/** Doubles for every 8.3 dB that the signal falls, up to a cap that reaches the full amount only when it is very quiet.
 */
double DualDynamics::liftFor (double averageDb) const
{
    const auto cap = lowDb - std::max (3.8 - 2.1 * std::exp2 (-(lowDb + averageDb + 32.9) / 6.0), 0.0);
    return std::max (std::min (lowDb * 0.392 * std::exp2 (-(averageDb + 23.9) / 8.3), cap), 0.0);
}

double DualDynamics::process (double magnitude)
{
    averageLevel += (magnitude - averageLevel) * averageStep;
    peakLevel = std::max (magnitude, peakLevel + (magnitude - peakLevel) * peakReleaseStep);

    const auto lift = lowDb > 0.0 ? liftFor (compressor::levelDb (averageLevel)) : 0.0;
    liftState += (lift - liftState) * (lift > liftState ? liftRiseStep : liftFallStep);

    double reduction = 0.0, staticDb = 0.0;

    if (highDb < 0.0)
    {
        const auto overDb = compressor::levelDb (peakLevel) + peakOffsetDb - highDb;
        reduction = reductionFor (overDb);
        staticDb = -highDb - 0.5 * std::max (overDb, 0.0);
    }

    reductionState = std::max (reduction, reductionState + (reduction - reductionState) * releaseStep);
    return staticDb + liftState - reductionState;
}
} // namespace brv
