/*
 * Puts one processor under load from three threads at once, at each sample rate in turn. One
 * thread processes noise and automates parameters, one saves and loads state, and the test's own
 * thread switches programs and A/B slots and opens or closes the window. Each rate has the same
 * order: prepare, start both threads, work the message thread until the time is up, close the
 * window, check the count, join the threads, release. The test expects no output sample that is
 * infinite or not a number. The seed fixes the random choices of each thread, but not how the
 * threads interleave.
 */
#include "core/BrimvaleAudioProcessor.h"
#include "support/runner/Settings.h"
#include "support/signals/MessageLoop.h"
#include "support/ui/OpenEditor.h"

#include <gtest/gtest.h>

#include <thread>

namespace brv::test
{
namespace
{
constexpr int seed = 20261229;
constexpr int millisecondsPerRate = 400;
constexpr std::array sampleRates { 8000.0,  11025.0, 16000.0, 22050.0,  32000.0, 44100.0,
                                   48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

/** Plays blocks of changing length, some longer than announced, and automates every parameter in turn as a host
    does from its audio thread. Counts the samples that come out other than finite. */
class AudioThread
{
public:
    // The buffer holds twice the announced maximum, because run() makes some blocks up to that
    // long.
    AudioThread (BrimvaleAudioProcessor& processorToPlay, int maximumBlock, int threadSeed)
        : processor (processorToPlay), maxBlock (maximumBlock), random (threadSeed), buffer (4, 2 * maximumBlock),
          parameters (processor.getParameters())
    {
        // Started in the body, when the members that run() reads have been initialised.
        worker = std::thread ([this] { run(); });
    }

    ~AudioThread()
    {
        // The flag must fall before the join, or run() would never return. The join then keeps the
        // buffer and the other members alive until the last block is done.
        running = false;
        worker.join();
    }

    // May be called while the thread runs, and then gives the count so far.
    int nonFiniteSamples() const { return nonFinite; }

private:
    void run()
    {
        juce::MidiBuffer midi;

        while (running)
        {
            // nextInt (n) gives 0 to n - 1, so the added 1 rules out an empty block. With a
            // maximum of 32, about seven blocks in eight have 1 to 32 samples and the eighth has 1
            // to 64.
            const auto length = 1 + random.nextInt (random.nextInt (8) == 0 ? 2 * maxBlock : maxBlock);
            // Refers to the memory of the member buffer instead of allocating its own, so the
            // output replaces the noise and is checked in the same place.
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, length);

            // White noise between -0.5 and 0.5: a random 0.75 becomes 0.5 * (1.5 - 1) = 0.25.
            for (int channel = 0; channel < block.getNumChannels(); ++channel)
                for (int i = 0; i < length; ++i)
                    block.setSample (channel, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));

            automateSome();
            processor.processBlock (block, midi);

            for (int channel = 0; channel < block.getNumChannels(); ++channel)
                for (int i = 0; i < length; ++i)
                    nonFinite += std::isfinite (block.getSample (channel, i)) ? 0 : 1;
        }
    }

    // Sets 24 parameters per block and goes on in the next block where it stopped, wrapping at the
    // end of the list, so a long list is covered over several blocks. The list must not be empty,
    // as its size is the divisor.
    void automateSome()
    {
        for (int i = 0; i < 24; ++i)
        {
            auto* parameter = parameters[next];
            next = (next + 1) % parameters.size();

            const auto value = random.nextFloat();
            parameter->setValue (value);
            // setValue() alone tells no listener. This call does, on the audio thread, which is
            // where a host's automation would reach them.
            parameter->sendValueChangedMessageToListeners (value);
        }
    }

    BrimvaleAudioProcessor& processor;
    const int maxBlock;
    juce::Random random;
    juce::AudioBuffer<float> buffer;
    // A reference to the processor's own list, so the processor must outlive this object.
    const juce::Array<juce::AudioProcessorParameter*>& parameters;
    int next = 0;
    std::atomic<int> nonFinite { 0 };
    std::atomic<bool> running { true };
    std::thread worker;
};

/** Saves the state, and loads it or an older one back, as a host's saving thread does. */
class StateThread
{
public:
    StateThread (BrimvaleAudioProcessor& processorToUse, int threadSeed)
        : processor (processorToUse), random (threadSeed)
    {
        worker = std::thread ([this] { run(); });
    }

    ~StateThread()
    {
        running = false;
        worker.join();
    }

private:
    void run()
    {
        // Saved before the loop, so that the first pass already has an older state to choose.
        auto older = saveChunk (processor);

        while (running)
        {
            const auto latest = saveChunk (processor);
            loadChunk (processor, random.nextBool() ? latest : older);

            // Renewed in about one pass of four, so the older state usually lags several saves
            // behind the latest.
            if (random.nextInt (4) == 0)
                older = latest;

            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    BrimvaleAudioProcessor& processor;
    juce::Random random;
    std::atomic<bool> running { true };
    std::thread worker;
};

/** What a user and the host do on the message thread meanwhile. */
void useTheWindow (BrimvaleAudioProcessor& processor, juce::Random& random, std::unique_ptr<OpenEditor>& editor)
{
    // One action per call, each of the five equally likely.
    switch (random.nextInt (5))
    {
        case 0:
            processor.setCurrentProgram (random.nextInt (processor.getNumPrograms()));
            break;
        case 1:
            processor.recallABSlot (random.nextBool() ? ABSlot::a : ABSlot::b);
            break;
        case 2:
            processor.storeABSlot (random.nextBool() ? ABSlot::a : ABSlot::b);
            break;
        case 3:
            processor.copyABSlot (ABSlot::a, ABSlot::b);
            break;
        default:
            // Opens and closes alternate, since the caller keeps the pointer between calls.
            if (editor)
                editor.reset();
            else
                editor = std::make_unique<OpenEditor> (processor);
            break;
    }
}
} // namespace

TEST (Soak, AudioAutomationStateAndWindowAtEveryRate)
{
    // Shared by all rates, so whatever state one rate ends with is what the next one starts from.
    BrimvaleAudioProcessor processor;
    juce::Random random (seed);
    std::unique_ptr<OpenEditor> editor;

    for (const auto sampleRate : sampleRates)
    {
        // Hosts prepare only while no block is being processed.
        const auto maxBlock = std::array { 32, 256, 512, 1024, 4096 }[static_cast<std::size_t> (random.nextInt (5))];
        processor.prepareToPlay (sampleRate, maxBlock);

        {
            // Both threads live only in this scope. They are joined at its closing brace, the
            // saving one first, so neither still runs when the resources are released.
            const AudioThread audio (processor, maxBlock, random.nextInt());
            const StateThread saving (processor, random.nextInt());
            const auto end = juce::Time::getMillisecondCounter() + millisecondsPerRate;

            while (juce::Time::getMillisecondCounter() < end)
            {
                useTheWindow (processor, random, editor);
                runMessagesFor (10);
            }

            // Closed while both threads still run, so that the editor's destruction is tested
            // under load too.
            editor.reset();
            EXPECT_EQ (audio.nonFiniteSamples(), 0) << "at " << sampleRate << " Hz, blocks of up to " << maxBlock;
        }

        processor.releaseResources();
    }
}
} // namespace brv::test
