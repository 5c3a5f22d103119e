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

float measureBufferTruePeak (const juce::AudioBuffer<float>& audio)
{
    TruePeakMeter meter;
    meter.prepare();
    meter.process (audio);
    return meter.peakDb();
}

double percentile (std::vector<double> values, double percent)
{
    if (values.empty())
        return 0.0;

    std::ranges::sort (values);
    const auto position = static_cast<double> (values.size() - 1) * percent / 100.0;
    const auto below = static_cast<std::size_t> (position);
    const auto above = std::min (below + 1, values.size() - 1);
    return std::lerp (values[below], values[above], position - static_cast<double> (below));
}

std::vector<int> findPeaks (const std::vector<double>& values, int minDistance)
{
    auto candidates = localMaxima (values);
    std::ranges::stable_sort (candidates, std::greater {},
                              [&] (int index) { return values[static_cast<std::size_t> (index)]; });

    std::vector<int> peaks;

    for (const auto candidate : candidates)
        if (const auto next = std::ranges::upper_bound (peaks, candidate - minDistance);
            next == peaks.end() || *next >= candidate + minDistance)
            peaks.insert (next, candidate);

    return peaks;
}
} // namespace brv::Assistant
