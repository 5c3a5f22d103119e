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

/** The band's spectral settings, with the nearest enabled bands of its zone as its neighbours. */
SpectralBandParams withNeighbours (const BandSettings& band, std::span<const BandSettings> activeBands);
} // namespace brv
