#pragma once

#include "assistant/Regions.h"
#include "dsp/filters/BandTypes.h"

#include <optional>
#include <set>

namespace brv::Assistant
{
/** The first band beyond those that are active by default. */
constexpr int firstSpareBand = 6;

/** Where a static band goes, and as what. */
struct BandPlace
{
    int band;
    BandType type;
    float freqHz;
};

/** Hands out the bands. Main-EQ bands 0 to 3 are reserved for a low shelf, two bells and a high shelf; all else
    takes the next free band from 6 to 15. Picking takes nothing. */
class BandSlots
{
public:
    /** A shelf for a region at either end while its slot is free, else a bell at the region's peak. */
    std::optional<BandPlace> pickBandSlot (const CorridorRegion&) const;
    std::optional<BandPlace> pickBell (float freqHz) const;
    std::optional<int> pickNextBand() const;

    void take (int band);

    /** The number of active bands that covers all that have been taken. */
    int activeBands() const { return nextBand; }

private:
    std::set<int> usedSlots;
    int nextBand = firstSpareBand;
};
} // namespace brv::Assistant
