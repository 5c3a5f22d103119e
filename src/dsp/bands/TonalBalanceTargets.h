#pragma once

#include "dsp/LogFrequencyCurve.h"

#include <array>

namespace brv
{
/** How finished work of one kind is balanced across the spectrum, as the two edges of a corridor. */
struct TonalBalanceTarget
{
    const char* name;
    LogFrequencyCurve upper, lower;

    float middleDb (float hz) const { return (interpolateLogFreq (upper, hz) + interpolateLogFreq (lower, hz)) / 2.0f; }
};

constexpr int numTonalBalanceTargets = 9;

/** In the order of the `tonal_balance` parameter's choices. The first, "Off", has no curves. */
extern const std::array<TonalBalanceTarget, numTonalBalanceTargets> TonalBalanceTargets;

/** The balance of a lead vocal, which has no name and no place in the table. */
extern const TonalBalanceTarget vocalTarget;

/** Whether `index` names an entry that has curves. */
constexpr bool isTonalBalanceTarget (int index)
{
    return index >= 1 && index < numTonalBalanceTargets;
}

/** The curves have a scale of their own, on which a measured level reads (dB + targetTiltDb) * targetCurveScale. */
constexpr float targetCurveScale = 0.449f;
float targetTiltDb (float hz);
} // namespace brv
