#pragma once

#include "core/path/BlockSettings.h"

#include <span>
#include <vector>

namespace brv
{
/** What a dynamic band plays at each of a run of frequencies, in dB: at rest, and with its live gain change. Both are
    the band's own sections as the bands design them, make-up and style included, so that the shading between them
    ends where the sound is. Message thread only. */
struct BandActivity
{
    /** `bandRate` is the rate at which the bands run, oversampling included. */
    BandActivity (const BandSettings&, float changeDb, std::span<const float> hz, double bandRate);

    std::vector<float> restingDb, movedDb;
};
} // namespace brv
