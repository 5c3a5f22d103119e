/*
 * Checks the stages ahead of the main bands: gate, harmonics, cut filters and pre-EQ bands. The
 * add functions each switch on one stage, so a test can stack them in a single rig or give each a
 * rig of its own and feed the output of one into the next. The chain in one rig must then equal
 * the separate stages in the order chosen.
 */
#include "support/signals/ClosedForm.h"
#include "support/signals/Rig.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
constexpr double rate = 48000.0;

void addHarmonics (Rig& rig)
{
    rig.set (ids::ih_on, true);
    rig.set (ihDriveId (1), 0.8);
}

void addHighPass (Rig& rig)
{
    rig.set (ids::hp_enabled, true);
    rig.set (ids::hp_freq, 700);
}

void addLowPass (Rig& rig)
{
    rig.set (ids::lp_enabled, true);
    rig.set (ids::lp_freq, 3000);
}

void addPreEqBand (Rig& rig)
{
    rig.setBand (0, BandType::bell, 800, 9);
    rig.set (bandRoutingId (0), Zone::preEq);
}

using Stages = std::initializer_list<void (*) (Rig&)>;

/** Each stage in a processor of its own. */
Buffer inSeries (Stages stages, Buffer audio)
{
    for (const auto add : stages)
    {
        // A new rig for each stage keeps the settings of the others out of it.
        Rig rig;
        add (rig);
        audio = rig.render (audio);
    }

    return audio;
}

Buffer minus (Buffer a, const Buffer& b)
{
    mixInto (a, b, -1.0f);
    return a;
}
} // namespace

TEST (PreChain, EachOrderSoundsLikeItsStagesInSeries)
{
    const auto input = noise (0.5, 2048);
    Rig rig;

    for (const auto add : { addHarmonics, addHighPass, addPreEqBand })
        add (rig);

    const auto inOrder = [&] (PreChainOrder order)
    {
        rig.set (ids::pre_chain_order, order);
        return rig.render (input);
    };

    // The third order is the only one that puts the harmonics after the pre-EQ band.
    const auto first = inOrder (PreChainOrder::harmonicsFilters), second = inOrder (PreChainOrder::filtersHarmonics),
               third = inOrder (PreChainOrder::filtersPreEqHarmonics);

    EXPECT_LT (differenceDb (first, inSeries ({ addHarmonics, addHighPass, addPreEqBand }, input)), -120.0);
    EXPECT_LT (differenceDb (second, inSeries ({ addHighPass, addHarmonics, addPreEqBand }, input)), -120.0);
    EXPECT_LT (differenceDb (third, inSeries ({ addHighPass, addPreEqBand, addHarmonics }, input)), -120.0);
    // The orders must also differ clearly from each other, or the matches above would hold for any
    // order at all.
    EXPECT_GT (std::min (differenceDb (first, second), differenceDb (second, third)), -40.0);

    rig.set (ids::processing_mode, ProcessingMode::linearPhase);
    // In linear phase the place of the pre-EQ makes no difference to the harmonics, so these two
    // orders give identical samples.
    EXPECT_TRUE (inOrder (PreChainOrder::filtersPreEqHarmonics) == inOrder (PreChainOrder::filtersHarmonics));
}

TEST (PreChain, HarmonicsKeepTheirTuningWhenTheyMoveToTheOversampledRateAndBack)
{
    Rig rig;
    addHarmonics (rig);
    rig.set (ids::oversampling_mode, OversamplingMode::x4);
    rig.prepare();

    const auto secondHarmonicDb = [&] (PreChainOrder order)
    {
        rig.set (ids::pre_chain_order, order);
        // Using a run without a preparation makes the order change during playback. Only the
        // second half is measured, when the switch has died away.
        return toneDb (tail (rig.run (sine (800.0, 0.3, rate, 9600)), 4800), 1600.0, rate);
    };

    const auto atHostRate = secondHarmonicDb (PreChainOrder::filtersHarmonics);
    EXPECT_GT (atHostRate, -60.0);
    // This order moves the harmonics to the oversampled rate, where a tuning still meant for the
    // host rate would shift their level. The way back must then restore the first value much more
    // closely.
    EXPECT_NEAR (secondHarmonicDb (PreChainOrder::filtersPreEqHarmonics), atHostRate, 0.5);
    EXPECT_NEAR (secondHarmonicDb (PreChainOrder::filtersHarmonics), atHostRate, 0.01);
}

