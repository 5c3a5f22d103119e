/*
 * These tests feed synthetic signals with results known in advance to the measuring functions and
 * compare the numbers that come back. Loudness, true peak and time heard are checked on whole
 * buffers, percentile and peak picking on short literal lists, and the Butterworth sections
 * against their analytic response. The resonance tests take a mix through the complete search,
 * then check its two stages alone: scores per frequency band, and the choice of peaks among those
 * scores. Each test builds its own signals, so they can run in any order.
 */
#include "assistant/Butterworth.h"
#include "assistant/Measurements.h"
#include "assistant/ResonanceFinder.h"
#include "support/runner/ReferenceMeter.h"
#include "support/signals/Mixes.h"

#include <gmock/gmock.h>

namespace brv::test
{
using namespace Assistant;
using testing::ElementsAre;
using testing::IsEmpty;

TEST (AssistantMeasurements, LoudnessAndTruePeakOfWholeBuffers)
{
    // A full-scale sine in both channels reads 0 LUFS. Clearing one channel halves the power,
    // hence -3.01. The slice of 19000 samples lasts 0.396 s, just short of the 0.4 s (19200
    // samples) that one loudness block needs, so it has to come back as not measurable.
    auto tone = sine (997.0, 1.0, 48000.0, 96000);
    EXPECT_NEAR (measureBufferLoudness (tone, 48000.0), 0.0, 0.05);
    tone.clear (1, 0, tone.getNumSamples());
    EXPECT_NEAR (measureBufferLoudness (tone, 48000.0), -3.01, 0.05);
    EXPECT_FALSE (isMeasurable (measureBufferLoudness (slice (tone, 0, 19000), 48000.0)));

    // At a quarter of the sample rate with this phase, each sample lands at 0.707 of the crest, so
    // the sample peak is about -3 dB while the wave between samples reaches 0 dB. The ramp over
    // the first 500 samples avoids an abrupt onset, which would overshoot when interpolated.
    const auto crestsBetweenSamples = generate (
        4800, 2, [] (int, int i) { return std::min (1.0, i / 500.0) * std::sin ((i + 0.5) * std::numbers::pi / 2.0); });
    EXPECT_NEAR (measureBufferTruePeak (crestsBetweenSamples), 0.0, 0.2);
    EXPECT_EQ (measureBufferTruePeak (silence (0)), -100.0f);
}

TEST (AssistantMeasurements, TruePeakJudgesTheLastSamplesToo)
{
    // A quiet body that ends in a burst far over full scale between its samples, of lengths about the detector's lag.
    // The burst's edges reach up to the Nyquist frequency, where the two interpolators differ by a quarter of a dB.
    constexpr double rate = 32000.0, toleranceDb = 0.3;

    for (const auto& [length, burstLength] :
         { std::pair { 4800, 10 }, { 4801, 10 }, { 4810, 1 }, { 4831, 12 }, { 4833, 13 } })
    {
        auto audio = noise (0.1, length);
        // The burst starts at length - burstLength, so its last sample is also the buffer's last.
        // A detector that does not flush its delay would miss the peak.
        addQuarterRateBurst (audio, length - burstLength, burstLength, 1.5);

        EXPECT_NEAR (measureBufferTruePeak (audio), referenceTruePeakDb (audio, rate), toleranceDb)
            << burstLength << " samples at the end of " << length;
    }
}

TEST (AssistantMeasurements, AMomentOfSoundIsHeardForLessThanASecond)
{
    constexpr double rate = 32000.0;
    auto stopsEarly = syntheticMix (rate, 15.0);
    stopsEarly.clear (static_cast<int> (3.0 * rate), static_cast<int> (12.0 * rate));
    auto click = silence (static_cast<int> (4.0 * rate));
    click.setSample (0, 70000, 1.0f);

    // The expected values fit 0.4 s blocks taken every 0.1 s, each audible block counting for 0.1
    // s. Four seconds hold 37 such blocks, hence 3.7, and the single click falls into four
    // overlapping blocks, hence 0.4. A constant 0.5 is inaudible apart from its onset, which
    // counts once. The tolerance is half a step, so one block too many or too few fails.
    EXPECT_NEAR (measureSecondsHeard (syntheticMix (rate, 4.0), rate), 3.7, 0.05);
    EXPECT_NEAR (measureSecondsHeard (stopsEarly, rate), 3.0, 0.05);
    EXPECT_NEAR (measureSecondsHeard (click, rate), 0.4, 0.05);
    EXPECT_NEAR (measureSecondsHeard (generate (128000, 2, [] (int, int) { return 0.5; }), rate), 0.1, 0.05);
    EXPECT_EQ (measureSecondsHeard (silence (128000), rate), 0.0);
}

TEST (AssistantMeasurements, PercentileInterpolates)
{
    // The values are sorted first and the rank runs from 0 to n - 1. For 50 it is 0.5 * 3 = 1.5,
    // halfway between 2 and 3; for 97 it is 2.91, which gives 3.91. At 100 there is no upper
    // neighbour to blend with, and an empty list gives 0.
    EXPECT_DOUBLE_EQ (percentile ({ 4, 2, 1, 3 }, 50), 2.5);
    EXPECT_NEAR (percentile ({ 4, 2, 1, 3 }, 97), 3.91, 1e-12);
    EXPECT_EQ (percentile ({ 4, 2, 1, 3 }, 100), 4.0);
    EXPECT_EQ (percentile ({}, 50), 0.0);
}

TEST (AssistantMeasurements, PeaksAreInnerMaximaKeptApartByHeight)
{
    // A plateau is reported at its middle, here index 2 of 1 to 3. Peaks closer than the given
    // distance compete and the higher one stays: indices 1 and 3 clash at distance 3 but not at 2.
    // A maximum or plateau that touches either end of the list does not count.
    EXPECT_THAT (findPeaks ({ 0, 1, 1, 1, 0 }, 1), ElementsAre (2));
    EXPECT_THAT (findPeaks ({ 0, 5, 0, 4, 0 }, 3), ElementsAre (1));
    EXPECT_THAT (findPeaks ({ 0, 4, 0, 5, 0 }, 2), ElementsAre (1, 3));
    EXPECT_THAT (findPeaks ({ 3, 1, 2, 2 }, 1), IsEmpty());

    // A peak that has been removed removes no other.
    EXPECT_THAT (findPeaks ({ 0, 5, 0, 4, 0, 3, 0 }, 3), ElementsAre (1, 5));
}

TEST (AssistantMeasurements, ButterworthFiltersFollowTheClosedForm)
{
    constexpr double rate = 48000.0, f1 = 900.0, f2 = 1400.0;
    // The bilinear transform bends the frequency axis by this tangent, so the analogue formula
    // matches the digital filter only when all frequencies pass through it.
    const auto warp = [] (double hz) { return std::tan (std::numbers::pi * hz / rate); };

    for (const auto order : { 2, 4 })
        for (const auto bandPass : { false, true })
        {
            auto sections = designButterworth (order, bandPass, f1, f2, rate);
            std::vector<double> response (4096);
            // The sections filter a unit impulse in place, which turns the vector into their
            // impulse response; its spectrum is the filter's frequency response.
            response[0] = 1.0;
            applyBiquadSections (sections, response);
            const auto buffer = generate (4096, 1, [&] (int, int i) { return response[static_cast<std::size_t> (i)]; });

            for (const auto hz : { 400.0, f1, 1100.0, f2, 3000.0 })
            {
                const auto w = warp (hz);
                // x is the frequency normalised to the low-pass prototype, whose gain is 1 / (1 +
                // x^(2 * order)) in power. The low-pass has x = 1 at f1, and the band-pass has x =
                // -1 at f1 and 1 at f2, so each edge must read -3.01 dB. The low-pass case does
                // not use f2.
                const auto x =
                    bandPass ? (w * w - warp (f1) * warp (f2)) / (w * (warp (f2) - warp (f1))) : w / warp (f1);
                EXPECT_NEAR (toDb (std::abs (responseAt (buffer, hz, rate))),
                             -10.0 * std::log10 (1.0 + std::pow (x, 2 * order)), 0.01)
                    << "order " << order << (bandPass ? " band-pass at " : " low-pass at ") << hz;
            }
        }
}

TEST (ResonanceFinder, FindsWhatRingsOnHitsButNotASteadyTone)
{
    constexpr double rate = 24000.0;
    auto mix = withRinging (syntheticMix (rate, 3.0), 3050.0, 0.15, rate);
    const auto steady = sine (760.0, 0.15, rate, mix.getNumSamples());

    for (const auto channel : { 0, 1 })
        mix.addFrom (channel, 0, steady, channel, 0, mix.getNumSamples());

    const auto found = findResonances (mix, rate, 0.0);
    ASSERT_EQ (found.size(), 1u);
    // The result is a band centre, not the exact ringing frequency: centres lie at 60 * 2^(band /
    // 6) Hz, and band 34 gives 3047.8 for the 3050 Hz put in. The size check above also proves
    // that the steady 760 Hz tone was not reported.
    EXPECT_NEAR (found[0].freqHz, 3048.0, 1.0);
    EXPECT_GT (found[0].jumpDb, 6.0);
    EXPECT_GT (found[0].q, 2.0);
}

TEST (ResonanceFinder, SuddenSilenceInventsNoResonance)
{
    constexpr double rate = 24000.0;
    const auto mix = syntheticMix (rate, 3.0);

    // At 24 kHz these periods last 1 s and 3 s: the mix is gated to three half-second stabs, or to
    // one stretch of 1.5 s followed by silence to the end. Findings are allowed, as long as none
    // jumps by 4 dB or more.
    for (const auto period : { 24000, 72000 })
    {
        const auto stabs =
            generate (mix.getNumSamples(), 2,
                      [&] (int channel, int i) { return i % period < period / 2 ? mix.getSample (channel, i) : 0.0f; });

        for (const auto& resonance : findResonances (stabs, rate, 0.0))
            EXPECT_LT (resonance.jumpDb, 4.0) << resonance.freqHz << " Hz";
    }
}

TEST (ResonanceFinder, ScoresAreFiniteAndStopBelowTheNyquistFrequency)
{
    for (const auto& [rate, numBands] : { std::pair { 8000.0, 36u }, { 22050.0, 45u }, { 44100.0, 46u } })
        for (const auto length : { 0u, 1u, 20000u })
        {
            // Lengths 0 and 1 leave no sine at all, since length / 10 is 0. The longest has 2000
            // samples of tone and then pure zeros, where a ratio or logarithm of the energy could
            // turn infinite.
            std::vector<double> burst (length);

            for (std::size_t i = 0; i < length / 10; ++i)
                burst[i] = std::sin (0.3 * static_cast<double> (i));

            // At 8000 Hz the 36 bands end at about 3421 Hz; the next centre, 3840 Hz, would sit
            // right under the Nyquist frequency of 4000 Hz.
            const auto scores = measureJumpScores (burst, rate);
            EXPECT_EQ (scores.size(), numBands);
            EXPECT_TRUE (std::ranges::all_of (scores, [] (double score) { return std::isfinite (score); }));
        }
}

TEST (ResonanceFinder, PicksTheFourHighestPeaksThatLieWellApart)
{
    // Band 27 is half an octave from a higher peak, and band 44 comes fifth.
    std::vector<double> scores (46, 0.0);

    for (const auto& [band, score] : { std::pair { 12u, 50.0 },
                                       { 18u, 40.0 },
                                       { 24u, 60.0 },
                                       { 27u, 55.0 },
                                       { 35u, 30.0 },
                                       { 36u, 31.0 },
                                       { 37u, 30.0 },
                                       { 44u, 20.0 } })
        scores[band] = score;

    const auto is = [] (double hz, double q)
    { return testing::FieldsAre (testing::DoubleNear (hz, 0.01), testing::_, testing::DoubleNear (q, 0.01)); };

    // Results come in order of frequency, not of score. Six bands make an octave, so bands 12, 18,
    // 24 and 36 lie at 240, 480, 960 and 3840 Hz. A peak that stands alone gets a q of 6, while
    // band 36 with neighbours almost as high is broad and gets 2.87.
    EXPECT_THAT (pickResonances (scores),
                 ElementsAre (is (240.0, 6.0), is (480.0, 6.0), is (960.0, 6.0), is (3840.0, 2.87)));
}
} // namespace brv::test
