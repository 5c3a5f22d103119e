#pragma once

#include "core/parameters/Choices.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace brv
{
class Parameters;

/** The short frequency of the nearest whole hertz, as the band tabs and zone chips show it. */
juce::String frequencyLabel (float hz);

/** A band as the zone strip shows it. */
struct ZoneChip
{
    int band;
    juce::String label;

    bool operator== (const ZoneChip&) const = default;
};

/** The zone's bands in the order in which they run. */
std::vector<ZoneChip> zoneChips (const Parameters&, Zone);

/** The main EQ's bands by rising frequency. */
std::vector<int> collectMainEqBands (const Parameters&);
} // namespace brv
