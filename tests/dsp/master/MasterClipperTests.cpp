/*
 * Checks the clipper against its transfer curve, its reported gain reduction, its alias level and
 * its restart after being switched off. Constant inputs reveal the curve once the output has
 * settled, while tones show what clipping adds to the spectrum.
 */
#include "Rendering.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
TEST (MasterClipper, FollowsItsCurveAndReportsTheReduction)
{
    // The curve is straight up to ceiling * (1 - softness / 200) and bends with tanh above it. At
    // -20 dB and 50 the bend starts at 0.075 and is 0.025 wide, so 0.125 lies two widths in.
    // Ceilings of 6 and -90 dB act as 0 and -48 dB.
    const struct
    {
        float ceilingDb, softness;
        double input, output;
    } points[] = { { 0.0f, 0.0f, 0.9, 0.9 },        { 6.0f, 0.0f, -2.0, 1.0 },
                   { 0.0f, 100.0f, 0.5, 0.5 },      { 0.0f, 100.0f, 1.0, 0.5 + 0.5 * std::tanh (1.0) },
                   { -90.0f, 0.0f, 1.0, 0.003981 }, { -20.0f, 50.0f, -0.125, 0.075 + 0.025 * std::tanh (2.0) } };

    for (const auto& [ceilingDb, softness, input, output] : points)
    {
        MasterClipper clipper;
        clipper.prepare (100);
        EXPECT_NEAR (lastSampleDb (run (clipper, { true, ceilingDb, softness }, constant (input, 500))), toDb (output),
                     0.01);

        auto block = constant (input, 250);
        std::vector<float> ratios (250);
        // Continues from the settled state of the run above, so the reduction and the last ratio
        // are steady values.
        clipper.process (block, ratios.data());
        EXPECT_NEAR (clipper.reductionDb(), toDb (std::abs (input) / output), 0.01);
        EXPECT_NEAR (ratios.back(), output / std::abs (input), 0.001);
    }
}

TEST (MasterClipper, ReportsNothingForACleanToneAndKeepsAliasesDownOnAClippedOne)
{
    MasterClipper clipper;
    clipper.prepare (512);

    run (clipper, { true, 0.0f, 50.0f }, sine (18000.0, 0.5, masterRate, 2048));
    EXPECT_EQ (clipper.reductionDb(), 0.0f);

    // Clipped at the low rate, the fifth harmonic would come back at 13 kHz.
    const auto clipped = tail (run (clipper, { true, -6.0f, 50.0f }, sine (7000.0, 1.0, masterRate, 9600)), 4800);
    EXPECT_GT (toneDb (clipped, 21000.0, masterRate), -25.0);
    EXPECT_LT (toneDb (clipped, 13000.0, masterRate), -80.0);
}

TEST (MasterClipper, StartsFromSilenceAfterBeingOff)
{
    MasterClipper clipper;
    clipper.prepare (512);

    run (clipper, { true }, noise (1.0, 512));
    run (clipper, { false }, noise (1.0, 512));
    // None of the noise heard before the switch-off may still come out of the filters.
    EXPECT_LE (peakDb (run (clipper, { true }, silence (512))), -300.0);
    EXPECT_EQ (clipper.reductionDb(), 0.0f);
}
} // namespace
} // namespace brv::test
