/*
 * Follows the drum's note for a short window after each onset, sorts the hit into a class and
 * queues the verdict with a time stamp. advance() runs once per sample and drives the clock, the
 * note tracker and the window; when the window closes, it queues what classify() decides.
 * takeDueVerdict() compares those stamps with the same clock. prepare() comes before setDrum(),
 * which needs the sample rate.
 */
#include "dsp/input/HitClassifier.h"

#include "dsp/SampleCount.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

namespace brv
{
namespace
{
constexpr double trackerDecayDbPerSecond = 3.0;
constexpr double preRollSeconds = 0.001;
constexpr double peakMarginSeconds = 0.001;

const float weakHitShare = juce::Decibels::decibelsToGain (-8.0f);
const float noteGrowth = juce::Decibels::decibelsToGain (1.0f);
} // namespace

void HitClassifier::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    trackerDecay = juce::Decibels::decibelsToGain (-trackerDecayDbPerSecond / sampleRate);
    preRollSamples = samplesIn (preRollSeconds, sampleRate);
    reset();
}

void HitClassifier::reset()
{
    sampleCounter = 0;
    noteTracker = 0.0;
    peakCountdown = 0;
    verdictHead = verdictCount = 0;
}

void HitClassifier::setDrum (float noteHz, float newLearnedLevel, float triggerThresholdDb)
{
    // A 100 Hz note at 48 kHz gets 10 ms + 1 ms, or 528 samples. `noteHz` must be above zero.
    peakWindowSamples = samplesIn (1.0 / noteHz + peakMarginSeconds, sampleRate);
    learnedLevel = newLearnedLevel;
    triggerThreshold = juce::Decibels::decibelsToGain (std::clamp (triggerThresholdDb, -60.0f, 0.0f));
}

void HitClassifier::advance (OnsetDetector::Reading onset, float noteLevel)
{
    ++sampleCounter;
    noteTracker = std::max<double> (noteLevel, noteTracker * trackerDecay);

    // An onset that starts weakly and steepens within its window is measured afresh from the
    // steeper rise.
    const auto turnsStrong = onset.isStrong && peakCountdown > 0 && ! strongOnset;

    if (onset.isNew || turnsStrong)
    {
        onsetTime = sampleCounter;
        noteLevelAtOnset = notePeak = noteLevel;
        peakCountdown = peakWindowSamples;
        strongOnset = onset.isStrong;
    }

    if (peakCountdown > 0)
    {
        notePeak = std::max (notePeak, noteLevel);

        // A new onset before this point restarts the window, so the earlier one gets no verdict.
        if (--peakCountdown == 0)
            enqueue ({ onsetTime - preRollSamples, classify() });
    }
}

HitClass HitClassifier::classify() const
{
    const auto reference = learnedLevel > 0.0f ? learnedLevel : static_cast<float> (noteTracker);
    // With a reference of 0.5 and a threshold of -20 dB, a peak of 0.04 is another drum, 0.1 is
    // weak and 0.3 is full, provided that the onset was strong and the note grew by more than 1
    // dB.
    const auto isThisDrum =
        strongOnset && notePeak > reference * triggerThreshold && notePeak > noteLevelAtOnset * noteGrowth;

    if (! isThisDrum)
        return HitClass::otherDrum;

    return notePeak <= reference * weakHitShare ? HitClass::weak : HitClass::full;
}

void HitClassifier::enqueue (Verdict verdict)
{
    // When the queue is full, the new verdict is dropped and the older ones stay.
    if (verdictCount < verdicts.size())
        verdicts[(verdictHead + verdictCount++) % verdicts.size()] = verdict;
}

std::optional<HitClass> HitClassifier::takeDueVerdict (int delaySamples)
{
    const auto oldest = verdicts[verdictHead];

    // With a delay of 480 samples, a verdict stamped 1000 falls due when the counter reaches 1480.
    if (verdictCount == 0 || oldest.time > sampleCounter - delaySamples)
        return std::nullopt;

    verdictHead = (verdictHead + 1) % verdicts.size();
    --verdictCount;
    return oldest.hitClass;
}
} // namespace brv
