/*
 * Compares the click envelope with its own value from about 5 ms earlier, kept in a ring buffer,
 * and reports a rise of more than 6 dB that ends above -60 dB. next() runs once per sample, after
 * prepare() has sized the ring.
 */
#include "dsp/input/OnsetDetector.h"

#include "dsp/SampleCount.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <utility>

namespace brv
{
namespace
{
constexpr double clickHistorySeconds = 0.005;
constexpr double onsetSpacingSeconds = 0.03;

const float onsetFloor = juce::Decibels::decibelsToGain (-60.0f);
const float onsetRise = juce::Decibels::decibelsToGain (6.0f);
const float onsetJump = juce::Decibels::decibelsToGain (9.0f);
} // namespace

void OnsetDetector::prepare (double sampleRate)
{
    clickEnvelope.prepareForClick (sampleRate);
    clickHistory.resize (static_cast<size_t> (std::max (1, samplesIn (clickHistorySeconds, sampleRate))));
    spacingSamples = samplesIn (onsetSpacingSeconds, sampleRate);
    reset();
}

void OnsetDetector::reset()
{
    clickEnvelope.reset();
    std::ranges::fill (clickHistory, 0.0f);
    clickHistoryPos = 0;
    samplesUntilNewOnset = 0;
}

OnsetDetector::Reading OnsetDetector::next (float left, float right)
{
    const auto click = clickEnvelope.next (left, right);
    // The slot about to be overwritten holds the oldest value, exactly one ring length back.
    const auto earlier = std::exchange (clickHistory[clickHistoryPos], click);

    if (++clickHistoryPos == clickHistory.size())
        clickHistoryPos = 0;

    // Each rising sample reloads the countdown, so one long rise counts as new only at its first
    // sample. After a reset the history is zero, and whatever exceeds the floor is both new and
    // strong.
    if (click > onsetFloor && click > earlier * onsetRise)
        return { .isNew = std::exchange (samplesUntilNewOnset, spacingSamples) == 0,
                 .isStrong = click > earlier * onsetJump };

    samplesUntilNewOnset = std::max (0, samplesUntilNewOnset - 1);
    return {};
}
} // namespace brv
