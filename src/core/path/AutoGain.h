#pragma once

#include "core/state/AutoGainMemory.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace brv
{
/** Brings the level after the bands back to the level before them.
    Measures for half a second after each EQ change, then holds. Audio thread only. */
class AutoGain
{
public:
    explicit AutoGain (AutoGainMemory& memoryToUse) : memory (memoryToUse) {}

    /** Keeps the correction: a host prepares again for many reasons that do not change the level. */
    void prepare (double newSampleRate) { sampleRate = newSampleRate; }

    /** For a new play, which starts as it did after the project was loaded: at the correction that the state restored,
        while that is still the one in force, or with a new measurement. What was measured since is saved, but
        played again only by a project loaded with it. */
    void reset();

    /** Call with the signal before the bands. A new `settingsHash` starts a new measurement. */
    void measureInput (const juce::AudioBuffer<float>&, bool on, std::uint32_t settingsHash);

    /** Call with the same block after the bands. */
    void process (juce::AudioBuffer<float>&);

private:
    enum class State
    {
        off,
        measuring,
        locked
    };

    void measureOutput (const juce::AudioBuffer<float>&);
    void lock();

    AutoGainMemory& memory;
    double sampleRate = 44100.0;

    State state = State::off;
    std::uint32_t startHash = 0;

    /** Forgotten once a new measurement starts or the auto gain is switched off. */
    std::optional<float> restoredDb;
    bool startFromRestored = false;

    std::int64_t sampleCount = 0;

    double inputRms = 0.0, inPower = 0.0, outPower = 0.0;
    float appliedDb = 0.0f, targetDb = 0.0f;
};
} // namespace brv
