#include "dsp/Resampler4x.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace brv
{
namespace
{
constexpr std::size_t numPhases = 4;
constexpr std::size_t halfLength = 48;

template <std::size_t tapsPerPhase>
using PhaseTable = std::array<std::array<float, tapsPerPhase>, numPhases>;

double besselI0 (double x)
{
    double sum = 1.0, term = 1.0;

    for (int k = 1; k < 30; ++k)
    {
        term *= x / (2.0 * k);
        sum += term * term;
    }

    return sum;
}

/** A Kaiser-windowed low-pass at the high rate. `cutoff` is a share of the low rate's Nyquist frequency. */
std::array<double, 2 * halfLength + 1> windowedSinc (double cutoff, double beta)
{
    std::array<double, 2 * halfLength + 1> taps {};

    for (std::size_t n = 0; n < taps.size(); ++n)
    {
        const auto offset = static_cast<double> (n) - halfLength;
        const auto angle = cutoff * std::numbers::pi * offset / numPhases;
        const auto position = offset / halfLength;
        const auto window = besselI0 (beta * std::sqrt (1.0 - position * position)) / besselI0 (beta);
        taps[n] = window * (n == halfLength ? 1.0 : std::sin (angle) / angle);
    }

    return taps;
}

/** Each phase is scaled on its own, so that a constant signal stays constant. */
PhaseTable<Upsampler4x::tapsPerPhase> designInterpolator()
{
    const auto taps = windowedSinc (1.0, 6.0);
    PhaseTable<Upsampler4x::tapsPerPhase> table {};

    for (std::size_t phase = 0; phase < numPhases; ++phase)
    {
        double sum = 0.0;

        for (std::size_t k = 0; k < Upsampler4x::tapsPerPhase; ++k)
            sum += taps[phase + numPhases * k];

        for (std::size_t k = 0; k < Upsampler4x::tapsPerPhase; ++k)
            table[phase][k] = static_cast<float> (taps[phase + numPhases * k] / sum);
    }

    return table;
}

/** The output is taken at phase 0, so phase p of the sample k steps back lies 4k - p steps back at the high rate. */
PhaseTable<Downsampler4x::tapsPerPhase> designDecimator()
{
    const auto taps = windowedSinc (0.9, 8.0);
    const auto sum = std::accumulate (taps.begin(), taps.end(), 0.0);
    PhaseTable<Downsampler4x::tapsPerPhase> table {};

    for (std::size_t n = 0; n < taps.size(); ++n)
    {
        const auto k = (n + numPhases - 1) / numPhases;
        table[numPhases * k - n][k] = static_cast<float> (taps[n] / sum);
    }

    return table;
}

const auto interpolator = designInterpolator();
const auto decimator = designDecimator();
} // namespace

Chunk4x Upsampler4x::process (const Chunk& input, std::size_t count)
{
    history.push (input, count);

    // Phase 0 falls on the samples themselves.
    return { history.delayedBy (latency), history.addFiltered (interpolator[1]), history.addFiltered (interpolator[2]),
             history.addFiltered (interpolator[3]) };
}

Chunk Downsampler4x::process (const Chunk4x& input, std::size_t count)
{
    Chunk output {};

    for (std::size_t phase = 0; phase < numPhases; ++phase)
    {
        histories[phase].push (input[phase], count);
        output = histories[phase].addFiltered (decimator[phase], output);
    }

    return output;
}

Chunk peakOfPhases (const Chunk4x& oversampled)
{
    Chunk peaks {};

    for (const auto& phase : oversampled)
        for (std::size_t i = 0; i < chunkSize; ++i)
            peaks[i] = std::max (peaks[i], std::abs (phase[i]));

    return peaks;
}
} // namespace brv
