#pragma once

#include "dsp/filters/FilterSettings.h"

#include <array>
#include <cstddef>

namespace brv
{
/** One to four identical stereo sections in series, whose frequency, gain and Q glide to their targets in steps of
    16 samples, so that moving controls make no zipper noise. Never allocates. One thread at a time. */
class SmoothedBiquadCascade
{
public:
    static constexpr int maxStages = 4;
    static constexpr int samplesPerStep = 16;

    /** Clears the memory and starts at the target. */
    void prepare (double newSampleRate) noexcept;

    /** Clears the memory; the filter and its glide stay where they are. */
    void reset() noexcept;

    /** The time constant of the glide, 0.1 to 500 ms; 15 ms unless set. */
    void setSmoothingTime (float milliseconds) noexcept;

    void setNumStages (int count) noexcept;

    /** A new type takes over at the next step; the rest glides. */
    void setTarget (const FilterSettings& settings) noexcept;

    /** A second gain, added to the target's, that glides on its own. */
    void setTargetDynamicGain (float decibels) noexcept
    {
        gliding = gliding || decibels != targetDynamicGainDb;
        targetDynamicGainDb = decibels;
    }

    /** Takes on the settings at once, without a glide. */
    void jumpTo (const FilterSettings& settings) noexcept;

    /** The coefficients that every stage uses now. */
    const BiquadSection& getSection() const noexcept { return section; }

    /** Filters one frame. A mono signal converts to a pair and comes out on both sides. */
    StereoPair processSample (StereoPair x) noexcept
    {
        tick();

        for (std::size_t stage = 0; stage < numStages; ++stage)
            x = states[stage].process (section, x);

        return x;
    }

    /** Filters two channels in place. A mono signal is passed as both. */
    void process (float* left, float* right, int numSamples) noexcept;

private:
    void tick() noexcept
    {
        if (++sampleCounter < samplesPerStep)
            return;

        sampleCounter = 0;

        if (gliding)
            glide();
    }

    void glide() noexcept;
    void design() noexcept;

    std::array<BiquadState<StereoPair>, maxStages> states {};
    BiquadSection section;
    std::size_t numStages = 1;

    FilterSettings target;
    float targetDynamicGainDb = 0.0f;
    double freqHz = target.freqHz, gainDb = target.gainDb, dynamicGainDb = 0.0, q = target.q;
    bool gliding = false;

    double sampleRate = 44100.0;
    float smoothingMs = 15.0f;
    double smoothingCoeff = 0.2;
    int sampleCounter = 0;
};
} // namespace brv
