#pragma once

#include "dsp/LogFrequencyCurve.h"

#include <array>
#include <string_view>

namespace brv
{
/** The stored values of the `tonal_balance` parameter: "Off", then the genres whose balance a mix can aim at. */
enum class TonalTarget
{
    off = 0,
    rock = 1,
    modern = 2,
    country = 3,
    edm = 4,
    hipHop = 5,
    orchestral = 6,
    bassHeavy = 7,
    brimvale = 8
};

constexpr int numTonalBalanceTargets = 9;

/** The names of the targets, in the order of TonalTarget, separated by '|'. */
constexpr std::string_view tonalTargetChoices = "Off|Rock|Modern|Country|EDM|Hip-Hop|Orchestral|Bass-Heavy|Brimvale";

constexpr std::string_view tonalTargetName (TonalTarget target)
{
    auto rest = tonalTargetChoices;

    for (int i = 0; i < static_cast<int> (target); ++i)
        rest.remove_prefix (rest.find ('|') + 1);

    return rest.substr (0, rest.find ('|'));
}

/** How finished work of one kind is balanced across the spectrum, as the two edges of a corridor. */
struct TonalBalanceTarget
{
    std::string_view name;
    LogFrequencyCurve upper, lower;

    float middleDb (float hz) const { return (interpolateLogFreq (upper, hz) + interpolateLogFreq (lower, hz)) / 2.0f; }
};

/** In the order of the `tonal_balance` parameter's choices. The first, "Off", has no curves. */
extern const std::array<TonalBalanceTarget, numTonalBalanceTargets> TonalBalanceTargets;

/** The balance of a lead vocal, which has no name and no place in the table. */
extern const TonalBalanceTarget vocalTarget;

/** Whether `index` names an entry that has curves. */
constexpr bool isTonalBalanceTarget (int index)
{
    return index >= 1 && index < numTonalBalanceTargets;
}

constexpr bool isTonalBalanceTarget (TonalTarget target)
{
    return isTonalBalanceTarget (static_cast<int> (target));
}

inline const TonalBalanceTarget& tonalBalanceTarget (TonalTarget target)
{
    return TonalBalanceTargets[static_cast<std::size_t> (target)];
}

/** The curves have a scale of their own, on which a measured level reads (dB + targetTiltDb) * targetCurveScale. */
constexpr float targetCurveScale = 0.449f;
float targetTiltDb (float hz);
} // namespace brv
