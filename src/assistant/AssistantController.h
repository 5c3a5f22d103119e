#pragma once

#include "assistant/Outcome.h"
#include "assistant/Settings.h"

#include <juce_events/juce_events.h>

namespace brv
{
class BrimvaleAudioProcessor;

namespace Assistant
{
class Engine;
}

/** Runs the mix assistant for one processor: has a section captured, lets an engine work on it on a thread of its
    own, and delivers the proposal into slot B. Message thread, except where a getter says otherwise. */
class AssistantController final : private juce::Thread, private juce::Timer
{
public:
    enum class State
    {
        idle = 0,
        waitingForAudio = 1,
        listening = 2,
        working = 3,
        resultReady = 4,
        failed = 5
    };

    explicit AssistantController (BrimvaleAudioProcessor&);
    ~AssistantController() override;

    /** Keeps the user's settings in slot A if that is current, and starts listening for a run towards the chosen
        tonal-balance target. Starts nothing while the worker is busy. */
    void arm();

    /** Returns once the worker has stopped, which it does between two blocks of a render. */
    void cancelRun();

    /** Moves the result's limiter threshold towards another loudness and measures it again. Needs a result. */
    void requestRerender (float targetLufs);

    /** Any thread. */
    State getState() const;
    juce::String getStatus() const;

    /** How much of the section has been heard, and how much of the work is done, each 0..1. Any thread. */
    float getListeningProgress() const;
    float getProgress() const { return progress; }

    /** In LUFS, or 0 while there is none. Any thread. */
    float getResultLoudness() const { return resultLoudness; }

    /** Null unless a result is ready. It lasts until the next `arm`. */
    const Assistant::Outcome* getOutcome() const { return getState() == State::resultReady ? &outcome : nullptr; }

private:
    enum class Mode
    {
        fullRun,
        limiterRerender
    };

    void timerCallback() override;
    void startFullRun();
    void deliver();
    void startWorker (Mode);
    void stopWorker();

    void run() override;
    void runEngine();
    void rerenderLimiter();

    void setStatus (juce::String);

    BrimvaleAudioProcessor& processor;

    // The message thread changes these only while the worker is not running.
    std::unique_ptr<Assistant::Engine> engine;
    Assistant::Settings settings;
    Assistant::Outcome outcome;
    float measuredLoudness = 0.0f;
    Mode mode = Mode::fullRun;
    bool threadStarted = false;

    /** The state while there is no capture. During one, the state follows the capture's phase. */
    std::atomic<State> restingState { State::idle };

    std::atomic<float> progress { 0.0f }, resultLoudness { 0.0f }, rerenderThresholdDb { 0.0f };
    std::atomic<bool> cancelRequested { false }, rerenderRequested { false };

    juce::SpinLock statusLock;
    juce::String status;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AssistantController)
};
} // namespace brv
