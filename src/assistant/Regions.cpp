/*
 * Groups the points that lie outside one side of the corridor into regions with a peak and a
 * centre. findRegions scans upwards in frequency, makes a region of each unbroken run and joins it
 * to the previous one if the gap is small. The frequencies must therefore be positive and
 * ascending.
 */
#include "assistant/Regions.h"

#include <cmath>

namespace brv::Assistant
{
namespace
{
constexpr float mergeBelowOctaves = 1.0f / 3.0f;
constexpr float wideEnoughOctaves = 1.0f / 6.0f, deepEnoughDb = 0.5f;

CorridorRegion regionOfPoints (const CorridorDeviation& deviation, std::size_t first, std::size_t last)
{
    auto peak = first;
    double weights = 0.0, weightedLogHz = 0.0;

    for (auto i = first; i <= last; ++i)
    {
        const double weight = std::abs (deviation.excessDb[i]);
        weights += weight;
        // Averaging logarithms makes the mean geometric.
        weightedLogHz += weight * std::log (deviation.freqHz[i]);

        if (weight > std::abs (deviation.excessDb[peak]))
            peak = i;
    }

    return { deviation.freqHz[first], deviation.freqHz[last], deviation.freqHz[peak], deviation.excessDb[peak],
             static_cast<float> (std::exp (weightedLogHz / weights)) };
}

CorridorRegion merged (const CorridorRegion& lower, const CorridorRegion& upper)
{
    const auto lowerDb = std::abs (lower.peakExcessDb), upperDb = std::abs (upper.peakExcessDb);
    const auto& stronger = upperDb > lowerDb ? upper : lower;
    // Peaks of 1 dB centred at 100 Hz and 3 dB at 200 Hz give a fraction of 0.75 and a centre near
    // 168 Hz.
    const auto logCentre =
        std::lerp (std::log (lower.centreHz), std::log (upper.centreHz), upperDb / (lowerDb + upperDb));

    return { lower.loHz, upper.hiHz, stronger.peakHz, stronger.peakExcessDb, std::exp (logCentre) };
}

bool isNegligible (const CorridorRegion& region)
{
    return std::log2 (region.hiHz / region.loHz) < wideEnoughOctaves && std::abs (region.peakExcessDb) <= deepEnoughDb;
}
} // namespace

std::vector<CorridorRegion> findRegions (const CorridorDeviation& deviation, Side side, float thresholdDb)
{
    const auto numPoints = deviation.excessDb.size();
    // The bounds check lets the run below ask about the point after the last.
    const auto isOutside = [&] (std::size_t i)
    { return i<numPoints&& static_cast<float> (side) * deviation.excessDb[i]> thresholdDb; };

    std::vector<CorridorRegion> regions;

    for (std::size_t i = 0; i < numPoints; ++i)
    {
        if (! isOutside (i))
            continue;

        const auto first = i;

        while (isOutside (i + 1))
            ++i;

        const auto region = regionOfPoints (deviation, first, i);

        if (! regions.empty() && std::log2 (region.loHz / regions.back().hiHz) < mergeBelowOctaves)
            regions.back() = merged (regions.back(), region);
        else
            regions.push_back (region);
    }

    // Done after merging, so that slivers count by their joint width: 1000-1050 Hz and 1100-1150
    // Hz are each too narrow, but together span 0.2 octaves.
    std::erase_if (regions, isNegligible);
    return regions;
}
} // namespace brv::Assistant
