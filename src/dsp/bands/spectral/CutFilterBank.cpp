/*
 * Runs a stereo signal in place through the peaking filters that currently cut. Each call to
 * setCuts redesigns the cutting filters and lists their indices in rising order; process then
 * walks that list, so its cost follows the number of cuts and not the number of sub-bands. The
 * filter memory lives in the bank and carries over from one run of samples to the next.
 */
#include "dsp/bands/spectral/CutFilterBank.h"

#include <algorithm>
#include <span>

namespace brv
{
namespace
{
constexpr float smallestCutDb = 0.0001f;
constexpr int samplesPerRun = 16;

/** Filters run together over each run of samples. */
constexpr std::ptrdiff_t filtersPerPass = 4;
} // namespace

void CutFilterBank::setCuts (const CutShapes& shapes, const SubBandValues& cutDb)
{
    activeCount = 0;

    for (size_t k = 0; k < shapes.numFilters(); ++k)
    {
        if (cutDb[k] > smallestCutDb)
        {
            filters[k].section = shapes.design (k, cutDb[k]);
            activeList[activeCount++] = k;
        }
        else
        {
            // Forgets the old samples, so that the filter starts afresh when it next cuts.
            filters[k].reset();
        }
    }
}

void CutFilterBank::reset()
{
    filters.fill ({});
    activeCount = 0;
}

void CutFilterBank::process (float* left, float* right, int numSamples)
{
    if (activeCount == 0)
        return;

    std::array<StereoPair, samplesPerRun> run;
    const auto active = std::span (activeList).first (activeCount);

    for (int start = 0; start < numSamples; start += samplesPerRun)
    {
        // The last run may be shorter: 40 samples go as 16, 16 and 8.
        const auto samples = std::span (run).first (static_cast<size_t> (std::min (samplesPerRun, numSamples - start)));

        for (auto i = start; auto& sample : samples)
        {
            sample = StereoPair::load (left[i], right[i]);
            ++i;
        }

        auto next = active.begin();

        // With seven active filters this makes one pass of four, and the loop below takes the
        // other three singly.
        for (; active.end() - next >= filtersPerPass; next += filtersPerPass)
            runInSeries<filtersPerPass> (&*next, samples);

        for (; next != active.end(); ++next)
            runInSeries<1> (&*next, samples);

        for (auto i = start; const auto& sample : samples)
        {
            sample.store (left[i], right[i]);
            ++i;
        }
    }
}

template <size_t count>
void CutFilterBank::runInSeries (const size_t* indices, std::span<StereoPair> samples)
{
    // Local copies stay in registers. While one filter waits for its last output, the next can take it in.
    std::array<StereoBiquad, count> chain;

    for (size_t n = 0; n < count; ++n)
        chain[n] = filters[indices[n]];

    for (auto& sample : samples)
        for (auto& filter : chain)
            sample = filter.process (sample);

    // Only the state goes back to the bank, where the next run picks it up.
    for (size_t n = 0; n < count; ++n)
        filters[indices[n]].state = chain[n].state;
}
} // namespace brv
