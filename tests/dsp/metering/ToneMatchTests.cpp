/*
 * Tests the two halves of tone matching: a meter that turns audio into a profile of third-octave
 * bands relative to the midrange, and a fit that chooses gains for given equaliser moves to bring
 * such a profile to the target. The fit is tested on made-up profiles, starting from the target
 * itself, so the gain to expect follows from the deviation put in.
 */
#include "dsp/metering/ToneMatch.h"

#include "dsp/metering/ToneProfileMeter.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

namespace brv::test
{
namespace
{
void feed (ToneProfileMeter& meter, const Buffer& audio)
{
    inBlocks (audio, 500,
              [&] (Buffer& block)
              { meter.process (block.getReadPointer (0), block.getReadPointer (1), block.getNumSamples()); });
}

// A profile with nothing to correct; tests add deviations to it.
ToneProfile onTarget()
{
    ToneProfile profile { .db = toneMatchTarget };
    profile.bandEnabled.fill (true);
    return profile;
}

/** The target with a shelf from 8 kHz up. */
ToneProfile withTreble (float gainDb)
{
    // The shelf takes a linear gain, hence the conversion from decibels.
    const auto shelf =
        juce::dsp::IIR::Coefficients<double>::makeHighShelf (48000.0, 8000.0, 0.7, std::pow (10.0, gainDb / 20.0));
    auto profile = onTarget();

    for (std::size_t band = 0; band < numToneBands; ++band)
        profile.db[band] +=
            static_cast<float> (toDb (shelf->getMagnitudeForFrequency (toneBandCentres[band], 48000.0)));

    return profile;
}

// The last two values are the least and greatest gain. This move can boost by up to 7 dB but not
// cut, and the tests below use both ends.
constexpr ToneMatchMove treble { BandType::highShelf, 8000.0f, 0.7f, 0.0f, 7.0f };
constexpr ToneMatchMove air { BandType::bell, 12000.0f, 0.7f, -20.0f, 20.0f };
constexpr ToneMatchMove bass { BandType::lowShelf, 200.0f, 0.7f, -20.0f, 20.0f };
} // namespace

TEST (ToneProfileMeter, ShowsAToneThroughThirdOctaveFiltersRelativeToTheMidrange)
{
    constexpr double rate = 192000.0;
    auto tone = sine (1000.0, 0.5, rate, 96000);
    // Fading in over a quarter of a second keeps the tone's onset from spilling energy into
    // distant bands.
    tone.applyGainRamp (0, 48000, 0.0f, 1.0f);

    ToneProfileMeter meter;
    meter.prepare (rate);
    feed (meter, tone);
    const auto db = meter.getRelativeProfile().value().db;

    // Bands 6 to 15 are the midrange reference, so their mean is zero whatever the level of the
    // input.
    EXPECT_NEAR (std::accumulate (db.begin() + 6, db.begin() + 16, 0.0), 0.0, 1.0e-4);

    for (std::size_t band = 0; band < numToneBands; ++band)
    {
        // 4.3185 is the Q of a band-pass one third of an octave wide, 1 / (2^(1/6) - 2^(-1/6)).
        // For a centre at 2000 Hz the detuning is 4.3185 * (0.5 - 2) = -6.48, which gives -16.3
        // dB.
        const auto detuning = 4.3185 * (1000.0 / toneBandCentres[band] - toneBandCentres[band] / 1000.0);
        EXPECT_NEAR (db[band] - db[10], -10.0 * std::log10 (1.0 + detuning * detuning), 0.25) << band;
    }
}

TEST (ToneProfileMeter, CountsOnlyLoudBlocksAndBandsThatFitTheRate)
{
    ToneProfileMeter meter;
    feed (meter, noise (0.5, 1000));
    EXPECT_FALSE (meter.getRelativeProfile()) << "not prepared";

    meter.prepare (22050.0);
    // A sine's RMS lies 3.01 dB below its peak, so -47.2 dB and the -46.8 dB further down fall on
    // either side of -50 dB RMS.
    feed (meter, sine (1000.0, std::pow (10.0, -47.2 / 20.0), 22050.0, 5000));
    EXPECT_EQ (meter.measuredSeconds(), 0.0);
    EXPECT_FALSE (meter.getRelativeProfile());

    feed (meter, sine (1000.0, std::pow (10.0, -46.8 / 20.0), 22050.0, 2205));
    EXPECT_DOUBLE_EQ (meter.measuredSeconds(), 0.1);

    const auto profile = meter.getRelativeProfile().value();
    // Counting in thirds of an octave from band 10 at 1 kHz, band 20 is near 10 kHz and its upper
    // edge, near 11.2 kHz, exceeds half the rate, 11025 Hz. Band 19 still fits.
    EXPECT_TRUE (profile.bandEnabled[19]);
    EXPECT_FALSE (profile.bandEnabled[20]);
    EXPECT_EQ (profile.db[20], 0.0f);

    meter.reset();
    EXPECT_FALSE (meter.getRelativeProfile());
}

TEST (ToneMatch, IgnoresWhatIsToleratedOrDisabled)
{
    auto profile = onTarget();
    profile.db[1] += 2.7f;
    profile.db[3] -= 3.2f;
    profile.db[22] = 0.0f;
    profile.bandEnabled[22] = false;

    EXPECT_EQ (fitToneMatchEq (profile, std::array { bass, air, treble }), std::vector (3, 0.0f));

    // Now 12.7 dB above the target in total, well past what is tolerated, so the bass has to be
    // cut.
    profile.db[1] += 10.0f;
    EXPECT_LT (fitToneMatchEq (profile, std::array { bass })[0], -1.0f);
}

TEST (ToneMatch, UndoesAKnownShelfAndMakesUpForAMoveAtItsLimit)
{
    // The ridge takes a tenth off: the shelf's squared response sums to about 2.7.
    EXPECT_NEAR (fitToneMatchEq (withTreble (-4.0f), std::array { treble })[0], 4.0 * 2.7 / 3.0, 0.1);
    // Too much treble calls for a cut, which this move cannot make, so its gain stops exactly at
    // the lower limit.
    EXPECT_EQ (fitToneMatchEq (withTreble (4.0f), std::array { treble })[0], treble.minGain);

    auto unlimited = treble;
    unlimited.maxGain = 100.0f;
    const auto ideal = fitToneMatchEq (withTreble (-15.0f), std::array { air, unlimited });
    // `air` must gain more than 1 dB over the unlimited fit. Clipping the finished gains would
    // leave it unchanged; the remaining moves have to be fitted again around the one at its limit.
    const auto limited = fitToneMatchEq (withTreble (-15.0f), std::array { air, treble });

    EXPECT_EQ (limited[1], treble.maxGain);
    EXPECT_GT (limited[0], ideal[0] + 1.0f);
}

TEST (ToneMatch, SharesTheWorkBetweenIdenticalMoves)
{
    auto move = air;
    // A Q of zero must still give usable gains; NaN would fail both comparisons below.
    move.q = 0.0f;
    const auto gains = fitToneMatchEq (withTreble (-6.0f), std::vector (40, move));

    // Of the 40 moves the fit takes 32 and returns one gain for each of those.
    ASSERT_EQ (gains.size(), 32u);
    EXPECT_GT (gains.front(), 0.05f);
    EXPECT_NEAR (gains.front(), gains.back(), 1.0e-5f);
}
} // namespace brv::test
