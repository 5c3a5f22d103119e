#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace brv
{
constexpr std::size_t chunkSize = 32;

/** A short run of one channel's samples. Loops over a whole chunk have a fixed length, so they compile to vector code.
    The last chunk of a block may be only partly filled: the entries past its count mean nothing. */
using Chunk = std::array<float, chunkSize>;

/** Calls `process (start, count)` for each chunk of a block. */
template <typename Process>
void forEachChunk (int numSamples, Process&& process)
{
    const auto length = static_cast<std::size_t> (std::max (numSamples, 0));

    for (std::size_t start = 0; start < length; start += chunkSize)
        process (start, std::min (chunkSize, length - start));
}

inline Chunk readChunk (const float* samples, std::size_t count)
{
    Chunk chunk {};
    std::copy_n (samples, count, chunk.begin());
    return chunk;
}

/** The latest chunk of a signal and the `length` samples before it: a delay line, or the input of an FIR filter. */
template <std::size_t length>
class ChunkHistory
{
public:
    void push (const Chunk& chunk, std::size_t count)
    {
        if (latestCount > 0)
            std::copy (samples.data() + latestCount, samples.data() + latestCount + length, samples.data());

        std::copy (chunk.begin(), chunk.end(), samples.data() + length);
        latestCount = count;
    }

    /** The latest chunk, delayed by up to `length` samples. */
    Chunk delayedBy (std::size_t lag) const { return readChunk (samples.data() + length - lag, chunkSize); }

    /** Pushes a chunk and returns it delayed by `length` samples. */
    Chunk delay (const Chunk& chunk, std::size_t count)
    {
        push (chunk, count);
        return delayedBy (length);
    }

    /** Adds the latest chunk, convolved with `taps`, to `sum`. */
    Chunk addFiltered (const std::array<float, length + 1>& taps, Chunk sum = {}) const
    {
        for (std::size_t k = 0; k <= length; ++k)
            for (std::size_t i = 0; i < chunkSize; ++i)
                sum[i] += taps[k] * samples[length - k + i];

        return sum;
    }

private:
    std::array<float, length + chunkSize> samples {};
    std::size_t latestCount = 0;
};
} // namespace brv
