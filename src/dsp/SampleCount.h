#pragma once

#include <cmath>

namespace brv
{
/** The whole number of samples nearest to a duration. */
inline int samplesIn (double seconds, double sampleRate)
{
    return static_cast<int> (std::lround (seconds * sampleRate));
}
} // namespace brv
