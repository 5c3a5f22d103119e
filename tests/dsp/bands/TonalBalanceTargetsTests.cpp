/*
 * Checks interpolation over log frequency, and that the target curves run in ascending frequency
 * with their middle above their lower edge.
 */
#include "dsp/bands/TonalBalanceTargets.h"

#include <gtest/gtest.h>

namespace brv::test
{
TEST (LogFrequencyCurve, IsStraightPerOctaveAndLevelOutside)
{
    // 200 Hz is one of the two octaves from 100 to 400 Hz, so it gets 2 + 4 / 2 = 4 dB; a line
    // straight in Hz would give 3.33 dB. Outside the curve the end levels hold.
    constexpr CurvePoint curve[] { { 100.0f, 2.0f }, { 400.0f, 6.0f }, { 800.0f, -1.0f } };

    for (const auto& [hz, db] :
         { CurvePoint { 0.0f, 2.0f }, { 100.0f, 2.0f }, { 200.0f, 4.0f }, { 400.0f, 6.0f }, { 9000.0f, -1.0f } })
        EXPECT_FLOAT_EQ (interpolateLogFreq (curve, hz), db) << hz;
}

TEST (TonalBalanceTargets, EveryTargetIsACorridorOverAscendingFrequencies)
{
    std::vector targets (TonalBalanceTargets.begin() + 1, TonalBalanceTargets.end());
    targets.push_back (vocalTarget);

    for (const auto& target : targets)
    {
        SCOPED_TRACE (target.name);
        ASSERT_EQ (target.upper.size(), target.lower.size());
        EXPECT_TRUE (std::ranges::is_sorted (target.upper, {}, &CurvePoint::hz));
        EXPECT_TRUE (std::ranges::is_sorted (target.lower, {}, &CurvePoint::hz));

        for (const auto& point : target.lower)
            EXPECT_GT (target.middleDb (point.hz), point.db) << point.hz;
    }
}
} // namespace brv::test