TEST (PreChain, ALowWarmthShelfKeepsItsShapeAtTheHighestOversampledRate)
{
    constexpr double hostRate = 96000.0, amplitude = 0.001;
    Rig rig;
    rig.set (ids::ih_on, true);
    rig.set (ihFreqId (0), 60);
    rig.set (ihDriveId (0), 1);
    rig.set (ihMixId (0), 1);
    rig.set (ids::oversampling_mode, OversamplingMode::x8);
    rig.set (ids::pre_chain_order, PreChainOrder::filtersPreEqHarmonics);
    // The impulse is long, one second, so that a shelf at 60 Hz has time to ring out.
    const auto response = rig.render (impulse (static_cast<int> (hostRate), amplitude), hostRate);

    // A shelf slope of 0.9, the full drive's 10 dB and a quiet signal, whose added harmonics are far below it.
    const auto a = std::pow (10.0, 10.0 / 40.0);
    // This is the usual conversion of a shelf slope into a Q: with a = 1.778 it gives 1 / sqrt
    // (2.26), about 0.665.
    const ClosedForm shelf { Prototype::lowShelf, 60, 10, 1.0 / std::sqrt ((a + 1.0 / a) * (1.0 / 0.9 - 1.0) + 2.0) };

    // The result is divided by the impulse's amplitude, and the shelf is expected at eight times
    // the host rate, 768 kHz, where the filter runs.
    for (const auto hz : { 30.0, 60.0, 120.0, 1000.0 })
        EXPECT_NEAR (toDb (std::abs (responseAt (response, hz, hostRate)) / amplitude), shelf.dbAt (hz, 8.0 * hostRate),
                     0.1)
            << hz;
}

TEST (PreChain, TheDeltasPlayWhatTheFiltersRemoveAndWhatTheHarmonicsAdd)
{
    const auto input = noise (0.5, 2048);
    Rig rig;

    for (const auto id : { ids::hp_delta, ids::lp_delta, ids::ih_delta })
        rig.set (id, true);

    // With its stage switched off, a delta has nothing to play and must let the signal through.
    EXPECT_LT (differenceDb (input, rig.render (input)), -140.0);

    addHarmonics (rig);
    auto expected = minus (inSeries ({ addHarmonics }, input), input);
    EXPECT_LT (differenceDb (expected, rig.render (input)), -120.0);

    for (const auto add : { addHighPass, addLowPass })
    {
        add (rig);
        // The stages pile up in the same rig, so each filter receives what the delta before it
        // left. What it removes is its input minus its output.
        expected = minus (expected, inSeries ({ add }, expected));
        EXPECT_LT (differenceDb (expected, rig.render (input)), -120.0);
    }
}

TEST (PreChain, TheGateActsAfterTheInputGainAndBeforeTheInputMeter)
{
    Rig rig;
    rig.set (ids::mgate_on, true);
    rig.set (ids::mgate_thresh, -30);
    rig.set (ids::mgate_release, 10);
    rig->editorOpen = true;
    const auto input = sine (1000.0, 0.1, rate, 24000);

    // The tone peaks at -20 dB, above the threshold of -30, so the gate is open and leaves the
    // level alone.
    EXPECT_NEAR (peakDb (tail (rig.render (input), 480)), -20.0, 0.01);

    rig.set (ids::input_gain, -24);
    // The input gain brings the tone to -44 dB, below the threshold. Gain alone could not reach
    // -50, so the gate must have closed, and the meter below must show its effect as well.
    EXPECT_LT (peakDb (tail (rig.run (input), 480)), -50.0);
    EXPECT_LT (toDb (rig->inputMeter.load().peakLeft), -50.0);
}
} // namespace brv::test
