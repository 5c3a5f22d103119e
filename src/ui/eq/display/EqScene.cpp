/*
 * Takes a snapshot of the bands to show when it is built, while the parameters stay a live
 * reference that must outlive the scene.
 */
#include "ui/eq/display/EqScene.h"

#include "core/parameters/Parameters.h"

namespace brv
{
EqScene::EqScene (const Parameters& parametersToShow, const EqAxes& axesToUse, std::optional<Zone> zone)
    : parameters (parametersToShow), axes (axesToUse), sumsCutFilters (zone == Zone::mainEq)
{
    for (int index = 0; index < parameters.activeBands(); ++index)
        if (const auto band = BandState::read (parameters, index); band.enabled && (! zone || band.zone == *zone))
            bands.push_back (band);
}
} // namespace brv
