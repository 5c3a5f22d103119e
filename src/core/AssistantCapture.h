#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace brv
{
/** Records the section of the input that the assistant works on. The audio thread calls `feed`, which neither
    allocates nor waits; everything else is for the other threads. */
class AssistantCapture
{
public:
    enum class Phase
    {
        idle,
        waitingForAudio,
        listening,
        full
    };

    static constexpr double lengthSeconds = 15.0;

    /** Needed before `start`. A recording under way starts over if the rate is another; a finished one is kept. */
    void prepare (double sampleRate);

    /** Makes room for a new section, which begins with the first block that is not silent. */
    void start();

    /** Drops the recording. */
    void stop();

    void feed (const juce::AudioBuffer<float>& input) noexcept;

    Phase getPhase() const noexcept { return phase; }

    /** The share of the section recorded so far, 0..1. */
    float getProgress() const noexcept;

    /** The section in two channels, and its rate. They hold from the phase `full` until `start` or `stop`. */
    const juce::AudioBuffer<float>& getAudio() const noexcept { return captureBuffer; }
    double getSampleRate() const noexcept { return captureRate; }

private:
    void record (const juce::AudioBuffer<float>& input) noexcept;
    void shutOutAudioThread();

    juce::CriticalSection setUpLock;
    double hostRate = 0.0, captureRate = 0.0;
    juce::AudioBuffer<float> captureBuffer;

    std::atomic<Phase> phase { Phase::idle };
    std::atomic<int> captureWritePos { 0 }, captureLength { 0 };
    std::atomic<bool> feeding { false };
};
} // namespace brv
