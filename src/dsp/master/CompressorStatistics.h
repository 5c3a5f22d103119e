#pragma once

#include "dsp/Published.h"
#include "dsp/master/StereoBlock.h"

#include <cstdint>

namespace brv
{
/** The level of the compressor's input, for setting its threshold. Blocks that peak at -50 dBFS or less do not count.
    The processing thread feeds it; any thread may use its public fields. */
class ProgramLevelMeter
{
public:
    void measure (const StereoBlock& block);

    /** Held, and falling a little with each block. */
    Published<float> peakDb { -120.0f };

    /** Starts the histogram, or starts it again, at the next block. */
    std::atomic<bool> levelHistogramResetRequest { false };
    Published<std::int64_t> levelHistogramSamples;

    /** The mean block peak within the histogram's loudest 20 dB. */
    Published<float> programLevelDb { -120.0f };

private:
    /** The blocks whose peaks lie within one decibel. */
    struct Bin
    {
        double sumOfPeaks = 0.0, count = 0.0;
    };

    void addToHistogram (double peak);

    double peakHold = 0.0;
    bool levelHistogramActive = false;
    std::array<Bin, 121> histogram;
    std::size_t histogramTopBin = 0;
};

/** The energy that the compressor takes out, for setting its make-up gain. Blocks that peak at -50 dBFS or less do not
    count. The processing thread feeds it; any thread may use its public fields. */
class MakeupMeter
{
public:
    /** Call these on either side of the compression of a block. */
    void measureInput (const StereoBlock& block);
    void measureOutput (const StereoBlock& block);

    std::atomic<bool> makeupLearnStartRequest { false }, makeupLearnStopRequest { false };
    Published<std::int64_t> makeupLearnSamples;

    /** The input's energy over the output's. */
    Published<float> makeupLearnDb;

private:
    bool makeupLearning = false, blockCounts = false;
    double inputEnergy = 0.0, outputEnergy = 0.0;
};
} // namespace brv
