/*
 * Gives the processors and spectral engines their settings before any band runs. A processor gets
 * a cached shape with the make-up added on top; an engine gets its spectral settings with the
 * neighbours found among the active bands, or defaults if it should rest.
 */
#include "core/path/BandSync.h"

namespace brv
{
void BandSync::syncBandSettings (const BlockSettings& block, Bands bands)
{
    for (const auto& band : block.activeBands())
        bands.processors[band.index].setParameters (dynamicParams (band));

    const auto soloing = block.anySolo();

    // Visits the slots past the active bands too, so that a removed band's engine and reading are
    // cleared.
    for (std::size_t i = 0; i < maxBands; ++i)
    {
        const auto& band = block.bands[i];
        const auto inUse = i < block.numBands && band.enabled && block.bandsRun();

        // A band that is not running must not go on showing its last cuts, or come back with them.
        bands.engines[i].setParameters (inUse && band.spectral.enabled ? withNeighbours (band, block.activeBands())
                                                                       : SpectralBandParams {});

        // During a solo, `BandSolo` runs the processors of soloed bands without spectral
        // processing only; the others would keep their last reading.
        if (! inUse || (soloing && (! band.solo || band.spectral.enabled)))
            bands.processors[i].gainReductionDb.store (0.0f);
    }
}

DynamicBandParams BandSync::dynamicParams (const BandSettings& band)
{
    auto& cache = shapes[band.index];

    // Naming only the controls lets the default initialiser of `shape` run `liveShape` on them.
    if (cache.controls != band.controls)
        cache = { band.controls };

    return { withMakeUp (cache.shape, band), band.dynamicsOn, band.dynamics, band.lookaheadMs };
}

BandShape withMakeUp (BandShape styled, const BandSettings& band) noexcept
{
    if (band.dynamicsOn && addsMakeUpGain (band.controls.type))
        styled.main.gainDb += band.makeUpDb;

    return styled;
}

SpectralBandParams withNeighbours (const BandSettings& band, std::span<const BandSettings> activeBands)
{
    auto params = band.spectral;

    for (const auto& other : activeBands)
    {
        if (! other.enabled || other.zone != band.zone)
            continue;

        const auto hz = other.controls.freqHz;

        // The strict comparisons leave out the band itself and others at its frequency. A band at
        // 1000 Hz among 200, 500, 3000 and 8000 gets 500 and 3000; an upper value of 0 means none
        // found yet.
        if (hz < band.controls.freqHz)
            params.lowerNeighbourHz = std::max (params.lowerNeighbourHz, hz);
        else if (hz > band.controls.freqHz && (params.upperNeighbourHz == 0.0f || hz < params.upperNeighbourHz))
            params.upperNeighbourHz = hz;
    }

    return params;
}
} // namespace brv
