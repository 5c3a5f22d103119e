/*
 * Feeds constants, sines, impulses and silence through a single band and compares the output, or
 * the gain that the band publishes, with worked-out figures or closed-form filter curves. fullBand
 * supplies a band whose detector hears the plain input, and Band sets and prepares a processor and
 * runs audio through it in blocks. State carries over from one run to the next, which the attack,
 * release and lookahead tests depend on.
 */
#include "dsp/bands/DynamicBandProcessor.h"
#include "support/signals/ClosedForm.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
using enum BandCompModel;
constexpr double rate = 48000.0;

/** A flat-gain band has an unfiltered detector, so a constant input is a constant level for every model. */
DynamicBandParams fullBand (BandCompModel model, float ratio, float rangeDb = -18.0f)
{
    return { .shape = { { FilterType::flatGain } },
             .dynamicsOn = true,
             .dynamics = { .thresholdDb = -40.0f, .ratio = ratio, .rangeDb = rangeDb, .compModel = model } };
}

// A constant has an RMS equal to its own value, so rmsDb of this signal reads levelDb exactly, and
// any difference at the output is the band's gain.
Buffer constantAt (double levelDb, int numSamples)
{
    return generate (numSamples, 2, [&] (int, int) { return std::pow (10.0, levelDb / 20.0); });
}

struct Band : DynamicBandProcessor
{
    explicit Band (const DynamicBandParams& settings)
    {
        setParameters (settings);
        prepare (rate);
    }

    Buffer run (Buffer audio, int blockSize = 480)
    {
        return inBlocks (std::move (audio), blockSize, [this] (Buffer& block) { process (block); });
    }
};
} // namespace

// Below the range limit the standard curve gives over * (1 - 1 / ratio): 12 dB over at 4:1 is cut
// by 9. At 36 over it would be 27, which the range holds at 18. A positive range turns the 9 into
// a boost, and a range of 0 gives none.
TEST (DynamicBandProcessor, EachModelSettlesOnItsGainCurve)
{
    const struct
    {
        BandCompModel model;
        float ratio, overDb, expectedDb, rangeDb = -18.0f;
    } cases[] { { standard, 4, 12, -9 },     { standard, 4, -10, 0 },    { standard, 4, 36, -18 },
                { standard, 4, 12, 9, 18 },  { standard, 4, 12, 0, 0 },  { vca, 2, 12, -6 },
                { fet, 2, -5, 0 },           { fet, 2, 0, -0.625f },     { fet, 2, 8, -4 },
                { fet, 20, 0, -0.119f },     { opto, 2, 10, -5 },        { opto, 8, 10, -8 },
                { opto, 8, 20, -17.5f },     { variMu, 4, -6, 0 },       { variMu, 4, 0, -0.5f },
                { variMu, 4, 15, -10.130f }, { variMu, 2, 30, -16.561f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "row " << &c - cases);
        Band band (fullBand (c.model, c.ratio, c.rangeDb));
        const auto levelDb = -40.0 + c.overDb;

        EXPECT_NEAR (rmsDb (tail (band.run (constantAt (levelDb, 19200)), 100)) - levelDb, c.expectedDb, 0.005);
        // The published value is a signed gain, so a cut of 9 dB reads -9 and a boost reads +9.
        EXPECT_NEAR (band.gainReductionDb.load(), c.expectedDb, 0.005);
    }
}

