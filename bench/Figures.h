#pragma once

#include "support/signals/Signals.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

/** Each benchmark calls one of these functions to say which figure it stands for and how large that may be.
    Audio work is given as a ratio to a yardstick timed in the same run, so the limits hold on any machine. */
namespace brv::bench
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double blockSeconds = blockSize / sampleRate;
constexpr double noLimit = 0.0;

/** The time of an iteration, over the time the yardstick takes for as much audio. */
inline void reportRatio (benchmark::State& state, double audioSecondsPerIteration, double atMost)
{
    state.counters["audioSeconds"] = audioSecondsPerIteration;
    state.counters["atMost"] = atMost;
}

/** The time of an iteration. */
inline void reportMilliseconds (benchmark::State& state, double atMost)
{
    state.counters["atMost"] = atMost;
}

/** A figure that the benchmark measured by itself. */
inline void reportValue (benchmark::State& state, double value, const char* unit, double atMost)
{
    state.counters["value"] = value;
    state.counters["atMost"] = atMost;
    state.SetLabel (unit);
}

/** By all threads together. */
inline double heapMegabytesInUse()
{
    const auto heap = mallinfo2();
    return static_cast<double> (heap.uordblks + heap.hblkhd) / 1.0e6;
}

/** Times `process` on blocks of stereo noise, after two seconds in which it can settle, and reports the ratio. */
template <typename Process>
void timeBlocks (benchmark::State& state, double atMost, Process&& process, double noiseAmplitude = 0.25)
{
    constexpr int numBlocks = 188;
    const auto source = test::noise (noiseAmplitude, numBlocks * blockSize);
    test::Buffer block (2, blockSize);
    int next = 0;

    const auto processNext = [&]
    {
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, source, channel, next * blockSize, blockSize);

        next = (next + 1) % numBlocks;
        process (block);
        benchmark::ClobberMemory();
    };

    const juce::ScopedNoDenormals noDenormals;

    for (int i = 0; i < numBlocks; ++i)
        processNext();

    for (auto _ : state)
        processNext();

    reportRatio (state, blockSeconds, atMost);
}
} // namespace brv::bench
