#pragma once

#include "core/parameters/Choices.h"
#include "core/parameters/ParameterIds.h"

#include <algorithm>
#include <vector>

namespace brv
{
class Parameters;

/** The most bands that a zone holds: the main EQ takes one more than the zones before and after it. */
constexpr int mainEqCapacity = 7, preOrPostEqCapacity = 6;

constexpr int zoneCapacity (Zone zone)
{
    return zone == Zone::mainEq ? mainEqCapacity : preOrPostEqCapacity;
}

/** Sorts by a rising key, and by index where keys are equal. Each key is read once, since automation may move it. */
template <typename Function>
void sortBandsBy (std::vector<int>& bands, Function&& keyOf)
{
    std::array<std::pair<float, int>, maxBands> keys {};

    for (const auto band : bands)
        keys[static_cast<std::size_t> (band)] = { keyOf (band), band };

    std::ranges::sort (bands, {}, [&] (int band) { return keys[static_cast<std::size_t> (band)]; });
}

int countBandsIn (const Parameters&, Zone);

/** The zone's active bands by their zone order, and by their indices where that is equal. */
std::vector<int> bandsInZone (const Parameters&, Zone);

/** Takes the first unused band into the zone, with whatever settings it holds. Does nothing if there is no room. */
void addBand (Parameters&, Zone);

/** Moves the bands behind it down by one. The last band left is never removed. */
void removeBand (Parameters&, int band);
} // namespace brv
