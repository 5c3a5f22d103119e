#pragma once

#include "dsp/Chunk.h"
#include "dsp/OnePole.h"

namespace brv
{
/** The smallest of the last `length` gains, at a constant cost for each sample. It starts filled with ones. */
template <std::size_t length>
class HeldMinimum
{
public:
    HeldMinimum() { ring.fill (1.0f); }

    float process (float gain)
    {
        ring[position] = gain;
        lapMinimum = std::min (lapMinimum, gain);

        if (++position < length)
            return std::min (lapMinimum, ring[position]);

        // Each entry becomes the minimum from there to the end: all that the next lap needs to know of this one.
        for (auto i = length - 1; i > 0; --i)
            ring[i - 1] = std::min (ring[i - 1], ring[i]);

        position = 0;
        lapMinimum = 1.0f;
        return ring[0];
    }

private:
    std::array<float, length> ring;
    std::size_t position = 0;
    float lapMinimum = 1.0f;
};

/** The mean of the last `length` gains. It starts filled with ones. */
template <std::size_t length>
class MovingAverage
{
public:
    MovingAverage() { ring.fill (1.0f); }

    float process (float gain)
    {
        sum += static_cast<double> (gain) - ring[position];
        ring[position] = gain;

        if (++position == length)
            position = 0;

        return static_cast<float> (sum * (1.0 / length));
    }

private:
    std::array<float, length> ring;
    std::size_t position = 0;
    double sum = length;
};

/** Turns the gain that each sample needs into a smooth one: instant attack and exponential release, then a hold and
    moving averages. The hold outlasts the averages, so the gain is all the way down when the delayed peak arrives. */
template <std::size_t holdLength, std::size_t averageLength, std::size_t numAverages>
class LimiterGainStage
{
public:
    void prepare (double sampleRate, double releaseSeconds)
    {
        *this = {};
        releaseStep = onePoleStep (releaseSeconds, sampleRate);
    }

    Chunk process (const Chunk& targets, std::size_t count)
    {
        constexpr double fullyReleased = 0.9999999;
        Chunk gains {};

        for (std::size_t i = 0; i < count; ++i)
        {
            gain = std::min<double> (gain + (1.0 - gain) * releaseStep, targets[i]);

            if (gain > fullyReleased)
                gain = 1.0;

            auto smoothed = hold.process (static_cast<float> (gain));

            for (auto& average : averages)
                smoothed = average.process (smoothed);

            gains[i] = std::min (smoothed, 1.0f);
        }

        return gains;
    }

private:
    HeldMinimum<holdLength> hold;
    std::array<MovingAverage<averageLength>, numAverages> averages;
    double gain = 1.0, releaseStep = 1.0;
};
} // namespace brv
