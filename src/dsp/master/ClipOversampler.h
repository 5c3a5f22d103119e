#pragma once

#include "dsp/Resampler4x.h"

namespace brv
{
/** Distorts one channel at four times its rate. Only what the distortion adds passes the resampling filters, so a
    signal that is not distorted comes through exactly. One thread at a time; assign a new one to clear it. */
class ClipOversampler
{
public:
    static constexpr std::size_t latency = Upsampler4x::latency + Downsampler4x::latency;

    /** `toResidual (Chunk4x&)` replaces each value by what the distortion adds to it.
        Returns those additions at the input's rate, `latency` samples late. */
    template <typename ToResidual>
    Chunk residualOf (const Chunk& input, std::size_t count, ToResidual&& toResidual)
    {
        auto oversampled = upsampler.process (input, count);
        toResidual (oversampled);
        return downsampler.process (oversampled, count);
    }

private:
    Upsampler4x upsampler;
    Downsampler4x downsampler;
};
} // namespace brv
