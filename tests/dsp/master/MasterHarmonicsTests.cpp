/*
 * Examines the two voices of the master harmonics, warmth and edge, mostly through added, which
 * subtracts the input from the output so that only their contribution remains. Levels are chosen
 * to separate the parts: a tiny impulse shows the boosts, a full-scale tone shows the harmonics,
 * and a constant shows the shaping without any frequency dependence.
 */
#include "Rendering.h"

#include "dsp/master/MasterHarmonics.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
using Filter = MasterHarmonics::Filter;

/** What the module adds to the audio. */
Buffer added (const MasterHarmonics::Settings& settings, const Buffer& input)
{
    // The output can be compared with the input sample by sample because this module adds no
    // delay.
    const auto output = render<MasterHarmonics> (settings, input);
    return generate (input.getNumSamples(), 2,
                     [&] (int c, int i) { return output.getSample (c, i) - input.getSample (c, i); });
}

TEST (MasterHarmonics, ShelvesReachHalfTheirBoostAtTheirCorners)
{
    const auto gainDb = [] (const MasterHarmonics::Settings& settings, double hz)
    {
        // An impulse of 0.001 keeps the harmonics negligible, and the 60 dB added below restores
        // its level.
        return toDb (std::abs (responseAt (render<MasterHarmonics> (settings, impulse (8192, 0.001f)), hz, masterRate)))
               + 60.0;
    };

    // A warmth drive of 0.5 has a full boost of 10 * 0.5^0.35 dB, of which half, about 3.92 dB, is
    // reached at the corner. An edge drive of 0.01 has 0.8 dB in full. Its wider tolerance leaves
    // room for the small linear part of the cubic term.
    EXPECT_NEAR (gainDb ({ .enabled = true, .warmth = { 0.5f } }, 120.0), 5.0 * std::pow (0.5, 0.35), 0.01);
    EXPECT_NEAR (gainDb ({ .enabled = true, .edge = { 0.01f } }, 1300.0), 0.4, 0.03);
}

TEST (MasterHarmonics, EachFilterChoosesTheRegionThatIsExcited)
{
    constexpr double hz = 1000.0;
    const auto twoPoles = [] (double cornerHz)
    {
        // A corner of 0 gives a retain of 1 and a response of 0 at 1 kHz, so a filter without a
        // low cut keeps a high-pass factor of 1.
        const auto retain = std::exp (-juce::MathConstants<double>::twoPi * cornerHz / masterRate);
        return std::pow (
            (1.0 - retain) / (1.0 - std::polar (retain, -juce::MathConstants<double>::twoPi * hz / masterRate)), 2);
    };

    for (const auto& [filter, highPassHz, lowPassHz] : { std::tuple (Filter::full, 0.0, 22000.0),
                                                         { Filter::low, 0.0, 675.0 },
                                                         { Filter::mid, 150.0, 4400.0 },
                                                         { Filter::hiMid, 440.0, 4500.0 },
                                                         { Filter::high, 610.0, 5600.0 } })
    {
        const auto band = std::abs (twoPoles (lowPassHz) * (1.0 - twoPoles (highPassHz)));
        const auto output = tail (
            added ({ true, { 1.0f, 1.0f, filter }, { 0.5f, 1.0f, filter } }, sine (hz, 1.0, masterRate, 9600)), 4800);

        // Warmth makes the second harmonic and edge the third, so one render can check both voices
        // at once. The edge drive of 0.5 turns the factor of 0.3 into 0.15.
        EXPECT_NEAR (toneDb (output, 2.0 * hz, masterRate), toDb (0.3 * band * band / 2.0), 0.03) << lowPassHz;
        EXPECT_NEAR (toneDb (output, 3.0 * hz, masterRate), toDb (0.15 * std::pow (band, 3) / 4.0), 0.03) << lowPassHz;
    }
}

TEST (MasterHarmonics, BalanceAndThdScaleAllThatAVoiceAdds)
{
    const auto input = noise (0.5, 1000);
    const auto warmth = added ({ .enabled = true, .warmth = { 0.7f } }, input);
    const auto edge = added ({ .enabled = true, .edge = { 0.4f } }, input);

    for (const auto& [balance, warmthThd, edgeThd, warmthGain, edgeGain] :
         { std::array { 0.0f, 1.0f, 1.0f, 1.0f, 0.0f },
           { 1.0f, 1.0f, 1.0f, 0.0f, 1.0f },
           { 0.5f, 0.0f, 0.3f, 0.0f, 0.3f },
           { 0.75f, 0.5f, 1.0f, 0.25f, 1.0f },
           { 0.1f, 1.0f, 1.0f, 1.0f, 0.2f } })
    {
        // The balance leaves warmth at min (1, 2 * (1 - balance)) and edge at min (1, 2 *
        // balance), each then multiplied by its THD. At 0.75 with a warmth THD of 0.5, warmth is
        // left with 0.5 * 0.5 = 0.25 while edge stays at 1.
        const auto expected = generate (
            1000, 2,
            [&] (int c, int i) { return warmthGain * warmth.getSample (c, i) + edgeGain * edge.getSample (c, i); });
        EXPECT_LT (differenceDb (expected, added ({ true, { 0.7f, warmthThd }, { 0.4f, edgeThd }, balance }, input)),
                   -120.0)
            << balance;
    }
}

TEST (MasterHarmonics, EachVoiceKeepsToItsRoute)
{
    const auto centred = sine (500.0, 0.5, masterRate, 1000);
    const auto edgeAlone = added ({ .enabled = true, .edge = { 1.0f } }, centred);
    // A centred tone has no side signal, so warmth on the side finds nothing to work on, and edge
    // on the mid gives what it gives in stereo.
    const auto routed = added (
        { true, { 1.0f, 1.0f, Filter::full, ChannelMode::side }, { 1.0f, 1.0f, Filter::full, ChannelMode::mid } },
        centred);
    EXPECT_LT (differenceDb (edgeAlone, routed), -120.0);
}

TEST (MasterHarmonics, HardClipLimitsTheHarmonicButNotTheBoost)
{
    // At 0 Hz the edge voice has no boost and the warmth voice no harmonic.
    MasterHarmonics harmonics;
    harmonics.prepare (masterRate);
    const auto settled = [&] (const MasterHarmonics::Settings& settings)
    { return lastSampleDb (run (harmonics, settings, constant (2.0, 9600))); };

    // For a constant of 2 the cubic term is 8 - 0.75 * 2 = 6.5, which adds 1.95. The clip cuts
    // that to 0.1, the value the activity then shows, but lets the 10 dB warmth boost through.
    EXPECT_NEAR (settled ({ .enabled = true, .edge = { 1.0f } }), toDb (2.0 + 0.3 * (8.0 - 1.5)), 0.001);
    EXPECT_NEAR (settled ({ .enabled = true, .edge = { 1.0f }, .hardClip = true }), toDb (2.1), 0.001);
    EXPECT_NEAR (harmonics.activity.load(), 0.1, 0.0001);
    EXPECT_NEAR (settled ({ .enabled = true, .warmth = { 1.0f }, .hardClip = true }), toDb (2.0) + 10.0, 0.001);
}
} // namespace
} // namespace brv::test
