/*
 * Plays synthetic audio through a real processor and follows its assistant from arming through
 * listening and working to a result, a failure or a cancel. Session does this on the test's own
 * thread, block by block, so a test can stop at an exact sample; AudioThread plays from a second
 * thread while the test works the controller. Results are awaited by running the message loop, so
 * a test that expects one has to go through waitFor or runMessagesUntil. Later checks compare the
 * processor's parameters, its A/B slots and its output with the outcome.
 */
#include "assistant/AssistantController.h"
#include "assistant/Measurements.h"
#include "support/runner/AllocationTrap.h"
#include "support/runner/Settings.h"
#include "support/signals/MessageLoop.h"
#include "support/signals/Mixes.h"

#include <gtest/gtest.h>

#include <thread>

namespace brv::test
{
namespace
{
using State = AssistantController::State;

/** The lowest rate, since a capture always lasts 15 seconds. */
constexpr double rate = 8000.0;
// 60 ms at 8000 Hz. The 15-second mix of 120000 samples is exactly 250 such blocks.
constexpr int blockSize = 480;

// A prepared processor and its assistant. The processor has to stay declared first, since the
// reference below is bound through it while the members are initialised.
struct Session
{
    Session()
    {
        processor.prepareToPlay (rate, blockSize);
        processor.parameters.set (ids::tonal_balance, 1);
    }

    Buffer play (const Buffer& audio)
    {
        juce::MidiBuffer midi;
        return inBlocks (audio, blockSize, [&] (Buffer& block) { processor.processBlock (block, midi); });
    }

    // Runs messages while it waits instead of sleeping, so that work handed to the message thread
    // can be done.
    bool waitFor (State state)
    {
        return runMessagesUntil ([&] { return assistant.getState() == state; });
    }

    BrimvaleAudioProcessor processor;
    AssistantController& assistant = *processor.assistant;
};

/** Plays a mix round and round, as a host does. */
struct AudioThread
{
    // The lambda holds references, so the session and the mix have to outlive this object. The
    // destructor of jthread requests a stop and joins, so no block is still being played once this
    // object is gone.
    AudioThread (Session& session, const Buffer& mix)
        : thread (
            [&] (std::stop_token stop)
            {
                // The start stays below length - blockSize, so the slice cannot run past the end.
                // With 120000 samples it wraps to 0 on reaching 119520.
                for (int start = 0; ! stop.stop_requested();
                     start = (start + blockSize) % (mix.getNumSamples() - blockSize))
                {
                    session.play (slice (mix, start, blockSize));

                    // During a capture the blocks follow one another without a pause, so 15
                    // seconds of audio need not take 15 seconds. In other states the loop rests
                    // between blocks.
                    if (session.assistant.getState() != State::listening)
                        juce::Thread::sleep (1);
                }
            })
    {
    }

