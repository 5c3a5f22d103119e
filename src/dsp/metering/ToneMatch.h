#pragma once

#include "dsp/filters/BandTypes.h"
#include "dsp/metering/ToneProfile.h"

#include <span>
#include <vector>

namespace brv
{
/** The relative profile of a finished vocal, in dB. */
constexpr std::array<float, numToneBands> toneMatchTarget { -19.49f, -16.98f, -13.73f, -10.87f, -7.85f, -5.31f,
                                                            -3.48f,  -0.07f,  1.90f,   0.58f,   1.24f,  2.46f,
                                                            1.72f,   0.88f,   -1.51f,  -3.72f,  -7.25f, -9.17f,
                                                            -10.78f, -10.36f, -11.78f, -14.40f, -20.23f };

/** How many dB a band may lie off the target uncorrected. From 2 kHz up there is no tolerance. */
constexpr std::array<float, numToneBands> toneMatchTolerance { 2.29f, 2.75f, 3.07f, 3.22f, 3.05f, 2.97f, 2.82f,
                                                               2.91f, 2.47f, 2.65f, 2.77f, 2.82f, 2.31f };

/** A bell or a shelf whose gain the fit may choose between two limits, in dB. */
struct ToneMatchMove
{
    BandType type = BandType::bell;
    float frequency = 1000.0f;
    float q = 1.0f;
    float minGain = 0.0f;
    float maxGain = 0.0f;
};

/** The gain in dB for each of the first 32 moves that brings the shape of `profile` closest to the target. */
std::vector<float> fitToneMatchEq (const ToneProfile& profile, std::span<const ToneMatchMove> moves);
} // namespace brv
