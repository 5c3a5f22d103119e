#pragma once

#include "dsp/bands/spectral/SpectralBandParams.h"

#include <optional>

/** What follows from switching a band's dynamics, its spectral mode or its zone. Message thread. */
namespace brv
{
class Parameters;

struct DynTimes
{
    float ratio, attackMs, releaseMs;
};

/** Loads the ratio, attack and release that suit the band's compressor model. */
void applyCompModelTimes (Parameters&, int band);

/** Chooses the target, or none if it is the one already chosen. */
void toggleSpecTarget (Parameters&, int band, SpectralReference target);

/** The main EQ has no use for a full-band compressor, so a Full band that arrives there becomes a bell. */
void fitTypeToZone (Parameters&, int band);

/** Puts the band behind the other active bands of its zone. The main EQ keeps no order. */
void moveToEndOfZone (Parameters&, int band);

enum class BandMode
{
    spectral,
    dynamic
};

/** SPEC and DYN exclude each other and share the ratio, attack and release. This keeps one band's values for each. */
class ModeTimes
{
public:
    /** To be called once the mode's switch has changed. Says whether it switched the other mode off. */
    bool modeSwitched (Parameters&, int band, BandMode);

private:
    std::optional<DynTimes> spectralTimes, dynamicTimes;
};
} // namespace brv
