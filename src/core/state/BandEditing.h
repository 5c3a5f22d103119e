#pragma once

#include "core/parameters/Choices.h"

namespace brv
{
class Parameters;

constexpr int zoneCapacity (Zone zone)
{
    return zone == Zone::mainEq ? 7 : 6;
}

int countBandsIn (const Parameters&, Zone);

/** Takes the first unused band into the zone, with whatever settings it holds. Does nothing if there is no room. */
void addBand (Parameters&, Zone);

/** Moves the bands behind it down by one. The last band left is never removed. */
void removeBand (Parameters&, int band);
} // namespace brv
