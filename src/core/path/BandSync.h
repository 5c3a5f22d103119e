#pragma once

#include "core/path/Bands.h"
#include "core/path/BlockSettings.h"

namespace brv
{
/** Hands each band's settings, shaped by its EQ style, to its processor and its spectral engine. Audio thread only. */
class BandSync
{
public:
    void syncBandSettings (const BlockSettings&, Bands);

private:
    /** The style laws are costly, so they run only for a band whose controls have moved. */
    struct ShapeCache
    {
        BandControls controls;
        BandShape shape = liveShape (controls);
    };

    DynamicBandParams dynamicParams (const BandSettings&);

    std::array<ShapeCache, maxBands> shapes;
};

/** Adds the make-up of a dynamic band to the shape that its style gives it. */
BandShape withMakeUp (BandShape styled, const BandSettings& band) noexcept;

/** The sections that a band plays in Zero Latency mode while its dynamics rest. */
inline BandShape zeroLatencyShape (const BandSettings& band) noexcept
{
    return withMakeUp (liveShape (band.controls), band);
}

/** The band's spectral settings, with the nearest enabled bands of its zone as its neighbours. */
SpectralBandParams withNeighbours (const BandSettings& band, std::span<const BandSettings> activeBands);
} // namespace brv
