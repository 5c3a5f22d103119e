#pragma once

#include "dsp/Published.h"
#include "dsp/filters/Biquad.h"

#include <array>
#include <atomic>
#include <vector>

namespace brv
{
/** Measures loudness after ITU-R BS.1770, in steps of 100 ms.
    One thread at a time prepares, resets and feeds it; any thread may read the readouts and call `resetIntegrated`. */
class LoudnessMeter
{
public:
    /** What a readout shows until it has been measured. */
    static constexpr float unmeasuredLufs = -70.0f;

    void prepare (double sampleRate);
    void reset();

    /** Restarts the integrated value alone. */
    void resetIntegrated();

    /** Feeds the first two channels. Allocates only when a measurement has run for more than 109 minutes. */
    void process (const float* const* channels, int numChannels, int numSamples);

    /** Over the last 400 ms, over the last 3 s, and gated over everything since the last reset. */
    Published<float> momentaryLufs { unmeasuredLufs }, shortTermLufs { unmeasuredLufs },
        integratedLufs { unmeasuredLufs };

private:
    static constexpr std::size_t momentaryBlocks = 4, shortTermBlocks = 30;

    void completeBlock();
    double meanOfRecentBlocks (std::size_t count) const;
    void integrate (double momentaryMeanSquare);

    StereoBiquad shelf, highPass;

    int blockSize = 4800, blockCount = 0;
    StereoPair blockSum;

    std::array<double, shortTermBlocks> blockRing {};
    std::size_t completedBlocks = 0;

    /** The momentary mean squares that passed the absolute gate, and their sum. */
    std::vector<double> gatingHistory;
    double gatingSum = 0.0;
    std::atomic<bool> historyResetRequest { false };
};
} // namespace brv
