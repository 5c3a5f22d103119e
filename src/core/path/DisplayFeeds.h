#pragma once

#include "dsp/Published.h"

#include <array>

/** What the display's two master views draw. The master chain does not run live, so preparation clears these and
    nothing else writes them. Each ring has its newest entry just before its write index. Any thread may read. */
namespace brv
{
/** Age 0 is the newest entry. */
template <typename Entry, std::size_t size>
const Entry& entryAged (const std::array<Entry, size>& ring, int writeIndex, int age)
{
    return ring[(size + static_cast<std::size_t> (writeIndex) - 1 - static_cast<std::size_t> (age)) % size];
}

/** The output level and the reductions of the limiter and clipper, one record per display frame, for the scrolling
    master view. The audio thread writes, the editor reads. */
struct MasterDisplayFeed
{
    struct Record
    {
        /** The extremes of the samples after the master chain. */
        Published<float> lowest, highest;

        /** Both positive. */
        Published<float> limiterReductionDb, clipperReductionDb;
        Published<float> lowestBeforeClipper, highestBeforeClipper;
    };

    void reset()
    {
        for (auto& record : masterDisplayHistory)
            for (auto* value :
                 { &record.lowest, &record.highest, &record.limiterReductionDb, &record.clipperReductionDb,
                   &record.lowestBeforeClipper, &record.highestBeforeClipper })
                value->store (0.0f);

        masterDisplayWriteIndex.store (0);
    }

    std::array<Record, 2048> masterDisplayHistory;
    Published<int> masterDisplayWriteIndex;
};

/** Recent left and right samples for the stereo view's scatter, with the correlation and the side level against the
    mid. The audio thread writes, the editor reads. */
struct StereoDisplayFeed
{
    struct Pair
    {
        Published<float> left, right;
    };

    void reset()
    {
        for (auto& pair : stereoDisplayHistory)
        {
            pair.left.store (0.0f);
            pair.right.store (0.0f);
        }

        stereoDisplayWriteIndex.store (0);
        stereoCorrelation.store (1.0f);
        stereoSideToMidDb.store (-60.0f);
        stereoNoSignal.store (true);
    }

    std::array<Pair, 4096> stereoDisplayHistory;
    Published<int> stereoDisplayWriteIndex;

    Published<float> stereoCorrelation, stereoSideToMidDb;
    Published<bool> stereoNoSignal;
};
} // namespace brv
