#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace brv
{
struct CurvePoint
{
    float hz, db;
};

/** One or more points in ascending frequency. */
using LogFrequencyCurve = std::span<const CurvePoint>;

/** The curve's level at `hz`: straight lines on a logarithmic frequency axis, level beyond the outer points. */
inline float interpolateLogFreq (LogFrequencyCurve curve, float hz)
{
    const auto above = std::ranges::upper_bound (curve, hz, {}, &CurvePoint::hz);

    if (above == curve.begin())
        return curve.front().db;

    if (above == curve.end())
        return curve.back().db;

    const auto below = above - 1;
    return std::lerp (below->db, above->db, std::log2 (hz / below->hz) / std::log2 (above->hz / below->hz));
}
} // namespace brv
