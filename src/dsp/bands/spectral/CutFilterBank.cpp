#include "dsp/bands/spectral/CutFilterBank.h"

#include <algorithm>
#include <span>

namespace brv
{
namespace
{
constexpr float smallestCutDb = 0.0001f;
constexpr int samplesPerRun = 16;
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

    for (int start = 0; start < numSamples; start += samplesPerRun)
    {
        const auto samples = std::span (run).first (static_cast<size_t> (std::min (samplesPerRun, numSamples - start)));

        for (auto i = start; auto& sample : samples)
        {
            sample = StereoPair::load (left[i], right[i]);
            ++i;
        }

        for (const auto k : std::span (activeList).first (activeCount))
        {
            // A local copy stays in registers.
            auto filter = filters[k];

            for (auto& sample : samples)
                sample = filter.process (sample);

            filters[k].state = filter.state;
        }

        for (auto i = start; const auto& sample : samples)
        {
            sample.store (left[i], right[i]);
            ++i;
        }
    }
}
} // namespace brv
