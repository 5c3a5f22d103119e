#pragma once

#include "core/parameters/ParamValues.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv::Assistant
{
enum class SummaryLevel
{
    greeting = 0,
    allFixed = 1,
    partlyFixed = 2,
    backToTheMix = 3
};

/** What one run of the assistant came to. */
struct Outcome
{
    bool ok = false;

    /** Why the run failed. Empty if it was cancelled. */
    juce::String failText;

    /** The proposal: legal values, to be laid over the default state. */
    ParamValues params;

    /** A line for each decision in the order made, and a few words for each module. */
    juce::StringArray reportLines, shortList;

    juce::String summary;
    SummaryLevel summaryLevel = SummaryLevel::greeting;

    /** The section through the proposal's live path, in LUFS and dBTP. */
    float finalLufs = 0.0f, finalTruePeak = 0.0f;

    /** Limiter thresholds in dB with the loudness that each gave, in the order measured. */
    std::vector<std::pair<float, float>> limiterProbes;

    /** The section through the proposal and its master chain, ready for the limiter. */
    juce::AudioBuffer<float> audio;
};
} // namespace brv::Assistant
