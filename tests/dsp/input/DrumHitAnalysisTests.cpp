/*
 * Feeds synthetic tones, noise and silence to the drum-hit analysis and compares the note,
 * similarity and level it returns with values known in advance. hitOf copies a quarter of a second
 * from the start of both channels, so a buffer must hold at least that much at the given rate. The
 * similarity test compares plain sample ranges instead of hits.
 */
#include "dsp/input/DrumHitAnalysis.h"

#include "support/signals/Drums.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
std::vector<float> samplesOf (const Buffer& audio, int start, int length, int channel = 0)
{
    const auto* first = audio.getReadPointer (channel, start);
    return { first, first + length };
}

DrumHit hitOf (const Buffer& audio, double rate)
{
    const auto length = juce::roundToInt (0.25 * rate);
    return { samplesOf (audio, 0, length, 0), samplesOf (audio, 0, length, 1), rate };
}
} // namespace

TEST (DrumHitAnalysis, FindsTheNoteBetweenBinsAtAnyRate)
{
    for (const auto rate : { 8000.0, 44100.0, 48000.0, 192000.0 })
        for (const auto hz : { 55.0, 100.0, 221.3, 297.0 })
            EXPECT_NEAR (findDrumNote (hitOf (tom (hz, 0.5, rate), rate)), hz, 0.1) << rate;
}

TEST (DrumHitAnalysis, KeepsTheNoteInRange)
{
    constexpr double rate = 48000.0;

    EXPECT_EQ (findDrumNote (hitOf (sine (49.0, 0.5, rate, 12000), rate)), 50.0f);
    EXPECT_EQ (findDrumNote (hitOf (sine (302.0, 0.5, rate, 12000), rate)), 300.0f);
    // Without a pitch to find, the answer is 52.734375 Hz, which is 9 * 48000 / 8192 and the first
    // multiple of that step above 50 Hz.
    EXPECT_EQ (findDrumNote (hitOf (silence (12000), rate)), 52.734375f);
    EXPECT_EQ (findDrumNote ({ { 1.0f }, { 1.0f }, rate }), 52.734375f);
}

TEST (DrumHitAnalysis, SimilarityAllowsForLevelAndASmallShift)
{
    const auto loud = noise (1.0, 5000);
    const auto quiet = noise (0.1, 5000);
    const auto inverted = noise (-1.0, 5000);
    // Starting at 200 keeps both ranges inside the 5000 samples for shifts from -128 to 129.
    const auto score = [&] (const Buffer& other, int shift, int length = 4096)
    { return drumHitSimilarity (samplesOf (loud, 200, length), samplesOf (other, 200 + shift, length), 48000.0); };

    EXPECT_NEAR (score (quiet, 0), 1.0f, 1.0e-5f);
    EXPECT_NEAR (score (loud, 128), 1.0f, 0.01f);
    EXPECT_NEAR (score (loud, -128), 1.0f, 0.01f);
    EXPECT_LT (score (loud, 129), 0.1f);
    EXPECT_LT (score (inverted, 0), 0.1f);
    EXPECT_EQ (score (silence (5000), 0), 0.0f);
    EXPECT_EQ (score (loud, 0, 256), 0.0f);
}

TEST (DrumHitAnalysis, NoteLevelIsTheLouderChannelThroughTwoBandPasses)
{
    constexpr double rate = 48000.0;
    auto tone = sine (200.0, 0.5, rate, 12000);
    // With the first channel silent, the level can only come from the second. The fade-in keeps a
    // hard onset from ringing in the filters.
    tone.clear (0, 0, 12000);
    tone.applyGainRamp (0, 4800, 0.0f, 1.0f);

    EXPECT_NEAR (toDb (measureNoteLevel (hitOf (tone, rate), 200.0f) / 0.5), 0.0, 0.5);

    // An octave off, a band-pass of Q 1 passes 1 / (1 + 1.5^2) of the power.
    EXPECT_NEAR (toDb (measureNoteLevel (hitOf (tone, rate), 100.0f) / 0.5), toDb (1.0 / 3.25), 0.5);
    EXPECT_EQ (measureNoteLevel ({}, 100.0f), 0.0f);
}
} // namespace brv::test
