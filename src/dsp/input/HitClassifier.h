#pragma once

#include "dsp/input/OnsetDetector.h"

#include <array>
#include <cstdint>
#include <optional>

namespace brv
{
enum class HitClass
{
    full,
    weak,
    otherDrum
};

/** Judges each onset by the level that the drum's note reaches within one period of it, and keeps the verdicts
    until the delayed audio has caught up with them. Audio thread only. */
class HitClassifier
{
public:
    void prepare (double newSampleRate);
    void reset();

    /** Hits are measured against `newLearnedLevel` (linear), or, while that is 0, against the loudest recent note. */
    void setDrum (float noteHz, float newLearnedLevel, float triggerThresholdDb);

    /** Moves on by one sample. */
    void advance (OnsetDetector::Reading onset, float noteLevel);

    /** The next verdict whose onset is at most 1 ms ahead in audio that is delayed by `delaySamples`. */
    std::optional<HitClass> takeDueVerdict (int delaySamples);

private:
    struct Verdict
    {
        std::int64_t time = 0;
        HitClass hitClass = HitClass::otherDrum;
    };

    HitClass classify() const;
    void enqueue (Verdict);

    double sampleRate = 44100.0;
    double trackerDecay = 1.0;
    int preRollSamples = 0;
    int peakWindowSamples = 0;
    float learnedLevel = 0.0f;
    float triggerThreshold = 1.0f;

    std::int64_t sampleCounter = 0;
    double noteTracker = 0.0;

    std::int64_t onsetTime = 0;
    float noteLevelAtOnset = 0.0f;
    float notePeak = 0.0f;
    int peakCountdown = 0;
    bool strongOnset = false;

    std::array<Verdict, 16> verdicts;
    size_t verdictHead = 0;
    size_t verdictCount = 0;
};
} // namespace brv
