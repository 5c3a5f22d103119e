#pragma once

#include "dsp/bands/spectral/CutShapes.h"
#include "dsp/bands/spectral/SubBandFrame.h"

#include <optional>

namespace brv
{
/** The transforms, work buffers and tables that depend only on the sample rate, shared by all spectral engines of one
    processor. They take turns with it, so they must all run on one thread. */
class SpectralWorkspace
{
public:
    /** Allocates, unless the rate is the one it has. Every engine that uses it must be prepared again afterwards. */
    void prepare (double hostSampleRate);

    double sampleRate() const { return rate; }

    /** Host-rate samples between two analyses. */
    int hopSize() const { return shortFrames->size() / hopsPerShortFrame; }

    SubBandFrame& longFrame() { return *longFrames; }
    SubBandFrame& shortFrame() { return *shortFrames; }

    /** For an oversampling factor of 1, 2, 4 or 8. */
    const CutShapes& cutShapes (int oversamplingFactor) const;

private:
    static constexpr int hopsPerShortFrame = 4;

    double rate = 0.0;
    std::optional<SubBandFrame> longFrames, shortFrames;
    std::vector<CutShapes> shapes;
};
} // namespace brv
