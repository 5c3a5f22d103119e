/*
 * Finds gains and settings by trying values through callables that the caller supplies.
 * corridorEdgeGain measures full gain and no gain, blends those two spectra into a model that
 * needs no further render, and has smallestEnoughAmount correct the model's answer on real probes.
 * gentlestDynamicCut has no such model and bisects on real probes alone. secantSearch gathers
 * measurements from which interpolateProbes can read a setting. No state outlives a call, so the
 * results depend only on the arguments and on what the callables return.
 */
#include "assistant/Searches.h"

#include <algorithm>
#include <cmath>

namespace brv::Assistant
{
namespace
{
constexpr float fullGainDb = 9.0f;

/** How far a region still lies beyond the tolerance. A gain is enough when this is 0 or less. */
float missDb (const CorridorDeviation& deviation, Side side, float loHz, float hiHz)
{
    // The lower side is negated so that a positive number means "outside" on both sides, and one
    // test, miss <= 0, serves cuts and boosts.
    const auto outsideDb =
        side == Side::over ? highestExcessIn (deviation, loHz, hiHz) : -lowestExcessIn (deviation, loHz, hiHz);
    return outsideDb - edgeToleranceDb;
}

Spectrum blended (const Spectrum& from, const Spectrum& to, float share)
{
    // Sized to the shorter spectrum, so an empty one gives an empty blend.
    Spectrum result (std::min (from.size(), to.size()));
    std::ranges::transform (from, to, result.begin(), [share] (float a, float b) { return a + (b - a) * share; });
    return result;
}

/** The miss at an amount of gain, counted from 0 to fullGainDb for cuts and boosts alike. */
using Miss = std::function<float (float amountDb)>;

/** The smallest amount known to be enough, and the largest known to be too little. */
struct Bracket
{
    // The 9 dB hold because corridorEdgeGain has already seen full gain pass; 0 is assumed to fail
    // and is not tested.
    float enough = fullGainDb, tooLittle = 0.0f;
};

/** Corrects a first guess by Newton steps on real misses with the model's slope. */
Bracket newtonSteps (const Miss& realMiss, const Miss& modelMiss, float amount)
{
    constexpr int maxSteps = 3;
    constexpr float closeEnoughDb = 0.06f, aimInsideDb = 0.02f, slopeStepDb = 0.25f, flatSlope = 1.0e-4f;
    constexpr float smallestStepDb = 0.04f, nudgeDb = 0.1f;

    Bracket bracket;
    auto& [enough, tooLittle] = bracket;

    for (int step = 0; step < maxSteps; ++step)
    {
        const auto miss = realMiss (amount);
        const auto isEnough = miss <= 0.0f;

        if (isEnough)
            enough = std::min (enough, amount);
        else
            tooLittle = std::max (tooLittle, amount);

        if (isEnough && miss > -closeEnoughDb)
            break;

        const auto slope = (modelMiss (amount + slopeStepDb) - modelMiss (amount)) / slopeStepDb;

        // Dividing by a nearly flat slope would throw the next amount to one end of the range.
        if (std::abs (slope) < flatSlope)
            break;

        // Aims 0.02 dB inside the edge, so that a small model error still passes. With amount 3,
        // miss 0.5 and slope -0.8 the next amount is 3 + 0.52 / 0.8 = 3.65.
        const auto next = std::clamp (amount - (miss + aimInsideDb) / slope, 0.0f, fullGainDb);
        const auto hasSettled = std::abs (next - amount) < smallestStepDb;

        if (hasSettled && isEnough)
            break;

        // A step this small from an amount that still fails would hardly change the result, so a
        // fixed 0.1 dB is added instead.
        amount = hasSettled ? amount + nudgeDb : next;
    }

    return bracket;
}

/** Starts at the model's answer and corrects it on real misses; bisects the real misses if that found nothing. */
float smallestEnoughAmount (const Miss& realMiss, const Miss& modelMiss)
{
    constexpr int modelSteps = 12, fallbackSteps = 6;
    constexpr float worthBisectingDb = 0.15f;

    // Model steps cost no probe, so twelve are affordable: 9 dB / 4096 is about 0.002 dB.
    const auto first = bisect (fullGainDb, 0.0f, modelSteps, [&] (float db) { return modelMiss (db) <= 0.0f; });
    const auto [enough, tooLittle] = newtonSteps (realMiss, modelMiss, first);

    // Still at full gain means that no smaller amount has passed. Six more real probes narrow a 9
    // dB gap to about 0.14 dB.
    if (enough == fullGainDb && std::abs (enough - tooLittle) > worthBisectingDb)
        return bisect (enough, tooLittle, fallbackSteps, [&] (float db) { return realMiss (db) <= 0.0f; });

    return enough;
}
} // namespace

EdgeGain corridorEdgeGain (Side side, const SpectrumProbe& probe, const DeviationOf& deviationOf, float loHz,
                           float hiHz)
{
    const auto direction = -static_cast<float> (side);
    const auto missOf = [&] (const Spectrum& spectrum) { return missDb (deviationOf (spectrum), side, loHz, hiHz); };
    const auto atFullGain = probe (direction * fullGainDb);

    // Tested first, so a hopeless region costs a single probe.
    if (missOf (atFullGain) > 0.0f)
        return { direction * fullGainDb, true };

    const auto atNoGain = probe (0.0f);
    const auto realMiss = [&] (float db) { return missOf (probe (direction * db)); };
    const auto modelMiss = [&] (float db) { return missOf (blended (atNoGain, atFullGain, db / fullGainDb)); };

    return { direction * smallestEnoughAmount (realMiss, modelMiss), false };
}

EdgeGain gentlestDynamicCut (const std::function<CorridorDeviation (float)>& probe, float loHz, float hiHz)
{
    constexpr int steps = 7;
    const auto isEnough = [&] (float depthDb) { return missDb (probe (depthDb), Side::over, loHz, hiHz) <= 0.0f; };

    if (! isEnough (-fullGainDb))
        return { -fullGainDb, true };

    // Seven halvings of 9 dB leave about 0.07 dB.
    return { bisect (-fullGainDb, 0.0f, steps, isEnough), false };
}

Probes secantSearch (const std::function<float (float)>& measure, const std::function<float (float)>& legalise,
                     float x0, float x1, float target, float lo, float hi)
{
    constexpr std::size_t maxProbes = 8;
    constexpr float closeEnough = 0.05f;

    Probes probes { { x0, measure (x0) }, { x1, measure (x1) } };

    while (probes.size() < maxProbes)
    {
        const auto [previousX, previousY] = probes[probes.size() - 2];
        const auto [x, y] = probes.back();

        // Equal measurements would make the secant divide by zero.
        if (std::abs (y - target) <= closeEnough || y == previousY)
            break;

        const auto next = legalise (std::clamp (x + (x - previousX) * (target - y) / (y - previousY), lo, hi));

        // Legalising can snap back onto one of the last two settings, and probing it again would
        // teach nothing.
        if (next == previousX || next == x)
            break;

        probes.emplace_back (next, measure (next));
    }

    return probes;
}

float interpolateProbes (Probes probes, float target)
{
    if (probes.size() < 2)
        return 0.0f;

    constexpr auto measured = &Probes::value_type::second;
    std::ranges::stable_sort (probes, {}, measured);
    const auto above = std::ranges::lower_bound (probes, target, {}, measured);

    if (above == probes.begin())
        return probes.front().first;

    if (above == probes.end())
        return probes.back().first;

    const auto below = above - 1;
    // The divisor is above 0, since below measures less than the target and above at least the
    // target. Probes (0, -14) and (2, -12) with target -13 give 1.
    return std::lerp (below->first, above->first, (target - below->second) / (above->second - below->second));
}
} // namespace brv::Assistant
