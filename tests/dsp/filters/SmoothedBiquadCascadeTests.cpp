/*
 * Checks a stereo filter cascade in rest and in motion. At rest its response must match
 * analogue-style closed forms, with settings held inside their limits; in motion, frequency, gain
 * and Q must glide at a known pace, end exactly on the target and not depend on block length.
 * Single samples and blocks go through different calls, and the last test holds them to the same
 * result.
 */
#include "dsp/filters/SmoothedBiquadCascade.h"
#include "support/signals/ClosedForm.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
constexpr double rate = 48000.0;

SmoothedBiquadCascade preparedAt (const FilterSettings& settings)
{
    SmoothedBiquadCascade cascade;
    // The target comes before prepare so that the cascade starts on it. The other way round it
    // would glide there, and the impulse responses would mix several filters.
    cascade.setTarget (settings);
    cascade.prepare (rate);
    return cascade;
}

Buffer run (SmoothedBiquadCascade& cascade, Buffer audio, int blockSize = 512)
{
    return inBlocks (std::move (audio), blockSize,
                     [&] (Buffer& block) {
                         cascade.process (block.getWritePointer (0), block.getWritePointer (1), block.getNumSamples());
                     });
}
} // namespace

TEST (SmoothedBiquadCascade, EveryTypeMatchesItsPrototypeInLevelAndPhaseFromTheFirstSample)
{
    // Some rows ask for more than the filter gives: the bell at 30000 Hz with Q 0.01 lands at
    // 0.499 * 48000 = 23952 Hz with Q 0.05, and the low shelf at 5 Hz lands at 20 Hz. The passes
    // carry 12 dB, which must have no effect.
    const struct
    {
        FilterSettings settings;
        ClosedForm expected;
        int stages = 1;
    } cases[] {
        { { FilterType::bell, 800, 9, 2 }, { Prototype::bell, 800, 9, 2 } },
        { { FilterType::notch, 3000, -12, 40 }, { Prototype::bell, 3000, -12, 20 } },
        { { FilterType::bell, 30000, 6, 0.01f }, { Prototype::bell, 0.499 * rate, 6, 0.05 } },
        { { FilterType::highShelf, 5000, -7, 0.5f }, { Prototype::highShelf, 5000, -7, 0.5 } },
        { { FilterType::lowShelf, 5, 6, 1 }, { Prototype::lowShelf, 20, 6, 1 } },
        { { FilterType::lowPass, 2000, 12, 1 }, { Prototype::lowPass, 2000, 0, 1 }, 3 },
        { { FilterType::highPass, 200, 12, 1 }, { Prototype::highPass, 200, 0, 1 }, 4 },
        { { FilterType::bandPass, 1000, 12, 3 }, { Prototype::bandPass, 1000, 0, 3 } },
    };

    for (const auto& [settings, expected, stages] : cases)
    {
        auto cascade = preparedAt (settings);
        cascade.setNumStages (stages);
        const auto response = run (cascade, impulse (48000));

        for (const auto hz : { 30.0, 200.0, 900.0, 3050.0, 15000.0 })
        {
            SCOPED_TRACE (testing::Message() << settings.freqHz << " Hz filter at " << hz);
            // Equal stages in series multiply, so three low-pass stages give the cube of one
            // response. getSection describes a single stage and is compared without the power.
            EXPECT_LT (std::abs (responseAt (response, hz, rate, 1) - std::pow (expected.at (hz, rate), stages)), 1e-4);
            EXPECT_NEAR (cascade.getSection().gainDbAt (hz, rate), expected.dbAt (hz, rate), 1e-4);
        }
    }
}

TEST (SmoothedBiquadCascade, AFlatGainEndsInSilenceAndAnUnknownTypePasses)
{
    EXPECT_NEAR (preparedAt ({ FilterType::flatGain, 50, -6 }).processSample (1.0).left(), 0.501187, 1e-6);
    // -100 dB would be a factor of 0.00001, yet the result must be exactly zero.
    EXPECT_EQ (preparedAt ({ FilterType::flatGain, 50, -100 }).processSample (1.0).left(), 0.0);
    EXPECT_EQ (preparedAt ({ static_cast<FilterType> (8), 50, -6 }).processSample (1.0).left(), 1.0);
}

TEST (SmoothedBiquadCascade, GlidesWithItsTimeConstantAndArrivesExactly)
{
    auto cascade = preparedAt ({ FilterType::bell, 100, 0, 1 });
    const FilterSettings target { FilterType::bell, 6400, 8, 3 };
    cascade.setTarget (target);
    cascade.setTargetDynamicGain (4.0f);

    // 720 samples are 15 ms, one time constant, after which 63.2% of the way is covered. Frequency
    // glides in octaves: 100 * 64^0.632 is about 1386 Hz, where a linear glide would be near 4082
    // Hz. Gain heads for 8 + 4 = 12 dB and has reached 7.59 dB; Q is at 2.26.
    run (cascade, silence (720));
    const auto covered = 1.0 - std::exp (-1.0);
    const ClosedForm onTheWay { Prototype::bell, 100.0 * std::pow (64.0, covered), 12.0 * covered,
                                1.0 + 2.0 * covered };

    for (const auto hz : { 900.0, 1400.0, 2000.0 })
        EXPECT_NEAR (cascade.getSection().gainDbAt (hz, rate), onTheWay.dbAt (hz, rate), 1e-3);

    cascade.setTargetDynamicGain (0.0f);
    // Half a second is 33 time constants. The exact comparison needs the glide to settle on the
    // target, not just to come close.
    run (cascade, silence (24000));
    EXPECT_EQ (cascade.getSection(), designBiquad (target, rate));
}

TEST (SmoothedBiquadCascade, BlocksOfAnyLengthGlideLikeSingleSamples)
{
    const auto input = noise (0.5, 3000);
    auto bySample = preparedAt ({}), byBlock = preparedAt ({});
    auto expected = input;

    // The change comes between two steps, after a stretch in which nothing glides.
    constexpr int changeAt = 1003;
    const FilterSettings target { FilterType::lowShelf, 300, -9, 2 };

    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        if (i == changeAt)
            bySample.setTarget (target);

        bySample.processSample ({ input.getSample (0, i), input.getSample (1, i) })
            .store (*expected.getWritePointer (0, i), *expected.getWritePointer (1, i));
    }

    // The output is dropped, but the run is needed: it brings the filter memory and the position
    // between glide steps to where the single-sample cascade was at the change.
    run (byBlock, slice (input, 0, changeAt), 100);
    byBlock.setTarget (target);
    // Only the 1997 samples from the change on are compared, and blocks of 37 shift against the
    // glide steps as they go.
    EXPECT_LT (differenceDb (tail (expected, 1997), run (byBlock, tail (input, 1997), 37)), -140.0);
}
} // namespace brv::test
