/*
 * Compares each compressor model with its gain law, its timing and the levels it publishes for
 * display. Constant inputs at a low rate settle in few samples, so the last output sample minus
 * the input level gives the static gain directly. Tests that need a history keep one compressor
 * over several runs: its followers and delay line carry on from run to run, and request flags set
 * between runs take effect on the next one.
 */
#include "Rendering.h"

#include "dsp/master/MasterCompressor.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
using Model = CompressorModel;

/** The laws hold at any rate, and a low one keeps long releases short. */
constexpr double lowRate = 8000.0;

double amplitudeOf (double db)
{
    return std::pow (10.0, db / 20.0);
}

CompressorSettings fourToOne (Model model)
{
    // A depth of 30 dB puts the threshold at -30 dB for the models that take it from this setting.
    // The FET model turns the depth into drive instead.
    return {
        .enabled = true, .model = model, .thresholdDepthDb = 30.0f, .ratio = 4.0f, .attackMs = 5.0f, .releaseMs = 50.0f
    };
}

double settledGainDb (const CompressorSettings& settings, double inputDb)
{
    // Three seconds at the low rate, long enough even for the models whose release is several
    // times slower than the setting.
    return lastSampleDb (render<MasterCompressor> (settings, constant (amplitudeOf (inputDb), 24000), lowRate))
           - inputDb;
}

TEST (MasterCompressor, FeedForwardModelsSettleOnTheirCurves)
{
    for (const auto overDb : { -4.0, -1.0, 0.0, 2.0, 10.0, 28.0 })
    {
        // The knee is 6 dB wide. At the threshold itself bent is 9 / 12 = 0.75 dB, so 4:1 already
        // takes out 0.5625 dB. The program-dependent ratios follow the plain excess, not the bent
        // one: 10 dB over gives the Opto model a ratio of 3 and a gain of about -6.67 dB.
        const auto excess = std::max (overDb, 0.0);
        const auto bent = std::abs (overDb) < 3.0 ? std::pow (overDb + 3.0, 2) / 12.0 : excess;
        const std::pair<Model, double> ratios[] = { { Model::vca, 4.0 },
                                                    { Model::opto, 2.0 + 2.0 * std::min (excess, 20.0) / 20.0 },
                                                    { Model::variMu, 4.0 - 2.5 * std::exp (-excess / 15.0)
                                                                         + 0.02 * std::max (excess - 15.0, 0.0) } };

        for (const auto& [model, ratio] : ratios)
            EXPECT_NEAR (settledGainDb (fourToOne (model), overDb - 30.0), (1.0 / ratio - 1.0) * bent, 0.001)
                << static_cast<int> (model) << " at " << overDb;
    }
}

TEST (MasterCompressor, FetDrivesIntoAFixedThresholdAndSaturatesUnevenly)
{
    auto settings = fourToOne (Model::fet);
    settings.thresholdDepthDb = 8.0f;
    settings.makeupDb = 12.0f;

    // -8 dB driven by 8 dB stands 24 dB above the threshold, of which 4:1 leaves 6.
    const auto wet = 1.096 * amplitudeOf (-24.0 + 6.0 + 12.0);

    for (const auto& [sign, bend] : { std::pair (1.0, 0.35), std::pair (-1.0, 0.14) })
    {
        MasterCompressor compressor;
        compressor.prepare (lowRate);
        EXPECT_NEAR (lastSampleDb (run (compressor, settings, constant (sign * amplitudeOf (-8.0), 8000))),
                     toDb (wet / (1.0 + bend * wet)), 0.001);
        EXPECT_NEAR (compressor.gainReductionDb.load(), -18.0, 0.001);

        // An input of 40 dB would call for 54 dB of reduction after the drive, so the reading
        // shows the limit of 30 dB.
        run (compressor, settings, constant (100.0, 2000));
        EXPECT_EQ (compressor.gainReductionDb.load(), -30.0f);
    }
}

