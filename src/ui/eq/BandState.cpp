/*
 * Gathers a band's parameters into one plain value, so that its users can compare and draw a
 * consistent snapshot, and puts a zone's bands in listing order.
 */
#include "ui/eq/BandState.h"

#include "core/parameters/Parameters.h"
#include "core/state/BandEditing.h"
#include "dsp/filters/EqStyles.h"

namespace brv
{
BandState BandState::read (const Parameters& parameters, int band)
{
    const auto styleChoice = parameters.getInt (bandEqStyleId (band));
    const auto globalStyle = parameters.getChoice<EqStyle> (ids::global_eq_style);

    BandState state;
    state.type = parameters.getChoice<BandType> (bandTypeId (band));
    state.freqHz = parameters.get (bandFreqId (band));
    state.gainDb = parameters.get (bandGainId (band));
    state.q = parameters.get (bandQId (band));
    // Uses the type and the frequency from the state, so both must be read before this.
    state.style = effectiveStyle (styleChoice, globalStyle, state.type, state.freqHz);
    state.qOverride = parameters.isOn (bandQOverrideId (band));

    state.index = band;
    state.zone = parameters.zoneOf (band);
    // Takes neither type nor frequency, so moving the band leaves it alone.
    state.pickedStyle = chosenStyle (styleChoice, globalStyle);
    state.makeUpDb = parameters.get (bandDynMakeupId (band));
    state.enabled = parameters.isOn (bandEnabledId (band));
    state.solo = parameters.isOn (bandSoloId (band));
    state.dynamic = parameters.isOn (bandDynOnId (band));
    state.spectral = parameters.isOn (bandSpectralId (band));
    state.typeOverride = parameters.isOn (bandTypeOverrideId (band));
    return state;
}

std::vector<int> listedBands (const Parameters& parameters, Zone zone)
{
    auto bands = bandsInZone (parameters, zone);

    // The negated key puts the highest frequency first: 8000 Hz becomes -8000, ahead of -100.
    // Other zones keep the order that bandsInZone() gives.
    if (zone == Zone::mainEq)
        sortBandsBy (bands, [&] (int band) { return -parameters.get (bandFreqId (band)); });

    return bands;
}
} // namespace brv
