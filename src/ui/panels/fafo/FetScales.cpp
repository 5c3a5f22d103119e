/*
 * Turns a gain in dB into a knob value by searching a table of measured marks for the segment
 * around the gain and interpolating along the dial.
 */
#include "ui/panels/fafo/FetScales.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace brv
{
namespace
{
using Curve = std::array<float, 17>;

/** The marks on both knobs' dials, and the gain in dB that each knob gives at each mark. */
constexpr Curve dialMarks { -55, -50, -45, -40, -36, -33, -30, -27, -24, -21, -18, -15, -12, -9, -6, -3, 0 };

// Both gain curves must keep rising from mark to mark, because the search relies on the order and
// the fraction divides by the difference.
constexpr Curve driveAtMark { minFetDriveDb, -19.86f, -17.72f, -14.05f, -9.03f, -6.6f,  -4.29f, 1.76f,        5.53f,
                              9.4f,          10.9f,   12.49f,  14.37f,  18.49f, 18.79f, 18.84f, maxFetDriveDb };

constexpr Curve outputAtMark { -73.97f, -55.81f, -42.31f, -34.8f, -29.01f, -20.52f, -13.77f, -7.8f, -2.41f,
                               2.54f,   6.5f,    10.16f,  13.34f, 15.9f,   17.87f,  19.25f,  19.4f };

/** From 0, fully left, to 1. */
float dialPositionFor (const Curve& gainAtMark, float gainDb)
{
    std::size_t above = 1;

    while (above + 1 < gainAtMark.size() && gainAtMark[above] < gainDb)
        ++above;

    // Gains beyond the table are clamped to its ends. A drive of 1.76 dB lands on mark -27, so the
    // position is 1 - 27/55, about 0.51, and the input knob gets about 24.4.
    const auto fraction = (gainDb - gainAtMark[above - 1]) / (gainAtMark[above] - gainAtMark[above - 1]);
    const auto mark = std::lerp (dialMarks[above - 1], dialMarks[above], std::clamp (fraction, 0.0f, 1.0f));
    return 1.0f - mark / dialMarks.front();
}
} // namespace

float fetInputForDrive (float driveDb)
{
    return 48.0f * dialPositionFor (driveAtMark, driveDb);
}

float fetOutputForGain (float gainDb)
{
    // The added 1 dB shifts the lookup, so any gain above 18.4 dB already gives the full 24.
    return 24.0f * dialPositionFor (outputAtMark, gainDb + 1.0f);
}
} // namespace brv
