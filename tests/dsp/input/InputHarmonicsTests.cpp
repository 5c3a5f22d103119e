/*
 * Compares the rendered output of the four harmonic stages with closed-form predictions built from
 * one-pole responses, boost curves and the harmonics of a squared or cubed sine. Most tests go
 * through render, which prepares a fresh processor, hands it the settings and then feeds the input
 * in blocks, so no state leaks from one render to the next. The moving-edge and allocation tests
 * drive one processor by hand because they change its settings between blocks or watch its
 * activity value.
 */
#include "dsp/input/InputHarmonics.h"

#include "support/runner/AllocationTrap.h"
#include "support/signals/ClosedForm.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

#include <numbers>

namespace brv::test
{
namespace
{
constexpr double rate = 48000.0;

// Sets drive, mix and route alike on each stage but keeps the stage's default frequency, so the
// stages still work in their own regions.
InputHarmonics::Settings allStages (float drive, float mix, ChannelMode route = ChannelMode::stereo)
{
    InputHarmonics::Settings settings { .enabled = true };

    for (auto& stage : settings.stages)
        stage = { stage.frequencyHz, drive, mix, route };

    return settings;
}

Buffer render (const InputHarmonics::Settings& settings, const Buffer& input, int blockSize = 512,
               double sampleRate = rate)
{
    InputHarmonics harmonics;
    harmonics.prepare (sampleRate);
    harmonics.setParameters (settings);
    return inBlocks (input, blockSize, [&] (Buffer& block) { harmonics.process (block); });
}

// Complex response at hz of the smoother y = (1 - retain) * x + retain * y[-1]. It is 1 at 0 Hz,
// and one minus it is the matching high-pass. The file's fixed rate is built in, so it can't
// predict a render made at another sample rate.
std::complex<double> onePole (double cornerHz, double hz)
{
    const auto retain = std::exp (-2.0 * std::numbers::pi * cornerHz / rate);
    return (1.0 - retain) / (1.0 - retain * std::polar (1.0, -2.0 * std::numbers::pi * hz / rate));
}

TEST (InputHarmonics, LeavesTheAudioAloneWhenOffOrWithoutDriveOrMix)
{
    const auto input = noise (0.5, 1000);
    auto off = allStages (1.0f, 1.0f);
    off.enabled = false;

    // A drive of 0.0001 has to count as no drive at all. The -300 dB limit lies far below float
    // rounding, so a stage that merely adds something tiny would fail.
    for (const auto& settings : { off, allStages (0.0001f, 1.0f), allStages (1.0f, 0.0f) })
        EXPECT_LE (differenceDb (input, render (settings, input)), -300.0);
}

TEST (InputHarmonics, EachStageAddsItsHarmonicAndItsBoost)
{
    constexpr double drive = 0.6, mix = 0.5, amplitude = 0.5;
    // At a drive of 0.6 these come to about 8.36 dB for the two lower stages and 6.20 dB for the
    // two upper ones.
    const auto warmthDb = 10.0 * std::pow (drive, 0.35), edgeDb = 8.0 * std::sqrt (drive);

    // boostHz is where a stage's boost is measured at its full height: 0 Hz for the first stage,
    // half the sample rate for the last, and the tone's own frequency for the two between.
    const struct
    {
        double hz, highPassHz, lowPassHz, boostHz, boostDb;
    } stages[] = { { 200.0, 0.0, 200.0, 0.0, warmthDb },
                   { 1000.0, 500.0, 2000.0, 1000.0, warmthDb },
                   { 3000.0, 1500.0, 6000.0, 3000.0, edgeDb },
                   { 5000.0, 5000.0, 22000.0, 24000.0, edgeDb } };

    for (std::size_t stage = 0; stage < 4; ++stage)
    {
        SCOPED_TRACE (stage);
        const auto& [hz, highPassHz, lowPassHz, boostHz, boostDb] = stages[stage];
        const auto bandAt = [&] (double f)
        {
            // The test for a zero corner is needed at 0 Hz, where the first stage's boost is
            // measured: onePole (0, 0) would be 0 / 0, and the NaN would spread into the expected
            // gain even though it is multiplied by zero.
            return std::pow (onePole (lowPassHz, f), 2)
                   * (highPassHz > 0.0 ? 1.0 - std::pow (onePole (highPassHz, f), 2) : 1.0);
        };

        InputHarmonics::Settings settings { .enabled = true };
        settings.stages[stage] = { static_cast<float> (hz), static_cast<float> (drive), static_cast<float> (mix) };

        const auto band = amplitude * std::abs (bandAt (hz));
        const auto even = stage < 2;
        // A squared sine of height b holds a second harmonic of b * b / 2, and a cubed one a third
        // harmonic of b^3 / 4, so b = 0.5 gives 0.125 and 0.03125. Squaring also creates an
        // offset, and the 25 Hz high-pass that removes it slightly lowers the second harmonic as
        // well.
        const auto harmonic =
            even ? band * band / 2.0 * std::abs (1.0 - onePole (25.0, 2.0 * hz)) : std::pow (band, 3) / 4.0;
        // Only the second half of the output is measured, after the filters have settled.
        const auto output = tail (render (settings, sine (hz, amplitude, rate, 24000)), 12000);
        EXPECT_NEAR (toneDb (output, (even ? 2 : 3) * hz, rate, 1), toDb (mix * 0.3 * drive * harmonic), 0.02);
        EXPECT_LT (toneDb (output, (even ? 3 : 2) * hz, rate, 1), -120.0);

        // At a low level only the boost is left, and the part of the third-order term that is linear.
        constexpr float quiet = 1.0e-4f;
        // The cubic term is 0.3 * drive * (b^3 - 0.75 * b). For an impulse of 0.0001 the cube
        // vanishes but -0.75 * b remains, and it works against the boost. The squared term of the
        // lower stages has no such linear part.
        const auto added = std::pow (10.0, boostDb / 20.0) - 1.0 - (even ? 0.0 : 0.3 * drive * 0.75) * bandAt (boostHz);
        const auto response = responseAt (render (settings, impulse (8192, quiet)), boostHz, rate);
        EXPECT_NEAR (toDb (std::abs (response) / quiet), toDb (std::abs (1.0 + mix * added)), 0.02);
    }
}

TEST (InputHarmonics, APresenceEdgeThatMovesFromBlockToBlockLeavesOnlyTheSettlingOfItsFilters)
{
    // Held for ever, each block's settings would turn a sine into the steady tone that the closed forms give. Beyond it
    // the output may hold the settling of the new filters, but no step that their memory adds at each move.
    constexpr double hz = 5100.0, amplitude = 0.25;
    constexpr int blockSize = 64, settling = 4800, numSamples = 48000;
    constexpr std::size_t presence = 3;

    const struct
    {
        const char* what;
        float fromHz, toHz, fromDrive, toDrive;
    } moves[] = { { "a moving drive", 8000.0f, 8000.0f, 0.1f, 0.9f },
                  { "a moving frequency", 6000.0f, 10000.0f, 0.6f, 0.6f } };

    for (const auto& [what, fromHz, toHz, fromDrive, toDrive] : moves)
    {
        SCOPED_TRACE (what);
        InputHarmonics harmonics;
        harmonics.prepare (rate);
        auto output = sine (hz, amplitude, rate, numSamples, 1);
        double residual = 0.0;

        for (int start = 0; start < numSamples; start += blockSize)
        {
            // Stays at 0 for the first 4800 samples so that the filters settle on the starting
            // values, then rises in steps of one block, reaching about 0.9985 in the last block.
            const auto t = static_cast<float> (std::max (start - settling, 0)) / (numSamples - settling);
            InputHarmonics::Settings settings { .enabled = true };
            auto& stage = settings.stages[presence];
            stage = { fromHz + t * (toHz - fromHz), fromDrive + t * (toDrive - fromDrive), 1.0f };
            harmonics.setParameters (settings);

            // Refers to the memory of output instead of copying it, so each block of the sine is
            // replaced in place by its processed version.
            Buffer block (output.getArrayOfWritePointers(), 1, start, blockSize);
            harmonics.process (block);

            const auto boostDb = 8.0 * std::sqrt (stage.drive);
            const auto a = std::pow (10.0, boostDb / 40.0);
            // The Q of a shelf with slope 0.9. It depends on the boost and therefore has to be
            // worked out again for each block; a drive of 0.6 gives a of about 1.429 and a Q of
            // about 0.669.
            const auto shelfQ = 1.0 / std::sqrt ((a + 1.0 / a) * (1.0 / 0.9 - 1.0) + 2.0);
            const auto boost = ClosedForm { Prototype::highShelf, stage.frequencyHz, boostDb, shelfQ }.at (hz, rate);
            const auto band =
                std::pow (onePole (22000.0, hz), 2) * (1.0 - std::pow (onePole (stage.frequencyHz, hz), 2));

            for (int i = start; i < start + blockSize; ++i)
            {
                // The phase counts from the start of the whole signal, not of the block, so the
                // expected tone stays continuous while its gain and phase follow the settings.
                const auto phase = 2.0 * std::numbers::pi * hz * i / rate;
                const auto b = amplitude * std::abs (band) * std::sin (phase + std::arg (band));
                // With the mix at 1 the dry sine cancels against the -1 in the added boost, which
                // leaves the boosted sine plus the shaped band.
                const auto expected = amplitude * std::abs (boost) * std::sin (phase + std::arg (boost))
                                      + 0.3 * stage.drive * (b * b * b - 0.75 * b);

                if (i >= settling)
                    residual += std::pow (output.getSample (0, i) - expected, 2);
            }
        }

        const auto residualRms = std::sqrt (residual / (numSamples - settling));
        EXPECT_LT (toDb (residualRms / (amplitude / std::numbers::sqrt2)), -87.0);
    }
}

TEST (InputHarmonics, MidAndSideRoutesTreatTheirPartLikeAMonoSignalAndKeepTheOther)
{
    const auto input = noise (0.5, 2000);
    const auto part = [] (const Buffer& audio, float sign)
    {
        // A sign of 1 gives the mid signal and -1 the side signal, each at half the sum or
        // difference.
        return generate (2000, 1,
                         [&] (int, int i) { return 0.5f * (audio.getSample (0, i) + sign * audio.getSample (1, i)); });
    };

    for (const auto& [route, sign] : { std::pair (ChannelMode::mid, 1.0f), std::pair (ChannelMode::side, -1.0f) })
    {
        const auto settings = allStages (0.8f, 0.7f, route);
        const auto output = render (settings, input);
        // The reference has one channel but keeps the mid or side route, so this also requires a
        // mono buffer to be processed in full under either route.
        EXPECT_LT (differenceDb (part (output, sign), render (settings, part (input, sign))), -120.0);
        EXPECT_LT (differenceDb (part (output, -sign), part (input, -sign)), -120.0);
        // Guards against a pass by doing nothing, since an untouched signal would satisfy the
        // check on the other part.
        EXPECT_GT (differenceDb (output, input), -20.0);
    }
}

TEST (InputHarmonics, ShapesMaterialFarAboveFullScaleAsIfItWereAtTwelveDecibelsOver)
{
    // Boosts before the stages can lift a passage far above full scale. A cube of that would be a blast of noise.
    constexpr double loud = 200.0, twelveOver = 4.0;
    const auto input = sine (1000.0, loud, rate, 4800);
    const auto output = render (allStages (1.0f, 1.0f), input);

    // What can come out: the input, each stage's boost (at most 10 dB over the input), and a harmonic no larger
    // than the one of a signal at +12 dBFS.
    const auto largestBoost = juce::Decibels::decibelsToGain (10.0);
    // With four stages the bound is about 200 * 9.65 + 76.8, or roughly 2007. A cube taken at the
    // full level of 200 could add 0.3 * 200^3, which is 2.4 million.
    const auto bound = loud * (1.0 + InputHarmonics::numStages * (largestBoost - 1.0))
                       + InputHarmonics::numStages * 0.3 * twelveOver * twelveOver * twelveOver;

    EXPECT_LT (output.getMagnitude (0, output.getNumSamples()), bound);
}

TEST (InputHarmonics, IgnoresBlockCutsAndStaysStableAtAnyRate)
{
    const auto input = noise (1.0, 5000);
    const auto settings = allStages (1.0f, 1.0f);

    // A rate of 0 must still give finite, stable filters. Blocks of 37 don't divide 5000 evenly,
    // so the last one is shorter.
    for (const auto sampleRate : { 0.0, 8000.0, 384000.0 * 8 })
    {
        const auto whole = render (settings, input, 5000, sampleRate);
        EXPECT_LT (peakDb (whole), 20.0);
        EXPECT_LE (differenceDb (whole, render (settings, input, 37, sampleRate)), -300.0);
    }
}

TEST (InputHarmonics, PreparesAndRunsWithoutAllocatingAndPublishesItsActivity)
{
    InputHarmonics harmonics;
    auto block = noise (1.0, 512);

    EXPECT_EQ (0, countAllocations (
                      [&]
                      {
                          harmonics.prepare (rate);
                          harmonics.setParameters (allStages (1.0f, 0.01f));
                          harmonics.process (block);
                      }));
    // Activity reads 1 although the mix is only 0.01, so it isn't scaled by the mix. Processing a
    // block while switched off must bring it back to 0.
    EXPECT_EQ (harmonics.activity.load(), 1.0f);

    harmonics.setParameters ({});
    harmonics.process (block);
    EXPECT_EQ (harmonics.activity.load(), 0.0f);
}
} // namespace
} // namespace brv::test
