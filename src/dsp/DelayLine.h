#pragma once

#include <algorithm>
#include <vector>

namespace brv
{
/** Delays one channel by a whole number of samples. Only `prepare` allocates. */
class DelayLine
{
public:
    void prepare (int maxDelaySamples)
    {
        ring.assign (static_cast<std::size_t> (maxDelaySamples) + 1, 0.0f);
        writePos = delay = 0;
    }

    void reset() { std::ranges::fill (ring, 0.0f); }

    /** Limited to what was prepared. A line without delay records nothing, so it starts again from silence. */
    void setDelay (int samples)
    {
        if (delay == 0 && samples > 0)
            reset();

        delay = std::min (static_cast<std::size_t> (std::max (samples, 0)), ring.size() - 1);
    }

    float process (float x)
    {
        if (delay == 0)
            return x;

        ring[writePos] = x;
        const auto delayed = ring[writePos >= delay ? writePos - delay : writePos + ring.size() - delay];
        writePos = writePos + 1 < ring.size() ? writePos + 1 : 0;
        return delayed;
    }

private:
    std::vector<float> ring = std::vector<float> (1);
    std::size_t writePos = 0, delay = 0;
};
} // namespace brv
