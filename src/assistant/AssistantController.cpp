/*
 * Takes the assistant from listening to a delivered proposal, with a timer on the message thread
 * and one worker thread. `arm` starts the capture; once that is full, the timer builds an engine
 * and starts the worker, and when the worker has ended, it delivers the outcome. A later re-render
 * of the limiter uses the same worker and the same engine. Progress, loudness and requests cross
 * the threads as atomics, the status text under a lock.
 */
#include "assistant/AssistantController.h"

#include "assistant/Engine.h"
#include "assistant/Measurements.h"
#include "assistant/Searches.h"
#include "core/BrimvaleAudioProcessor.h"
#include "core/state/KeptSettings.h"

namespace brv
{
namespace
{
constexpr int tickMs = 100;

/** The engine's progress fills this part of the controller's. */
constexpr float firstProgress = 0.05f, progressSpan = 0.9f;

// Taken once, when a run is armed, so parameters that change during the run do not affect its
// settings.
Assistant::Settings readSettings (const Parameters& parameters)
{
    constexpr float orchestralLufs = -16.0f;

    Assistant::Settings settings;
    settings.target = parameters.getChoice<TonalTarget> (ids::tonal_balance);
    settings.style = parameters.getChoice<AssistStyle> (ids::assist_style);

    // The other targets keep the loudness that `Settings` starts with.
    if (settings.target == TonalTarget::orchestral)
        settings.targetLufs = orchestralLufs;

    for (const auto id : keptByAssistant)
        settings.keep[id] = parameters.get (id);

    return settings;
}

juce::String workingStatus (float measuredLufs, float targetLufs)
{
    constexpr int worthAWarningDb = 2;
    const auto louderDb = juce::roundToInt (targetLufs - measuredLufs);

    if (louderDb < worthAWarningDb || ! Assistant::isMeasurable (measuredLufs))
        return "Working on your master...";

    return "About " + juce::String (louderDb) + " dB louder is coming -- turn your monitors down";
}
} // namespace

AssistantController::AssistantController (BrimvaleAudioProcessor& owner) : Thread ("Assistant"), processor (owner) {}

AssistantController::~AssistantController()
{
    // The timer goes first, since its callback could otherwise start the worker again.
    stopTimer();
    stopWorker();
}

void AssistantController::arm()
{
    if (processor.state.currentABSlot == ABSlot::a)
        processor.storeABSlot (ABSlot::a);

    // The worker uses the settings and the outcome that are reset below, so they must not be
    // touched while it runs.
    if (isThreadRunning())
        return;

    settings = readSettings (processor.parameters);
    outcome = {};
    threadStarted = false;
    // `stopWorker` leaves the cancel flag set. Without this, a run after a cancelled one would be
    // cancelled from the start.
    cancelRequested = rerenderRequested = false;
    progress = resultLoudness = 0.0f;
    setStatus ("Play the loudest part of your song");

    // Drops an earlier result before the capture starts, as this state shows whenever the capture
    // is idle.
    restingState = State::idle;
    processor.assistantCapture.start();
    startTimer (tickMs);
}

void AssistantController::cancelRun()
{
    // The worker reads the captured audio, so the capture is stopped only after the worker has
    // ended.
    stopTimer();
    stopWorker();
    restingState = State::idle;
    processor.assistantCapture.stop();
}

void AssistantController::requestRerender (float targetLufs)
{
    if (getState() != State::resultReady)
        return;

    // The run has left probes that relate threshold to loudness, so no search is needed here. The
    // value is made legal first, so that the parameter, the outcome and the re-render all use the
    // same number.
    const auto thresholdDb = processor.parameters.legalValue (
        ids::mlim_thresh, Assistant::interpolateProbes (outcome.limiterProbes, targetLufs));

    processor.parameters.set (ids::mlim_thresh, thresholdDb);
    outcome.params[ids::mlim_thresh] = thresholdDb;
    // Stored before the request is raised, so that a worker that answers the request finds the new
    // threshold.
    rerenderThresholdDb = thresholdDb;
    rerenderRequested = true;

    // If a re-render is under way, the timer starts the next one after it.
    startTimer (tickMs);

    if (! isThreadRunning())
        startWorker (Mode::limiterRerender);
}

AssistantController::State AssistantController::getState() const
{
    // A full capture is left in place until `deliver` stops it, which is why the state reads as
    // working for the whole run. A re-render happens with the capture idle and leaves the state at
    // `resultReady`.
    switch (processor.assistantCapture.getPhase())
    {
        case AssistantCapture::Phase::waitingForAudio:
            return State::waitingForAudio;
        case AssistantCapture::Phase::listening:
            return State::listening;
        case AssistantCapture::Phase::full:
            return State::working;
        case AssistantCapture::Phase::idle:
            break;
    }

    return restingState;
}

float AssistantController::getListeningProgress() const
{
    return processor.assistantCapture.getProgress();
}

juce::String AssistantController::getStatus() const
{
    const juce::SpinLock::ScopedLockType guard (statusLock);
    return status;
}

void AssistantController::setStatus (juce::String text)
{
    const juce::SpinLock::ScopedLockType guard (statusLock);
    // A swap keeps the lock short: the old text is released with the parameter, after the lock has
    // been given up.
    status.swapWith (text);
}

void AssistantController::timerCallback()
{
    // The comparison below relies on the order of the enumerators: idle, waiting and listening
    // come before working.
    const auto state = getState();

    // A capture that starts over passes through idle, so the timer must outlast that state.
    if (state < State::working || isThreadRunning())
        return;

    // A full capture with no thread running means one of two things, told apart by
    // `threadStarted`: the run has yet to begin, or it has ended and can be delivered.
    if (state == State::working && ! threadStarted)
        startFullRun();
    else if (state == State::working)
        deliver();
    else if (rerenderRequested)
        startWorker (Mode::limiterRerender);
    else
        stopTimer();
}

void AssistantController::startFullRun()
{
    // Here and not on the worker, where the timer of the shadow's parameter state could fire into a half-built object.
    engine.reset();
    // The old engine has been released above. Assignment alone would build the new one first and
    // hold both in memory for a while.
    engine = std::make_unique<Assistant::Engine> (processor.assistantCapture.getSampleRate());

    threadStarted = true;
    startWorker (Mode::fullRun);
}

void AssistantController::deliver()
{
    // The last argument is the way back to the captured level: -20 LUFS measured and a target of
    // -14 give -6 dB.
    if (outcome.ok)
        processor.applyAssistantOutcome (outcome.params, settings.target,
                                         measuredLoudness - settings.workingTargetLufs());
    else
        setStatus (outcome.failText.isNotEmpty() ? outcome.failText : "Cancelled");

    // Set before the capture stops, because `getState` falls back to it from then on. The other
    // way round, another thread could briefly read a stale state.
    restingState = outcome.ok ? State::resultReady : State::failed;
    processor.assistantCapture.stop();
}

void AssistantController::startWorker (Mode newMode)
{
    // Must be set before the thread starts, as `run` reads it to choose its work.
    mode = newMode;
    startThread();
}

void AssistantController::stopWorker()
{
    // No time-out: the worker heeds the flag within a block, and a thread ended by force would leave locks held.
    cancelRequested = true;
    stopThread (-1);
}

// Nothing is signalled at the end: the timer notices that the thread is no longer running.
void AssistantController::run()
{
    if (mode == Mode::fullRun)
        runEngine();
    else
        rerenderLimiter();
}

void AssistantController::runEngine()
{
    const auto& capture = processor.assistantCapture.getAudio();
    measuredLoudness = Assistant::measureBufferLoudness (capture, engine->renderer.sampleRate);
    setStatus (workingStatus (measuredLoudness, settings.workingTargetLufs()));

    // Half of the engine's work shows as 0.05 + 0.9 * 0.5 = 0.5 and all of it as 0.95. The last
    // step to 1 comes after the run has returned.
    const auto showProgress = [this] (float fraction, const juce::String&)
    { progress = firstProgress + progressSpan * fraction; };
    outcome = engine->run (capture, settings, showProgress, cancelRequested);
    resultLoudness = outcome.ok && ! cancelRequested ? outcome.finalLufs : 0.0f;
    progress = 1.0f;
}

void AssistantController::rerenderLimiter()
{
    // Cleared before the threshold is read. A request that arrives during the render sets it
    // again, and the timer then starts another pass; cleared afterwards, that request would be
    // lost.
    rerenderRequested = false;
    const auto loudness =
        engine->renderer.limitedLoudness (outcome.audio, settings.ceilingDb, rerenderThresholdDb, cancelRequested);

    // A cancelled render has no valid figure, so the previous loudness stays.
    if (! cancelRequested)
        resultLoudness = loudness;
}
} // namespace brv