TEST (DynamicBandProcessor, EachModelAttacksAndReleasesAtItsOwnPace)
{
    // The level that the detector has reached, 10 ms into a step to 20 dB over and 100 ms into silence after it.
    // The release figures solve the models' differential equations.
    const struct
    {
        BandCompModel model;
        // The figures match one time constant of 10 ms up and 100 ms down. Following the
        // amplitude, 20 + 20 * log10(1 - 1/e) gives 16.02, and following the power, 10 * log10
        // gives 18.01. Released, the standard model loses 8.69 dB and the vca half of that.
        double attackedOverDb, releasedOverDb;
    } cases[] { { standard, 16.02, 11.31 },
                { vca, 18.01, 15.66 },
                { fet, 16.02, 16.47 },
                { opto, 18.01, 19.50 },
                { variMu, 15.95, 18.90 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (static_cast<int> (c.model));
        const auto params = fullBand (c.model, 1.5f);
        // Turns a detector level into the gain that the same settings reach when fully settled, so
        // the test compares levels without repeating each model's curve. At 1.5:1 a level 20 over
        // asks for about 6.7 dB, well clear of the 18 dB range.
        const auto settledDb = [&] (double overDb)
        {
            Band settled (params);
            settled.run (constantAt (-40.0 + overDb, 14400));
            return settled.gainReductionDb.load();
        };

        Band band (params);
        // Blocks of one sample make the published gain belong to the very last sample, at exactly
        // 10 ms.
        band.run (constantAt (-20.0, 480), 1);
        EXPECT_NEAR (band.gainReductionDb.load(), settledDb (c.attackedOverDb), 0.01);

        band.run (constantAt (-20.0, 14400));
        band.run (silence (4800), 1);
        EXPECT_NEAR (band.gainReductionDb.load(), settledDb (c.releasedOverDb), 0.01);
    }
}

TEST (DynamicBandProcessor, ABellListensToItsOwnRegionOnTheLouderChannel)
{
    auto params = fullBand (vca, 4.0f);
    params.shape.main = { FilterType::bell, 1000.0f, 0.0f, 0.5f };
    params.dynamics.attackMs = params.dynamics.releaseMs = 20.0f;

    for (const auto hz : { 1000.0, 2000.0 })
    {
        auto input = sine (hz, 0.1, rate, 19200);
        // Channel 0, the one measured below, is 40 dB quieter and lies under the threshold by
        // itself. A cut found there can only have been driven by channel 1.
        input.applyGain (0, 0, input.getNumSamples(), 0.01f);

        // The sine's RMS is -23.01 dB, so at 1000 Hz it is 16.99 dB over and 4:1 cuts 0.75 of
        // that, 12.74 dB. At 2000 Hz the detector's band-pass takes off about 10 dB first.
        const auto overDb = -23.01 + ClosedForm { Prototype::bandPass, 1000, 0, 2 }.dbAt (hz, rate) + 40.0;
        const auto expectedDb = ClosedForm { Prototype::bell, 1000, -0.75 * overDb, 0.5 }.dbAt (hz, rate);
        EXPECT_NEAR (toneDb (tail (Band (params).run (input), 4800), hz, rate), -60.0 + expectedDb, 0.05) << hz;
    }
}

TEST (DynamicBandProcessor, LookaheadDelaysTheAudioButNotTheDetector)
{
    auto params = fullBand (standard, 10.0f);
    params.lookaheadMs = 25.0f;
    Band band (params);
    // 25 ms would be 1200 samples at this rate; 960 are 20 ms, where the lookahead is held.
    EXPECT_EQ (band.lookaheadSamples(), 960);

    const auto output = band.run (constantAt (0.0, 1000));
    // The first sample out of the line is the loudest, since the gain is still falling, and it is
    // already more than 10 dB down because the detector heard the input 960 samples earlier.
    EXPECT_EQ (peakIndex (output), 960);
    EXPECT_LT (peakDb (output), -10.0);

    band.setOversamplingFactor (8);
    EXPECT_EQ (band.lookaheadSamples(), 7680);

    // What was in the line when the lookahead went off must not play when it comes back.
    band.run (constantAt (0.0, 8000));
    band.setParameters (fullBand (standard, 10.0f));
    band.setParameters (params);
    // 8000 samples of silence are more than the 7680 in the line, so anything left in it would
    // come out within this run.
    EXPECT_LT (peakDb (band.run (silence (8000))), -200.0);
}

TEST (DynamicBandProcessor, AStaticBandTakesItsSlopeItsCompanionAndItsOffset)
{
    Band band ({ .shape = { { FilterType::highPass, 200, 18, 1 }, FilterSettings { FilterType::bell, 400, 5, 2 } } });

    // The 18 stands where a bell has its gain, and here it makes three times the dB of the single
    // high-pass curve. The companion's dB add to that.
    EXPECT_NEAR (toDb (std::abs (responseAt (band.run (impulse (9600)), 300.0, rate))),
                 (3.0 * ClosedForm { Prototype::highPass, 200, 0, 1 }.dbAt (300.0, rate)
                  + ClosedForm { Prototype::bell, 400, 5, 2 }.dbAt (300.0, rate)),
                 0.001);

    Band flat ({ .shape = { { FilterType::flatGain, 1000, 2 } } });
    flat.setGainOffset (3.0f);
    // -10 dB in, 2 dB from the band and 3 dB of offset make -5.
    EXPECT_NEAR (rmsDb (tail (flat.run (constantAt (-10.0, 9600)), 10)), -5.0, 0.001);
}
} // namespace brv::test
