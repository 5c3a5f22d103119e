#pragma once

#include "dsp/Resampler4x.h"

#include <span>

namespace brv
{
/** Estimates the peaks between the samples of a mono or stereo signal, at any rate, from four interpolated values for
    each sample. One thread at a time. */
class TruePeakDetector
{
public:
    void reset() { upsamplers = {}; }

    /** For each sample, the largest magnitude in any of the one or two channels, `Upsampler4x::latency` samples ago. */
    Chunk process (std::span<const Chunk> channels, std::size_t count)
    {
        Chunk peaks {};

        for (std::size_t channel = 0; channel < channels.size(); ++channel)
        {
            const auto channelPeaks = peakOfPhases (upsamplers[channel].process (channels[channel], count));

            for (std::size_t i = 0; i < chunkSize; ++i)
                peaks[i] = std::max (peaks[i], channelPeaks[i]);
        }

        return peaks;
    }

private:
    std::array<Upsampler4x, 2> upsamplers;
};
} // namespace brv
