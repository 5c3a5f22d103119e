/*
 * Measures how far each narrow band leaps above its neighbours on loud hits and picks the clearest
 * leaps as resonances. findResonances mixes the capture to mono, measureJumpScores turns it into
 * one score per band, and pickResonances subtracts the usual jump and selects peaks. A band's
 * index stands for its frequency throughout, so the scores must start at band 0 and leave no gaps.
 */
#include "assistant/ResonanceFinder.h"

#include "assistant/Butterworth.h"
#include "assistant/Measurements.h"
#include "dsp/PowerDb.h"

namespace brv::Assistant
{
namespace
{
constexpr int maxResonanceBands = 46;
constexpr double lowestBandHz = 60.0, bandsPerOctave = 6.0;
// Half a band's width, so neighbouring bands meet at their edges: the one at 60 Hz runs from about
// 56.6 to 63.6 Hz.
const double bandEdgeRatio = std::exp2 (0.5 / bandsPerOctave);

// The smoothing lies well below half the frame rate, so picking single samples as frames loses
// little of the envelope.
constexpr double framesPerSecond = 100.0, envelopeHz = 12.0;

/** After a hit the smoothed power swings below zero, and in a silence each band rings out at its own pace. Either
    would read as a jump of its neighbours, so a band's power counts only down to this share of its mean. */
constexpr double floorOverMeanPower = 0.01;

constexpr double gatePercentile = 30.0, loudestPercentile = 97.0, median = 50.0;
// In bands. The directly adjacent ones are left out because a resonance spills into them and would
// raise its own reference.
constexpr int nearestNeighbour = 2, furthestNeighbour = 6;

constexpr double smallestJumpDb = 1.5;
constexpr std::size_t maxResonances = 4;
constexpr int peakDistanceBands = 3, resonanceDistanceBands = 4;
constexpr double lowestQ = 0.7, highestQ = 6.0, unknownQ = 2.0;

/** A band's level in dB, frame by frame. */
using Envelope = std::vector<double>;

Envelope measureEnvelope (const std::vector<double>& mono, double hz, double sampleRate)
{
    const auto bandPass = designButterworth (2, true, hz / bandEdgeRatio, hz * bandEdgeRatio, sampleRate);
    // Copies, because the filters carry state from sample to sample.
    auto first = bandPass[0], second = bandPass[1];
    auto smoothing = designButterworth (2, false, envelopeHz, 0.0, sampleRate).front();

    const auto hop = static_cast<std::size_t> (sampleRate / framesPerSecond);
    Envelope envelope;
    double energy = 0.0;

    for (std::size_t i = 0, nextFrame = 0; i < mono.size(); ++i)
    {
        // Every sample must pass through the filters, though only one per hop is kept.
        const auto power = juce::square (second.process (first.process (mono[i])));
        const auto smoothed = smoothing.process (power);
        energy += power;

        if (i == nextFrame)
        {
            envelope.push_back (smoothed);
            nextFrame += hop;
        }
    }

    // The floor needs the mean power of the whole signal, so it can only be applied after the
    // loop. It lies 20 dB below that mean.
    for (auto& level : envelope)
        level = powerToDb (std::max (level, floorOverMeanPower * energy / static_cast<double> (mono.size())));

    return envelope;
}

std::vector<std::size_t> loudFrames (const std::vector<Envelope>& bands)
{
    // Takes the loudest band in each frame, so a hit in a single band is enough to make the frame
    // count.
    auto loudest = bands.front();

    for (const auto& band : bands)
        std::ranges::transform (loudest, band, loudest.begin(), [] (double a, double b) { return std::max (a, b); });

    const auto gate = percentile (loudest, gatePercentile);
    std::vector<std::size_t> frames;

    // Strictly above the gate, so in a signal of constant level no frame counts as loud.
    for (std::size_t frame = 0; frame < loudest.size(); ++frame)
        if (loudest[frame] > gate)
            frames.push_back (frame);

    return frames;
}

/** How far a band stands above the mean of its neighbourhood in one frame. */
double standingDb (const std::vector<Envelope>& bands, std::size_t band, std::size_t frame)
{
    double sum = 0.0;
    int count = 0;

    for (std::size_t other = 0; other < bands.size(); ++other)
    {
        const auto distance = std::abs (static_cast<int> (other) - static_cast<int> (band));

        if (distance >= nearestNeighbour && distance <= furthestNeighbour)
        {
            sum += bands[other][frame];
            ++count;
        }
    }

    // Bands near either end have fewer neighbours: the lowest uses at most five, one in the middle
    // ten. With none at all the result is neutral.
    return count > 0 ? bands[band][frame] - sum / count : 0.0;
}

/** The jump that is nothing unusual at a frequency. Low bands are narrow and so waver more. */
double usualJumpDb (double hz)
{
    // Octaves from 1 kHz. The cubic gives about 11.3 dB at 60 Hz, 3.4 dB at 1 kHz and 1.3 dB in
    // the highest band.
    const auto x = std::log2 (hz / 1000.0);
    return ((0.0046439002529876745 * x + 0.17778994547169985) * x - 1.2904716190449927) * x + 3.399554426753743;
}

std::vector<double> smoothed (const std::vector<double>& scores)
{
    auto result = scores;

    // An end band stands in for its missing neighbour. A lone spike of 4 dB becomes 2 dB with 1 dB
    // on either side.
    for (std::size_t i = 0; i < scores.size(); ++i)
        result[i] =
            0.25 * scores[i > 0 ? i - 1 : 0] + 0.5 * scores[i] + 0.25 * scores[std::min (i + 1, scores.size() - 1)];

    return result;
}

/** From the width of the peak at half its height above the median. */
double estimateQ (const std::vector<double>& scores, std::size_t peak)
{
    const auto base = percentile (scores, median);

    if (scores[peak] <= base)
        return unknownQ;

    const auto half = (base + scores[peak]) / 2.0;
    auto lo = peak, hi = peak;

    while (lo > 0 && scores[lo - 1] > half)
        --lo;

    while (hi + 1 < scores.size() && scores[hi + 1] > half)
        ++hi;

    // The width in bands as a frequency ratio. Two bands give 1.26 and a Q of about 4.3; a single
    // band would give 8.7 and is held to 6.
    const auto ratio = std::exp2 (static_cast<double> (hi - lo + 1) / bandsPerOctave);
    return std::clamp (std::sqrt (ratio) / (ratio - 1.0), lowestQ, highestQ);
}
} // namespace

double resonanceBandHz (int band)
{
    return lowestBandHz * std::exp2 (band / bandsPerOctave);
}

std::vector<double> measureJumpScores (const std::vector<double>& mono, double sampleRate, const CancelFlag& cancel)
{
    const juce::ScopedNoDenormals noDenormals;
    std::vector<Envelope> bands;

    // A band is used only if its upper edge, not just its centre, lies below the Nyquist
    // frequency.
    for (int band = 0;
         band < maxResonanceBands && resonanceBandHz (band) * bandEdgeRatio < sampleRate / 2.0 && ! cancel; ++band)
        bands.push_back (measureEnvelope (mono, resonanceBandHz (band), sampleRate));

    if (bands.empty() || cancel)
        return {};

    const auto frames = loudFrames (bands);
    std::vector<double> scores, standings (frames.size());

    for (std::size_t band = 0; band < bands.size(); ++band)
    {
        std::ranges::transform (frames, standings.begin(),
                                [&] (auto frame) { return standingDb (bands, band, frame); });
        // Subtracting the median removes what is always there. A tone that stands at 6 dB and
        // peaks at 6.5 dB scores 0.5, while a band that goes from 1 to 9 dB scores 8.
        scores.push_back (percentile (standings, loudestPercentile) - percentile (standings, median));
    }

    return scores;
}

std::vector<Resonance> pickResonances (std::vector<double> jumpScores)
{
    for (int band = 0; auto& score : jumpScores)
        score -= usualJumpDb (resonanceBandHz (band++));

    const auto jumps = smoothed (jumpScores);
    const auto jumpOf = [&] (int band) { return jumps[static_cast<std::size_t> (band)]; };

    auto peaks = findPeaks (jumps, peakDistanceBands);
    // Strongest first, so that a weaker peak gives way to a stronger one nearby. With peaks at
    // bands 10, 13 and 14 in falling order, 10 and 14 are taken and 13 is too close.
    std::ranges::stable_sort (peaks, std::greater {}, jumpOf);

    std::vector<int> taken;

    for (const auto peak : peaks)
        if (jumpOf (peak) >= smallestJumpDb && taken.size() < maxResonances
            && std::ranges::all_of (taken,
                                    [&] (int other) { return std::abs (peak - other) >= resonanceDistanceBands; }))
            taken.push_back (peak);

    std::ranges::sort (taken);
    std::vector<Resonance> resonances;

    // The peak was found in the smoothed scores, but its width is read from the unsmoothed ones,
    // which smoothing would have broadened.
    for (const auto band : taken)
        resonances.push_back (
            { resonanceBandHz (band), jumpOf (band), estimateQ (jumpScores, static_cast<std::size_t> (band)) });

    return resonances;
}

std::vector<Resonance> findResonances (const juce::AudioBuffer<float>& capture, double sampleRate, double gainDb,
                                       const CancelFlag& cancel)
{
    // The half turns the sum of the two channels into their mean.
    const auto gain = 0.5 * std::pow (10.0, gainDb / 20.0);
    const auto mono = combineChannels (capture, [gain] (double left, double right) { return (left + right) * gain; });
    return pickResonances (measureJumpScores (mono, sampleRate, cancel));
}
} // namespace brv::Assistant
