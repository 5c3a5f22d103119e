#pragma once

#include <algorithm>
#include <cmath>

namespace brv
{
/** Maps 20 Hz to 20 kHz across the display, and plus and minus `dbRange` over its height less the label strip.
    The 20 Hz added inside the logarithm gives the lowest octaves less room than the others. */
struct EqAxes
{
    static constexpr float lowestHz = 20.0f, highestHz = 20000.0f;
    static constexpr int labelStripHeight = 14;

    int width = 0, height = 0;
    float dbRange = 18.0f;

    float right() const { return static_cast<float> (width); }
    float plotHeight() const { return static_cast<float> (std::max (height - labelStripHeight, 1)); }

    float freqToX (float hz) const { return (warp (hz) - warp (lowestHz)) / warpedSpan() * right(); }

    float xToFreq (float x) const
    {
        const auto warped = warpedSpan() * x / std::max (right(), 1.0f) + warp (lowestHz);
        return std::max (1.0f, std::pow (10.0f, warped) - lowestHz);
    }

    float dbToY (float db) const { return (1.0f - (dbRange + db) / (2.0f * dbRange)) * plotHeight(); }
    float yToDb (float y) const { return (1.0f - y / plotHeight()) * 2.0f * dbRange - dbRange; }

    bool operator== (const EqAxes&) const = default;

private:
    static float warp (float hz) { return std::log10 (hz + lowestHz); }
    static float warpedSpan() { return warp (highestHz) - warp (lowestHz); }
};
} // namespace brv
