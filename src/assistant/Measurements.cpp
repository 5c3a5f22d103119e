/*
 * Measures loudness, peaks and audible time of whole buffers, and offers a percentile and a peak
 * search over plain lists. Each audio measurement sets up a fresh meter, so nothing carries over
 * between calls. The peak search first collects the local maxima and then thins them out, the
 * highest first.
 */
#include "assistant/Measurements.h"

#include "dsp/metering/LoudnessMeter.h"
#include "dsp/metering/TruePeakMeter.h"

namespace brv::Assistant
{
namespace
{
/** A plateau counts once, at its middle. The first and the last value are never maxima. */
std::vector<int> localMaxima (const std::vector<double>& values)
{
    std::vector<int> maxima;

    for (std::size_t first = 1; first + 1 < values.size(); ++first)
    {
        if (values[first] <= values[first - 1])
            continue;

        // Walks to the end of a run of equal values, which is a maximum only if it then falls. In
        // 0, 2, 2, 2, 1 the run covers indices 1 to 3 and counts at 2. One that lasts to the end
        // of the list is dropped.
        auto last = first;

        while (last + 1 < values.size() && values[last + 1] == values[first])
            ++last;

        if (last + 1 < values.size() && values[last + 1] < values[first])
            maxima.push_back (static_cast<int> ((first + last) / 2));

        first = last;
    }

    return maxima;
}
} // namespace

float measureBufferLoudness (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    LoudnessMeter meter;
    meter.prepare (sampleRate);
    meter.process (audio.getArrayOfReadPointers(), audio.getNumChannels(), audio.getNumSamples());
    return meter.integratedLufs.load();
}

bool isMeasurable (float loudnessLufs)
{
    return loudnessLufs > LoudnessMeter::unmeasuredLufs;
}

double measureSecondsHeard (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // The meter's momentary loudness moves on once in each of its 100 ms steps.
    constexpr double stepSeconds = 0.1;
    constexpr float quieterThanTheWholeLu = 10.0f;

    LoudnessMeter meter;
    meter.prepare (sampleRate);
    const auto step = std::max (1, static_cast<int> (std::lround (stepSeconds * sampleRate)));
    const auto numChannels = std::min (2, audio.getNumChannels());
    std::vector<float> momentaryLufs;

    // The integrated loudness is known only after the last step, so the momentary values are kept
    // and held against the gate afterwards. A shorter last step counts as a full 0.1 seconds.
    for (int start = 0; start < audio.getNumSamples(); start += step)
    {
        std::array<const float*, 2> channels {};

        for (int channel = 0; channel < numChannels; ++channel)
            channels[static_cast<std::size_t> (channel)] = audio.getReadPointer (channel, start);

        meter.process (channels.data(), numChannels, std::min (step, audio.getNumSamples() - start));
        momentaryLufs.push_back (meter.momentaryLufs.load());
    }

    const auto gateLufs = meter.integratedLufs.load() - quieterThanTheWholeLu;
    const auto steps =
        std::ranges::count_if (momentaryLufs, [&] (float lufs) { return isMeasurable (lufs) && lufs >= gateLufs; });
    return stepSeconds * static_cast<double> (steps);
}

float measureBufferTruePeak (const juce::AudioBuffer<float>& audio)
{
    TruePeakMeter meter;
    meter.prepare();
    meter.process (audio);
    // Brings out what the meter still holds back, so it has to come before the peak is read.
    meter.flush();
    return meter.peakDb();
}

float measureBufferPeak (const juce::AudioBuffer<float>& audio)
{
    constexpr float floorDb = -100.0f;
    return juce::Decibels::gainToDecibels (audio.getMagnitude (0, audio.getNumSamples()), floorDb);
}

double percentile (std::vector<double> values, double percent)
{
    if (values.empty())
        return 0.0;

    std::ranges::sort (values);
    // A fractional index into the sorted values. For 10, 20, 40 and 75 percent it is 1.5, halfway
    // between 20 and 40, which gives 30. `percent` must lie between 0 and 100, as only the upper
    // neighbour is limited to the list.
    const auto position = static_cast<double> (values.size() - 1) * percent / 100.0;
    const auto below = static_cast<std::size_t> (position);
    const auto above = std::min (below + 1, values.size() - 1);
    return std::lerp (values[below], values[above], position - static_cast<double> (below));
}

std::vector<int> findPeaks (const std::vector<double>& values, int minDistance)
{
    auto candidates = localMaxima (values);
    // The stable sort leaves equal heights in ascending order, so the earlier of two equal peaks
    // that are too close is the one that stays.
    std::ranges::stable_sort (candidates, std::greater {},
                              [&] (int index) { return values[static_cast<std::size_t> (index)]; });

    std::vector<int> peaks;

    // `next` is the first kept peak less than `minDistance` below the candidate, or anywhere above
    // it. If that one is far enough above, or there is none, the candidate has room, and inserting
    // it there keeps the list ascending. With a distance of 5 and a peak at 10, index 14 is
    // dropped and 15 is kept.
    for (const auto candidate : candidates)
        if (const auto next = std::ranges::upper_bound (peaks, candidate - minDistance);
            next == peaks.end() || *next >= candidate + minDistance)
            peaks.insert (next, candidate);

    return peaks;
}
} // namespace brv::Assistant
