#pragma once

#include <cmath>

namespace brv
{
/** Leaves a sample alone up to `knee` and bends it along a tanh curve from there to `ceiling` (both linear). */
inline float softClip (float sample, float knee, float ceiling)
{
    constexpr float narrowestBend = 1.0e-6f;
    const auto excess = std::abs (sample) - knee;
    const auto range = ceiling - knee;

    if (excess <= 0.0f)
        return sample;

    if (range <= narrowestBend)
        return std::copysign (ceiling, sample);

    // The same as tanh (excess / range), at a fraction of its cost.
    const auto decay = std::exp (-2.0f * excess / range);
    return std::copysign (knee + range * (1.0f - decay) / (1.0f + decay), sample);
}

/** The share of a sample that clipping has left, or 1 for a sample too small, at `floor` or below, to tell. */
inline float clipRatio (float dry, float clipped, float floor)
{
    const auto before = std::abs (dry), after = std::abs (clipped);
    return before > floor && after < before ? after / before : 1.0f;
}
} // namespace brv
