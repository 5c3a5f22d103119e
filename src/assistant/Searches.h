#pragma once

#include "assistant/Regions.h"

#include <functional>

/** The searches behind the rule steps. They know nothing of bands or renders: the caller's probes try each value. */
namespace brv::Assistant
{
/** Halves the distance between a value that passes and one that does not, and returns the end that passes. */
template <typename Value, typename Test>
Value bisect (Value passing, Value failing, int steps, Test&& passes)
{
    for (int step = 0; step < steps; ++step)
    {
        const auto middle = (passing + failing) / 2;
        (passes (middle) ? passing : failing) = middle;
    }

    return passing;
}

/** The largest amount from 0 to `most` that passes, as nearly as `steps` halvings find it. */
template <typename Test>
float largestPassing (float most, int steps, Test&& passes)
{
    return passes (most) ? most : bisect (0.0f, most, steps, passes);
}

struct EdgeGain
{
    float gainDb;

    /** Even the full 9 dB leave the region outside. */
    bool capped;
};

using SpectrumProbe = std::function<Spectrum (float gainDb)>;
using DeviationOf = std::function<CorridorDeviation (const Spectrum&)>;

/** The smallest cut or boost that brings a region, which lies on `side`, to the corridor's edge. A probe costs a
    render, so the search first guesses from the spectra at no gain and at full gain. At most 11 probes. */
EdgeGain corridorEdgeGain (Side side, const SpectrumProbe&, const DeviationOf&, float loHz, float hiHz);

/** The gentlest depth of a dynamic cut at which a region no longer pokes out. At most 8 probes. */
EdgeGain gentlestDynamicCut (const std::function<CorridorDeviation (float depthDb)>& probe, float loHz, float hiHz);

/** Pairs of a setting and what was measured at it. */
using Probes = std::vector<std::pair<float, float>>;

/** Looks between `lo` and `hi` for the legal x that measures `target`. Returns its 2 to 8 measurements in order. */
Probes secantSearch (const std::function<float (float)>& measure, const std::function<float (float)>& legalise,
                     float x0, float x1, float target, float lo, float hi);

/** The setting that should measure `target`, on straight lines between the probes and never beyond them.
    0 for fewer than two probes. */
float interpolateProbes (Probes, float target);
} // namespace brv::Assistant
