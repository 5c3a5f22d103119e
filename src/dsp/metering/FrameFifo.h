#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace brv
{
/** Gathers blocks of one channel into frames that do not overlap. It holds one sample less than two frames, which
    bounds the work that an oversized block can cause. One thread only. */
class FrameFifo
{
public:
    explicit FrameFifo (size_t samplesPerFrame) : frameSize (samplesPerFrame), samples (2 * frameSize - 1) {}

    /** Returns the places to fill for up to `count` new samples. Those that do not fit are dropped. */
    std::span<float> extend (size_t count)
    {
        const auto places = std::span (samples).subspan (content, std::min (count, samples.size() - content));
        content += places.size();
        return places;
    }

    bool hasFrame() const { return content >= frameSize; }
    const float* frame() const { return samples.data(); }

    void popFrame()
    {
        content -= frameSize;
        std::copy_n (samples.data() + frameSize, content, samples.data());
    }

    void clear() { content = 0; }

private:
    size_t frameSize, content = 0;
    std::vector<float> samples;
};
} // namespace brv
