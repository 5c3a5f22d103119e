/*
 * Chooses a band for a frequency region without claiming it: a choice counts only once `take` is
 * told of it, so two picks in a row for one region give the same band. Shelves fall back to bells,
 * and bells to the spare bands once slots 1 and 2 are taken.
 */
#include "assistant/BandSlots.h"

namespace brv::Assistant
{
namespace
{
constexpr int lowShelfSlot = 0, highShelfSlot = 3;
constexpr int bellSlots[] { 1, 2 };
constexpr int lastUsableBand = 15;

bool isTop (const CorridorRegion& region)
{
    return region.loHz >= 4000.0f && region.hiHz >= 9000.0f;
}

bool isBottom (const CorridorRegion& region)
{
    return region.hiHz <= 200.0f && region.loHz <= 70.0f;
}
} // namespace

std::optional<BandPlace> BandSlots::pickBandSlot (const CorridorRegion& region) const
{
    if (isTop (region) && ! usedSlots.contains (highShelfSlot))
        return BandPlace { highShelfSlot, BandType::highShelf, region.loHz };

    if (isBottom (region) && ! usedSlots.contains (lowShelfSlot))
        return BandPlace { lowShelfSlot, BandType::lowShelf, region.hiHz };

    return pickBell (region.peakHz);
}

std::optional<BandPlace> BandSlots::pickBell (float freqHz) const
{
    for (const auto slot : bellSlots)
        if (! usedSlots.contains (slot))
            return BandPlace { slot, BandType::bell, freqHz };

    if (const auto band = pickNextBand())
        return BandPlace { *band, BandType::bell, freqHz };

    return {};
}

std::optional<int> BandSlots::pickNextBand() const
{
    return nextBand <= lastUsableBand ? std::optional (nextBand) : std::nullopt;
}

void BandSlots::take (int band)
{
    // Spare bands go in ascending order, so a counter is enough for them: taking 6 makes 7 the
    // next. After 15 it stands at 16, and `pickNextBand` yields nothing.
    if (band == nextBand)
        ++nextBand;
    else
        usedSlots.insert (band);
}
} // namespace brv::Assistant
