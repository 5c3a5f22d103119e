#pragma once

#include "dsp/Chunk.h"

namespace brv
{
/** A chunk at four times the rate: `[p][i]` lies p quarters of a sample after sample i. */
using Chunk4x = std::array<Chunk, 4>;

/** Interpolates one channel to four times its rate. Like the down-sampler, it works at any rate and needs no
    preparation; assign a new one to clear it. */
class Upsampler4x
{
public:
    static constexpr std::size_t latency = 12;
    static constexpr std::size_t tapsPerPhase = 24;

    Chunk4x process (const Chunk& input, std::size_t count);

private:
    ChunkHistory<tapsPerPhase - 1> history;
};

/** Low-passes one channel at four times the rate and keeps every fourth sample. */
class Downsampler4x
{
public:
    static constexpr std::size_t latency = 12;
    static constexpr std::size_t tapsPerPhase = 25;

    Chunk process (const Chunk4x& input, std::size_t count);

private:
    std::array<ChunkHistory<tapsPerPhase - 1>, 4> histories;
};

/** The largest magnitude among the four values that stand for each sample. */
Chunk peakOfPhases (const Chunk4x& oversampled);
} // namespace brv
