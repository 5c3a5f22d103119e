/*
 * Groups the bins of a power spectrum into sub-bands. The constructor works out a triangle of
 * normalised bin weights around each centre, and analyseFrame then needs only one weighted sum per
 * sub-band.
 */
#include "dsp/bands/spectral/SubBandFrame.h"

#include <algorithm>
#include <numbers>
#include <numeric>

namespace brv
{
namespace
{
constexpr double minHalfWidthBins = 1.5;
constexpr double hannMeanSquare = 0.375;

std::vector<float> buildWindow (int size)
{
    std::vector<float> window (static_cast<size_t> (size));

    // Dividing by the size, not the size less one, makes the window periodic over the frame.
    for (size_t n = 0; n < window.size(); ++n)
        window[n] = static_cast<float> (0.5 - 0.5 * std::cos (2.0 * std::numbers::pi * static_cast<double> (n) / size));

    return window;
}
} // namespace

SubBandFrame::SubBandFrame (int frameSize, double sampleRate) : spectrum (buildWindow (frameSize))
{
    buildSubBandWeights (sampleRate);
}

void SubBandFrame::buildSubBandWeights (double sampleRate)
{
    // Starts at bin 1, which leaves out the constant part of the signal.
    const auto binAt = [this] (double position) { return static_cast<int> (std::clamp (position, 1.0, size() / 2.0)); };

    for (const auto centreHz : subBandCentreHz)
    {
        const auto centre = centreHz / (sampleRate / size());
        // The triangle reaches to the next centre above, but at least 1.5 bins. At 48 kHz and 4096
        // samples, 20 Hz falls on bin 1.71 and takes bins 1 to 3.
        const auto halfWidth = std::max (minHalfWidthBins, (std::exp2 (1.0 / subBandsPerOctave) - 1.0) * centre);
        const auto first = binAt (std::ceil (centre - halfWidth)), last = binAt (centre + halfWidth);

        std::vector<float> weights;

        for (int bin = first; bin <= last; ++bin)
            weights.push_back (static_cast<float> (std::max (0.0, 1.0 - std::abs (bin - centre) / halfWidth)));

        const auto sum = std::accumulate (weights.begin(), weights.end(), 0.0);

        // A centre too far beyond the spectrum catches no bin with any weight, and neither do the
        // higher ones after it.
        if (sum <= 0.0)
            break;

        // Divides out the triangle's sum and the window's energy, which is 1536 for 4096 samples.
        for (auto& weight : weights)
            weight = static_cast<float> (weight / (sum * hannMeanSquare * size()));

        subBands.push_back ({ static_cast<size_t> (first), std::move (weights) });
    }
}

void SubBandFrame::analyseFrame (std::span<const float> left, std::span<const float> right, SubBandValues& power)
{
    const auto length = static_cast<size_t> (size());
    // Histories may be longer than the frame; only their newest samples are measured.
    const auto binPower = spectrum.measure (left.last (length).data(), right.last (length).data());

    power.fill (0.0f);

    for (size_t k = 0; k < subBands.size(); ++k)
    {
        const auto& [first, weights] = subBands[k];
        power[k] = std::transform_reduce (weights.begin(), weights.end(), binPower.subspan (first).begin(), 0.0f);
    }
}
} // namespace brv
