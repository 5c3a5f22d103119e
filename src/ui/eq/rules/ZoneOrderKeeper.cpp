/*
 * Listens to each band's zone and to the band count, and moves a band that newly enters a zone
 * behind the others. The resting flags tell a returning band from a new one.
 */
#include "ui/eq/rules/ZoneOrderKeeper.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/eq/rules/ModeRules.h"

namespace brv
{
ZoneOrderKeeper::ZoneOrderKeeper (BrimvaleAudioProcessor& processor) : parameters (processor.parameters)
{
    for (int band = 0; band < maxBands; ++band)
        watchers.emplace_back (processor, bandRoutingId (band), [this, band] (float, float) { zoneEdited (band); });

    watchers.emplace_back (processor, ids::active_bands,
                           [this] (float previous, float current)
                           { countEdited (static_cast<int> (previous), static_cast<int> (current)); });
}

void ZoneOrderKeeper::zoneEdited (int band)
{
    // Its old place belonged to the zone it has left.
    resting.reset (static_cast<std::size_t> (band));

    if (band < parameters.activeBands())
        moveToEndOfZone (parameters, band);
}

void ZoneOrderKeeper::countEdited (int previous, int current)
{
    for (int band = std::min (previous, current); band < std::max (previous, current); ++band)
    {
        // Refers to the bit itself, so the assignment below changes the set. A drop from 8 to 5
        // marks bands 5 to 7; back at 8 they keep their order and lose the mark.
        auto isResting = resting[static_cast<std::size_t> (band)];

        if (band < current && ! isResting)
            moveToEndOfZone (parameters, band);

        isResting = band >= current;
    }
}
} // namespace brv
