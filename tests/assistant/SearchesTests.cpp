/*
 * These tests drive the search routines with small made-up functions in place of real renders, so
 * the right answer can be worked out by hand. A probe takes a gain or depth and returns the excess
 * that remains, and atOneKilohertz wraps it as a deviation at one frequency. They check the value
 * found, whether it hit the limit and how many probes were spent, as well as the stopping rules of
 * the secant search and the interpolation between probes.
 */
#include "assistant/Searches.h"

#include <gmock/gmock.h>

#include <cmath>

namespace brv::test
{
using namespace Assistant;

namespace
{
CorridorDeviation atOneKilohertz (const Spectrum& excess)
{
    return { { 1000.0f }, excess };
}
} // namespace

TEST (AssistantSearches, EdgeGainEndsJustInsideTheTolerance)
{
    struct Case
    {
        const char* name;
        float (*effectOf) (float amountDb);
        float excessDb, leastEnoughDb, marginDb;
        int mostProbes;
    };

    // Each search may leave 0.15 dB of excess. The first effect is half the gain, so 2.15 dB needs
    // 4 dB: 2.15 - 2 = 0.15. The bent one gives 2.4 dB at 4 dB, again leaving 0.15. The last does
    // nothing up to 8 dB and then jumps, so a slope is no help and more probes are allowed.
    const Case cases[] { { "as the model says", [] (float db) { return db / 2; }, 2.15f, 4.0f, 0.15f, 4 },
                         { "bent", [] (float db) { return db / 2 + db * (9 - db) / 50; }, 2.55f, 4.0f, 0.15f, 5 },
                         { "all at the end", [] (float db) { return db > 8 ? 5.0f : 0.0f; }, 1.15f, 8.0f, 0.1f, 11 } };

    for (const auto side : { Side::over, Side::under })
        for (const auto& c : cases)
        {
            const auto sign = static_cast<float> (side);
            int probes = 0;
            const auto probe = [&] (float gainDb)
            {
                ++probes;
                // The sign mirrors the problem: a positive excess needs a negative gain, a
                // negative one a positive gain, and the same table serves both.
                return Spectrum { sign * (c.excessDb - c.effectOf (-sign * gainDb)) };
            };

            const auto [gainDb, capped] = corridorEdgeGain (side, probe, atOneKilohertz, 900.0f, 1100.0f);
            EXPECT_FALSE (capped);
            EXPECT_GE (-sign * gainDb, c.leastEnoughDb - 1.0e-4f) << c.name;
            EXPECT_LE (-sign * gainDb, c.leastEnoughDb + c.marginDb) << c.name;
            EXPECT_LE (probes, c.mostProbes) << c.name;
        }
}

TEST (AssistantSearches, WhatFullGainCannotFixIsCapped)
{
    const auto probe = [] (float gainDb) { return Spectrum { 10.0f + gainDb }; };
    // The full cut of 9 dB still leaves 1 dB of the 10, so the limit is returned with the capped
    // flag set.
    EXPECT_THAT (corridorEdgeGain (Side::over, probe, atOneKilohertz, 900.0f, 1100.0f),
                 testing::FieldsAre (-9.0f, true));

    const auto dynamicCutFor = [] (float excessDb)
    {
        return gentlestDynamicCut ([&] (float depthDb) { return atOneKilohertz ({ excessDb + depthDb }); }, 900.0f,
                                   1100.0f);
    };

    EXPECT_THAT (dynamicCutFor (10.0f), testing::FieldsAre (-9.0f, true));
    // Depths lie on a grid of 9 / 128 dB, as after seven halvings. Step 43 cuts 3.023 dB and
    // leaves 0.127, within 0.15; step 42 cuts 2.953 and would leave 0.197.
    EXPECT_THAT (dynamicCutFor (3.15f), testing::FieldsAre (-9.0f * 43 / 128, false));
}

TEST (AssistantSearches, SecantSearchStopsAtTheTargetOrWhereItCannotMove)
{
    const auto search = [] (const std::function<float (float)>& measure, float target, float grid = 0.01f)
    {
        return secantSearch (
            measure, [=] (float x) { return std::round (x / grid) * grid; }, -1.0f, -2.0f, target, -20.0f, 0.0f);
    };
    const auto root = [] (float x) { return std::sqrt (-x); };

    // Both starting points, -1 and -2, are measured first and give 1 and 1.414. For 1.45 the
    // second is close enough. For 1.5 on a grid of 1, the next guess of about -2.2 rounds back to
    // -2, and a flat measure has no slope to follow, so both stop at two entries. A target of 50
    // is out of reach and ends at the limit, -20.
    EXPECT_NEAR (search (root, 3.0f).back().second, 3.0f, 0.05f);
    EXPECT_EQ (search (root, 1.45f).size(), 2u);
    EXPECT_EQ (search (root, 1.5f, 1.0f).size(), 2u);
    EXPECT_EQ (search ([] (float) { return 1.0f; }, 3.0f).size(), 2u);
    EXPECT_THAT (search (root, 50.0f, 1.0f), testing::ElementsAre (testing::_, testing::_, testing::Key (-20.0f)));
}

TEST (AssistantSearches, ProbesAreInterpolatedByLoudnessWhateverTheirOrder)
{
    const Probes probes { { -6.0f, -9.0f }, { -8.0f, -8.0f }, { -3.0f, -12.0f } };

    // The pairs swap roles here: a probe holds threshold then loudness, these hold loudness then
    // expected threshold. -10.5 lies midway between -9 and -12, giving -4.5; beyond either end the
    // nearest probe's threshold is held.
    for (const auto& [lufs, thresholdDb] : Probes { { -13, -3 }, { -10.5f, -4.5f }, { -8.5f, -7 }, { -6, -8 } })
        EXPECT_FLOAT_EQ (interpolateProbes (probes, lufs), thresholdDb);

    // One probe is not enough to interpolate, and the result is 0 rather than that probe's own -6.
    EXPECT_EQ (interpolateProbes ({ probes[0] }, -9.0f), 0.0f);
}
} // namespace brv::test
