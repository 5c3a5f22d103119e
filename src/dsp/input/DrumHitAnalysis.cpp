/*
 * Measures recorded strokes in three ways. `findDrumNote` takes the strongest of a few narrow bins
 * and refines it between bins, `drumHitSimilarity` slides one signal along another for the best
 * normalised correlation, and `measureNoteLevel` runs the envelope that the gate uses, so that its
 * result can be compared with live levels. Nothing is kept between calls.
 */
#include "dsp/input/DrumHitAnalysis.h"

#include "dsp/SampleCount.h"
#include "dsp/input/DrumEnvelope.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numbers>
#include <numeric>

namespace brv
{
namespace
{
constexpr double twoPi = 2.0 * std::numbers::pi;

/** The bins of a 16384-point transform at 48 kHz, used at every rate. The outer two serve only as neighbours. */
constexpr double binSpacingHz = 48000.0 / 16384.0;
// Bin 17 lies at 49.8 Hz and bin 103 at 301.8 Hz, so the peak is looked for from bin 18 to bin
// 102, or 52.7 to 298.8 Hz.
constexpr int firstBin = 17;
constexpr int lastBin = 103;
using Bins = std::array<double, lastBin - firstBin + 1>;

constexpr double largestLagSeconds = 128.0 / 48000.0;

size_t lengthOf (const DrumHit& hit)
{
    return std::min (hit.left.size(), hit.right.size());
}

/** Goertzel's recurrence over the Hann-windowed mono mix. So few bins are needed that a full transform gains nothing.
 */
Bins logMagnitudes (const DrumHit& hit)
{
    Bins coefficients, s1 {}, s2 {};

    for (size_t k = 0; k < coefficients.size(); ++k)
        coefficients[k] = 2.0 * std::cos (twoPi * static_cast<double> (firstBin + k) * binSpacingHz / hit.sampleRate);

    const auto length = lengthOf (hit);
    const auto windowStep = twoPi / std::max (1.0, static_cast<double> (length) - 1.0);

    for (size_t i = 0; i < length; ++i)
    {
        const auto window = 0.5 - 0.5 * std::cos (windowStep * static_cast<double> (i));
        const auto x = window * 0.5 * (hit.left[i] + hit.right[i]);

        for (size_t k = 0; k < coefficients.size(); ++k)
        {
            const auto s0 = x + coefficients[k] * s1[k] - s2[k];
            s2[k] = s1[k];
            s1[k] = s0;
        }
    }

    Bins result;

    for (size_t k = 0; k < result.size(); ++k)
    {
        // The last two states alone give the squared magnitude. Rounding can take it just below
        // zero, hence the bound, and the small constant keeps the logarithm of silence finite.
        const auto power = s1[k] * s1[k] + s2[k] * s2[k] - coefficients[k] * s1[k] * s2[k];
        result[k] = std::log (std::sqrt (std::max (0.0, power)) + 1.0e-12);
    }

    return result;
}

/** Where the parabola through three equally spaced values peaks, in steps from the middle one. */
double vertexOffset (double before, double middle, double after)
{
    // The values 1, 3 and 2 give a curvature of -3 and an offset of 1/6, towards the higher
    // neighbour. Three equal values have no vertex and give 0.
    const auto curvature = before - 2.0 * middle + after;
    return std::abs (curvature) > 1.0e-12 ? 0.5 * (before - after) / curvature : 0.0;
}

double dotProduct (std::span<const float> a, std::span<const float> b)
{
    return std::transform_reduce (a.begin(), a.end(), b.begin(), 0.0, std::plus<double>(), std::multiplies<double>());
}
} // namespace

float findDrumNote (const DrumHit& hit)
{
    const auto bins = logMagnitudes (hit);
    // The ends are left out so that `peak[-1]` and `peak[1]` exist. In silence all bins tie, the
    // first candidate wins and the result is 52.7 Hz.
    const auto peak = std::max_element (bins.begin() + 1, bins.end() - 1);
    const auto bin = static_cast<double> (firstBin + (peak - bins.begin())) + vertexOffset (peak[-1], peak[0], peak[1]);

    return std::clamp (static_cast<float> (bin * binSpacingHz), lowestDrumNoteHz, highestDrumNoteHz);
}

float drumHitSimilarity (std::span<const float> a, std::span<const float> b, double sampleRate)
{
    const auto largestLag = static_cast<size_t> (samplesIn (largestLagSeconds, sampleRate));
    const auto shared = std::min (a.size(), b.size());

    if (shared <= 2 * largestLag)
        return 0.0f;

    // The margins let `b` shift either way. At 48 kHz, 1256 shared samples leave 1000 to compare,
    // at starts from 0 to 256, where 128 means no shift.
    const auto length = shared - 2 * largestLag;
    const auto middleOfA = a.subspan (largestLag, length);
    const auto middleOfB = b.subspan (largestLag, length);
    const auto energyProduct = dotProduct (middleOfA, middleOfA) * dotProduct (middleOfB, middleOfB);

    if (energyProduct <= 0.0)
        return 0.0f;

    // Starting from zero makes signals that match only when inverted count as unrelated.
    auto best = 0.0;

    for (size_t start = 0; start <= 2 * largestLag; ++start)
        best = std::max (best, dotProduct (middleOfA, b.subspan (start, length)));

    return static_cast<float> (best / std::sqrt (energyProduct));
}

float measureNoteLevel (const DrumHit& hit, float noteHz)
{
    DrumEnvelope envelope;
    // Tuned at the hit's own rate, which need not be the rate the gate runs at now.
    envelope.prepareForNote (hit.sampleRate, noteHz);

    auto peak = 0.0f;

    for (size_t i = 0; i < lengthOf (hit); ++i)
        peak = std::max (peak, envelope.next (hit.left[i], hit.right[i]));

    return peak;
}
} // namespace brv
