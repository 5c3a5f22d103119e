/*
 * Turns the band parameters into the labels and band lists that the tabs and zone chips show.
 */
#include "ui/shell/BandLabels.h"

#include "core/parameters/Parameters.h"
#include "core/state/BandEditing.h"
#include "ui/common/NumberFormats.h"

namespace brv
{
juce::String frequencyLabel (float hz)
{
    // The cast drops the fraction, so adding a half first rounds to the nearest: 99.6 becomes
    // 100.1 and then 100.
    return shortFrequency (static_cast<float> (static_cast<int> (hz + 0.5f)));
}

std::vector<ZoneChip> zoneChips (const Parameters& parameters, Zone zone)
{
    std::vector<ZoneChip> chips;

    for (const auto band : bandsInZone (parameters, zone))
        chips.push_back ({ band, frequencyLabel (parameters.get (bandFreqId (band))) });

    return chips;
}

std::vector<int> collectMainEqBands (const Parameters& parameters)
{
    auto bands = bandsInZone (parameters, Zone::mainEq);
    sortBandsBy (bands, [&] (int band) { return parameters.get (bandFreqId (band)); });
    return bands;
}
} // namespace brv
