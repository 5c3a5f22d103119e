/*
 * Builds everything that depends on the host rate: a long and a short frame, and one set of cut
 * shapes per oversampling factor. Until prepare has run there are no frames or shapes to hand out.
 */
#include "dsp/bands/spectral/SpectralWorkspace.h"

#include <algorithm>
#include <bit>

namespace brv
{
namespace
{
constexpr double fallbackSampleRate = 48000.0;
constexpr int shortFramesPerLongFrame = 4;

/** Keeps the frame's duration near 85 ms, and with it the resolution in the bass. */
int longFrameSizeAt (double sampleRate)
{
    return sampleRate <= 66150.0 ? 4096 : sampleRate <= 132300.0 ? 8192 : 16384;
}
} // namespace

void SpectralWorkspace::prepare (double hostSampleRate)
{
    const auto newRate = hostSampleRate > 0.0 ? hostSampleRate : fallbackSampleRate;

    // Returning here keeps references to the existing frames and shapes valid.
    if (newRate == rate)
        return;

    rate = newRate;

    const auto longSize = longFrameSizeAt (rate);
    longFrames.emplace (longSize, rate);
    shortFrames.emplace (longSize / shortFramesPerLongFrame, rate);

    shapes.clear();

    for (const auto factor : { 1, 2, 4, 8 })
        shapes.emplace_back (rate * factor);
}

const CutShapes& SpectralWorkspace::cutShapes (int oversamplingFactor) const
{
    // Factors 1, 2, 4 and 8 give indices 0 to 3; a larger power of two gets the last entry.
    const auto doublings = static_cast<size_t> (std::countr_zero (static_cast<unsigned> (oversamplingFactor)));
    return shapes[std::min (doublings, shapes.size() - 1)];
}
} // namespace brv
