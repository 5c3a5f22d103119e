/*
 * Times the assistant's engine on one fixed synthetic mix and measures its renders, its peak heap
 * use and how soon it stops after a cancel. `runAssistant` makes one complete run on a fresh
 * engine and fails the benchmark if the report lacks the expected moves. Two small benchmarks time
 * an empty render and the making of an engine. The figures go into counters, which the table in
 * `Main.cpp` later prints and judges.
 */
#include "Figures.h"

#include "assistant/Engine.h"
#include "support/signals/Mixes.h"

#include <chrono>
#include <thread>

namespace brv::bench
{
namespace
{
constexpr double captureSeconds = 15.0;

const test::Buffer& flawedMix()
{
    // Built on the first call and kept, so that later calls cost nothing and all runs work on the
    // same audio.
    static const auto mix = test::syntheticMix (
        sampleRate, captureSeconds, { .flaws = { test::hump (90.0, 3.5, 0.5), test::hump (600.0, -9.0, 0.6) } });
    return mix;
}

/** Returns the number of renders. */
int runAssistant (benchmark::State& state)
{
    Assistant::Engine engine (sampleRate);
    const auto report = engine.run (flawedMix(), {}).reportLines.joinIntoString ("\n");

    // A mix that needed fewer moves would make a shorter run and a flattering figure. The error
    // puts FAILED in the table and makes the program return 1.
    if (! report.contains ("EQ CUT:") || ! report.contains ("EQ BOOST:") || ! report.contains ("HARMONICS (fill):"))
        state.SkipWithError ("the mix no longer needs a cut, a boost and a harmonic fill");

    return engine.renderer.getRenderCount();
}

void fullRun (benchmark::State& state)
{
    // Builds the mix before the timed loop. Otherwise the single iteration would include the
    // synthesis.
    flawedMix();

    for (auto _ : state)
        runAssistant (state);

    // The limit is 100 times the yardstick's load: if the yardstick needs 0.01 s for a second of
    // audio, these 15 s may take 0.01 * 15 * 100 = 15 s.
    reportRatio (state, captureSeconds, 100.0);
}

void renders (benchmark::State& state)
{
    int count = 0;

    for (auto _ : state)
        count = runAssistant (state);

    reportValue (state, count, "renders", noLimit);
}

void peakMemory (benchmark::State& state)
{
    // The mix exists before `before` is read, so the heap difference leaves it out and its size is
    // added at the end. With 720000 samples a channel, that is 2 * 720000 * 4 bytes = 5.76 MB.
    const auto captureMegabytes = 2.0 * flawedMix().getNumSamples() * sizeof (float) / 1.0e6;
    const auto before = heapMegabytesInUse();
    auto peak = before;

    for (auto _ : state)
    {
        // Samples the heap about once a millisecond while the engine runs on this thread. Its
        // destructor stops and joins it at the end of the iteration, so `peak` is no longer being
        // written when it is reported.
        const std::jthread watcher (
            [&] (std::stop_token stop)
            {
                for (; ! stop.stop_requested(); juce::Thread::sleep (1))
                    peak = std::max (peak, heapMegabytesInUse());
            });

        runAssistant (state);
    }

    reportValue (state, captureMegabytes + peak - before, "MB", 200.0);
}

/** The longest wait, from a cancel in the middle of a run until the run has returned, in milliseconds. */
void cancelWait (benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    flawedMix();
    double longestMs = 0.0;

    for (auto _ : state)
    {
        // Cancels at three different moments of a run, each with a fresh engine, and keeps the
        // worst wait.
        for (const auto cancelAfterMs : { 300, 1300, 2300 })
        {
            Assistant::Engine engine (sampleRate);
            Assistant::CancelFlag cancel { false };
            std::jthread worker ([&] { engine.run (flawedMix(), {}, {}, cancel); });

            std::this_thread::sleep_for (std::chrono::milliseconds (cancelAfterMs));
            // Read before the flag is set, so the figure covers the whole wait up to the end of
            // the join.
            const auto cancelled = Clock::now();
            cancel = true;
            worker.join();

            longestMs =
                std::max (longestMs, std::chrono::duration<double, std::milli> (Clock::now() - cancelled).count());
        }
    }

    reportValue (state, longestMs, "ms to cancel", 50.0);
}

void emptyRender (benchmark::State& state)
{
    Assistant::OfflineRenderer renderer (sampleRate);

    // The gain alternates between 0 and 1 with the parity of the render count, so that a render
    // need not repeat the settings of the one before.
    for (auto _ : state)
        renderer.render (test::silence (0), { { bandGainId (1), static_cast<float> (renderer.getRenderCount() % 2) } },
                         Assistant::MasterParams::all);

    reportMilliseconds (state, noLimit);
}

void newEngine (benchmark::State& state)
{
    // The engine is also destroyed within the iteration, so the time covers both ends of its life.
    for (auto _ : state)
        Assistant::Engine engine (sampleRate);

    reportMilliseconds (state, noLimit);
}

// One iteration is enough for these four, since a run is long. Left to itself, the library would
// choose the number of iterations.
BENCHMARK (fullRun)->Name ("Assistant: run with a cut, a boost and a fill")->Iterations (1);
BENCHMARK (renders)->Name ("Assistant: renders in that run")->Iterations (1);
BENCHMARK (peakMemory)->Name ("Assistant: peak memory in that run")->Iterations (1);
BENCHMARK (cancelWait)->Name ("Assistant: a cancel in mid-run, until the run returns")->Iterations (1);
BENCHMARK (emptyRender)->Name ("Assistant: reset, preparation and pre-roll of the shadow");
BENCHMARK (newEngine)->Name ("Assistant: a new engine, on the message thread");
} // namespace
} // namespace brv::bench
