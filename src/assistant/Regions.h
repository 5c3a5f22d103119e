#pragma once

#include "assistant/Corridor.h"

namespace brv::Assistant
{
/** A stretch of the spectrum that lies on one side of the corridor. */
struct CorridorRegion
{
    float loHz, hiHz;

    /** The point furthest outside, and its signed excess. */
    float peakHz, peakExcessDb;

    /** The geometric mean of the points, weighted by their excess. */
    float centreHz;
};

/** The value is the sign of the excess. */
enum class Side
{
    under = -1,
    over = 1
};

/** The regions that lie outside by more than the threshold, in ascending frequency. Close ones are merged, and those
    that are both narrow and slight are dropped. */
std::vector<CorridorRegion> findRegions (const CorridorDeviation&, Side, float thresholdDb = edgeToleranceDb);
} // namespace brv::Assistant
