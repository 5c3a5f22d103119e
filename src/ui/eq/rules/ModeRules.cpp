/*
 * Writes the parameter changes that one edit to a band brings with it. The compressor model table
 * and the times kept by ModeTimes both reach the parameters through applyDynTimes, so a model pick
 * and a mode switch overwrite the same three values. ModeTimes stores no band number and needs one
 * instance per band.
 */
#include "ui/eq/rules/ModeRules.h"

#include "core/parameters/Parameters.h"

namespace brv
{
namespace
{
// Indexed by the model parameter's value, so the rows must stay in the order of its choices.
constexpr auto compModelTimes = std::to_array<DynTimes> ({
    { 2.0f, 10.0f, 100.0f }, // Standard
    { 4.0f, 0.5f, 60.0f },   // FET
    { 3.0f, 15.0f, 80.0f },  // Opto
    { 4.0f, 3.0f, 100.0f },  // VCA
    { 2.5f, 30.0f, 250.0f }, // Vari-Mu
});

DynTimes readDynTimes (const Parameters& parameters, int band)
{
    return { parameters.get (bandRatioId (band)), parameters.get (bandAttackId (band)),
             parameters.get (bandReleaseId (band)) };
}

void applyDynTimes (Parameters& parameters, int band, const DynTimes& times)
{
    parameters.set (bandRatioId (band), times.ratio);
    parameters.set (bandAttackId (band), times.attackMs);
    parameters.set (bandReleaseId (band), times.releaseMs);
}
} // namespace

void applyCompModelTimes (Parameters& parameters, int band)
{
    if (const auto model = parameters.getChoice<std::size_t> (bandCompModelId (band)); model < compModelTimes.size())
        applyDynTimes (parameters, band, compModelTimes[model]);
}

void toggleSpecTarget (Parameters& parameters, int band, SpectralReference target)
{
    const auto id = bandSpecTargetId (band);
    parameters.set (id,
                    parameters.getChoice<SpectralReference> (id) == target ? SpectralReference::neighbours : target);
}

void fitTypeToZone (Parameters& parameters, int band)
{
    if (parameters.zoneOf (band) == Zone::mainEq
        && parameters.getChoice<BandType> (bandTypeId (band)) == BandType::full)
        parameters.set (bandTypeId (band), BandType::bell);
}

void moveToEndOfZone (Parameters& parameters, int band)
{
    const auto zone = parameters.zoneOf (band);

    if (zone == Zone::mainEq)
        return;

    // Starting at -1 gives 0 to a band that is alone in its zone. With others at 0 and 2 it gets
    // 3.
    auto lastOrder = -1.0f;

    for (int other = 0; other < parameters.activeBands(); ++other)
        if (other != band && parameters.zoneOf (other) == zone)
            lastOrder = std::max (lastOrder, parameters.get (bandZoneOrderId (other)));

    parameters.set (bandZoneOrderId (band), lastOrder + 1.0f);
}

bool ModeTimes::modeSwitched (Parameters& parameters, int band, BandMode mode)
{
    const auto spectral = mode == BandMode::spectral;
    const auto ownSwitch = (spectral ? bandSpectralId : bandDynOnId) (band);
    const auto otherSwitch = (spectral ? bandDynOnId : bandSpectralId) (band);
    auto& ownTimes = spectral ? spectralTimes : dynamicTimes;
    auto& otherTimes = spectral ? dynamicTimes : spectralTimes;

    // The switch has gone off, so the shared values are still this mode's own and are kept for its
    // return.
    if (! parameters.isOn (ownSwitch))
    {
        ownTimes = readDynTimes (parameters, band);
        return false;
    }

    const auto otherWasOn = parameters.isOn (otherSwitch);

    if (otherWasOn)
    {
        // Must be read before ownTimes is applied below, which overwrites the same parameters.
        otherTimes = readDynTimes (parameters, band);
        parameters.set (otherSwitch, false);
    }

    // Until this mode has been switched off once, nothing is kept for it and the current values
    // stay.
    if (ownTimes)
        applyDynTimes (parameters, band, *ownTimes);

    return otherWasOn;
}
} // namespace brv