TEST (MasterCompressor, DualLiftsQuietPassagesAndHoldsDownLoudOnes)
{
    const struct
    {
        float lowDb, highDb;
        double inputDb, gainDb;
    } points[] = { { 12.0f, 0.0f, -23.9, 12.0 * 0.392 },
                   { 12.0f, 0.0f, -38.9, 12.0 - (3.8 - 2.1 / 2.0) },
                   { 12.0f, 0.0f, -70.0, 12.0 },
                   { 0.0f, -20.0f, -20.16 - 3.0 * 5.42, 20.0 - 8.2 / 8.0 },
                   { 0.0f, -20.0f, -20.16 + 9.0, 20.0 - 4.5 - (0.00738 * 400.0 + 0.0451 * 20.0 + 2.008) } };

    for (const auto& [lowDb, highDb, inputDb, gainDb] : points)
    {
        // The mix is 0 here, yet the full gain is expected, so this model must not follow the mix.
        // The output setting shifts each expected gain by -3 dB.
        const CompressorSettings settings {
            .enabled = true, .mixPercent = 0.0f, .lowDb = lowDb, .highDb = highDb, .outputDb = -3.0f
        };
        // The last two points share their settings: the quiet input is raised by about 19 dB
        // before the output trim, the one 25 dB louder by only about 9.6 dB.
        EXPECT_NEAR (settledGainDb (settings, inputDb), gainDb - 3.0, 0.01) << inputDb;
    }
}

TEST (MasterCompressor, AttackAndReleaseTakeTheirTimes)
{
    // One second at full scale, then 400 samples of silence, which is one 50 ms release at 8 kHz.
    // The attack of 5 ms is 40 samples.
    const auto step = generate (8400, 2, [] (int, int i) { return i < 8000 ? 1.0 : 0.0; });
    const auto reductionAfter = [&] (Model model, int numSamples)
    {
        MasterCompressor compressor;
        compressor.prepare (lowRate);
        // Blocks of one sample make the last published reduction belong to the last sample.
        run (compressor, fourToOne (model), slice (step, 0, numSamples), 1);
        return -compressor.gainReductionDb.load();
    };

    // One time constant takes the mean square to 1 - 1/e on the way up and to 1/e on the way down.
    EXPECT_NEAR (reductionAfter (Model::vca, 40), 0.75 * (30.0 + 10.0 * std::log10 (1.0 - std::exp (-1.0))), 0.001);
    EXPECT_NEAR (reductionAfter (Model::vca, 8400), 0.75 * (30.0 - 10.0 * std::log10 (std::exp (1.0))), 0.001);

    // The Opto model's second follower is three times as slow, and the Vari-Mu model five times at this level.
    const auto optoSquare = 1.5 * std::exp (-1.0 / 3.0) - 0.5 * std::exp (-1.0);
    EXPECT_NEAR (reductionAfter (Model::opto, 8400), 0.75 * (30.0 + 10.0 * std::log10 (optoSquare)), 0.01);
    EXPECT_NEAR (reductionAfter (Model::variMu, 8000) - reductionAfter (Model::variMu, 8400), 0.77, 0.05);
}

TEST (MasterCompressor, MixesTheMadeUpSignalWithTheDelayedInput)
{
    auto settings = fourToOne (Model::vca);
    settings.makeupDb = 5.0f;
    settings.mixPercent = 25.0f;
    // At -10 dB the input is 20 dB over the threshold, so 4:1 takes out 15 dB and the makeup
    // returns 5. Makeup touches only the wet quarter: 0.75 + 0.25 * 0.316 is about 0.829, or -1.63
    // dB.
    EXPECT_NEAR (settledGainDb (settings, -10.0), toDb (0.75 + 0.25 * amplitudeOf (-15.0 + 5.0)), 0.001);
}

