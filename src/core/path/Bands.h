#pragma once

#include "core/parameters/ParameterIds.h"
#include "dsp/bands/DynamicBandProcessor.h"
#include "dsp/bands/SpectralBandEngine.h"

namespace brv
{
using BandProcessors = std::array<DynamicBandProcessor, maxBands>;
using BandEngines = std::array<SpectralBandEngine, maxBands>;

/** The processor's band DSP, by band index, as the classes of the band stage borrow it. */
struct Bands
{
    BandProcessors& processors;
    BandEngines& engines;
};
} // namespace brv
