/*
 * Glides a filter's settings towards a target and runs the resulting section over stereo audio.
 * The setters only mark a glide as wanted; `tick` counts samples and, at each step, calls `glide`,
 * which moves the settings by a share of what is left and has `design` compute the coefficients.
 * `design` also ends the glide, by comparing the settings with their targets exactly.
 */
#include "dsp/filters/SmoothedBiquadCascade.h"

#include "dsp/OnePole.h"

#include <algorithm>

namespace brv
{
namespace
{
/** A glide this close (in dB, in Q or in the frequency's logarithm) has arrived, and the filter is not designed again.
 */
constexpr double arrivalDistance = 1.0e-6;

// Returns the goal itself once it is close enough, because `design` ends the glide only when value
// and goal are equal.
double approach (double value, double goal, double share)
{
    return std::abs (goal - value) < arrivalDistance ? goal : value + (goal - value) * share;
}

// Moves by equal ratios rather than equal distances in Hz: a share of one half takes 100 Hz
// towards 400 Hz to 200 Hz, not 250.
double approachInOctaves (double hz, double goalHz, double share)
{
    if (hz == goalHz)
        return hz;

    const auto from = std::max (1.0, hz);
    const auto distance = std::log (std::max (1.0, goalHz) / from);
    return std::abs (distance) < arrivalDistance ? goalHz : from * std::exp (distance * share);
}
} // namespace

void SmoothedBiquadCascade::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    setSmoothingTime (smoothingMs);
    jumpTo (target);
    reset();
}

void SmoothedBiquadCascade::reset() noexcept
{
    states = {};
    sampleCounter = 0;
}

void SmoothedBiquadCascade::setSmoothingTime (float milliseconds) noexcept
{
    smoothingMs = std::clamp (milliseconds, 0.1f, 500.0f);
    // The glide moves once per 16 samples, so the one-pole is worked out for that slower rate,
    // 3000 steps a second at 48 kHz.
    smoothingCoeff = onePoleStep (smoothingMs * 0.001, sampleRate / samplesPerStep);
}

void SmoothedBiquadCascade::setNumStages (int count) noexcept
{
    numStages = static_cast<std::size_t> (std::clamp (count, 1, maxStages));
}

void SmoothedBiquadCascade::setTarget (const FilterSettings& settings) noexcept
{
    // A call that repeats the target must not stop a glide under way.
    gliding = gliding || settings != target;
    target = settings;
}

void SmoothedBiquadCascade::jumpTo (const FilterSettings& settings) noexcept
{
    target = settings;
    freqHz = target.freqHz;
    gainDb = target.gainDb;
    dynamicGainDb = targetDynamicGainDb;
    q = target.q;
    design();
}

void SmoothedBiquadCascade::process (float* left, float* right, int numSamples) noexcept
{
    for (int start = 0; start < numSamples;)
    {
        tick();

        // The coefficients hold until the next step, or for good once the glide has arrived.
        const auto remaining = numSamples - start;
        const auto length = gliding ? std::min (remaining, samplesPerStep - sampleCounter) : remaining;

        for (std::size_t stage = 0; stage < numStages; ++stage)
            filterStereo (section, states[stage], left + start, right + start, length);

        // `tick` has already counted the first sample of the run, hence the minus one. With the
        // counter at 6 after the tick, a run of 10 leaves 15, so the next tick starts a new step.
        sampleCounter = (sampleCounter + length - 1) % samplesPerStep;
        start += length;
    }
}

void SmoothedBiquadCascade::glide() noexcept
{
    freqHz = approachInOctaves (freqHz, target.freqHz, smoothingCoeff);
    gainDb = approach (gainDb, target.gainDb, smoothingCoeff);
    dynamicGainDb = approach (dynamicGainDb, targetDynamicGainDb, smoothingCoeff);
    q = approach (q, target.q, smoothingCoeff);
    design();
}

void SmoothedBiquadCascade::design() noexcept
{
    section = designBiquad ({ target.type, static_cast<float> (freqHz), static_cast<float> (gainDb + dynamicGainDb),
                              static_cast<float> (q) },
                            sampleRate);

    gliding =
        freqHz != target.freqHz || gainDb != target.gainDb || dynamicGainDb != targetDynamicGainDb || q != target.q;
}
} // namespace brv
