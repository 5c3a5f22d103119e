#include "ui/shell/ZoneRules.h"

#include "core/parameters/Parameters.h"

namespace brv
{
namespace
{
/** The host hears only of what changes. */
void switchOff (Parameters& parameters, ParamId id)
{
    if (parameters.isOn (id))
        parameters.set (id, false);
}
} // namespace

std::optional<int> firstBandIn (const Parameters& parameters, Zone zone)
{
    for (int band = 0; band < parameters.activeBands(); ++band)
        if (parameters.zoneOf (band) == zone)
            return band;

    return std::nullopt;
}

std::optional<int> bandToRemove (const Parameters& parameters, Zone zone)
{
    if (parameters.activeBands() < 2)
        return std::nullopt;

    // Not bandsInZone().back(): of two bands with the same zone order, the one with the lower index goes.
    const auto rank = [&] (int band)
    { return zone == Zone::mainEq ? static_cast<float> (band) : parameters.get (bandZoneOrderId (band)); };
    std::optional<int> last;

    for (int band = 0; band < parameters.activeBands(); ++band)
        if (parameters.zoneOf (band) == zone && (! last || rank (band) > rank (*last)))
            last = band;

    return last;
}

void clearBandSolos (Parameters& parameters)
{
    for (int band = 0; band < maxBands; ++band)
        switchOff (parameters, bandSoloId (band));
}

void clearDeltaListens (Parameters& parameters)
{
    for (const auto id : { ids::hp_delta, ids::lp_delta, ids::ih_delta, ids::mh_delta })
        switchOff (parameters, id);
}
} // namespace brv
