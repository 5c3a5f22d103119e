#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace brv::Assistant
{
/** The integrated loudness of two channels, in LUFS. */
float measureBufferLoudness (const juce::AudioBuffer<float>&, double sampleRate);

/** False for the loudness of a buffer in which no part was long and loud enough to count. */
bool isMeasurable (float loudnessLufs);

/** How long the buffer is heard at its own level: the time for which its momentary loudness lies no more than 10 LU
    under its integrated loudness, in seconds. A click or a step of DC is heard for 0.4 seconds at the most. */
double measureSecondsHeard (const juce::AudioBuffer<float>&, double sampleRate);

/** In dBTP, floored at -100. Every sample counts, the last ones as if silence followed them. */
float measureBufferTruePeak (const juce::AudioBuffer<float>&);

/** The highest sample of any channel in dBFS, floored at -100. */
float measureBufferPeak (const juce::AudioBuffer<float>&);

/** Interpolates between the two nearest values. 0 for an empty list. */
double percentile (std::vector<double> values, double percent);

/** The indices of the local maxima, ascending. Of two that are closer than `minDistance`, the higher one stays. */
std::vector<int> findPeaks (const std::vector<double>& values, int minDistance);

/** `combine (left, right)` for each sample of two channels. */
template <typename Combine>
std::vector<double> combineChannels (const juce::AudioBuffer<float>& audio, Combine combine)
{
    std::vector<double> result (static_cast<std::size_t> (audio.getNumSamples()));
    const auto* left = audio.getReadPointer (0);
    std::transform (left, left + result.size(), audio.getReadPointer (1), result.begin(), combine);
    return result;
}
} // namespace brv::Assistant
