/*
 * Turns a stream of samples into momentary, short-term and integrated loudness. process runs each
 * sample through the shelf and the high-pass and sums the squares; after every blockSize samples
 * completeBlock puts the mean square into blockRing and updates the readouts from there. The
 * stages in between work on mean squares, and toLufs converts only what is published. prepare
 * designs the filters and ends in reset, so it comes before the first process.
 */
#include "dsp/metering/LoudnessMeter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <numbers>

namespace brv
{
namespace
{
constexpr double blockSeconds = 0.1;
constexpr std::size_t reservedHistory = 65536;

/** Mean squares: -70 LUFS, and 10 LU below the mean of what passes that. */
const double absoluteGate = std::pow (10.0, -6.9309);
constexpr double relativeGate = 0.1;

// The 1.0e-12 keeps silence finite, at about -120.7. The offset also explains absoluteGate: (-70 +
// 0.691) / 10 = -6.9309.
float toLufs (double meanSquare)
{
    return static_cast<float> (10.0 * std::log10 (meanSquare + 1.0e-12) - 0.691);
}

/** The first stage of the K-weighting, with the constants that give the standard's coefficients at 48 kHz. */
BiquadSection headShelf (double sampleRate)
{
    constexpr double hz = 1681.974450955, q = 0.7071752369554;
    // The cap keeps the tangent short of its pole at half the sample rate.
    const auto k = std::tan (std::numbers::pi * std::min (hz / sampleRate, 0.45));
    const auto high = std::pow (10.0, 0.1999921926985);
    const auto band = std::pow (high, 0.4996667741545);

    return BiquadSection::normalised (high + band * k / q + k * k, 2.0 * (k * k - high), high - band * k / q + k * k,
                                      1.0 + k / q + k * k, 2.0 * (k * k - 1.0), 1.0 - k / q + k * k);
}
} // namespace

void LoudnessMeter::prepare (double sampleRate)
{
    const auto rate = sampleRate > 0.0 ? sampleRate : 48000.0;

    blockSize = std::max (static_cast<int> (std::lround (blockSeconds * rate)), 1);
    shelf.section = headShelf (rate);
    highPass.section = BiquadSection::highPass (rate, 38.13547087613, 0.5003270373238);
    gatingHistory.reserve (reservedHistory);
    reset();
}

void LoudnessMeter::reset()
{
    shelf.reset();
    highPass.reset();
    // blockRing keeps its old values, which stay unread because completedBlocks starts again from
    // 0.
    blockCount = 0;
    blockSum = 0.0;
    completedBlocks = 0;
    momentaryLufs.store (unmeasuredLufs);
    shortTermLufs.store (unmeasuredLufs);
    resetIntegrated();
}

void LoudnessMeter::resetIntegrated()
{
    // Only raises a flag, because gatingHistory belongs to the feeding thread, which empties it in
    // integrate.
    historyResetRequest = true;
    integratedLufs.store (unmeasuredLufs);
}

void LoudnessMeter::process (const float* const* channels, int numChannels, int numSamples)
{
    if (numChannels < 1)
        return;

    const juce::ScopedNoDenormals noDenormals;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto input = StereoPair::load (channels[0][i], numChannels > 1 ? channels[1][i] : 0.0f);
        const auto weighted = highPass.process (shelf.process (input));
        blockSum = blockSum + weighted * weighted;

        if (++blockCount == blockSize)
            completeBlock();
    }
}

void LoudnessMeter::completeBlock()
{
    blockRing[completedBlocks++ % blockRing.size()] = (blockSum.left() + blockSum.right()) / blockSize;
    blockSum = 0.0;
    blockCount = 0;

    if (completedBlocks >= momentaryBlocks)
    {
        const auto meanSquare = meanOfRecentBlocks (momentaryBlocks);
        momentaryLufs.store (toLufs (meanSquare));
        integrate (meanSquare);
    }

    if (completedBlocks >= shortTermBlocks)
        shortTermLufs.store (toLufs (meanOfRecentBlocks (shortTermBlocks)));
}

double LoudnessMeter::meanOfRecentBlocks (std::size_t count) const
{
    double sum = 0.0;

    // Age 1 is the newest block. At least count blocks must be complete, or the unsigned index
    // would wrap.
    for (std::size_t age = 1; age <= count; ++age)
        sum += blockRing[(completedBlocks - age) % blockRing.size()];

    return sum / static_cast<double> (count);
}

void LoudnessMeter::integrate (double momentaryMeanSquare)
{
    if (historyResetRequest.exchange (false))
    {
        gatingHistory.clear();
        gatingSum = 0.0;
    }

    // Written as a negation so that NaN is turned away too and cannot stick in gatingSum.
    if (! (momentaryMeanSquare >= absoluteGate))
        return;

    gatingHistory.push_back (momentaryMeanSquare);
    gatingSum += momentaryMeanSquare;

    // Mean squares of 0.01, 0.01 and 0.0001 average 0.0067, so the gate is 0.00067 and the last
    // one drops out, which leaves 0.01 or about -20.7 LUFS.
    const auto gate = relativeGate * gatingSum / static_cast<double> (gatingHistory.size());
    double sum = 0.0;
    int count = 0;

    for (const auto meanSquare : gatingHistory)
    {
        if (meanSquare >= gate)
        {
            sum += meanSquare;
            ++count;
        }
    }

    // count is at least 1, since the largest entry is never below the mean and so passes the gate.
    integratedLufs.store (toLufs (sum / count));
}
} // namespace brv