    std::jthread thread;
};

struct AssistantControllerTest : testing::Test, Session
{
    const Buffer mix = syntheticMix (rate, 15.0, { .rmsDb = -30.0 });
};
} // namespace

TEST_F (AssistantControllerTest, DeliversItsProposalIntoSlotBAndFadesItIn)
{
    auto& parameters = processor.parameters;
    parameters.set (ids::input_gain, -9.0f);
    parameters.set (bandGainId (2), 12.0f);
    parameters.set (ids::global_eq_style, 2);
    parameters.set (ids::analyzer_range, 72);

    assistant.arm();
    play (silence (4000));
    EXPECT_EQ (assistant.getState(), State::waitingForAudio);

    // The silence before this did not count towards the capture: 30000 of 120000 samples give a
    // progress of 0.25.
    play (slice (mix, 0, 30000));
    EXPECT_EQ (assistant.getState(), State::listening);
    EXPECT_FLOAT_EQ (assistant.getListeningProgress(), 0.25f);

    // Changed in the middle of the capture. Slot A must hold this value in the end, not the one
    // from the moment of arming.
    parameters.set (ids::hp_freq, 55.0f);
    const auto usersSettings = settingsOf (processor);

    // The remaining 90000 samples complete the capture.
    play (tail (mix, 90000));
    EXPECT_EQ (assistant.getState(), State::working);
    EXPECT_EQ (assistant.getOutcome(), nullptr);
    ASSERT_TRUE (waitFor (State::resultReady));

    const auto& outcome = *assistant.getOutcome();
    const auto louderDb = -9.0 - Assistant::measureBufferLoudness (mix, rate);
    EXPECT_EQ (assistant.getStatus(), "About " + juce::String (juce::roundToInt (louderDb))
                                          + " dB louder is coming -- turn your monitors down");
    EXPECT_EQ (assistant.getProgress(), 1.0f);
    EXPECT_EQ (assistant.getResultLoudness(), outcome.finalLufs);
    EXPECT_EQ (processor.state.currentABSlot, ABSlot::b);

    BrimvaleAudioProcessor expected;

    // Slot B is the proposal laid over the defaults, with only these three of the user's settings
    // carried along. The 12 dB band gain and the 55 Hz high-pass must not come through unless the
    // proposal itself sets them.
    for (const auto& [id, value] :
         overlaid ({ { ids::tonal_balance, 1.0f }, { ids::global_eq_style, 2.0f }, { ids::analyzer_range, 72.0f } },
                   outcome.params))
        expected.parameters.set (id, value);

    EXPECT_EQ (settingsOf (processor), settingsOf (expected));

    // The fade takes two seconds, evenly in dB.
    const auto faded = play (mix), settled = play (mix);
    // Taking off the same passage of the second, settled pass cancels the music and leaves only
    // the fade. If louderDb were 20, the fade would read -15 dB at 0.5 s and -5 dB at 1.5 s. The
    // two passes must be played in this order.
    const auto fadeDbAt = [&] (int sample)
    { return rmsDb (slice (faded, sample - 200, 400)) - rmsDb (slice (settled, sample - 200, 400)); };
    EXPECT_NEAR (fadeDbAt (4000), -0.75 * louderDb, 0.2);
    EXPECT_NEAR (fadeDbAt (12000), -0.25 * louderDb, 0.2);
    EXPECT_NEAR (fadeDbAt (16500), 0.0, 0.01);
    EXPECT_NEAR (Assistant::measureBufferLoudness (settled, rate), outcome.finalLufs, 0.2);

    processor.recallABSlot (ABSlot::a);
    EXPECT_EQ (settingsOf (processor), usersSettings);
}

TEST_F (AssistantControllerTest, ServesTheLatestOfSeveralRerenderRequests)
{
    processor.parameters.set (ids::tonal_balance, 6);
    // There is no result to render again yet, so this request must leave no mark: the report below
    // still speaks of -16.0.
    assistant.requestRerender (-6.0f);
    assistant.arm();
    play (syntheticMix (rate, 15.0, { .target = 6 }));
    ASSERT_TRUE (waitFor (State::resultReady));

    // Held by reference, so that the threshold check further down sees what the newest request
    // wrote into the same outcome.
    const auto& outcome = *assistant.getOutcome();
    EXPECT_TRUE (outcome.reportLines.joinIntoString ("").contains ("the whole song lands near -16.0."));

    assistant.requestRerender (-30.0f);
    const auto quietThresholdDb = processor.parameters.get (ids::mlim_thresh);
    // Gives the first render time to start, so that the next request can arrive while one is under
    // way.
    juce::Thread::sleep (5);
    assistant.requestRerender (-6.0f);
    const auto thresholdDb = processor.parameters.get (ids::mlim_thresh);

    EXPECT_LT (thresholdDb, quietThresholdDb);
    EXPECT_EQ (outcome.params.at (ids::mlim_thresh), thresholdDb);

    // The loudness shown in the end must be the loudest one probed, which a result of the -30
    // request would not be.
    const auto loudest = std::ranges::max (outcome.limiterProbes, {}, [] (const auto& probe) { return probe.second; });
    EXPECT_TRUE (runMessagesUntil ([&] { return assistant.getResultLoudness() == loudest.second; }));
    EXPECT_EQ (assistant.getState(), State::resultReady);
}

TEST_F (AssistantControllerTest, FailsOnACaptureWithNoMusicAndLeavesTheSlotsAlone)
{
    const auto slotB = processor.state.getSlot (ABSlot::b);

    // One impulse in a full-length capture, first at -60 dBFS and then at full scale; the two fail
    // with different words. The second round also arms out of the failed state.
    for (const auto& [amplitude, status] : { std::pair { 0.001f, "No audio was heard -- play the song and try again" },
                                             { 1.0f, "No music was heard -- play the song and try again" } })
    {
        SCOPED_TRACE (status);
        assistant.arm();
        play (impulse (mix.getNumSamples(), amplitude));
        ASSERT_TRUE (waitFor (State::failed));

        EXPECT_EQ (assistant.getStatus(), status);
        EXPECT_EQ (assistant.getResultLoudness(), 0.0f);
        EXPECT_EQ (processor.state.currentABSlot, ABSlot::a);
        EXPECT_TRUE (processor.state.getSlot (ABSlot::b).isEquivalentTo (slotB));
    }
}

TEST_F (AssistantControllerTest, CapturesTheInputWithoutAllocatingAndStartsOverAtAnotherRate)
{
    // The capture is compared with the untouched mix at the end, so 12 dB of input gain would show
    // if it were captured too.
    processor.parameters.set (ids::input_gain, 12.0f);
    processor.prepareToPlay (2.0 * rate, blockSize);
    assistant.arm();
    play (noise (0.5, 8000));
    // A new block size at the same rate lets the capture go on; the new rate after it starts the
    // capture over.
    processor.prepareToPlay (2.0 * rate, 2 * blockSize);
    EXPECT_EQ (assistant.getState(), State::listening);

    processor.prepareToPlay (rate, blockSize);
    EXPECT_EQ (assistant.getState(), State::waitingForAudio);

    // A copy, because processBlock writes into its buffer and the mix is still needed for the
    // comparison. The whole capture passes in one call, so its start and its end both fall within
    // the counted stretch.
    auto audio = mix;
    juce::MidiBuffer midi;
    EXPECT_EQ (countAllocations ([&] { processor.processBlock (audio, midi); }), 0);

    // A finished capture keeps its own rate.
    processor.prepareToPlay (2.0 * rate, blockSize);
    EXPECT_EQ (assistant.getState(), State::working);
    EXPECT_EQ (processor.assistantCapture.getSampleRate(), rate);
    ASSERT_EQ (processor.assistantCapture.getAudio().getNumSamples(), mix.getNumSamples());
    EXPECT_LT (differenceDb (processor.assistantCapture.getAudio(), mix), -200.0);
}

TEST_F (AssistantControllerTest, CanBeCancelledAndArmedAgainWhileAudioRuns)
{
    const AudioThread audio (*this, mix);

    // Each value cancels at another depth of the run: 0.0 is met at the first look, 0.8 only late.
    for (const auto progress : { 0.0f, 0.05f, 0.3f, 0.8f })
    {
        assistant.arm();
        assistant.cancelRun();
        assistant.arm();
        ASSERT_TRUE (runMessagesUntil ([&] { return assistant.getListeningProgress() > 0.0f; }));
        assistant.arm();
        ASSERT_TRUE (runMessagesUntil ([&] { return assistant.getProgress() >= progress; }));

        assistant.cancelRun();
        EXPECT_EQ (assistant.getState(), State::idle);
    }

    assistant.arm();
    ASSERT_TRUE (waitFor (State::resultReady));
    // A rerender is asked for, cancelled and armed over. Its loudness must not turn up in the new
    // run, which starts from 0.
    assistant.requestRerender (-8.0f);
    assistant.cancelRun();
    assistant.arm();
    EXPECT_EQ (assistant.getResultLoudness(), 0.0f);
    EXPECT_TRUE (waitFor (State::working));
}

TEST (AssistantController, TheProcessorCanBeDestroyedInEveryState)
{
    const auto mix = syntheticMix (rate, 5.0);

    for (const auto state : { State::waitingForAudio, State::listening, State::working, State::resultReady })
    {
        const auto session = std::make_unique<Session>();
        session->assistant.arm();

        // 40000 of 120000 samples leave the capture a third full.
        if (state == State::listening)
            session->play (mix);

        if (state == State::working || state == State::resultReady)
        {
            // Lives only in this block, so the audio thread has joined before the session is
            // destroyed.
            const AudioThread audio (*session, mix);
            ASSERT_TRUE (state == State::working
                             ? runMessagesUntil ([&] { return session->assistant.getProgress() > 0.1f; })
                             : session->waitFor (state));
        }

        session->assistant.requestRerender (-8.0f);
    }

    // Nothing of theirs may be left in the queue.
    runMessagesFor (150);
}
} // namespace brv::test
