#pragma once

#include <cmath>

namespace brv
{
/** The share of the remaining distance that a one-pole smoother covers in each step. */
inline double onePoleStep (double seconds, double stepsPerSecond)
{
    return 1.0 - std::exp (-1.0 / (seconds * stepsPerSecond));
}
} // namespace brv