TEST (MasterCompressor, SideChainFilterHidesTheBassFromEitherKindOfDetector)
{
    for (const auto model : { Model::vca, Model::fet })
    {
        MasterCompressor compressor;
        compressor.prepare (lowRate);
        auto settings = fourToOne (model);
        settings.sidechainFilterHz = 185.0f;

        // Both tones stand well above the threshold, so only the filter can explain the small
        // reduction at 20 Hz. The bass comes first, while the detector is still at rest.
        run (compressor, settings, sine (20.0, 0.1, lowRate, 8000));
        EXPECT_GT (compressor.gainReductionDb.load(), -1.0f);
        run (compressor, settings, sine (1000.0, 0.1, lowRate, 8000));
        EXPECT_LT (compressor.gainReductionDb.load(), -5.0f);
    }
}

TEST (MasterCompressor, ComesBackFromAnotherModelOrFromOffWithoutAGapOrAnOldReduction)
{
    auto off = fourToOne (Model::vca);
    off.enabled = false;

    for (const auto& interlude : { off, fourToOne (Model::opto), fourToOne (Model::dual) })
    {
        MasterCompressor compressor;
        compressor.prepare (masterRate);
        // The length equals the compressor's delay of 64 samples. The interlude fills the delay
        // line with the quiet level, and the final run then brings out exactly that, provided the
        // line is also fed while the compressor is off or on another model.
        const auto quiet = constant (0.001, 64);

        run (compressor, fourToOne (Model::vca), constant (1.0, 2000));
        run (compressor, interlude, quiet);
        EXPECT_LE (differenceDb (quiet, run (compressor, fourToOne (Model::vca), quiet)), -300.0);
    }
}

TEST (MasterCompressor, ProgramLevelIsTheMeanPeakOfTheLoudestTwentyDecibels)
{
    MasterCompressor compressor;
    auto& levels = compressor.levels;
    compressor.prepare (masterRate);

    run (compressor, {}, constant (1.0, 512));
    // Nothing is gathered before the first reset request, so the level still holds its starting
    // value.
    EXPECT_EQ (levels.programLevelDb.load(), -120.0f);
    levels.levelHistogramResetRequest = true;

    for (const auto peak : { 0.01, 0.4, 0.2, 0.01, 0.003 })
        run (compressor, {}, constant (peak, 512));

    // The loudest peak is 0.4, so the range reaches down to 0.04 and only 0.4 and 0.2 count
    // towards the mean of 0.3.
    EXPECT_NEAR (levels.programLevelDb.load(), toDb (0.3), 0.001);
    // The block at 0.003 is too quiet to be counted, while both blocks at 0.01 are.
    EXPECT_EQ (levels.levelHistogramSamples.load(), 4 * 512);
    // The peak of 1 from the very first run survives the reset and falls by a factor of 0.9995
    // with each of the five blocks.
    EXPECT_NEAR (levels.peakDb.load(), 5.0 * toDb (0.9995), 0.0001);

    levels.levelHistogramResetRequest = true;
    run (compressor, {}, constant (0.01, 100));
    EXPECT_NEAR (levels.programLevelDb.load(), -40.0, 0.001);
    EXPECT_EQ (levels.levelHistogramSamples.load(), 100);
}

TEST (MasterCompressor, MeasuresTheEnergyItTakesOutBetweenStartAndStop)
{
    MasterCompressor compressor;
    auto& makeup = compressor.makeup;
    compressor.prepare (lowRate);
    const auto feed = [&] (double db) { run (compressor, fourToOne (Model::vca), constant (amplitudeOf (db), 2048)); };

    // Lets the detector settle before the measurement starts. Otherwise the attack would lower the
    // result below the 15 dB that 4:1 takes from 20 dB of excess.
    feed (-10.0);
    makeup.makeupLearnStartRequest = true;
    feed (-10.0);
    feed (-51.0);
    makeup.makeupLearnStopRequest = true;
    feed (0.0);

    EXPECT_NEAR (makeup.makeupLearnDb.load(), 15.0, 0.001);
    // Only the block at -10 dB between the two requests counts: the one at -51 dB is too quiet,
    // and the one at 0 dB comes after the stop.
    EXPECT_EQ (makeup.makeupLearnSamples.load(), 2048);
}
} // namespace
} // namespace brv::test
