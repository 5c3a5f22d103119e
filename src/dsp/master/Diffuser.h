#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace brv
{
/** An all-pass delay line, which smears a signal in time and leaves its spectrum as it is.
    Its delay glides to a new length, so that changing it makes no click. */
class Diffuser
{
public:
    /** Clears the line and sets the delay to one sample. Allocates when the line has to grow. */
    void prepare (double longestDelaySamples)
    {
        line.assign (static_cast<std::size_t> (std::ceil (longestDelaySamples)) + 4, 0.0f);
        position = 0;
        delay = targetDelay = 1.0;
    }

    void setDelay (double samples) { targetDelay = std::clamp (std::round (samples), 1.0, longestDelay()); }

    float process (float input)
    {
        constexpr double fastestGlide = 0.05;
        constexpr float feedback = 0.6f;

        if (delay != targetDelay)
            delay = std::clamp (targetDelay, delay - fastestGlide, delay + fastestGlide);

        const auto whole = static_cast<int> (delay);
        const auto newer = entryAt (whole);
        const auto delayed = newer + (entryAt (whole + 1) - newer) * static_cast<float> (delay - whole);
        const auto entry = input + feedback * delayed;

        line[static_cast<std::size_t> (position)] = entry;

        if (++position == length())
            position = 0;

        return delayed - feedback * entry;
    }

private:
    int length() const { return static_cast<int> (line.size()); }
    double longestDelay() const { return length() - 2; }

    float entryAt (int age) const
    {
        return line[static_cast<std::size_t> (position - age + (age > position ? length() : 0))];
    }

    std::vector<float> line = std::vector<float> (4);
    int position = 0;
    double delay = 1.0, targetDelay = 1.0;
};
} // namespace brv
