#include "ui/shell/BandLabels.h"

#include "core/parameters/Parameters.h"
#include "core/state/BandEditing.h"

namespace brv
{
juce::String frequencyLabel (float hz)
{
    const auto wholeHz = static_cast<int> (hz + 0.5f);
    return wholeHz < 1000 ? juce::String (wholeHz) : juce::String (static_cast<float> (wholeHz) / 1000.0f, 1) + "k";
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
