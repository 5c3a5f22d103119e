/*
 * Keeps the active bands packed at indices 0 to count - 1 while bands come and go. Adding
 * therefore takes the index just past the end, and removing closes the gap by copying settings
 * down. A band's place within its zone comes from its zone order parameter, not from its index.
 */
#include "core/state/BandEditing.h"

#include "core/parameters/Parameters.h"

namespace brv
{
int countBandsIn (const Parameters& parameters, Zone zone)
{
    return static_cast<int> (bandsInZone (parameters, zone).size());
}

std::vector<int> bandsInZone (const Parameters& parameters, Zone zone)
{
    std::vector<int> bands;

    for (int band = 0; band < parameters.activeBands(); ++band)
        if (parameters.zoneOf (band) == zone)
            bands.push_back (band);

    sortBandsBy (bands, [&] (int band) { return parameters.get (bandZoneOrderId (band)); });
    return bands;
}

void addBand (Parameters& parameters, Zone zone)
{
    const auto band = parameters.activeBands();

    if (band >= maxBands || countBandsIn (parameters, zone) >= zoneCapacity (zone))
        return;

    // An unused band may still hold the zone of one that was removed.
    parameters.set (bandRoutingId (band), zone);

    if (! parameters.isOn (bandEnabledId (band)))
        parameters.set (bandEnabledId (band), true);

    // Raised last, so that the band already has its zone and is switched on when it becomes
    // active.
    parameters.set (ids::active_bands, band + 1);
}

void removeBand (Parameters& parameters, int band)
{
    const auto count = parameters.activeBands();

    if (count <= 1 || band < 0 || band >= count)
        return;

    const Parameters::ScopedRewrite rewrite (parameters);

    // Runs upwards so that each band is read before it is overwritten. Removing band 1 of 5 copies
    // 2 to 1, 3 to 2 and 4 to 3; index 4 keeps its values but falls out of the count.
    for (int target = band; target < count - 1; ++target)
        for (int row = 0; row < parametersPerBand; ++row)
            parameters.set (bandRowId (row) (target), parameters.get (bandRowId (row) (target + 1)));

    parameters.set (ids::active_bands, count - 1);
}
} // namespace brv
