#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brv
{
/** The share of the remaining distance that a one-pole smoother covers in each step. */
inline double onePoleStep (double seconds, double stepsPerSecond)
{
    return 1.0 - std::exp (-1.0 / (seconds * stepsPerSecond));
}

/** The share of its state that a follower keeps from one sample to the next. Times under one sample count as one. */
inline double retainedPerSample (double timeConstantSamples)
{
    return std::exp (-1.0 / std::max (1.0, timeConstantSamples));
}

/** The share of its state that a one-pole low-pass with the given corner keeps from one sample to the next. */
inline double onePoleRetainAt (double cornerHz, double sampleRate)
{
    return std::exp (-2.0 * std::numbers::pi * cornerHz / sampleRate);
}
} // namespace brv
